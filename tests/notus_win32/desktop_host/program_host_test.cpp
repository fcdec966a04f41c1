// The desktop's screen, which the layouts are loaded for: the 480 x 640 they
// are drawn for wherever the work area holds the window with its frame,
// otherwise the largest screen of the same shape that it holds.
#include "platform/win32/Application/program_host.h"
#include "winapi/headless/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* what;
  SIZE display;
  RECT frame;
  int width;
  int height;
};

std::string Describe(const ScreenSize& screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

TEST(DesktopScreen, TheLayoutsSizeWhereItFitsAndTheLargestOfItsShapeWhereItDoesNot) {
  const Case cases[] = {
      {"a 1024 x 768 display", {1024, 768}, {1, 22, 1, 1}, 480, 640},
      {"exactly room for the window and its frame", {482, 663}, {1, 22, 1, 1}, 480, 640},
      {"one row short of it", {482, 662}, {1, 22, 1, 1}, 477, 636},
      {"a netbook's 1024 x 600", {1024, 600}, {1, 22, 1, 1}, 432, 576},
      {"a netbook without a window manager", {1024, 600}, {0, 0, 0, 0}, 450, 600},
      {"narrow, not low", {400, 900}, {1, 22, 1, 1}, 396, 528},
      {"under the smallest screen the forms read on", {200, 200}, {1, 22, 1, 1}, 240, 320},
  };
  const ProgramHost host = desktop::Host();
  ASSERT_TRUE(host.screenSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    winapi::headless::Reset();
    winapi::headless::SetScreenSize(c.display.cx, c.display.cy);
    winapi::headless::SetWindowFrame(c.frame);
    EXPECT_EQ(Describe(host.screenSize()), Describe(ScreenSize{c.width, c.height}));
  }
  winapi::headless::Reset();
}

}  // namespace
