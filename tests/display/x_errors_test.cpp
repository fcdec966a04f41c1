// X errors of the backend's own requests on a real display: another client
// may unmap or destroy one of our windows at any moment, so the requests the
// backend makes about it fail now and then, and no such failure may end the
// program (Xlib's default handler would, with exit code 1 and nothing saved).
#include "x_tools.h"

#include "tests/support/WindowManager.h"
#include "winapi/sdl/sdl.h"
#include "winapi/sdl/x11_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// After GoogleTest: Xlib's macros (None, Bool, ...) would rename its names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace display_test {
namespace {

// Another client's connection, and which of the backend's Xlib calls it
// unmaps the window after.
struct Interleaving {
  Display* other = nullptr;
  Window window = 0;
  int unmapAfterCall = 0;
  int calls = 0;
};
Interleaving g_interleaving;

// Xlib calls this after each of its calls that sends a request on the
// backend's connection, on the thread that made it.
int AfterCall(Display*) {
  if (++g_interleaving.calls == g_interleaving.unmapAfterCall) {
    XUnmapWindow(g_interleaving.other, g_interleaving.window);
    XSync(g_interleaving.other, False);
  }
  return 0;
}

bool OnTheScreen(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Without a window manager the backend gives a window the keyboard itself;
// whatever it checks first, the window may be gone from the screen by the
// time it asks for the focus, where X answers BadMatch.  The window is
// unmapped after each of the calls the focus path makes in turn, the last
// one included.
TEST(XErrors, AWindowUnmappedByAnotherClientAnywhereInTheFocusPathEndsNothing) {
  const char* name = std::getenv("DISPLAY");
  if (!winapi::sdl::IsActive() || name == nullptr || test_support::WindowManagerRuns(name)) {
    GTEST_SKIP() << "no display without a window manager to test on";
  }
  SDL_Window* window = SDL_CreateWindow("x errors", 10, 10, 120, 80, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* ours = info.info.x11.display;
  g_interleaving = Interleaving{XOpenDisplay(name), info.info.x11.window};
  ASSERT_NE(g_interleaving.other, nullptr);

  int tried = 0;
  for (int after = 1; after < 50; ++after) {
    SCOPED_TRACE("unmapped after call " + std::to_string(after));
    XMapWindow(g_interleaving.other, g_interleaving.window);
    XSync(g_interleaving.other, False);
    ASSERT_TRUE(OnTheScreen(g_interleaving.other, g_interleaving.window));
    g_interleaving.unmapAfterCall = after;
    g_interleaving.calls = 0;
    const auto previous = XSetAfterFunction(ours, &AfterCall);
    winapi::sdl::x11::FocusWithoutManager(window);
    XSetAfterFunction(ours, previous);
    XSync(ours, False);  // the errors of every request sent have come in
    if (g_interleaving.calls < after) {
      break;  // the path made fewer calls: each point of it was tried
    }
    tried = after;
  }
  EXPECT_GE(tried, 2) << "the focus path made no X calls to come between";

  XCloseDisplay(g_interleaving.other);
  SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace display_test
