/*
 * Drives the X display for the tests through shell tools and Xlib. FindWindow polls xdotool
 * through Run until a window appears. Screenshot parses the PPM that import prints into a Picture,
 * which At and DarkIn then read. PressCloseBox opens its own connection for each call. MapWatch
 * keeps one connection listening on the root window from construction onward, and each MappedSizes
 * call drains the events gathered since, so a MapWatch must exist before the window it should see
 * is made.
 */
#include "x_tools.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

namespace display_test {

std::string Run(const std::string& command) {
  std::string out;
  // When popen fails the result is empty; the command's exit status from pclose is dropped.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
      out.append(chunk, got);
    }
    pclose(pipe);
  }
  return out;
}

unsigned long FindWindow(const std::string& title, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The do-while tries at least once, even with timeoutMs 0, and retries every 100 ms until the
  // deadline.
  do {
    std::istringstream found(Run("xdotool search --name '" + title + "' 2>/dev/null"));
    unsigned long window = 0;
    // Only the first number xdotool prints is taken.
    if (found >> window) {
      return window;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

std::uint32_t Picture::At(int x, int y) const {
  // Rows are stored top to bottom with 3 bytes per pixel: for width 120, pixel (2, 1) starts at
  // (1*120+2)*3 = 366.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (std::uint32_t(rgb[i]) << 16) | (std::uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
}

int Picture::DarkIn(int left, int top, int right, int bottom) const {
  int dark = 0;
  // The rectangle is clamped to the picture, so bounds beyond it count nothing.
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
      const std::uint32_t p = At(x, y);
      // Dark means a channel sum below 384: (100,100,100) sums to 300 and counts, while
      // (128,128,128) sums to exactly 384 and does not.
      dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128 ? 1 : 0;
    }
  }
  return dark;
}

// import writes a binary PPM: "P6", width, height, maximum 255, then RGB.
Picture Screenshot(unsigned long window) {
  const std::string ppm = Run("import -window " + std::to_string(window) + " -depth 8 ppm:- 2>/dev/null");
  Picture picture;
  std::istringstream header(ppm);
  std::string magic;
  int maximum = 0;
  // Any header mismatch yields an empty Picture of width 0.
  if (!(header >> magic >> picture.width >> picture.height >> maximum) || magic != "P6" || maximum != 255) {
    return Picture{};
  }
  // tellg stops right after the maximum's digits, and one whitespace byte separates it from the
  // raster.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;  // one blank after the maximum
  const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height * 3;
  // Output shorter than the raster also yields an empty Picture.
  if (ppm.size() < start + bytes) {
    return Picture{};
  }
  picture.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                     ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
  return picture;
}

void PressCloseBox(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, X delivers the event to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

struct MapWatch::State {
  Display* display = nullptr;
  std::map<Window, std::string> size;  // as last made or configured
  std::map<Window, std::vector<std::string>> mapped;
};

MapWatch::MapWatch() : state_(new State) {
  state_->display = XOpenDisplay(nullptr);
  if (state_->display != nullptr) {
    // SubstructureNotify on the root reports creation, configuring and mapping of its children;
    // the XSync makes the selection take effect before the constructor returns.
    XSelectInput(state_->display, DefaultRootWindow(state_->display), SubstructureNotifyMask);
    XSync(state_->display, False);
  }
}

MapWatch::~MapWatch() {
  if (state_->display != nullptr) {
    XCloseDisplay(state_->display);
  }
  delete state_;
}

std::vector<std::string> MapWatch::MappedSizes(unsigned long window) {
  Display* display = state_->display;
  if (display == nullptr) {
    return {};
  }
  const auto describe = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
  // XSync first, so every event the server sent before its reply is already queued when draining
  // starts.
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case CreateNotify:
        state_->size[event.xcreatewindow.window] = describe(event.xcreatewindow.width, event.xcreatewindow.height);
        break;
      case ConfigureNotify:
        state_->size[event.xconfigure.window] = describe(event.xconfigure.width, event.xconfigure.height);
        break;
      // A window mapped with no size recorded for it gets an empty string.
      case MapNotify: state_->mapped[event.xmap.window].push_back(state_->size[event.xmap.window]); break;
      default: break;
    }
  }
  // Events for every window are kept, so later calls about other windows still find their history.
  return state_->mapped[window];
}

bool HaveTools() { return std::system("command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1") == 0; }

}  // namespace display_test
