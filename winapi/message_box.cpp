/*
 * Builds and runs the layer's own modal message box. MessageBoxButtons and MessageBoxEscapeAnswer
 * choose the answers from the type, WrapMessageText and LayoutMessageBox fit text and buttons into
 * the room around the owner, and RunMessageBox creates a "MessageBox" window that reaches a Box on
 * its stack through the create parameter. BoxProc and the key filter of the modal loop only set
 * Box::answer, and the loop ends once it is set. Button labels come from one process-wide
 * MessageBoxTexts, and ReportUnseenMessageBox writes a box to stderr where nobody can see it.
 */
#include "winapi/message_box.h"

#include "base/utf.h"
#include "winapi/gdi_objects.h"
#include "winapi/handheld_api.h"
#include "winapi/modal_window.h"
#include "winapi/window_registry.h"

#include <algorithm>
#include <cstdio>

namespace winapi {
namespace {

// Registered once, with BoxProc, by EnsureClass.
constexpr LPCWSTR kClassName = L"MessageBox";

// Roomy where there is the room, tight on a small handheld screen.
constexpr core::ModalSpacing kRoomy{
    .margin = 12, .gap = 8, .beforeButtons = 16, .buttonHeight = 28, .minButtonWidth = 84};
// Both are scaled to the line height in LayoutMessageBox before use, so the numbers are for a base
// text size.
constexpr core::ModalSpacing kTight{.margin = 6, .gap = 4, .beforeButtons = 8, .buttonHeight = 24, .minButtonWidth = 0};

// The mark that ends a text cut to fit the screen.
constexpr wchar_t kCutMark[] = L"\u2026";

// Labels are copied from here when a box starts, so SetMessageBoxTexts affects only later boxes.
MessageBoxTexts& Texts() {
  static MessageBoxTexts texts;
  return texts;
}

// Lives on RunMessageBox's stack and is reached through the window's GWLP_USERDATA, so it is valid
// only while that call runs. ids, labels and layout.buttons are parallel and in the same order;
// focus indexes them; answer stays empty until a click, a key or a close decides.
struct Box {
  std::vector<int> ids;
  std::vector<std::wstring> labels;
  MessageBoxLayout layout;
  std::size_t focus = 0;
  int escapeAnswer = IDOK;
  HWND window = nullptr;
  std::optional<int> answer;
};

// The faces come first through the surface target and the whole box is reported drawn; the text
// lines are then drawn one lineHeight apart in transparent mode so the face shows behind them, and
// the button labels last.
void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(hwnd, &paint);
  if (dc == nullptr) {
    return;
  }
  if (const auto target = core::TargetOf(dc)) {
    const MessageBoxLayout& layout = box.layout;
    core::DrawModalFaces(target->view, layout.size, layout.buttons, box.focus, layout.frame);
    core::ReportDrawn(*target, RECT{0, 0, layout.size.cx, layout.size.cy});
    SetBkMode(dc, TRANSPARENT);
    int top = layout.text.top;
    for (const std::wstring& text : layout.lines) {
      RECT line{layout.text.left, top, layout.text.right, top + layout.lineHeight};
      DrawTextW(dc, text.c_str(), -1, &line, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
      top += layout.lineHeight;
    }
    core::DrawModalButtonTexts(dc, layout.buttons, box.labels);
  }
  EndPaint(hwnd, &paint);
}

// Messages sent before WM_CREATE find no Box yet and go to DefWindowProcW.
LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return 0;
  }
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (box == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT: Paint(hwnd, *box); return 0;
    case WM_LBUTTONDOWN:
      for (std::size_t i = 0; i < box->layout.buttons.size(); ++i) {
        if (core::PartContains(box->layout.buttons[i], GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
          // Only a press inside a button answers; where buttons overlapped, the later one would
          // win.
          box->answer = box->ids[i];
        }
      }
      return 0;
    // Closing answers like Escape and does not destroy the window; RunMessageBox's loop sees the
    // answer.
    case WM_CLOSE: box->answer = box->escapeAnswer; return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void EnsureClass() {
  // A static's initializer registers the class once per process, however many boxes run.
  static const bool added = (core::AddModalWindowClass(kClassName, &BoxProc), true);
  (void)added;
}

std::wstring LabelOf(int id, const MessageBoxTexts& texts) {
  switch (id) {
    case IDCANCEL: return texts.cancel;
    case IDYES: return texts.yes;
    case IDNO: return texts.no;
    // IDOK, and any id without its own label, shows the OK text.
    default: return texts.ok;
  }
}

// Where to cut `word`: after its longest start no wider than `width`, at
// least one character, or earlier, just after one of `breakAfter`, where the
// piece still holds more than half of that; the first of them found there
// decides, so that a path breaks after its last folder before it breaks at
// a dot or a dash inside the file's name.
std::size_t CutOf(const std::wstring& word, int width, const TextWidth& measure, std::wstring_view breakAfter) {
  // Binary search for the longest start that fits: fits is a length known to fit (one character
  // counts as fitting even when wider), tooLong one known not to, and they close in until
  // adjacent.
  std::size_t fits = 1;
  std::size_t tooLong = word.size() + 1;
  while (fits + 1 < tooLong) {
    const std::size_t middle = (fits + tooLong) / 2;
    if (measure(word.substr(0, middle)) <= width) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  // The marks are tried in order; each is looked for only from fits back to just over half of it,
  // so with fits 10 a mark must end a piece of 6 to 10 characters.
  for (const wchar_t mark : breakAfter) {
    for (std::size_t at = fits; at > fits / 2; --at) {
      if (word[at - 1] == mark) {
        return at;
      }
    }
  }
  return fits;
}

// Words are split at single spaces and empty ones skipped, so runs of spaces collapse to one. The
// last line is always pushed, even empty, so an empty paragraph keeps a blank line.
void WrapParagraph(const std::wstring& paragraph, int width, const TextWidth& measure, std::wstring_view breakAfter,
                   std::vector<std::wstring>& lines) {
  std::wstring current;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(L' ', start);
    if (end == std::wstring::npos) {
      end = paragraph.size();
    }
    std::wstring word = paragraph.substr(start, end - start);
    start = end + 1;
    if (word.empty()) {
      continue;
    }
    // Greedy: a word joins the current line whenever the joined text still fits.
    const std::wstring joined = current.empty() ? word : current + L' ' + word;
    if (measure(joined) <= width) {
      current = joined;
      continue;
    }
    if (!current.empty()) {
      lines.push_back(std::move(current));
      current.clear();
    }
    // Alone on its lines; broken only when it is wider than one, and never
    // inside a character.
    while (word.size() > 1 && measure(word) > width) {
      const std::size_t cut = CutOf(word, width, measure, breakAfter);
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    // The rest of a broken word starts the next line, so the words after it may join it.
    current = std::move(word);
  }
  lines.push_back(std::move(current));
}

// Text lines start at the margin; buttons go in a row when the row fits within the margins. With
// width 300, margin 12, two buttons of 84 and gap 8, the row is 176, no more than 276, so they
// start at (300-176)/2 = 62 and sit at 62 to 146 and 154 to 238.
MessageBoxLayout Lay(const core::ModalSpacing& s, int width, std::vector<std::wstring> lines,
                     const std::vector<std::wstring>& buttonTexts, const TextWidth& measure, int lineHeight) {
  MessageBoxLayout layout;
  layout.lineHeight = lineHeight;
  layout.frame = core::ScaledToText(1, lineHeight);
  const int right = width - s.margin;
  layout.text = RECT{s.margin, s.margin, right, s.margin + static_cast<int>(lines.size()) * lineHeight};
  layout.lines = std::move(lines);
  const int buttonTop = layout.text.bottom + s.beforeButtons;
  int widestText = 0;
  for (const std::wstring& text : buttonTexts) {
    widestText = std::max(widestText, measure(text));
  }
  const int buttonWidth = core::ModalButtonWidth(widestText, s, lineHeight);
  const int count = static_cast<int>(buttonTexts.size());
  const int row = count * buttonWidth + (count - 1) * s.gap;
  int bottom = buttonTop;
  if (row <= right - s.margin) {
    // In a row, centred under the text.
    int left = (width - row) / 2;
    for (int i = 0; i < count; ++i) {
      layout.buttons.push_back(RECT{left, buttonTop, left + buttonWidth, buttonTop + s.buttonHeight});
      left += buttonWidth + s.gap;
    }
    bottom = buttonTop + s.buttonHeight;
  } else {
    // Too narrow for a row: each across the box, the first on top.
    for (int i = 0; i < count; ++i) {
      layout.buttons.push_back(RECT{s.margin, bottom, right, bottom + s.buttonHeight});
      bottom += s.buttonHeight + (i + 1 < count ? s.gap : 0);
    }
  }
  // The box's height ends one margin below the last button.
  layout.size = SIZE{width, bottom + s.margin};
  return layout;
}

}  // namespace

void SetMessageBoxTexts(MessageBoxTexts texts) { Texts() = std::move(texts); }

const MessageBoxTexts& MessageBoxTextsInUse() { return Texts(); }

// Lenient conversion, so text with broken UTF-16 still prints.
void ReportUnseenMessageBox(const std::wstring& caption, const std::wstring& text) {
  std::fprintf(stderr, "[message box] %s: %s\n", wide_to_utf8(caption, utf_errors::lenient).c_str(),
               wide_to_utf8(text, utf_errors::lenient).c_str());
}

// Any other type, abort-retry-ignore and retry-cancel among them, shows OK alone.
std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

// Cancel when the box has it, else No, else its first button: MB_YESNO gives IDNO, MB_OK gives
// IDOK.
int MessageBoxEscapeAnswer(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  for (const int wanted : {IDCANCEL, IDNO}) {
    if (std::find(buttons.begin(), buttons.end(), wanted) != buttons.end()) {
      return wanted;
    }
  }
  return buttons.front();
}

// CR, LF and CR LF each end a paragraph, and each paragraph is wrapped on its own; the pass at i
// == size wraps the last one, so empty text or a trailing break yields a final empty line.
std::vector<std::wstring> WrapMessageText(const std::wstring& text, int width, const TextWidth& measure,
                                          std::wstring_view breakAfter) {
  std::vector<std::wstring> lines;
  std::wstring paragraph;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == L'\r' || text[i] == L'\n') {
      WrapParagraph(paragraph, std::max(width, 1), measure, breakAfter, lines);
      paragraph.clear();
      // CR LF is one break.
      if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') {
        ++i;
      }
    } else {
      paragraph.push_back(text[i]);
    }
  }
  return lines;
}

