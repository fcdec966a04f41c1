// Virtual windows against the Win32 layer (headless): the messages they send
// and post to the main window, the main window's frame, native focus, and the
// native text-entry control that a window with flag 8 owns.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "notus/displays/virtual_window.h"
#include "notus/platform/ownerdrawWin32/native_control.h"
#include "notus/platform/ownerdrawWin32/paint_surface.h"
#include "tests/support/ScopedInstalls.h"
#include "tests/support/window_probe.h"
#include "winapi/headless/headless.h"

using namespace probes;
using namespace notus::impl;
using notus::traits;
namespace displays = notus::displays;
using impl = virtual_window_impl<traits>;
using display_event = displays::display_event<traits>;

namespace {

// The main window each test creates in SetUp. test_surface reads it at every call, so setting it
// to null later leaves a new control with no parent.
HWND g_main = nullptr;
// Log written by main_procedure and control_hook, in arrival order. Tests compare the whole
// vector, so an extra or reordered entry fails them. SetUp clears it.
std::vector<std::string> g_messages;

// The paint surface the layer asks for. Because it returns g_main as it stands at call time,
// virtual windows send and post to the current main window.
paint_surface test_surface() { return {g_main, nullptr}; }

// Stands in for the host's main window procedure: it answers the size
// request the way the host does, by handing a size event to the window object.
LRESULT CALLBACK main_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Only logs the request and paints nothing. The update test finds the entry before impl::update
  // returns, so the request is sent rather than posted.
  if (message == message_paint_now) {
    g_messages.push_back("paint now");
    return 0;
  }
  // lparam carries the window object. The size comes from its rectangle, so a rect of {0, 0, 60,
  // 20} becomes a size event of 60x20, which a listener records as "kind 3 60x20".
  if (message == message_size_event) {
    auto* w = reinterpret_cast<details::winobj_virtual_window*>(lparam);
    g_messages.push_back("size event");
    const RECT& r = w->rect();
    event<traits> size(ev_size{0, r.right - r.left, r.bottom - r.top});
    details::virtual_window_controller::current()->send_event(w, size);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Records what reaches the control through the installed subclass procedure.
LRESULT CALLBACK control_hook(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The property names the window object that saved the control's previous procedure. The hook
  // logs focus and forwards every message to that procedure.
  auto* owner = static_cast<details::winobj_virtual_window*>(GetPropW(hwnd, details::native_control_property));
  if (message == WM_SETFOCUS) g_messages.push_back("control focused");
  return CallWindowProcW(owner ? owner->saved_window_procedure() : nullptr, hwnd, message, wparam, lparam);
}

// Gives default handling only. It stands behind the EDIT class registered in SetUp, whose result
// is ignored because the layer may already provide that class.
LRESULT CALLBACK fake_edit_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

class MainWindow : public ::testing::Test {
 protected:
  // Resetting the headless layer first drops windows and classes left by earlier tests. Each
  // Install records the previous value, and TearDown's RestoreAll puts those values back.
  void SetUp() override {
    winapi::headless::Reset();
    // Installs no value; it only records the current procedure, because the edit-box test replaces
    // it directly.
    installed.Install(&details::set_native_control_procedure);
    winapi::headless::SetScreenSize(1000, 800);
    g_messages.clear();
    WNDCLASSW main_class{};
    main_class.lpfnWndProc = main_procedure;
    main_class.lpszClassName = L"TestMain";
    ASSERT_NE(RegisterClassW(&main_class), 0);
    // The layer may provide EDIT itself; otherwise a plain stand-in will do.
    WNDCLASSW edit_class{};
    edit_class.lpfnWndProc = fake_edit_procedure;
    edit_class.lpszClassName = L"EDIT";
    RegisterClassW(&edit_class);
    // The caption and system menu give the window a frame, so its client and outer rectangles can
    // differ for the frame tests.
    g_main = CreateWindowExW(0, L"TestMain", L"Title", WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(g_main, nullptr);
    installed.Install(&set_paint_surface_source, test_surface);
  }

  void TearDown() override {
    installed.RestoreAll();
    g_main = nullptr;
  }

  // Returns the connection, which the caller must keep alive for events to be recorded. Each entry
  // is "kind N", where N is the event variant's index, followed by WxH for size events.
  template <class D>
  notus::shared_connection<> listen(D& d, std::vector<std::string>& seen) {
    return notus::make_shared_connection(d, ttl::func::function1<void, display_event&>([&seen](display_event& e) {
                                           std::string entry = "kind " + std::to_string(e.payload.kind.index());
                                           if (auto* s = e.payload.kind.get_if<kind_size>()) {
                                             entry += ' ';
                                             entry += std::to_string(s->width);
                                             entry += 'x';
                                             entry += std::to_string(s->height);
                                           }
                                           seen.push_back(entry);
                                         }));
  }

  // Live for the whole test. main_procedure reaches it through current(), and the last tests use
  // its dispatch and tab order.
  details::virtual_window_controller controller;
  test_support::ScopedInstalls installed;
};

TEST_F(MainWindow, UpdateAndResizeWithNotifyAskTheHostBeforeReturning) {
  displays::virtual_window<traits> d;
  std::vector<std::string> seen;
  auto c = listen(d, seen);
  // Cleared first, so the dirty flag that update sets can be observed.
  d.handle().get()->set_dirty(false);
  impl::update(d.handle());
  EXPECT_TRUE(d.handle().get()->dirty());
  EXPECT_EQ(g_messages, (std::vector<std::string>{"paint now"}));

  // A resize without notify reaches neither the host nor listeners. The one with notify sends a
  // single "size event", and the listener sees only 60x20.
  impl::resize(d.handle(), {40, 30}, false);
  impl::resize(d.handle(), {60, 20}, true);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"paint now", "size event"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"kind 3 60x20"}));
}

