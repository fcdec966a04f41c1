#include "winapi/edit_control.h"

#include "winapi/edit_line.h"
#include "winapi/gdi_objects.h"
#include "winapi/shaped_runs.h"
#include "winapi/text_runs.h"

#include <algorithm>
#include <deque>

namespace winapi::core {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

int LineHeight(HDC dc) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, L"", 0, &size);
  return size.cy;
}

// The control's model, and the runs its text was laid out in when the model
// measured it: kept until the text changes, so that drawing the control
// again (a repaint, a caret move) shapes and lays out nothing, and costs
// what the runs it shows cost, however long the text.
//
// When the text changes, the runs it no longer has are drawn again soon
// only if keys take the change back (Backspace): what was kept for the runs
// of the last kRecentChanges texts stays, and for older ones is forgotten,
// unless the text has them again.  Typing a long path would otherwise keep
// a run for each prefix of each folder typed.  When the control goes, what
// was kept for all its runs is forgotten.
struct EditState {
  static constexpr std::uint64_t kRecentChanges = 32;
  struct Replaced {
    TextRun run;
    std::uint64_t change = 0;  // the change that replaced it
  };

  std::vector<TextRun> runs;
  std::deque<Replaced> replaced;  // the most lately replaced last
  std::uint64_t changes = 0;
  std::vector<const TextRun*> between;  // Replace's, kept for its capacity
  Face face;                            // the runs were laid out in
  std::uint64_t fonts = 0;              // ShapedRunsForgotten() then
  EditLine line{[this](const std::wstring& text) {
    LayOut(text);
    return CaretStopsOf(text, runs);
  }};

  void LayOut(const std::wstring& text) {
    std::vector<TextRun> laidOut = RunsOf(DefaultFace(), text);
    if (fonts == ShapedRunsForgotten()) {
      Replace(laidOut);
    } else {
      replaced.clear();  // forgotten with the fonts they name
    }
    runs = std::move(laidOut);
    face = DefaultFace();
    fonts = ShapedRunsForgotten();
  }

  // Moves the runs that laidOut does not have to replaced, and forgets what
  // was kept for the oldest there.  A change leaves the runs before and
  // after it as they were, so only those between are looked up.
  void Replace(const std::vector<TextRun>& laidOut) {
    const std::size_t shorter = std::min(runs.size(), laidOut.size());
    std::size_t first = 0;
    while (first < shorter && ShapedAlike(runs[first], laidOut[first])) {
      ++first;
    }
    std::size_t last = 0;
    while (last < shorter - first && ShapedAlike(runs[runs.size() - 1 - last], laidOut[laidOut.size() - 1 - last])) {
      ++last;
    }
    // Those between in laidOut, by their text: a key near the start of a
    // line of repeated words moves every cut after it.
    const auto byText = [](const TextRun* a, const TextRun* b) { return a->utf8 < b->utf8; };
    between.clear();
    for (std::size_t i = first; i < laidOut.size() - last; ++i) {
      between.push_back(&laidOut[i]);
    }
    std::sort(between.begin(), between.end(), byText);
    for (std::size_t i = first; i < runs.size() - last; ++i) {
      const auto [from, to] = std::equal_range(between.begin(), between.end(), &runs[i], byText);
      if (std::none_of(from, to, [&](const TextRun* run) { return ShapedAlike(*run, runs[i]); })) {
        replaced.push_back(Replaced{std::move(runs[i]), changes});
      }
    }
    between.clear();
    ++changes;
    while (!replaced.empty() && replaced.front().change + kRecentChanges < changes) {
      const TextRun oldest = std::move(replaced.front().run);
      replaced.pop_front();
      const auto alike = [&oldest](const TextRun& run) { return ShapedAlike(run, oldest); };
      if (std::none_of(laidOut.begin(), laidOut.end(), alike) &&
          std::none_of(replaced.begin(), replaced.end(), [&](const Replaced& other) { return alike(other.run); })) {
        ForgetKeptRun(oldest);
      }
    }
  }

  ~EditState() {
    if (fonts == ShapedRunsForgotten()) {
      for (const TextRun& run : runs) {
        ForgetKeptRun(run);
      }
      for (const Replaced& old : replaced) {
        ForgetKeptRun(old.run);
      }
    }
  }

