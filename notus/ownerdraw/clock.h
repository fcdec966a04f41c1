// The clock button of the game form: a toggle (toggle_button.h) over its
// `shown` flag.  Hidden, it shows one glyph in its middle; shown, another
// glyph at its left and the elapsed playing time beside it, and it asks for
// a repaint at every paint, so the paint timer keeps the seconds running.
//
// The time itself is the game's: it sets m_start, m_accumulated and m_paused
// (the button only reads them) and the tick count is GetTickCount, the game
// clock's source.  The text comes from the installed time formatter
// (installed_functions.h); without one the shown clock draws its glyph only
// and asks for no repaint, having nothing that changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "notus/displays/virtual_window.h"
#include "notus/ownerdraw/button_strategies.h"
#include "notus/ownerdraw/faces.h"
#include "notus/ownerdraw/installed_functions.h"
#include "notus/ownerdraw/navigation.h"
#include "notus/ownerdraw/toggle_button.h"
#include "notus/view.h"
#include "ttl/function.h"
#include "winapi/windows.h"

namespace clock_view {

struct clock_model {
  std::wstring text;
  bool shown = false;
  // Called after the player flipped `shown`.
  ttl::func::function0<void> on_toggled;
  std::int32_t id = -1;
  std::uint32_t hidden_glyph = 0;
  std::uint32_t shown_glyph = 0;
  // Whole seconds of the tick count at the last resume.
  std::uint32_t m_start = GetTickCount() / 1000;
  // Seconds counted up to the last pause.
  std::uint32_t m_accumulated = 0;
  std::uint8_t m_paused = 0;

  // In unsigned 32-bit arithmetic, as the game counts.
  std::uint32_t elapsed_seconds() const {
    if (m_paused) return m_accumulated;
    return m_accumulated + (GetTickCount() / 1000 - m_start);
  }
};

// The glyph is a square, as large as the button's height allows, but the
// time comes first: beside it the glyph takes only what the text and its
// margin leave at the program's text size, though never less than a line of
// that text, so the time reads whole wherever the scaled layout makes the
// button narrow for its height (a tall screen scales the height up while
// the width stays).  The glyph stands at the left, centred in the height;
// alone it is centred both ways.
//
// The margin keeps the time's last digit off the button's right edge, where
// the focus ring runs: 1 px in and 1 px wide, anti-aliased over the outer
// 2 px, so 3 px leave a blank column between them.
inline constexpr int time_right_margin = 3;

struct clock_paint_strategy : notus::handle_event<notus::impl::ev_paint> {
  template <class View>
  bool on_paint(notus::impl::ev_paint& p, View& v) {
    using ops = typename View::display_type::impl_type;
    namespace od = notus::ownerdraw;
    const auto& h = v.display().handle();
    const clock_model& model = v.model();
    auto dev = od::paint_device(p);
    const notus::gdi::device_rect client = p.client;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int square = std::min(width, height);
    if (model.shown) {
      const bool timed = od::has_time_formatter();
      const std::wstring time = timed ? od::format_time(model.elapsed_seconds()) : std::wstring();
      const auto text = dev->text_extent(time);
      const int room = width - time_right_margin - text.width;
      const int side = timed ? std::clamp(room, std::min(square, text.height), square) : square;
      od::draw_glyph(*dev, model.shown_glyph, {side, side}, {client.left, client.top + (height - side) / 2});
      if (timed) {
        dev->draw_text(time, {client.left + side, client.top, client.right - time_right_margin, client.bottom},
                       od::caption_left);
        ops::invalidate(h);
      }
    } else {
      od::draw_glyph(*dev, model.hidden_glyph, {square, square},
                     {client.left + (width - square) / 2, client.top + (height - square) / 2});
    }
    if (ops::has_focus(h)) od::draw_focus_ring(*dev, client, 1, 5.0, 1.0);
    return true;
  }
};

using clock_button_view = notus::view<
    notus::displays::virtual_window<notus::traits>,
    std::tuple<notus::ownerdraw::toggle_button_strategy, clock_paint_strategy,
               notus::ownerdraw::toggle_button_key_strategy, notus::common_key_strategy::UpDownInTabLeftRightInGroup,
               notus::ownerdraw::generate_buttonClicked_strategy>,
    clock_model>;

}  // namespace clock_view
