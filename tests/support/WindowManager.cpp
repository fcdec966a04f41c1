/*
 * Opens the X display, reads one window-sized property from its root window, then frees what Xlib
 * returned and closes the display; the answer rests only on that property's type, format and
 * count.
 */
#include "tests/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace test_support {

bool WindowManagerRuns(const std::string& display) {
  Display* x = XOpenDisplay(display.empty() ? nullptr : display.c_str());
  if (x == nullptr) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool runs = XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                       False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                    type == XA_WINDOW && format == 32 && count == 1;
  if (data != nullptr) XFree(data);
  XCloseDisplay(x);
  return runs;
}

}  // namespace test_support
