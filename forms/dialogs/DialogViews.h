// The widgets the modal dialogs are made of, and the frame display their
// form managers take as parent.  The OK/Cancel dialog, the OK dialog and the
// dialogs still to come share one view type per kind of widget, so a panel
// title or a button looks and behaves the same in every dialog.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "forms/common/Application.h"
#include "forms/common/ApplyItemConfig.h"
#include "notus/ownerdraw/box_label.h"
#include "notus/ownerdraw/message_label.h"
#include "notus/ownerdraw/push_button.h"
#include "notus/platform/ownerdrawWin32/app.h"

namespace dialogs {

// The panel with its title in the caption band.
using TitleView = notus::ownerdraw::box_label_view;
// The message on the panel, broken into as many lines as it needs.
using MessageView = notus::ownerdraw::message_label_view;
// A text button; Return or Space clicks the focused one, Left and Right walk
// the buttons of its group.
using ButtonView = notus::ownerdraw::push_button_view;

// The display of the main frame view, which parents every form's views; null
// while there is no application object.  The dialogs' forms take it as the
// other forms do, though their views do not use it.
inline std::shared_ptr<Application::frame_display> FrameDisplayOrNull() {
  Application* state = Application::Instance();
  return state ? state->FrameDisplay() : nullptr;
}

// The space kept between a panel's title band and the controls below it.
inline constexpr std::int32_t kGapBelowBand = 3;

using WindowHandle = forms::window_ops::handle_type;
// The windows of views of any kind, for the fitting below; the views own
// them and outlive the list.
using Windows = std::vector<const WindowHandle*>;

template <class... Views>
Windows WindowsOf(const Views&... views) {
  return {&views.display().handle()...};
}

namespace details {

using ops = forms::window_ops;

inline void MoveDown(const WindowHandle* window, std::int32_t by) {
  const auto r = ops::rect(*window);
  ops::move(*window, {r.left, r.top + by});
}

// Grows the panel down by grow and moves the windows below down with it.
// A panel that then reaches past the bottom of the main window moves up,
// with every window on it, as far as its top allows.
template <class Panel>
void GrowPanel(Panel& panel, std::int32_t grow, const Windows& below, const Windows& onPanel) {
  const auto& frame = panel.display().handle();
  const auto outer = ops::rect(frame);
  ops::resize(frame, {outer.right - outer.left, outer.bottom - outer.top + grow}, true);
  for (const WindowHandle* window : below) MoveDown(window, grow);
  RECT client{};
  if (!GetClientRect(notus::impl::details::app::instance().main_window(), &client)) return;
  const std::int32_t past = outer.bottom + grow - client.bottom;
  const std::int32_t up = std::min<std::int32_t>(std::max(0, past), std::max(0, outer.top - client.top));
  if (up == 0) return;
  ops::move(frame, {outer.left, outer.top - up});
  for (const WindowHandle* window : onPanel) MoveDown(window, -up);
}

}  // namespace details

// Keeps the title's band clear: when the band the title needs (a long
// title breaks onto more lines) ends lower than kGapBelowBand above the
// highest of the controls on the panel, they all move down by the
// difference and the panel grows with them, as FitToMessage does.  A
// layout scaled down to a small screen shrinks the space under the band
// while the text stays at a size that reads, so the band would otherwise
// cover the controls.  Call it before FitToMessage, which then works from
// the message's new place.
template <class Panel>
void ClearTitleBand(Panel& panel, const Windows& controls) {
  using details::ops;
  const auto frame = ops::rect(panel.display().handle());
  const std::int32_t band =
      frame.top + notus::ownerdraw::box_label_band_bottom(panel.model().text, frame.right - frame.left);
  std::int32_t highest = frame.bottom;
  for (const WindowHandle* window : controls) highest = std::min<std::int32_t>(highest, ops::rect(*window).top);
  const std::int32_t grow = band + kGapBelowBand - highest;
  if (grow > 0) details::GrowPanel(panel, grow, controls, controls);
}

// Makes room for the whole message: when its lines need more height than
// the layout gives it, the message grows down by the difference, and the
// windows below it (the buttons) and the panel's bottom move down with it,
// the panel moving up again should it reach past the main window.  A
// message that fits changes nothing, so the layout's own places stand.
template <class Panel, class Message>
void FitToMessage(Panel& panel, Message& message, const Windows& below) {
  using details::ops;
  const auto& text = message.display().handle();
  const auto place = ops::rect(text);
  const std::int32_t height = place.bottom - place.top;
  const std::int32_t needed = notus::ownerdraw::message_label_height(message.model().text, place.right - place.left);
  if (needed <= height) return;
  ops::resize(text, {place.right - place.left, needed}, true);
  Windows onPanel{&text};
  onPanel.insert(onPanel.end(), below.begin(), below.end());
  details::GrowPanel(panel, needed - height, below, onPanel);
}

}  // namespace dialogs
