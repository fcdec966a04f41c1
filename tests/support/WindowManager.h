#pragma once
// Whether a window manager runs on an X display, for the tests on a real
// display that start one (openbox) and wait for it, or skip where one runs.
// Built as the x_test_support library, so that no test includes Xlib's
// macros through it.

#include <string>

namespace test_support {

// Whether a window manager has taken over display ("" for $DISPLAY): one
// that follows the desktop's window-manager hints names its check window on
// the root window (_NET_SUPPORTING_WM_CHECK, one window).  False when the
// display cannot be opened.
bool WindowManagerRuns(const std::string& display = "");

}  // namespace test_support
