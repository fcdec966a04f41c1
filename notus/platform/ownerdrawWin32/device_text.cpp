// Text of the drawing device: measured and drawn by the Win32 layer in its
// default font, into a memory DC over the current target's DIB.  A line
// that its box would cut is drawn in a smaller font of the same face, the
// largest at which it fits, so a label on a small screen reads whole while
// every text that fits keeps the program's one text size.  A line fits when
// its box is as wide as the line and as high as its ink, which glyphs of a
// fallback face may put above or below the main font's line; it is placed
// in its box so that its ink stays inside.  One still too wide at the
// smallest size that reads ends in "…", so that the cut shows.
#include "notus/platform/ownerdrawWin32/device.h"
#include "notus/platform/ownerdrawWin32/device_recording.h"

#include "notus/platform/ownerdrawWin32/GDIBuffer.h"
#include "notus/platform/ownerdrawWin32/details/text_dc.h"
#include "notus/platform/ownerdrawWin32/details/text_ink.h"
#include "winapi/clusters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace notus::gdi {

using impl::details::GDIBuffer;

using details::estimated_ink;
using details::extent_in;
using details::ink_of;
using details::ink_rows;
using details::keeps_to_line;
using details::memory_dc;
using details::remembered_extent;
using details::selected_font;

namespace {

// Whether the box holds the line's ink without the ink being measured: a
// line no higher than the box, whose glyphs keep to the line.
bool holds_line(HDC dc, const std::wstring& text, int line_height, int line, int height) {
  return line <= height && keeps_to_line(dc, text, line_height, line);
}

// A line fits a box as wide as the line that holds its ink: a box lower
// than the line still shows it whole when the line is placed on its ink,
// and one as high as the line does not when its glyphs reach past it.
bool fits(HDC dc, const std::wstring& text, int line_height, int width, int height) {
  const SIZE extent = extent_in(dc, text, line_height);
  if (extent.cx > width) return false;
  // No ink is seen more than a line past its line (drawn_text's room), so
  // a box three lines high holds any: a list, which asks what size its
  // widest item fits before it grows its rows for their ink, then learns
  // no ink at the sizes that are too wide.
  if (height >= 3 * extent.cy) return true;
  return holds_line(dc, text, line_height, extent.cy, height) ||
         ink_of(dc, text, line_height, extent.cy, false).height() <= height;
}

// Where DrawTextW puts the top of a single line line pixels high in box.
int line_top_in(const RECT& box, int line, UINT format) {
  if (format & DT_BOTTOM) return box.bottom - line;
  if (format & DT_VCENTER) return box.top + (box.bottom - box.top - line) / 2;
  return box.top;
}

// The longest start of text that fits width with "…" after it, so that a
// cut shows; "…" alone when not even one letter does.
std::wstring shortened(HDC dc, const std::wstring& text, int line_height, int width) {
  std::size_t whole = 0, cut = text.size();
  while (cut - whole > 1) {
    const std::size_t middle = whole + (cut - whole) / 2;
    if (extent_in(dc, text.substr(0, middle) + L'\u2026', line_height).cx <= width)
      whole = middle;
    else
      cut = middle;
  }
  // Trailing spaces before the mark would only push it away from the word.
  std::size_t end = whole;
  while (end > 0 && text[end - 1] == L' ') --end;
  return text.substr(0, end) + L'\u2026';
}

}  // namespace

// A text fitted to a box, by the default font it was fitted against.
struct fitting {
  std::wstring text;
  int width;
  int height;
  int default_line;
  bool operator==(const fitting&) const = default;
};

// What is known of the size a text fits at: the largest, or one it fits.
struct fitted_size {
  int line;
  bool largest;
};

struct fitting_hash {
  std::size_t operator()(const fitting& f) const noexcept {
    std::size_t h = std::hash<std::wstring>{}(f.text);
    for (const int n : {f.width, f.height, f.default_line}) h = h * 31 + std::hash<int>{}(n);
    return h;
  }
};

namespace {

// The largest line height at which text fits r (0: the default font's).
// default_line: the default font's line height, which the caller measured
// once for all the texts it fits.  enough: where more than 0, a size the
// caller is content with as an answer whenever the text fits it, as one
// that fits says that the largest is at least as large: a list, whose one
// size is the smallest of its texts', then measures a long text at its
// own size and at that one, not at every size between.
int fitted_line_height(HDC dc, const std::wstring& text, const device_rect& r, int default_line, int enough = 0) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (text.empty() || width <= 0 || height <= 0) return 0;
  // A paint pass fits the same texts to the same boxes again and again (a
  // list all its rows, for one size for them all), and the answer costs a
  // measure of the text or several, so the answers are kept, for a few
  // long lists' worth of texts; so is a size the text was found to fit
  // for a list, which answers the list's next fitting too.
  static std::unordered_map<fitting, fitted_size, fitting_hash> known;
  fitting key{text, width, height, default_line};
  if (const auto found = known.find(key);
      found != known.end() && (found->second.largest || (enough > 0 && found->second.line >= enough)))
    return found->second.line;
  fitted_size fitted{0, true};
  if (!fits(dc, text, 0, width, height) && key.default_line > smallest_fitted_line_height) {
    if (enough > 0 && enough < key.default_line && fits(dc, text, enough, width, height)) {
      fitted = {enough, false};
    } else {
      // Neither the width nor the ink grows steadily with the line height
      // (each size's glyphs are hinted to its own pixels, and a fallback
      // face's line is scaled apart from the main one), so a size that
      // does not fit says nothing of the next smaller one: every size is
      // tried from the largest down, and the first that fits is the
      // largest.  They are the few between the default font's and the
      // floor.
      fitted.line = smallest_fitted_line_height;
      for (int line = key.default_line - 1; line > smallest_fitted_line_height; --line)
        if (fits(dc, text, line, width, height)) {
          fitted.line = line;
          break;
        }
    }
  }
  if (known.size() >= 32768) known.clear();
  known.insert_or_assign(std::move(key), fitted);
  return fitted.line;
}

}  // namespace

