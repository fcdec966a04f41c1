/*
 * Runs the desktop's WinMain and InitInstance against the headless Windows layer and checks what
 * that layer recorded. Each test sets the fixture's run_application as the body of the run, calls
 * WinMain, then reads back message boxes, window placement, captured pixels or the sizes the main
 * window was shown at. A table of thrown values checks which escapes show their own text and which
 * show the generic one; the other tests cover first placement, shown sizes, the paint timer's life
 * and a main window that cannot be created.
 */
#include "desktop_fixture.h"

#include "notus/ownerdraw/main_window.h"
#include "notus/platform/ownerdrawWin32/virtual_window_impl.h"
#include "startup/CannotStart.h"
#include "svg/svg_exception.h"
#include "tests/support/paint_probe.h"
#include "ttl/exception.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop_test {
namespace {

// Expected box text for every table entry whose thrown value carries no text the handlers show:
// runtime_error, range_error, the svg and ttl exceptions, bad_alloc and an int.
constexpr const wchar_t* kGeneric = L"Not enough memory or unknown error!";

// One table row: name becomes the instantiation's suffix, raise throws the value, shown is the
// exact text the box must hold.
struct HandlerCase {
  const char* name;
  std::function<void()> raise;
  std::wstring shown;
};

class TopLevelHandlers : public DesktopTest, public ::testing::WithParamInterface<HandlerCase> {};

// The run failed, and the exit status must tell whoever started the program.
TEST_P(TopLevelHandlers, ShowWhatEscapesTheRunAndReturnAFailure) {
  run_application = [] {
    // GetParam is static, so this captureless lambda can reach the row; raise always throws, so
    // the return below is never reached.
    GetParam().raise();
    return 0;
  };
  // The throw escapes run_application, so WinMain must catch it, show one box and still return
  // EXIT_FAILURE.
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), EXIT_FAILURE);
  const auto& boxes = winapi::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetParam().shown);
  EXPECT_EQ(boxes[0].caption, L"Kestrel Mill");
  EXPECT_EQ(boxes[0].type, MB_ICONERROR);
  // No owner window: the box is shown without a main window as parent.
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// A writable array, so the thrown pointer's type is char* rather than the const char* of the
// string_literal row, and both catch paths are exercised.
char g_writable_text[] = "m_cellIndex > 256 which is illegal.";

// The logic_error family, both character pointer kinds and CannotStart show their own text; every
// other row expects kGeneric.
INSTANTIATE_TEST_SUITE_P(
    Table, TopLevelHandlers,
    ::testing::Values(
        HandlerCase{"invalid_argument",
                    [] { throw std::invalid_argument("ResourceManager::GetItemConfig no such ItemConfig ( 3,4)"); },
                    L"ResourceManager::GetItemConfig no such ItemConfig ( 3,4)"},
        HandlerCase{"out_of_range", [] { throw std::out_of_range("Index out of range!"); }, L"Index out of range!"},
        HandlerCase{"logic_error", [] { throw std::logic_error("Only one domain is possible."); },
                    L"Only one domain is possible."},
        HandlerCase{"string_literal", [] { throw "No such SVG node!"; }, L"No such SVG node!"},
        HandlerCase{"char_pointer", [] { throw static_cast<char*>(g_writable_text); },
                    L"m_cellIndex > 256 which is illegal."},
        HandlerCase{"runtime_error", [] { throw std::runtime_error("unable to create control"); }, kGeneric},
        HandlerCase{"range_error", [] { throw std::range_error("Index out of range."); }, kGeneric},
        HandlerCase{"svg_exception", [] { throw agg::svg::exception("parse_path: Invalid Command %c", 'X'); },
                    kGeneric},
        HandlerCase{"ttl_signal", [] { throw ttl::sig::exception(); }, kGeneric},
        HandlerCase{"ttl_function", [] { throw ttl::func::exception(); }, kGeneric},
        HandlerCase{"bad_alloc", [] { throw std::bad_alloc(); }, kGeneric},
        HandlerCase{"int", [] { throw 42; }, kGeneric},
        HandlerCase{"cannot_start", [] { throw startup::CannotStart(L"resources.dat is missing"); },
                    L"resources.dat is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window comes at the program's screen, where the work area holds it
// with its frame, centred on the work area.
TEST_F(DesktopTest, InitInstanceShowsTheWindowAtTheProgramsScreenWithABackBuffer) {
  winapi::headless::SetScreenSize(800, 700);
  // The work area is 800 - 1 - 1 = 798 wide and 700 - 22 - 1 = 677 high; 37 / 2 truncates to 18.
  winapi::headless::SetWindowFrame(RECT{1, 22, 1, 1});
  ASSERT_TRUE(InitInstance(nullptr, SW_SHOW));
  const HWND window = app::instance().main_window();
  ASSERT_NE(window, nullptr);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 480);
  EXPECT_EQ(client.bottom - client.top, 640);
  RECT placed{};
  GetWindowRect(window, &placed);
  // (798 - 480) / 2 and (677 - 640) / 2 into the work area.
  EXPECT_EQ(placed.left, 1 + 159);
  EXPECT_EQ(placed.top, 22 + 18);
  EXPECT_TRUE(IsWindowVisible(window));
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"Tavlin - Kestrel Mill");

  const auto& buffer = app::instance().back_buffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->width(), 480);
  EXPECT_EQ(buffer->height(), 640);
  // Reads the pixel at the buffer's centre, 240,320, of the 480 x 640 buffer.
  EXPECT_EQ(buffer->pixel(240, 320), 0xE1E1E1E1u);

  // "Loading..." in black, inside its rectangle.
  const winapi::Image shown = winapi::headless::Capture(window);
  // Counts pixels whose colour, masked to 24 bits and compared as one number, lies under 0x808080;
  // each must fall inside x 10..99, y 10..29, and more than 20 of them show text was drawn.
  int dark = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 480; ++x)
      if ((shown.At(x, y) & 0xFFFFFF) < 0x808080) {
        ++dark;
        EXPECT_TRUE(x >= 10 && x < 100 && y >= 10 && y < 30) << x << "," << y;
      }
  EXPECT_GT(dark, 20);
}

