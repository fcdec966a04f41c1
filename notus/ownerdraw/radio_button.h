// The radio button: a ring, a dot in it when selected, and the caption
// beside it.  Selection is selection.h's; the ring and the dot are cached
// as faces 6 and 7.
#pragma once

#include <tuple>

#include "notus/displays/virtual_window.h"
#include "notus/ownerdraw/faces.h"
#include "notus/ownerdraw/navigation.h"
#include "notus/ownerdraw/selection.h"
#include "notus/view.h"

namespace notus::ownerdraw {

struct radiobutton_paint_strategy : handle_event<impl::ev_paint> {
  static constexpr unsigned ellipse_steps = 20;

  template <class View>
  bool on_paint(impl::ev_paint& p, View& v) {
    using ops = typename View::display_type::impl_type;
    auto dev = paint_device(p);
    const gdi::device_rect client = p.client;
    const bool selected = v.model().selected;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int line = current_line_height();
    // The face is chosen by the selection, so the ring alone and the ring with its dot are cached
    // apart; the callback redraws the mark box at the offset it is given, over a face as large as
    // the client.
    draw_cached_face(*dev, selected ? face_radio_selected : face_radio, size_of(client), {client.left, client.top},
                     [&](face_device& d, int x, int y) {
                       draw_ring(d, mark_box({x, y, x + width, y + height}, line), selected);
                     });
    const gdi::device_rect box = mark_box(client, line);
    // The caption starts 5 pixels right of the mark box and runs to the client's right edge.
    dev->draw_text(v.model().text, {box.right + 5, client.top, client.right, client.bottom}, caption_left);
    // The focus ring goes last so that it lies over the face and the caption.
    if (ops::has_focus(v.display().handle())) draw_focus_ring(*dev, client, 1, 5.0, 1.0);
    return true;
  }

  // All halves are whole pixels.
  static void draw_ring(face_device& d, const gdi::device_rect& box, bool selected) {
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // Integer division centres the ring: with w = 15 the centre is box.left + 7, with radius 7.
    d.frame_ellipse(1.0, colours::radio_ring, 255, box.left + w / 2, box.top + h / 2, w / 2, h / 2, ellipse_steps);
    if (!selected) return;
    // The dot is inset by 30% of the width on each side: with w = 20, k = 6, so the dot is 8 wide,
    // with radius 4, centred at box.left + 10.
    const int k = w * 30 / 100;
    const int wi = w - 2 * k;
    const int hi = h - 2 * k;
    d.fill_ellipse(colours::mark, 200, box.left + k + wi / 2, box.top + k + hi / 2, wi / 2, hi / 2, ellipse_steps);
  }
};

using radio_button_view = notus::view<
    displays::virtual_window<traits>,
    std::tuple<generate_tabbutton_selection_changed_strategy, tab_button_selection_changed_strategy,
               radiobutton_paint_strategy, tab_button_key_strategy, common_key_strategy::UpDownInGroupLeftRightInTab>,
    radiobutton_model>;

}  // namespace notus::ownerdraw