// The roomy spacing is tried at the narrower of the widest box and the room; it is kept when it
// fits the room's height with its buttons in a row. Otherwise the tight spacing is used, widened
// to the screen when too tall for it, and cut when still too tall.
MessageBoxLayout LayoutMessageBox(SIZE room, SIZE screen, const std::wstring& text,
                                  const std::vector<std::wstring>& buttonTexts, const TextWidth& measure,
                                  int lineHeight) {
  const int roomWidth = std::max<int>(1, room.cx - 2 * core::kModalRoomAround);
  const int roomHeight = room.cy - 2 * core::kModalRoomAround;
  const int width = std::min(core::ScaledToText(core::kModalWidest, lineHeight), roomWidth);
  const core::ModalSpacing roomySpacing = core::ScaledToText(kRoomy, lineHeight);
  const core::ModalSpacing tightSpacing = core::ScaledToText(kTight, lineHeight);
  const auto lay = [&](const core::ModalSpacing& s, int boxWidth) {
    return Lay(s, boxWidth, WrapMessageText(text, boxWidth - 2 * s.margin, measure, kNameBreaks), buttonTexts, measure,
               lineHeight);
  };
  const MessageBoxLayout roomy = lay(roomySpacing, width);
  // Buttons in a row share their top; fewer than two count as a row.
  const bool inARow = roomy.buttons.size() < 2 || roomy.buttons[0].top == roomy.buttons[1].top;
  if (roomy.size.cy <= roomHeight && inARow) {
    return roomy;
  }
  MessageBoxLayout tight = lay(tightSpacing, width);
  // A long text may take the screen's height, and then its width.
  const int tallest = screen.cy - 2 * core::kModalRoomAround;
  const int widest = screen.cx - 2 * core::kModalRoomAround;
  if (tight.size.cy > tallest && widest > width) {
    tight = lay(tightSpacing, widest);
  }
  if (tight.size.cy > tallest && !tight.lines.empty()) {
    // More than a screen can hold: the lines that fit, the last one marked.
    // The mark must fit beside what the last line keeps, or the line's end
    // would be clipped and the cut not seen.
    const int spare = tallest - (tight.size.cy - static_cast<int>(tight.lines.size()) * lineHeight);
    std::vector<std::wstring> lines = tight.lines;
    // At least one line is kept, so the cut mark always has a line to end.
    lines.resize(static_cast<std::size_t>(std::max(1, spare / std::max(lineHeight, 1))));
    std::wstring& last = lines.back();
    const int textWidth = tight.text.right - tight.text.left;
    // Trailing spaces, then characters, go until the line and the mark fit the text's width.
    while (!last.empty() && (last.back() == L' ' || measure(last + kCutMark) > textWidth)) {
      last.pop_back();
    }
    last += kCutMark;
    // Laid out again at the same width with the cut lines, so the height matches them.
    tight = Lay(tightSpacing, tight.size.cx, std::move(lines), buttonTexts, measure, lineHeight);
  }
  return tight;
}

