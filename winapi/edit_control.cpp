#include "winapi/edit_control.h"

#include "winapi/edit_line.h"
#include "winapi/gdi_objects.h"
#include "winapi/shaped_runs.h"
#include "winapi/text_runs.h"

#include <algorithm>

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
struct EditState {
  std::vector<TextRun> runs;
  Face face;                // the runs were laid out in
  std::uint64_t fonts = 0;  // ShapedRunsForgotten() then
  EditLine line{[this](const std::wstring& text) {
    LayOut(text);
    return CaretStopsOf(text, runs);
  }};

  void LayOut(const std::wstring& text) {
    face = DefaultFace();
    fonts = ShapedRunsForgotten();
    runs = RunsOf(face, text);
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