int fitted_line_height(HDC dc, const std::wstring& text, const device_rect& r) {
  // Every line of a font is as high as its empty one, and the text's own
  // measure is the one the fit and the drawing go on to use.
  if (text.empty()) return 0;
  return fitted_line_height(dc, text, r, static_cast<int>(extent_in(dc, text, 0).cy));
}

namespace {

// The width of text in the DC's font as the sum of its characters'
// advances, which the layer keeps per character: no layout of the text.
int estimated_width(HDC dc, const std::wstring& text) {
  int width = 0;
  for (const wchar_t c : text) {
    int advance = 0;
    if (GetCharWidth32W(dc, static_cast<UINT>(c), static_cast<UINT>(c), &advance)) width += advance;
  }
  return width;
}

// Texts by an estimate of theirs, the largest first; a stable order, so
// that texts of one estimate are taken as they come.
std::vector<std::pair<int, const std::wstring*>> largest_first(std::vector<std::pair<int, const std::wstring*>> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return texts;
}

}  // namespace

// Only the texts that may not fit are measured, so that one size for a
// list of thousands of names costs a look-up per character and a measure
// of its widest names, not a layout of every name.  The sum of a text's
// characters' advances tells them: shaping moves a line's width from that
// sum by kerning, joined forms and the rounding of each advance to its
// size, never by a third, so a text whose sum is two thirds of the box
// fits, and so do all after it in the order of their sums.  A box lower
// than three lines may not hold a text's ink, which the sum does not
// tell, and there every text is measured.
int fitted_line_height(HDC dc, const std::vector<std::wstring>& texts, const device_rect& r) {
  const int default_line = extent_in(dc, std::wstring(), 0).cy;
  const long long width = r.right - r.left;
  const bool width_decides = r.bottom - r.top >= 3 * default_line;
  std::vector<std::pair<int, const std::wstring*>> estimates;
  estimates.reserve(texts.size());
  for (const std::wstring& text : texts)
    estimates.emplace_back(width_decides ? estimated_width(dc, text) : static_cast<int>(text.size()), &text);
  int common = 0;
  for (const auto& [estimate, text] : largest_first(std::move(estimates))) {
    // No text is drawn smaller than the floor, so none lowers it.
    if (common == smallest_fitted_line_height) break;
    const long long at_size = static_cast<long long>(estimate) * (common > 0 ? common : default_line);
    if (width_decides && default_line > 0 && at_size * 3 <= width * 2 * default_line) break;
    // Once the size that some text needs is known, the others are
    // measured at it alone, not at every size (each the first measure of
    // its fonts at that size, which costs more than the measure).
    const int line = fitted_line_height(dc, *text, r, default_line, common);
    if (line > 0 && (common == 0 || line < common)) common = line;
  }
  return common == default_line ? 0 : common;
}

namespace {

// Whether the shaper draws each of text's characters apart from the one
// before it (no mark on a letter, no letter under a letter), where a word
// of more than 64 characters counts as not.
bool drawn_apart(const std::wstring& text) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != L' ') continue;
    const std::wstring_view word(text.data() + begin, i - begin);
    if (word.size() > winapi::core::ClusterBoundaries::kMaxLength) return false;
    const winapi::core::ClusterBoundaries clusters(word);
    for (std::size_t k = 1; k < word.size(); ++k)
      if (!clusters.Apart(k)) return false;
    begin = i + 1;
  }
  return true;
}

}  // namespace