std::optional<int> RunMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type,
                                 const std::function<bool(HWND box)>& shown) {
  EnsureClass();
  Box box;
  box.ids = MessageBoxButtons(type);
  box.escapeAnswer = MessageBoxEscapeAnswer(type);
  for (const int id : box.ids) {
    box.labels.push_back(LabelOf(id, Texts()));
  }
  const HWND previousFocus = GetFocus();
  // The box is owned by the owner's top-level only when the owner is a live window; otherwise it
  // has no owner.
  const HWND top = owner != nullptr && IsWindow(owner) ? core::TopLevelOf(owner) : nullptr;
  const core::ModalArea area = core::ModalAreaFor(top);
  // Lines are measured as the screen draws them, and the height of "X" sets the line height.
  box.layout = LayoutMessageBox(
      area.layoutRoom, area.screen, text, box.labels,
      [](const std::wstring& line) { return static_cast<int>(core::ScreenTextExtent(line).cx); },
      static_cast<int>(core::ScreenTextExtent(L"X").cy));
  const SIZE size = box.layout.size;
  const POINT at = core::PlaceModalWindow(area.room, size, area.display);
  box.window = CreateWindowExW(0, kClassName, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, at.x, at.y,
                               size.cx, size.cy, top, nullptr, nullptr, &box);
  if (box.window == nullptr) {
    // No window means no answer, as does a shown callback that refuses the box.
    return std::nullopt;
  }
  if (shown && !shown(box.window)) {
    DestroyWindow(box.window);
    return std::nullopt;
  }
  ShowWindow(box.window, SW_SHOW);
  SetFocus(box.window);

  // Focus wraps both ways: with three buttons, moving back from 0 gives (0 - 1 + 3) % 3 = 2.
  const auto moveFocus = [&box](int by) {
    const auto count = static_cast<int>(box.ids.size());
    box.focus = static_cast<std::size_t>((static_cast<int>(box.focus) + by + count) % count);
    InvalidateRect(box.window, nullptr, FALSE);
  };
  // The loop runs until an answer is set; the filter returns true for the messages it takes.
  const core::ModalLoopEnd end = core::RunModalLoop(
      box.window, previousFocus, [&box] { return box.answer.has_value(); },
      [&](const MSG& msg) {
        if (msg.message == WM_KEYDOWN) {
          switch (msg.wParam) {
            case VK_RETURN:
            case VK_SPACE: box.answer = box.ids[box.focus]; break;
            case VK_ESCAPE: box.answer = box.escapeAnswer; break;
            case VK_TAB: moveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
            case VK_RIGHT:
            case VK_DOWN: moveFocus(1); break;
            case VK_LEFT:
            case VK_UP: moveFocus(-1); break;
            default: break;
          }
          return true;
        }
        // The box takes no text: Return, Escape, Space and Tab are acted on
        // as keys.
        return msg.message == WM_CHAR;
      });
  if (end.quitCode) {
    // A quit ended the loop before anyone answered, so the box is written out as unseen.
    ReportUnseenMessageBox(caption, text);
  }
  if (!box.answer) {
    // A box left without an answer returns its escape answer.
    box.answer = box.escapeAnswer;
  }
  return box.answer;
}

}  // namespace winapi
