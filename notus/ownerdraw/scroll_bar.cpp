#include "notus/ownerdraw/scroll_bar.h"

#include <algorithm>
#include <cmath>

namespace notus::ownerdraw {

namespace {

// The arrows are squares as wide as the bar, but on a bar shorter than two
// of them each takes half its height, so that they never lie over each
// other and read as one shape.
std::int32_t arrow_height(const scroll_rect& client) {
  return std::max(0, std::min(client.right - client.left, (client.bottom - client.top) / 2));
}

}  // namespace

scroll_rect vertical_scrollbar_main_strategies::get_up_button_rect(const scroll_rect& client) const {
  return {0, 0, client.right - client.left, arrow_height(client)};
}

scroll_rect vertical_scrollbar_main_strategies::get_down_button_rect(const scroll_rect& client) const {
  const std::int32_t h = client.bottom - client.top;
  return {0, h - arrow_height(client), client.right - client.left, h};
}

void vertical_scrollbar_main_strategies::set_track_rect(const scroll_rect& client) {
  track_rect = client;
  track_rect.top = up->display().rectangle().bottom;
  track_rect.bottom = down->display().rectangle().top;
}

// The box is as tall as its page's share of the track, but never shorter
// than an arrow is (a square as wide as the bar): a long list would leave it
// a pixel, or none, that neither a finger nor a mouse can take.  The track
// less the box then stands for the positions, so that the box at the top is
// the first position and at the bottom the last.  A bar no taller than its
// arrows has a track of no height, and so a box that no press can fall into.
scroll_rect vertical_scrollbar_main_strategies::get_box_rect(const scrollbar_model& m) const {
  const std::int64_t t = std::max(0, track_rect.bottom - track_rect.top);
  const std::int64_t range = std::int64_t{m.max} - m.min;
  const std::int64_t travel = std::int64_t{m.last_first_position()} - m.min;
  std::int64_t height = t;
  std::int64_t offset = 0;
  if (range != 0 && range > m.page && travel > 0) {
    const std::int64_t shortest = std::min<std::int64_t>(track_rect.right - track_rect.left, t);
    height = std::max(std::int64_t{m.page} * t / range, shortest);
    offset = (std::int64_t{m.position} - m.min) * (t - height) / travel;
  }
  const std::int32_t top = track_rect.top + static_cast<std::int32_t>(offset);
  return {track_rect.left, top, track_rect.right, top + static_cast<std::int32_t>(height)};
}

std::int32_t vertical_scrollbar_main_strategies::page_to(const scrollbar_model& m, scroll_point p) const {
  const std::int64_t target =
      p.y < box->display().rectangle().top ? std::int64_t{m.position} - m.page : std::int64_t{m.position} + m.page;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(target, m.min, m.last_first_position()));
}

// The box's place on the track less the box, as a fraction of the
// positions.  A fraction of exactly one half stays with the lower position.
std::int32_t vertical_scrollbar_main_strategies::position_from_drag(const scrollbar_model& m, scroll_point p) const {
  const scroll_rect& box_rect = box->display().rectangle();
  const std::int32_t travel = track_rect.bottom - track_rect.top - (box_rect.bottom - box_rect.top);
  if (travel <= 0) return m.position;
  const double v = double(m.min) + double(p.y - grab_offset - track_rect.top) *
                                       (double(m.last_first_position()) - double(m.min)) / double(travel);
  double whole = std::trunc(v);
  if (whole + 0.5 < v) whole += 1.0;
  return static_cast<std::int32_t>(std::clamp(whole, double(m.min), double(m.last_first_position())));
}

scroll_point vertical_scrollbar_main_strategies::box_origin_from_drag(scroll_point p) const {
  const scroll_rect& r = box->display().rectangle();
  const std::int32_t height = r.bottom - r.top;
  return {r.left, clamp_range(track_rect.top, std::max(track_rect.top, track_rect.bottom - height), p.y - grab_offset)};
}

void vertical_scrollbar_main_strategies::start_drag(scroll_point p) {
  grab_offset = p.y - box->display().rectangle().top;
}

}  // namespace notus::ownerdraw
