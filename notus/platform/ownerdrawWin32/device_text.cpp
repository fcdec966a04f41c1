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

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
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

// The rows a line's glyphs put ink on, counted from the top of its line:
// glyphs of a fallback face may reach above it (top < 0) or below it
// (bottom past the line's height).  No ink at all is empty rows at 0.
struct ink_rows {
  int top = 0;
  int bottom = 0;
  int height() const { return bottom - top; }
};

// The ink of text drawn into a white scratch image and read back, so that
// what counts is what is drawn (accents over capitals, descenders, glyphs
// of a fallback face, stacked marks), where a proportion of the line or the
// face's ascent would guess.  The image has a line's height of room on
// every side, more than any fallback glyph reaches past the line.
ink_rows drawn_ink(HDC dc, const std::wstring& text, int line_height) {
  const SIZE extent = extent_in(dc, text, line_height);
  const int margin = extent.cy;
  GDIBuffer scratch(nullptr, extent.cx + 2 * margin, extent.cy + 2 * margin);
  if (scratch.width() <= 0 || scratch.height() <= 0) return {};
  scratch.fill_bytes(0xFF);
  {
    memory_dc image(dc);
    if (!image.select(scratch.dib())) return {};
    const selected_font font(image.get(), line_height);
    RECT box{margin, margin, margin + extent.cx, margin + extent.cy};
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
  if (top == bottom) return {};
  return {top - margin, bottom - margin};
}

// Where a code point's glyph is drawn alike whatever stands beside it, its
// place among such code points, else -1: the letters and punctuation of
// the scripts that neither stack marks nor are shaped (Latin, Greek and
// Cyrillic without their combining marks, and the general punctuation,
// "…" among it).  A line of such glyphs reaches no higher or lower than
// the highest and lowest of them.
int standalone_index(wchar_t c) {
  constexpr wchar_t punctuation = 0x2000, punctuation_end = 0x2070, scripts_end = 0x530;
  if (c < 0x300 || (c >= 0x370 && c < 0x483) || (c >= 0x48A && c < scripts_end)) return static_cast<int>(c);
  if (c >= punctuation && c < punctuation_end) return static_cast<int>(scripts_end + (c - punctuation));
  return -1;
}
constexpr std::size_t standalone_count = 0x530 + 0x70;

// Whether text's ink keeps to its line (line pixels high, drawn at
// line_height), answered without drawing the text: yes for a text of
// glyphs that stand alone and each keep to the line, which each glyph is
// drawn once per size to learn; else not known, and the text's own ink
// decides.  Most texts are of such glyphs, so that the costly measure of a
// whole text is left to the few whose glyphs may reach past the line.
bool keeps_to_line(HDC dc, const std::wstring& text, int line_height, int line) {
  enum : signed char { unknown, inside, past };
  static std::map<std::pair<int, int>, std::vector<signed char>> sizes;
  std::vector<signed char>& glyphs = sizes[{line_height, line}];
  if (glyphs.empty()) glyphs.assign(standalone_count, unknown);
  for (const wchar_t c : text) {
    const int index = standalone_index(c);
    if (index < 0) return false;
    signed char& glyph = glyphs[static_cast<std::size_t>(index)];
    if (glyph == unknown) {
      const ink_rows ink = drawn_ink(dc, std::wstring(1, c), line_height);
      glyph = ink.top >= 0 && ink.bottom <= line ? inside : past;
    }
    if (glyph == past) return false;
  }
  return true;
}

// The ink of text at line_height (line pixels high).  A paint pass asks
// for the same few texts again and again, so the answers are kept; the
// store is emptied when it grows past a few screens' texts.
ink_rows ink_of(HDC dc, const std::wstring& text, int line_height, int line) {
  static std::map<std::tuple<std::wstring, int, int>, ink_rows> known;
  const auto key = std::make_tuple(text, line_height, line);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  const ink_rows ink = drawn_ink(dc, text, line_height);
  if (known.size() >= 4096) known.clear();
  known.emplace(key, ink);
  return ink;
}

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
  return holds_line(dc, text, line_height, extent.cy, height) ||
         ink_of(dc, text, line_height, extent.cy).height() <= height;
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

struct fitting_hash {
  std::size_t operator()(const fitting& f) const noexcept {
    std::size_t h = std::hash<std::wstring>{}(f.text);
    for (const int n : {f.width, f.height, f.default_line}) h = h * 31 + std::hash<int>{}(n);
    return h;
  }
};

namespace {

// default_line: the default font's line height, which the caller measured
// once for all the texts it fits.
int fitted_line_height(HDC dc, const std::wstring& text, const device_rect& r, int default_line) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (text.empty() || width <= 0 || height <= 0) return 0;
  // A paint pass fits the same texts to the same boxes again and again (a
  // list all its rows, for one size for them all), and the answer costs a
  // measure of the text or several, so the answers are kept, for a few
  // long lists' worth of texts.
  static std::unordered_map<fitting, int, fitting_hash> known;
  fitting key{text, width, height, default_line};
  if (const auto found = known.find(key); found != known.end()) return found->second;
  int fitted = 0;
  if (!fits(dc, text, 0, width, height) && key.default_line > smallest_fitted_line_height) {
    // Neither the width nor the ink grows steadily with the line height
    // (each size's glyphs are hinted to its own pixels, and a fallback
    // face's line is scaled apart from the main one), so a size that does
    // not fit says nothing of the next smaller one: every size is tried
    // from the largest down, and the first that fits is the largest.  They
    // are the few between the default font's and the floor.
    fitted = smallest_fitted_line_height;
    for (int line = key.default_line - 1; line > smallest_fitted_line_height; --line)
      if (fits(dc, text, line, width, height)) {
        fitted = line;
        break;
      }
  }
  if (known.size() >= 32768) known.clear();
  known.emplace(std::move(key), fitted);
  return fitted;
}

}  // namespace

int fitted_line_height(HDC dc, const std::wstring& text, const device_rect& r) {
  // Every line of a font is as high as its empty one, and the text's own
  // measure is the one the fit and the drawing go on to use.
  if (text.empty()) return 0;
  return fitted_line_height(dc, text, r, static_cast<int>(extent_in(dc, text, 0).cy));
}

int fitted_line_height(HDC dc, const std::vector<std::wstring>& texts, const device_rect& r) {
  const int default_line = extent_in(dc, std::wstring(), 0).cy;
  int common = 0;
  for (const std::wstring& text : texts) {
    const int line = fitted_line_height(dc, text, r, default_line);
    if (line > 0 && (common == 0 || line < common)) common = line;
  }
  return common == default_line ? 0 : common;
}

int ink_height(HDC dc, const std::vector<std::wstring>& texts, int line_height) {
  // Every line of a font is as high as its empty one, so a text whose
  // glyphs keep to the line needs no measure of its own.
  const int line = extent_in(dc, std::wstring(), line_height).cy;
  int needed = line;
  for (const std::wstring& text : texts)
    if (!text.empty() && !keeps_to_line(dc, text, line_height, line))
      needed = std::max(needed, ink_of(dc, text, line_height, line).height());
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
  const ink_rows ink = by_ink ? ink_of(dc.get(), shown, line_height, extent.cy) : ink_rows{};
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
