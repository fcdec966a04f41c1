// Text of the drawing device: measured and drawn by the Win32 layer in its
// default font, into a memory DC over the current target's DIB.  A line
// that its box would cut is drawn in a smaller font of the same face, the
// largest at which it fits, so a label on a small screen reads whole while
// every text that fits keeps the program's one text size.  A line fits when
// its box holds its ink; one still too wide at the smallest size that reads
// ends in "…", so that the cut shows.
#include "notus/platform/ownerdrawWin32/device.h"
#include "notus/platform/ownerdrawWin32/device_recording.h"

#include "notus/platform/ownerdrawWin32/GDIBuffer.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace notus::gdi {

using impl::details::GDIBuffer;

namespace {

class memory_dc {
 public:
  explicit memory_dc(HDC compatible_with) : m_dc(CreateCompatibleDC(compatible_with)) {}
  memory_dc(const memory_dc&) = delete;
  memory_dc& operator=(const memory_dc&) = delete;
  ~memory_dc() {
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_dc) DeleteDC(m_dc);
  }

  bool select(HBITMAP bitmap) {
    m_previous = m_dc && bitmap ? SelectObject(m_dc, bitmap) : nullptr;
    return m_previous != nullptr;
  }

  HDC get() const noexcept { return m_dc; }

 private:
  HDC m_dc;
  HGDIOBJ m_previous = nullptr;
};

// A font of the given line height selected into a DC for as long as it
// lives; a line height of 0 leaves the DC's default font.
class selected_font {
 public:
  selected_font(HDC dc, int line_height)
      : m_dc(dc),
        m_font(line_height > 0 ? CreateFontW(line_height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr) : nullptr) {
    if (m_font) m_previous = SelectObject(m_dc, m_font);
  }
  selected_font(const selected_font&) = delete;
  selected_font& operator=(const selected_font&) = delete;
  ~selected_font() {
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_font) DeleteObject(m_font);
  }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous = nullptr;
};

// The last extent measured while a text is fitted and drawn: fitting a line
// and then drawing it ask for the same extent several times over, and each
// asking would lay the line out again.  It is kept only while one lives, as
// the default font may change between two drawings.
class remembered_extent {
 public:
  remembered_extent() : m_outer(s_current) { s_current = this; }
  remembered_extent(const remembered_extent&) = delete;
  remembered_extent& operator=(const remembered_extent&) = delete;
  ~remembered_extent() { s_current = m_outer; }

  static remembered_extent* current() { return s_current; }

  const SIZE* find(const std::wstring& text, int line_height) const {
    return m_known && m_line_height == line_height && m_text == text ? &m_extent : nullptr;
  }
  void keep(const std::wstring& text, int line_height, const SIZE& extent) {
    m_text = text;
    m_line_height = line_height;
    m_extent = extent;
    m_known = true;
  }

 private:
  static inline thread_local remembered_extent* s_current = nullptr;
  remembered_extent* m_outer;
  bool m_known = false;
  std::wstring m_text;
  int m_line_height = 0;
  SIZE m_extent{0, 0};
};

SIZE extent_in(HDC dc, const std::wstring& text, int line_height) {
  remembered_extent* remembered = remembered_extent::current();
  if (remembered)
    if (const SIZE* known = remembered->find(text, line_height)) return *known;
  const selected_font font(dc, line_height);
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  if (remembered) remembered->keep(text, line_height, extent);
  return extent;
}

// The rows a line's glyphs put ink on, from the top of its line: the line
// is drawn into a white scratch image and read back, so that what counts is
// what is drawn (accents over capitals, descenders, glyphs of a fallback
// face), where a proportion of the line or the face's ascent would guess.
// A paint pass asks for the same few texts again and again, so the answers
// are kept; the store is emptied when it grows past a few screens' texts.
struct ink_rows {
  int top = 0;
  int bottom = 0;
  int height() const { return bottom - top; }
};

