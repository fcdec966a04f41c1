#include "winapi/sdl/x11_windows.h"

#include "winapi/sdl/running_chooser.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace winapi::sdl::x11 {
namespace {

// Every X window the backend has had, gone ones included: the errors about a
// window arrive after it went.  Guarded, since SDL may send its wake-up (and
// read the error it brings) on another thread.  Never destroyed: errors are
// read while SDL shuts down in an exit handler.
std::mutex g_mutex;
std::set<XID>& Ours() {
  static auto* ours = new std::set<XID>;
  return *ours;
}
XErrorHandler g_previous = nullptr;
bool g_installed = false;

bool IsOurs(XID id) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return Ours().count(id) != 0;
}

// The requests the backend itself makes (focus, properties, lookups) go to
// windows that another client may unmap or destroy at any moment, between a
// check and the call that relies on it too.  Each of them may fail
// (BadMatch, BadWindow, BadDrawable, BadValue, BadAtom, ...), and then the
// call has done nothing, which is all the caller needs to know: a failure
// handed on would end the program.  While an OwnRequests lives on a display,
// every error of a request sent on it from then on is dropped; errors of
// SDL's earlier requests, which the same read may bring, keep their serial
// numbers from before and still go the usual way.
struct OwnSpan {
  Display* display = nullptr;
  unsigned long firstSerial = 0;
};
OwnSpan g_own;  // guarded by g_mutex

bool IsOwnRequest(Display* display, const XErrorEvent& error) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_own.display == display && error.serial >= g_own.firstSerial;
}

class OwnRequests {
 public:
  explicit OwnRequests(Display* display) : display_(display) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_own = OwnSpan{display, NextRequest(display)};
  }
  // The errors of the requests sent are all read once the server has
  // answered a request sent after them.
  ~OwnRequests() {
    XSync(display_, False);
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_own = OwnSpan{};
  }
  OwnRequests(const OwnRequests&) = delete;
  OwnRequests& operator=(const OwnRequests&) = delete;

 private:
  Display* display_;
};

// SDL finds where a window lies by asking X for its parent and translating
// coordinates to it; when the window has just gone, the parent query fails
// and SDL translates against a parent it never got, so the error names no
// window at all.  SDL translates only for its own windows, so such an error
// is always about one of ours that is gone.
int HandleError(Display* display, XErrorEvent* error) {
  if (IsOwnRequest(display, *error)) {
    return 0;
  }
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && (IsOurs(error->resourceid) || error->request_code == X_TranslateCoords)) {
    return 0;
  }
  return g_previous != nullptr ? g_previous(display, error) : 0;
}

void (*g_lost)() = nullptr;
pid_t g_guiThread = 0;  // the kernel's thread id: known before any std::thread exists
// Set once the program is on its way out: through `g_lost`, or through
// another path that claimed the end (ClaimEnd).
std::atomic<bool> g_endTaken{false};

int HandleIOError(Display*) {
  const bool guiThread = gettid() == g_guiThread;
  if (!guiThread) {
    // The GUI thread sees the broken connection at its next read, and only
    // there is the program's state safe to save.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      if (g_endTaken.load()) {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        ExitEndingTheChooser();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (g_endTaken.exchange(true)) {
    // Already on the way out (saving met the broken connection again):
    // nothing more can be done.
    ExitEndingTheChooser();
  }
  if (g_lost != nullptr) {
    g_lost();
  }
  ExitEndingTheChooser();
}

}  // namespace

void InstallIOErrorHandler(void (*lost)()) {
  g_lost = lost;
  g_guiThread = gettid();
  XSetIOErrorHandler(&HandleIOError);
}

bool ClaimEnd() { return !g_endTaken.exchange(true); }

void InstallErrorHandler() {
  if (!g_installed) {
    g_previous = XSetErrorHandler(&HandleError);
    g_installed = true;
  }
}

namespace {

struct XWindowOf {
  Display* display = nullptr;
  Window window = 0;
};

// The X window behind `window`; none when SDL does not run on X.
XWindowOf XWindowFor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

// The window a property of `window` names, or 0.
Window NamedWindow(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count == 1) {
    named = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data));
  }
  if (data != nullptr) {
    XFree(data);
  }
  return named;
}