// Only the texts whose ink may reach further than the ink already found
// are measured: the ink of a text's characters drawn alone (each once per
// size) tells them.  A text's own ink reaches past that where the shaper
// moves glyphs of one cluster together, a mark above a mark or a letter
// under a letter, by less than half a line; where it draws every glyph
// apart, by no more than a pixel of their hinting, and by as far as a
// glyph reaches above the line, which may move the others of its run
// down (text_ink.cpp).
int ink_height(HDC dc, const std::vector<std::wstring>& texts, int line_height) {
  // Every line of a font is as high as its empty one, so a text whose
  // glyphs keep to the line needs no measure of its own.
  const int line = extent_in(dc, std::wstring(), line_height).cy;
  std::vector<std::pair<int, const std::wstring*>> estimates;
  for (const std::wstring& text : texts)
    if (!text.empty() && !keeps_to_line(dc, text, line_height, line))
      estimates.emplace_back(estimated_ink(dc, text, line_height, line).height(), &text);
  const int joined_slack = line / 2 + 2;
  int needed = line;
  for (const auto& [estimate, text] : largest_first(std::move(estimates))) {
    if (estimate + joined_slack <= needed) break;
    const int apart_slack = 2 + std::max(0, -estimated_ink(dc, *text, line_height, line).top);
    if (estimate + apart_slack <= needed && drawn_apart(*text)) continue;
    needed = std::max(needed, ink_of(dc, *text, line_height, line, false).height());
  }
  return needed;
}

// The layer's memory DCs are all alike (screen-compatible), whichever DC
// they are made from, so no paint DC has to be alive for them.
device<notus::traits>::size_type device<notus::traits>::text_extent(const std::wstring& text) const {
  memory_dc dc(nullptr);
  SIZE extent{0, 0};
  if (dc.get()) GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return size_type{extent.cx, extent.cy};
}

device<notus::traits>::size_type device<notus::traits>::text_extent(const std::wstring& text, int line_height) const {
  memory_dc dc(nullptr);
  const SIZE extent = dc.get() ? extent_in(dc.get(), text, line_height) : SIZE{0, 0};
  return size_type{extent.cx, extent.cy};
}

int device<notus::traits>::fitted_line_height(const std::vector<std::wstring>& texts, const device_rect& r) const {
  const remembered_extent remembered;
  memory_dc dc(nullptr);
  return dc.get() ? gdi::fitted_line_height(dc.get(), texts, r) : 0;
}

int device<notus::traits>::ink_height(const std::vector<std::wstring>& texts, int line_height) const {
  const remembered_extent remembered;
  memory_dc dc(nullptr);
  return dc.get() ? gdi::ink_height(dc.get(), texts, line_height) : 0;
}

void device<notus::traits>::draw_text(const std::wstring& text, const device_rect& r, UINT flags, overflow how) {
  const remembered_extent remembered;
  memory_dc dc(nullptr);
  if (how == overflow::cut) {
    draw_line(text, r, flags, 0, false);
    return;
  }
  draw_line(text, r, flags, dc.get() ? gdi::fitted_line_height(dc.get(), text, r) : 0, true);
}

void device<notus::traits>::draw_text_at(const std::wstring& text, const device_rect& r, UINT flags, int line_height) {
  const remembered_extent remembered;
  draw_line(text, r, flags, line_height, true);
}

void device<notus::traits>::draw_line(const std::wstring& text, const device_rect& r, UINT flags, int line_height,
                                      bool mark_cut) {
  memory_dc dc(nullptr);
  if (recording::on()) {
    std::vector<std::string> arguments{recording::text(text), recording::rect(r), recording::number(flags)};
    // An empty text (a list's row past its items) has no size to report.
    if (line_height > 0 && !text.empty()) arguments.push_back(recording::number(line_height));
    recording::record(origin(), "draw_text", arguments);
  }
  GDIBuffer& buffer = target();
  // Text keeps to the area the paint pass repaints, as the shapes do:
  // anti-aliased glyphs drawn again over their old pixels would darken.
  const RECT clip = buffer.clip_rect();
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const SIZE extent = extent_in(dc.get(), text, line_height);
  const std::wstring& shown =
      mark_cut && width > 0 && extent.cx > width ? shortened(dc.get(), text, line_height, width) : text;
  const point_type o = origin();
  RECT box{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
  UINT format = flags | DT_SINGLELINE;
  // A line whose ink the box may not hold where the format puts the line
  // is placed by its ink: moved just far enough that the ink stays inside,
  // or centred on its ink in a box lower than the line (or than the ink,
  // which the box then cuts all the same).  The box still clips.
  const bool by_ink =
      height > 0 && !shown.empty() && !holds_line(dc.get(), shown, line_height, static_cast<int>(extent.cy), height);
  const ink_rows ink = by_ink ? ink_of(dc.get(), shown, line_height, extent.cy, true) : ink_rows{};
  if (!dc.select(buffer.dib())) return;
  const selected_font font(dc.get(), line_height);
  IntersectClipRect(dc.get(), clip.left, clip.top, clip.right, clip.bottom);
  SetBkMode(dc.get(), TRANSPARENT);
  if (by_ink && ink.height() > 0) {
    IntersectClipRect(dc.get(), box.left, box.top, box.right, box.bottom);
    const int line_top =
        extent.cy > height || ink.height() > height
            ? box.top + (height - ink.height()) / 2 - ink.top
            : std::clamp(line_top_in(box, extent.cy, format), box.top - ink.top, box.bottom - ink.bottom);
    box.top = line_top;
    box.bottom = line_top + extent.cy;
    format = (format & ~UINT(DT_VCENTER | DT_BOTTOM)) | DT_NOCLIP;
  }
  DrawTextW(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &box, format);
}

}  // namespace notus::gdi