ink_rows measured_ink(HDC dc, const std::wstring& text, const SIZE& extent, int line_height) {
  static std::map<std::pair<std::wstring, int>, ink_rows> known;
  const auto key = std::make_pair(text, static_cast<int>(extent.cy));
  if (const auto found = known.find(key); found != known.end()) return found->second;
  // Glyphs may reach a little past their advance on either side.
  const int margin = extent.cy;
  GDIBuffer scratch(nullptr, extent.cx + 2 * margin, extent.cy);
  ink_rows ink;
  if (scratch.width() > 0 && scratch.height() > 0) {
    scratch.fill_bytes(0xFF);
    memory_dc image(dc);
    if (image.select(scratch.dib())) {
      const selected_font font(image.get(), line_height);
      RECT box{margin, 0, margin + extent.cx, extent.cy};
      DrawTextW(image.get(), text.c_str(), static_cast<int>(text.size()), &box,
                DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    const auto inked = [&scratch](int y) {
      for (int x = 0; x < scratch.width(); ++x)
        if ((scratch.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
      return false;
    };
    int top = 0, bottom = scratch.height();
    while (top < bottom && !inked(top)) ++top;
    while (bottom > top && !inked(bottom - 1)) --bottom;
    ink = {top, bottom};
  }
  if (known.size() >= 1024) known.clear();
  known.emplace(key, ink);
  return ink;
}

// A line fits a box no wider than it that holds its ink: a box lower than
// the line still shows it whole when the line is placed on its ink.
bool fits(HDC dc, const std::wstring& text, int line_height, int width, int height) {
  const SIZE extent = extent_in(dc, text, line_height);
  if (extent.cx > width) return false;
  return extent.cy <= height || measured_ink(dc, text, extent, line_height).height() <= height;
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

int fitted_line_height(HDC dc, const std::wstring& text, const device_rect& r) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (text.empty() || width <= 0 || height <= 0) return 0;
  const SIZE extent = extent_in(dc, text, 0);
  if (fits(dc, text, 0, width, height) || extent.cy <= smallest_fitted_line_height) return 0;
  // The width grows about in proportion to the line height, so the search
  // starts just above the proportional guess and rarely takes more than a
  // step or two either way (small sizes may run a little narrower than in
  // proportion); the sizes tried are opened once for the whole run.  The
  // ink is about four fifths of the line, so a line a quarter higher than
  // the box is where the height allows the most.
  int line = std::min(extent.cy - 1, height * 5 / 4 + 1);
  if (extent.cx > 0) line = std::min<long long>(line, 1 + static_cast<long long>(extent.cy) * width / extent.cx);
  line = std::max(line, smallest_fitted_line_height);
  while (line > smallest_fitted_line_height && !fits(dc, text, line, width, height)) --line;
  while (line + 1 < extent.cy && fits(dc, text, line + 1, width, height)) ++line;
  return line;
}

int fitted_line_height(HDC dc, const std::vector<std::wstring>& texts, const device_rect& r) {
  const int default_line = extent_in(dc, std::wstring(), 0).cy;
  int common = 0;
  for (const std::wstring& text : texts) {
    const int line = fitted_line_height(dc, text, r);
    if (line > 0 && (common == 0 || line < common)) common = line;
  }
  return common == default_line ? 0 : common;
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
  // A line higher than its box is placed on its ink, centred, so that a
  // box that holds the ink shows it all; the box still clips.
  const bool on_ink = extent.cy > height && height > 0 && !shown.empty();
  const ink_rows ink =
      on_ink ? measured_ink(dc.get(), shown, extent_in(dc.get(), shown, line_height), line_height) : ink_rows{};
  if (!dc.select(buffer.dib())) return;
  const selected_font font(dc.get(), line_height);
  IntersectClipRect(dc.get(), clip.left, clip.top, clip.right, clip.bottom);
  SetBkMode(dc.get(), TRANSPARENT);
  if (on_ink) {
    IntersectClipRect(dc.get(), box.left, box.top, box.right, box.bottom);
    const int line_top = box.top + (height - ink.height()) / 2 - ink.top;
    box.top = line_top;
    box.bottom = line_top + extent.cy;
    format = (format & ~UINT(DT_VCENTER | DT_BOTTOM)) | DT_NOCLIP;
  }
  DrawTextW(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &box, format);
}

}  // namespace notus::gdi