struct StartCase {
  const char* name;
  SIZE display;
  // display is what the headless screen reports; screen is the size the run resizes the frame to.
  SIZE screen;  // the program's, as the layouts are loaded for it
};

class WindowAtStart : public DesktopTest, public ::testing::WithParamInterface<StartCase> {};

// Joins sizes as "WxH " with a trailing space, so two results match only with the same count and
// order; {480,640} gives "480x640 ".
std::string Describe(const std::vector<SIZE>& sizes) {
  std::string text;
  for (const SIZE& size : sizes) text += std::to_string(size.cx) + "x" + std::to_string(size.cy) + " ";
  return text;
}

// From WinMain to the first form, which sizes the main window to the screen
// its layouts are loaded for as the application's frame does, the window is
// on screen at that size only: never smaller first, to be grown a moment
// later.
TEST_P(WindowAtStart, TheMainWindowIsOnlyEverShownAtItsOwnSize) {
  const StartCase& c = GetParam();
  winapi::headless::SetScreenSize(c.display.cx, c.display.cy);
  winapi::headless::SetWindowFrame(RECT{1, 22, 1, 1});
  installed.Install(&notus::mainwindow::set_tab_bar_factory,
                    [](const std::shared_ptr<notus::mainwindow::frame_display>&) { return std::make_shared<int>(0); });
  std::vector<SIZE> whileRunning;
  run_application = [&c, &whileRunning] {
    notus::mainwindow::main_window_view frame;
    notus::impl::virtual_window_impl<notus::traits>::resize(frame.display().handle(), {c.screen.cx, c.screen.cy}, true);
    // ShownSizes lists each size the main window has been shown at so far, taken before the run
    // returns.
    whileRunning = winapi::headless::ShownSizes(app::instance().main_window());
    return 0;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), EXIT_SUCCESS);
  // Equal strings mean exactly one shown size, the screen's.
  EXPECT_EQ(Describe(whileRunning), Describe({c.screen}));
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowAtStart,
                         ::testing::Values(StartCase{"desktop", {1024, 768}, {480, 640}},
                                           StartCase{"netbook", {1024, 600}, {432, 576}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopTest, ThePaintTimerRunsWhileTheApplicationRunsAndStopsAfter) {
  std::vector<host_test::paint_record> log;
  run_application = [&log] {
    // A window of the application that ends the run once it is painted.
    struct quitting_window : host_test::painted_window {
      using painted_window::painted_window;
      void handle_event(notus::impl::event<notus::traits>& e) override {
        painted_window::handle_event(e);
        // Quitting after the first event lets run_message_loop return, ending the run with 0.
        app::quit();
      }
    } w("w", log, RGB(0, 0, 255), RECT{20, 20, 40, 40});
    EXPECT_EQ(app::run_message_loop(), 0);
    return 0;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].dc, nullptr);
  // The point 30,30 lies inside the window's rect 20..40, so the capture there must hold its
  // colour.
  EXPECT_EQ(winapi::headless::Capture(app::instance().main_window()).At(30, 30), 0xFF0000FFu);
  EXPECT_TRUE(winapi::headless::MessageBoxes().empty());
  // The timer is gone: nothing can arrive any more.
  EXPECT_EQ(app::run_message_loop(), -1);
}

TEST_F(DesktopTest, WithoutAMainWindowWinMainReturnsAFailureAtOnce) {
  // The class name is already taken by a procedure that refuses
  // WM_CREATE, so the main window cannot be created.
  WNDCLASSW refusing{};
  // A captureless lambda converts to the window procedure pointer; -1 from WM_CREATE makes window
  // creation fail.
  refusing.lpfnWndProc = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_CREATE ? -1 : 0; };
  refusing.lpszClassName = desktop::main_window_class;
  ASSERT_NE(RegisterClassW(&refusing), 0);
  bool ran = false;
  run_application = [&ran] {
    ran = true;
    return 0;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), EXIT_FAILURE);
  // WinMain returns before run_application is ever called.
  EXPECT_FALSE(ran);
  EXPECT_EQ(app::instance().main_window(), nullptr);
}

}  // namespace
}  // namespace desktop_test
