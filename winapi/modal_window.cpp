/*
 * Shared machinery for the layer's modal windows. It registers their classes, works out the room,
 * display and game screen a window is laid out for and where it goes, scales spacing with text
 * height, and paints framed faces and buttons. It also runs the nested loop. A caller takes
 * ModalAreaFor, lays out within layoutRoom, places with PlaceModalWindow and creates the window.
 * It then hands the window to RunModalLoop, which destroys it and restores the focus whether the
 * loop ends normally or by an exception.
 */
#include "winapi/modal_window.h"

#include "winapi/backend.h"
#include "winapi/default_font.h"
#include "winapi/device.h"
#include "winapi/window_registry.h"

#include <algorithm>
#include <memory>

namespace winapi::core {
namespace {

// WM_SYSCOMMAND counts as input, so another window's system menu commands are dropped too while
// the modal window is up.
bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         message == WM_SYSCOMMAND;
}

bool IsButtonPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// `start` moved as little as needed for [start, start + length) to lie in
// [low, high), or `low` when it cannot.
LONG Inside(LONG start, LONG length, LONG low, LONG high) { return std::max(low, std::min(start, high - length)); }

// finished is checked before each wait, so a key or click that sets the result ends the loop once
// its dispatch returns. GetMessageW answers 0 for WM_QUIT, whose code is kept, and below 0 on
// failure.
ModalLoopEnd LoopUntilFinished(HWND window, const std::function<bool()>& finished,
                               const std::function<bool(const MSG& msg)>& handled) {
  ModalLoopEnd end;
  while (!finished()) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      end.quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (got < 0) {
      end.failed = true;
      break;
    }
    // Input is matched by top-level window, so messages for the modal window's children, such as
    // the prompt's EDIT entry, still get through.
    if (IsInput(msg.message) && TopLevelOf(msg.hwnd) != window) {
      // Another window's input: dropped while the modal window is up.  A
      // player who clicks there is looking for it.
      if (IsButtonPress(msg.message)) {
        SetForegroundWindow(window);
      }
    } else if (!handled(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return end;
}

// The window that had the focus may have been destroyed while the modal one ran, hence the
// IsWindow check.
void CloseModalWindow(HWND window, HWND previousFocus) {
  DestroyWindow(window);
  if (previousFocus != nullptr && IsWindow(previousFocus)) {
    SetFocus(previousFocus);
  }
}

}  // namespace

void AddModalWindowClass(LPCWSTR name, WNDPROC proc) {
  auto windowClass = std::make_shared<WindowClass>();
  windowClass->name = name;
  windowClass->proc = proc;
  windowClass->cursor = LoadCursorW(nullptr, IDC_ARROW);
  AddSystemClass(std::move(windowClass));
}

// Example: a 480x640 owner on a 1920x600 display with no emulated screen gives screen 1920x600 and
// layoutRoom 480x600.
ModalArea ModalAreaFor(HWND owner) {
  ModalArea area;
  area.room = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr) {
    GetWindowRect(owner, &area.room);
  }
  const RECT& room = area.room;
  area.display = CurrentBackend().DisplayAreaAt(
      POINT{room.left + (room.right - room.left) / 2, room.top + (room.bottom - room.top) / 2});
  const SIZE display{area.display.right - area.display.left, area.display.bottom - area.display.top};
  // Not GetSystemMetrics for the monitor: that is the first display's size,
  // and a game on a larger second one would get boxes laid out for the first.
  const SIZE game = device::EmulatedScreen().value_or(display);
  area.screen = SIZE{std::min(game.cx, display.cx), std::min(game.cy, display.cy)};
  area.layoutRoom =
      SIZE{std::min(room.right - room.left, area.screen.cx), std::min(room.bottom - room.top, area.screen.cy)};
  return area;
}

POINT PlaceModalWindow(const RECT& room, SIZE size, const RECT& display) {
  // The result is negative when the window is larger than its room; Inside then pulls the window
  // back onto the display.
  const LONG centredX = room.left + (room.right - room.left - size.cx) / 2;
  const LONG centredY = room.top + (room.bottom - room.top - size.cy) / 2;
  return POINT{Inside(centredX, size.cx, display.left, display.right),
               Inside(centredY, size.cy, display.top, display.bottom)};
}

int ScaledToText(int pixels, int lineHeight) {
  // Never scales down: lines shorter than the default leave pixels as they are. Lines twice the
  // default height double them, with integer division rounding down.
  return pixels * std::max(lineHeight, kDefaultLineHeight) / kDefaultLineHeight;
}

ModalSpacing ScaledToText(const ModalSpacing& s, int lineHeight) {
  const auto scaled = [lineHeight](int pixels) { return ScaledToText(pixels, lineHeight); };
  return ModalSpacing{scaled(s.margin),        scaled(s.gap),          scaled(s.labelExtra),    scaled(s.entryExtra),
                      scaled(s.beforeButtons), scaled(s.buttonHeight), scaled(s.minButtonWidth)};
}

int ModalButtonWidth(int widestText, const ModalSpacing& spacing, int lineHeight) {
  constexpr int kPadding = 16;  // around the text, both sides together
  return std::max(spacing.minButtonWidth, widestText + ScaledToText(kPadding, lineHeight));
}

void DrawModalFrame(const PixelView& view, const RECT& r, std::uint32_t fill, int thickness) {
  FillPixels(view, r, kModalFrame);
  FillPixels(view, RECT{r.left + thickness, r.top + thickness, r.right - thickness, r.bottom - thickness}, fill);
}

void DrawModalFaces(const PixelView& view, SIZE size, std::span<const RECT> buttons, std::optional<std::size_t> focused,
                    int thickness) {
  DrawModalFrame(view, RECT{0, 0, size.cx, size.cy}, kModalFace, thickness);
  for (const RECT& button : buttons) {
    DrawModalFrame(view, button, kModalButton, thickness);
  }
  // The ring fills the button 2t inside its edge with the focus colour, then refills 4t inside
  // with the button face, leaving a 2t-wide ring. An index past the buttons draws no ring.
  if (focused && *focused < buttons.size()) {
    const RECT& button = buttons[*focused];
    const int inset = 2 * thickness;
    const RECT ring{button.left + inset, button.top + inset, button.right - inset, button.bottom - inset};
    FillPixels(view, ring, kModalFocus);
    FillPixels(view, RECT{ring.left + inset, ring.top + inset, ring.right - inset, ring.bottom - inset}, kModalButton);
  }
}

void DrawModalButtonTexts(HDC dc, std::span<const RECT> buttons, std::span<const std::wstring> texts) {
  for (std::size_t i = 0; i < buttons.size() && i < texts.size(); ++i) {
    // Stops at the shorter of the two spans. Each rectangle is copied because the span is const
    // and DrawTextW takes a non-const one.
    RECT button = buttons[i];
    DrawTextW(dc, texts[i].c_str(), -1, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
}

bool PartContains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

SIZE ScreenTextExtent(const std::wstring& text) {
  SIZE extent{0, 0};
  const HDC screen = GetDC(nullptr);
  // A failed measurement leaves the extent at 0x0.
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
  ReleaseDC(nullptr, screen);
  return extent;
}

ModalLoopEnd RunModalLoop(HWND window, HWND previousFocus, const std::function<bool()>& finished,
                          const std::function<bool(const MSG& msg)>& handled) {
  ModalLoopEnd end;
  try {
    end = LoopUntilFinished(window, finished, handled);
  } catch (...) {
    // The window is closed before rethrowing, because its procedure reads state on the caller's
    // stack that the exception is about to unwind.
    CloseModalWindow(window, previousFocus);
    throw;
  }
  CloseModalWindow(window, previousFocus);
  // The WM_QUIT is posted only after the window is gone, so the caller's own loop is the one that
  // ends on it.
  if (end.quitCode) {
    PostQuitMessage(*end.quitCode);
  }
  return end;
}

}  // namespace winapi::core