TEST_F(MainWindow, PostMessageNamesTheWindowObjectAndKeepsWParam) {
  displays::virtual_window<traits> d;
  // The message reaches g_main with wParam 7 unchanged and lParam set to the window object's
  // address.
  impl::post_message(d.handle(), message_deferred, 99, 7);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, g_main);
  EXPECT_EQ(msg.message, message_deferred);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(d.handle().get()));
}

TEST_F(MainWindow, AWindowWithoutANativeOneTakesTheNativeFocusThroughTheMainWindow) {
  displays::virtual_window<traits> d;
  // Focus is cleared first, so GetFocus shows what set_focus chose.
  SetFocus(nullptr);
  impl::set_focus(d.handle());
  EXPECT_EQ(GetFocus(), g_main);
}

TEST_F(MainWindow, TheFrameSizesTheMainWindowsClientAreaAndCentresIt) {
  displays::virtual_window_frame<traits> frame;
  EXPECT_EQ(frame.handle().get()->native_window(), g_main);
  impl::set_text(frame.handle(), L"Kestrel");
  EXPECT_EQ(impl::get_text(frame.handle()), L"Kestrel");

  impl::resize(frame.handle(), {480, 640}, false);
  RECT client{}, outer{};
  GetClientRect(g_main, &client);
  GetWindowRect(g_main, &outer);
  EXPECT_EQ(client.right - client.left, 480);
  EXPECT_EQ(client.bottom - client.top, 640);
  // With a 1000-wide screen, left equals (1000 - outer width) / 2. The same rule applies
  // vertically with 800.
  EXPECT_EQ(outer.left, (1000 - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (800 - (outer.bottom - outer.top)) / 2);
  EXPECT_TRUE(IsWindowVisible(g_main));

  // Asking for the size it has already moves nothing.
  MoveWindow(g_main, 3, 4, outer.right - outer.left, outer.bottom - outer.top, FALSE);
  // The window was moved to (3, 4) at the same size, and left stays 3 because nothing moved.
  impl::resize(frame.handle(), {480, 640}, false);
  GetWindowRect(g_main, &outer);
  EXPECT_EQ(outer.left, 3);
  // The frame never destroys the main window.
  frame.handle().release();
  EXPECT_TRUE(IsWindow(g_main));
}

// The window manager's frame lies around the window's rectangle: the
// window is centred on the work area the frame leaves, and one too high for
// it keeps its top, below the title bar, on the screen.
TEST_F(MainWindow, TheFrameCentresTheMainWindowOnTheWorkAreaLeftByTheWindowFrame) {
  struct Case {
    const char* what;
    SIZE client;
    POINT placed;
  };
  winapi::headless::SetScreenSize(1000, 600);
  // The frame thicknesses are left 1, top 22, right 1, bottom 1. Fits with room: x = 1 + (998 -
  // 300) / 2 = 350 and y = 22 + (577 - 400) / 2 = 110. Fits: 576 ≤ 577, so y = 22 + 0. Too high:
  // 640 > 577, so the top stays at 22.
  winapi::headless::SetWindowFrame(RECT{1, 22, 1, 1});  // the work area: {1, 22, 999, 599}
  const Case cases[] = {{"fits", {432, 576}, {1 + (998 - 432) / 2, 22}},
                        {"fits with room", {300, 400}, {1 + (998 - 300) / 2, 22 + (577 - 400) / 2}},
                        {"too high", {480, 640}, {1 + (998 - 480) / 2, 22}}};
  displays::virtual_window_frame<traits> frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    impl::resize(frame.handle(), {c.client.cx, c.client.cy}, false);
    RECT outer{};
    GetWindowRect(g_main, &outer);
    EXPECT_EQ(outer.left, c.placed.x);
    EXPECT_EQ(outer.top, c.placed.y);
    // The outer width equals the client width, because the frame lies outside the window's
    // rectangle.
    EXPECT_EQ(outer.right - outer.left, c.client.cx);
  }
  frame.handle().release();
}

