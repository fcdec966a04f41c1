#include "platform/win32/Application/program_host.h"

#include <algorithm>

#include "platform/win32/Application/ShowSplashLogo.h"
#include "winapi/device.h"
#include "winapi/windows.h"

namespace {

// The layouts' 480 by 640 is three by four steps of this many pixels; a
// screen of the same shape scales them alike both ways.
constexpr int kLayoutStep = ScreenSize{}.width / 3;
static_assert(ScreenSize{}.height == 4 * kLayoutStep, "the layouts are three wide to four high");
// Below this the forms no longer read; a window that would need less is
// left to the player to move.
constexpr int kSmallestStep = winapi::device::kSmallestScreenSide / 3;

}  // namespace

// The layouts' own size where the work area holds the window, frame and all;
// otherwise the largest screen of their shape that it holds.
ScreenSize desktop::ProgramScreen() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return ScreenSize{};
  const int fits = std::min((area.right - area.left) / 3, (area.bottom - area.top) / 4);
  const int step = std::clamp(fits, kSmallestStep, kLayoutStep);
  return ScreenSize{3 * step, 4 * step};
}

ProgramHost desktop::Host() {
  ProgramHost host;
  host.screenSize = &desktop::ProgramScreen;
  host.showSplash = &desktop::ShowSplashLogo;
  host.requestWeb = &desktop::RequestWeb;
  return host;
}
