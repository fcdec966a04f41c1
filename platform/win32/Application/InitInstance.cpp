#include "platform/win32/Application/app_entry.h"

#include "notus/platform/ownerdrawWin32/app.h"
#include "notus/platform/ownerdrawWin32/winobj_virtual_window.h"
#include "platform/win32/Application/program_host.h"

namespace {

constexpr int kIconResource = 107;
constexpr int kTitleCapacity = 200;

}  // namespace

std::wstring desktop::MainWindowTitle(HINSTANCE instance) {
  wchar_t title[kTitleCapacity] = {};
  LoadStringW(instance, title_string_id, title, kTitleCapacity);
  return title;
}

bool InitInstance(HINSTANCE instance, int show_command) {
  WNDCLASSW window_class{};
  // No CS_DBLCLKS: a fast second click arrives as another button-down.
  window_class.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  window_class.lpfnWndProc = &MainWindowProc;
  window_class.hInstance = instance;
  window_class.hIcon =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_WINDOW + 1));
  window_class.lpszMenuName = L"AppMenu";
  window_class.lpszClassName = desktop::main_window_class;
  RegisterClassW(&window_class);

  // The window is made hidden and given the size of the screen the first
  // form lays itself out for before it shows: a window shown at another size
  // and resized a moment later flickers at the wrong one, and the first
  // form, finding its size, leaves the window where it is.  The screen is
  // asked once the window exists: the work area it fits is the display less
  // the frame the window manager gives this window.
  const std::wstring title = desktop::MainWindowTitle(instance);
  const HWND window =
      CreateWindowExW(0, desktop::main_window_class, title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                      ScreenSize{}.width, ScreenSize{}.height, nullptr, nullptr, instance, nullptr);
  if (!window) return false;
  notus::impl::details::app::instance().set_main_window(window);

  const ScreenSize screen = desktop::ProgramScreen();
  notus::impl::details::winobj_virtual_window::place_main_window(window, screen.width, screen.height);

  ShowWindow(window, show_command);
  if (const HDC dc = GetDC(window)) {
    RECT where{10, 10, 100, 30};
    DrawTextW(dc, L"Loading...", -1, &where, DT_BOTTOM);
    ReleaseDC(window, dc);
  }
  return true;
}