TEST_F(MainWindow, AnEditBoxOwnsANativeControlThatFollowsIt) {
  // Set before the box is built, so its new control is subclassed with control_hook, and the EDIT
  // procedure is saved on the window object.
  details::set_native_control_procedure(control_hook);
  auto box = std::make_unique<displays::virtual_window_editbox<traits>>();
  auto* w = box->handle().get();
  const HWND control = w->native_window();
  ASSERT_TRUE(IsWindow(control));
  EXPECT_EQ(GetParent(control), g_main);
  EXPECT_EQ(GetPropW(control, details::native_control_property), w);
  EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(control_hook));
  EXPECT_NE(w->saved_window_procedure(), nullptr);

  // The position is relative to the main window's client area, which is why the check subtracts
  // the client origin in screen coordinates.
  impl::move(box->handle(), {20, 30});
  impl::resize(box->handle(), {100, 24}, false);
  RECT r{};
  GetWindowRect(control, &r);
  POINT origin{0, 0};
  ClientToScreen(g_main, &origin);
  EXPECT_EQ(r.left - origin.x, 20);
  EXPECT_EQ(r.top - origin.y, 30);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 24);

  EXPECT_EQ(impl::get_text(box->handle()), L"");
  impl::set_text(box->handle(), L"Player 2");
  EXPECT_EQ(impl::get_text(box->handle()), L"Player 2");

  impl::set_focus(box->handle());
  EXPECT_EQ(GetFocus(), control);
  // The single entry shows WM_SETFOCUS passed through the installed hook.
  EXPECT_EQ(g_messages, (std::vector<std::string>{"control focused"}));

  // The control's own messages reach only its window object.
  std::vector<std::string> seen;
  auto c = listen(*box, seen);
  // A key event whose message names the control. The dispatch delivers it as "kind 2" to the box's
  // listener.
  event<traits> from_control(ev_key{0, 1, 'A', 0});
  from_control.record.message.hwnd = control;
  controller.dispatch_to_window(from_control);
  EXPECT_EQ(seen, (std::vector<std::string>{"kind 2"}));

  // Destroying the box also destroys its control.
  box.reset();
  EXPECT_FALSE(IsWindow(control));
}

TEST_F(MainWindow, AControlThatCannotBeMadeLeavesNoWindowBehind) {
  // With no parent, construction throws runtime_error. The empty tab order afterwards shows the
  // failed window was not left registered.
  g_main = nullptr;  // a child control needs its parent
  try {
    displays::virtual_window_editbox<traits> box;
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "unable to create control");
  }
  EXPECT_TRUE(controller.tab_order().empty());
}

}  // namespace
