// Mouse and key routing of the window controller: hit testing in paint order,
// capture, focus on press, listeners, Tab.
#include <gtest/gtest.h>

#include "tests/support/window_probe.h"

using namespace probes;

namespace {

// Each test gets a fresh controller and journal; the journal collects one entry per event a probe
// window receives, in delivery order.
class Routing : public ::testing::Test {
 protected:
  // route dispatches through current(), so this check makes sure every routed event reaches the
  // fixture's controller and not some other one.
  void SetUp() override { ASSERT_EQ(virtual_window_controller::current(), &controller); }

  void route(platform_event e) { virtual_window_controller::current()->dispatch(e); }

  virtual_window_controller controller;
  journal log;
};

// Both windows share a rectangle and a z, so only registration order decides which is hit.
TEST_F(Routing, EqualZKeepsRegistrationOrderAndLowerZStandsInFront) {
  auto first = make_window("first", log, {{0, 0, 50, 50}});
  auto second = make_window("second", log, {{0, 0, 50, 50}});
  log.clear();
  route(press(10, 10));
  // At equal z the later-registered window wins the hit, takes the focus and receives the press.
  EXPECT_EQ(log, (journal{"second:state 3", "second:mouse 3 10,10"}));

  // A lower z puts first in front: the press moves the focus from second to first.
  first->set_z_order(-1);
  log.clear();
  route(press(10, 10));
  EXPECT_EQ(log, (journal{"first:state 3", "second:state 4", "first:mouse 3 10,10"}));
  // The front window is the one painted last, so it ends the paint order.
  EXPECT_EQ(name_of(controller.paint_order().back()), "first");
}

TEST_F(Routing, TheReceiverGetsLocalCoordinatesAndListenersMainWindowOnes) {
  auto button = make_window("button", log, {{100, 40, 160, 70}});
  auto hint = make_window("hint", log, {{0, 0, 400, 400}}, winobj_virtual_window::flag_listener);
  log.clear();
  route(mouse(mouse_action::move, 110, 45));
  // The button at 100,40 sees the move at 10,5 in its own coordinates, while the listener sees
  // 110,45 in main-window coordinates, after the receiver.
  EXPECT_EQ(log, (journal{"button:mouse 0 10,5", "hint:mouse 0 110,45"}));
}

// The point 5,5 lies outside the button but inside the listener.
TEST_F(Routing, ListenersHearNothingWhenNothingWasHit) {
  auto button = make_window("button", log, {{100, 40, 160, 70}});
  auto hint = make_window("hint", log, {{0, 0, 400, 400}}, winobj_virtual_window::flag_listener);
  log.clear();
  route(press(5, 5));
  route(mouse(mouse_action::move, 5, 5));
  route(release(5, 5));
  EXPECT_TRUE(log.empty());
  // A listener never becomes the target, although it covers the point.
  EXPECT_EQ(controller.pressed(), nullptr);
}

// The hidden listener covers the point, yet neither the move nor the key reaches it.
TEST_F(Routing, HiddenListenersHearNothing) {
  auto button = make_window("button", log, {{0, 0, 10, 10}});
  auto hint = make_window("hint", log, {{0, 0, 10, 10}}, winobj_virtual_window::flag_listener);
  hint->hide();
  controller.set_focus(button.get());
  log.clear();
  route(mouse(mouse_action::move, 1, 1));
  route(key(1, 5));
  EXPECT_EQ(log, (journal{"button:mouse 0 1,1", "button:key 1 5"}));
}

// The disabled front window is skipped by the hit test, so back, at a higher z, takes the press
// and the focus.
TEST_F(Routing, APressOnADisabledOrHiddenWindowHitsTheOneBehind) {
  auto back = make_window("back", log, {{0, 0, 100, 100}, 10});
  auto front = make_window("front", log, {{0, 0, 50, 50}, 0});
  front->disable();
  log.clear();
  route(press(20, 20));
  EXPECT_EQ(log, (journal{"back:state 3", "back:mouse 3 20,20"}));

  front->enable();
  front->hide();
  log.clear();
  // The hidden front window is skipped too, so back gets the release and, already focused, has no
  // state entry.
  route(release(20, 20));
  EXPECT_EQ(log, (journal{"back:mouse 4 20,20"}));
}

// The right and bottom edges lie outside, the left and top inside: 20,15 and 15,20 miss, 9,15 is
// left of the window, and 10,19 lands at local 0,9.
TEST_F(Routing, ContainsIsHalfOpen) {
  auto w = make_window("w", log, {{10, 10, 20, 20}});
  log.clear();
  for (auto [x, y] : {std::pair{20, 15}, {15, 20}, {9, 15}}) route(mouse(mouse_action::move, x, y));
  EXPECT_TRUE(log.empty());
  route(mouse(mouse_action::move, 10, 19));
  EXPECT_EQ(log, (journal{"w:mouse 0 0,9"}));
}

// The press lies over a, but b holds the capture.
TEST_F(Routing, CaptureBeatsHitTestingAndKeepsTheFocusWhereItIs) {
  auto a = make_window("a", log, {{0, 0, 50, 50}});
  auto b = make_window("b", log, {{100, 0, 150, 50}});
  controller.set_focus(a.get());
  controller.capture(b.get());
  log.clear();
  route(press(10, 10));
  route(mouse(mouse_action::double_click, 10, 10));  // even a double click goes to the captor
  // b's coordinates are relative to its left edge at 100, so x 10 becomes -90.
  EXPECT_EQ(log, (journal{"b:mouse 3 -90,10", "b:mouse 2 -90,10"}));
  EXPECT_EQ(controller.focused(), a.get());
  // While b holds the capture the focus cannot be moved to it.
  EXPECT_FALSE(controller.set_focus(b.get()));
}

// Only the primary button presses: the press and release of another one
// reach the listeners (a tool tip goes at any press) but neither focus nor
// reach the window under the pointer, nor end the press of the window that
// holds the capture.
TEST_F(Routing, OnlyThePrimaryButtonPressesAWindow) {
  auto button = make_window("button", log, {{0, 0, 50, 50}});
  auto hint = make_window("hint", log, {{0, 0, 400, 400}}, winobj_virtual_window::flag_listener);
  // Buttons 2 and 3 go through the same checks; the capture is released at the end of each pass so
  // the next starts clean.
  for (const int other : {2, 3}) {
    SCOPED_TRACE("button " + std::to_string(other));
    log.clear();
    route(mouse(mouse_action::down, 10, 10, other));
    route(mouse(mouse_action::up, 10, 10, other));
    EXPECT_EQ(log, (journal{"hint:mouse 3 10,10", "hint:mouse 4 10,10"}));
    EXPECT_EQ(controller.focused(), nullptr);
    EXPECT_EQ(controller.pressed(), nullptr);

    // With button capturing, the other button's release still goes only to the listener, while its
    // move goes to the captor first.
    controller.capture(button.get());
    log.clear();
    route(mouse(mouse_action::up, 10, 10, other));
    route(mouse(mouse_action::move, 12, 10, other));
    EXPECT_EQ(log, (journal{"hint:mouse 4 10,10", "button:mouse 0 12,10", "hint:mouse 0 12,10"}));
    controller.release_capture(button.get());
  }
  log.clear();
  route(press(10, 10));
  route(release(10, 10));
  // The primary press focuses the button and, like the release, reaches the receiver before the
  // listener.
  EXPECT_EQ(log, (journal{"button:state 3", "button:mouse 3 10,10", "hint:mouse 3 10,10", "button:mouse 4 10,10",
                          "hint:mouse 4 10,10"}));
  EXPECT_EQ(controller.focused(), button.get());
}

// The label's flag keeps it from taking the focus, but a press still makes it the pressed window.
TEST_F(Routing, PressFocusesAFocusableTargetAndRemembersIt) {
  auto plain = make_window("plain", log, {{0, 0, 50, 50}});
  auto label = make_window("label", log, {{100, 0, 150, 50}}, winobj_virtual_window::flag_never_focused);
  route(press(120, 10));
  EXPECT_EQ(controller.focused(), nullptr);
  EXPECT_EQ(controller.pressed(), label.get());
  route(press(10, 10));
  EXPECT_EQ(controller.focused(), plain.get());
  EXPECT_EQ(controller.pressed(), plain.get());
  route(press(300, 300));  // a press on nothing forgets the pressed window
  EXPECT_EQ(controller.pressed(), nullptr);
  route(press(10, 10));
  // A release away from the pressed window also clears it.
  route(release(300, 300));
  EXPECT_EQ(controller.pressed(), nullptr);
}

// The listener covers the point too, yet none of these reaches it.
TEST_F(Routing, DoubleClicksAndOtherKindsAreDropped) {
  auto w = make_window("w", log, {{0, 0, 50, 50}});
  auto hint = make_window("hint", log, {{0, 0, 50, 50}}, winobj_virtual_window::flag_listener);
  log.clear();
  route(mouse(mouse_action::double_click, 10, 10));
  route(mouse(static_cast<mouse_action>(7), 10, 10));  // no platform reports it
  route(platform_event(notus::impl::ev_click{1, 0}));
  route(platform_event());
  EXPECT_TRUE(log.empty());
}

// The key reaches a although it is hidden, and then the listener, for both key-down and key-up.
TEST_F(Routing, KeysGoToTheFocusedWindowWhateverItsStateThenToListeners) {
  auto a = make_window("a", log, {{0, 0, 50, 50}});
  auto hint = make_window("hint", log, {{0, 0, 50, 50}}, winobj_virtual_window::flag_listener);
  controller.set_focus(a.get());
  a->hide();  // nothing else can take the focus, so a keeps it
  log.clear();
  route(key(1, 5));
  route(key(0, 5));
  EXPECT_EQ(log, (journal{"a:key 1 5", "hint:key 1 5", "a:key 0 5", "hint:key 0 5"}));
}

// Both windows cover the same place; a starts with the focus.
TEST_F(Routing, TabMovesTheFocusBeforeTheKeyIsDelivered) {
  auto a = make_window("a", log, {{0, 0, 10, 10}, 0, 1});
  auto b = make_window("b", log, {{0, 0, 10, 10}, 0, 2});
  controller.set_focus(a.get());
  log.clear();
  route(tab_down());
  // The focus entries for b and a come before b receives the Tab key itself.
  EXPECT_EQ(log, (journal{"b:state 3", "a:state 4", "b:key 1 2"}));
  log.clear();
  route(key(0, 2));  // key-up of Tab does not move
  EXPECT_EQ(log, (journal{"b:key 0 2"}));
}

// The label's flag keeps it out of the Tab order, leaving only as the one candidate.
TEST_F(Routing, TabWithOneOrNoCandidate) {
  auto only = make_window("only", log, {{0, 0, 10, 10}});
  auto label = make_window("label", log, {{0, 0, 10, 10}}, winobj_virtual_window::flag_never_focused);
  controller.set_focus(only.get());
  log.clear();
  route(tab_down());
  EXPECT_EQ(controller.focused(), only.get());
  EXPECT_EQ(log, (journal{"only:key 1 2"}));

  only->disable();  // no candidate left; the focus stays and keys still reach it
  log.clear();
  route(tab_down());
  EXPECT_EQ(controller.focused(), only.get());
  EXPECT_EQ(log, (journal{"only:key 1 2"}));
}

// With no windows, neither a press nor a Tab has anything to reach or focus.
TEST_F(Routing, WithoutWindowsOrFocusNothingHappens) {
  route(press(1, 1));
  route(tab_down());
  auto hint = make_window("hint", log, {{0, 0, 10, 10}}, winobj_virtual_window::flag_listener);
  log.clear();
  route(key(1, 5));
  // With no focused window, a key still reaches the listener.
  EXPECT_EQ(log, (journal{"hint:key 1 5"}));
}

// A receiver may destroy a listener that has not had its turn yet.
class destroying_window : public window {
 public:
  using window::window;
  // Points at the owner of a window to destroy; null leaves delivery untouched.
  std::unique_ptr<window>* victim = nullptr;
  // The base handler logs the event first; the reset then destroys the victim while the same event
  // is still being delivered.
  void handle_event(platform_event& e) override {
    window::handle_event(e);
    if (victim) victim->reset();
  }
};

// killer is hit first, and destroying hint there keeps the listener from hearing the move.
TEST_F(Routing, AListenerDestroyedDuringDeliveryIsSkipped) {
  auto killer = std::make_unique<destroying_window>("killer", log);
  killer->resize(10, 10);
  killer->show();
  auto hint = make_window("hint", log, {{0, 0, 10, 10}}, winobj_virtual_window::flag_listener);
  killer->victim = &hint;
  log.clear();
  route(mouse(mouse_action::move, 1, 1));
  EXPECT_EQ(log, (journal{"killer:mouse 0 1,1"}));
}

// stranger is made inside a scope with its own controller, which is gone before the events are
// sent.
TEST_F(Routing, SendEventAndDispatchToWindowReachOnlyRegisteredWindows) {
  auto a = make_window("a", log, {{0, 0, 10, 10}});
  probes::journal other_log;
  std::unique_ptr<window> stranger;
  {
    virtual_window_controller other;
    stranger = make_window("stranger", other_log, {{0, 0, 10, 10}});
  }
  platform_event deferred(notus::impl::ev_deferred{0, 0});
  controller.send_event(a.get(), deferred);
  controller.send_event(stranger.get(), deferred);
  // Only a, known to the fixture's controller, receives the deferred event; stranger's journal
  // stays empty.
  EXPECT_EQ(log, (journal{"a:kind 13"}));
  EXPECT_TRUE(other_log.empty());
}

}  // namespace