// The four cardinals of _NET_FRAME_EXTENTS on `window`, when it has them.
std::optional<FrameSides> FrameExtents(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<FrameSides> extents;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    const auto* sides = reinterpret_cast<const unsigned long*>(data);
    extents = FrameSides{static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                         static_cast<int>(sides[3])};
  }
  if (data != nullptr) {
    XFree(data);
  }
  return extents;
}

// A manager that runs names a check window of its own on the root window,
// and the check window names itself; one that has gone leaves the root's
// property behind, naming a window that is gone (an error of our own
// request) or names nothing.
bool ManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window named = NamedWindow(display, DefaultRootWindow(display), check);
  return named != 0 && NamedWindow(display, named, check) == named;
}

}  // namespace

unsigned long RememberWindow(SDL_Window* window) {
  const XWindowOf x = XWindowFor(window);
  if (x.display != nullptr) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    Ours().insert(x.window);
  }
  return x.window;
}

void MarkModalDialog(SDL_Window* window) {
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return;
  }
  const OwnRequests own(x.display);
  const auto setAtom = [&x](const char* property, const char* value) {
    Atom atom = XInternAtom(x.display, value, False);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&atom), 1);
  };
  setAtom("_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  setAtom("_NET_WM_STATE", "_NET_WM_STATE_MODAL");
}

// Static gravity: the manager keeps the client area where the program put
// it and draws the frame around it.
void PlaceByClientArea(SDL_Window* window) {
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return;
  }
  const OwnRequests own(x.display);
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) {
    return;
  }
  long supplied = 0;
  XGetWMNormalHints(x.display, x.window, hints, &supplied);
  hints->flags |= PWinGravity;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(x.display, x.window, hints);
  XFree(hints);
}

// XGetInputFocus cannot fail: no OwnRequests, and no round trip for one.
bool HasInputFocus(SDL_Window* window) {
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return false;
  }
  Window focus = 0;
  int revertTo = 0;
  XGetInputFocus(x.display, &focus, &revertTo);
  return focus == x.window;
}

// X refuses the focus to a window that is not on the screen (BadMatch), and
// another client may unmap or destroy ours at any moment, a check of its
// state just before included: the request is simply made, and its failure
// means the window had nothing to take the keyboard for.
void FocusWithoutManager(SDL_Window* window) {
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return;
  }
  const OwnRequests own(x.display);
  if (ManagerRuns(x.display)) {
    return;
  }
  // Should this window go too, the keyboard falls back to the root window,
  // from where it reaches the window under the pointer, not to nowhere.
  XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
}

// A manager writes the extents when it frames a window, before the window
// is first on the screen.  A window it has not framed yet gets room for the
// title bars and borders that managers commonly draw.
std::optional<FrameSides> FrameAround(SDL_Window* window) {
  constexpr FrameSides kFrameAllowance{4, 32, 4, 4};
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return std::nullopt;
  }
  const OwnRequests own(x.display);
  if (const std::optional<FrameSides> extents = FrameExtents(x.display, x.window)) {
    return extents;
  }
  return ManagerRuns(x.display) ? kFrameAllowance : FrameSides{};
}

namespace {

// Whether the running manager lists `feature` in _NET_SUPPORTED.
bool ManagerSupports(Display* display, const char* feature) {
  const Atom wanted = XInternAtom(display, feature, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool supported = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), 0, 1024,
                         False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count && !supported; ++i) {
      supported = atoms[i] == wanted;
    }
  }
  if (data != nullptr) {
    XFree(data);
  }
  return supported;
}

}  // namespace

// The manager answers by setting _NET_FRAME_EXTENTS on the window; one that
// is slow to answer costs the start at most the wait, after which
// FrameAround's allowance stands in.
void RequestFrameExtents(SDL_Window* window) {
  constexpr auto kAnswerWait = std::chrono::milliseconds(250);
  constexpr auto kAnswerPoll = std::chrono::milliseconds(5);
  const XWindowOf x = XWindowFor(window);
  if (x.display == nullptr) {
    return;
  }
  const OwnRequests own(x.display);
  if (!ManagerRuns(x.display) || !ManagerSupports(x.display, "_NET_REQUEST_FRAME_EXTENTS") ||
      FrameExtents(x.display, x.window)) {
    return;
  }
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = x.window;
  request.xclient.message_type = XInternAtom(x.display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XFlush(x.display);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  while (!FrameExtents(x.display, x.window) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kAnswerPoll);
  }
}

unsigned long DestroyedWindow(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return 0;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify ? x.xdestroywindow.window : 0;
}

}  // namespace winapi::sdl::x11