  // The default face changed size, or fallback fonts were closed (runs
  // would name them): the runs are laid out again before they are drawn.
  bool Stale() const { return face.font != DefaultFace().font || fonts != ShapedRunsForgotten(); }
  // Before the line's positions are used (a key, a click, a paint): those
  // of another font would put the caret, the scroll and a click wrong.
  void MeasureAgainWhenStale() {
    if (Stale()) line.Remeasure();
  }
};

// The control's state lives with its window and goes with it; callers hold
// a reference while a handler they call might destroy the window.
std::shared_ptr<EditState> StateOf(HWND hwnd) {
  Window* window = LookupWindow(hwnd);
  if (window == nullptr) {
    return nullptr;
  }
  if (!window->controlState) {
    auto state = std::make_shared<EditState>();
    state->line.SetText(window->text);
    window->controlState = state;
  }
  return std::static_pointer_cast<EditState>(window->controlState);
}

int VisibleWidth(const Window& window) { return std::max(window.Width() - 2 * kEditMargin, 0); }

// The whole control, drawn at once: white, the visible part of the text,
// and the caret while the control has the focus.
void Draw(HWND hwnd) {
  Window* window = LookupWindow(hwnd);
  const std::shared_ptr<EditState> state = StateOf(hwnd);
  if (window == nullptr || state == nullptr) {
    return;
  }
  EditLine* const line = &state->line;
  state->MeasureAgainWhenStale();
  // Measures the text when it changed or its runs went stale, which lays
  // out state->runs.
  line->KeepCaretVisible(VisibleWidth(*window));
  // Keep the stored text in step, so WM_GETTEXT answers what is shown.
  window->text = line->Text();

  const HDC dc = GetDC(hwnd);
  const auto target = TargetOf(dc);
  if (!target) {
    ReleaseDC(hwnd, dc);
    return;
  }
  const RECT client{0, 0, window->Width(), window->Height()};
  FillPixels(target->view, client, kOpaqueWhite);

  const int lineHeight = LineHeight(dc);
  const int top = std::max((window->Height() - lineHeight) / 2, 0);
  const int left = kEditMargin - line->Scroll();
  if (!line->Text().empty()) {
    IntersectClipRect(dc, kEditMargin, 0, window->Width() - kEditMargin, window->Height());
    DrawRuns(dc, state->runs, left, top);
  }
  if (FocusWindow() == hwnd) {
    const int x = left + line->CaretX();
    FillPixels(target->view, Intersect(RECT{x, top, x + 1, top + lineHeight}, client), kOpaqueBlack);
  }
  ReportDrawn(*target, client);
  ReleaseDC(hwnd, dc);
}

bool OnKeyDown(EditLine& line, WPARAM key) {
  switch (key) {
    case VK_LEFT: return line.Left();
    case VK_RIGHT: return line.Right();
    case VK_HOME: return line.Home();
    case VK_END: return line.End();
    case VK_DELETE: return line.Delete();
    default: return false;
  }
}

bool OnChar(EditLine& line, WPARAM character) {
  if (character == VK_BACK) {
    return line.Backspace();
  }
  return line.Type(static_cast<wchar_t>(character));
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::shared_ptr<EditState> state = StateOf(hwnd);
  if (state == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  state->MeasureAgainWhenStale();
  EditLine* const line = &state->line;
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT stored = DefWindowProcW(hwnd, message, wParam, lParam);
      line->SetText(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      Draw(hwnd);
      return stored;
    }
    case WM_CHAR:
      if (OnChar(*line, wParam)) {
        Draw(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(*line, wParam)) {
        Draw(hwnd);
      }
      return 0;
    case WM_LBUTTONDOWN:
      if (FocusWindow() != hwnd) {
        SetFocus(hwnd);
        if (LookupWindow(hwnd) == nullptr) {
          return 0;
        }
      }
      line->PlaceCaretAt(GET_X_LPARAM(lParam) - kEditMargin);
      Draw(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE: Draw(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (BeginPaint(hwnd, &paint) != nullptr) {
        EndPaint(hwnd, &paint);
      }
      Draw(hwnd);
      return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

std::shared_ptr<WindowClass> EditWindowClass() {
  auto edit = std::make_shared<WindowClass>();
  edit->name = L"EDIT";
  edit->proc = &EditProc;
  edit->cursor = LoadCursorW(nullptr, IDC_IBEAM);
  return edit;
}

}  // namespace winapi::core
