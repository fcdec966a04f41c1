#include "notus/platform/ownerdrawWin32/details/text_ink.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "notus/platform/ownerdrawWin32/GDIBuffer.h"
#include "notus/platform/ownerdrawWin32/details/text_dc.h"
#include "winapi/default_font.h"
#include "winapi/text_runs.h"

namespace notus::gdi::details {

using impl::details::GDIBuffer;

namespace {

// Text drawn into a white scratch image, to be read back, so that what
// counts is what is drawn (accents over capitals, descenders, glyphs of a
// fallback face, stacked marks), where a proportion of the line or the
// face's ascent would guess.  The image has a line's height of room on
// every side, more than any fallback glyph reaches past the line.
class drawn_text {
 public:
  drawn_text(HDC dc, const std::wstring& text, int line_height)
      : drawn_text(dc, text, line_height, extent_in(dc, text, line_height)) {}

 private:
  drawn_text(HDC dc, const std::wstring& text, int line_height, const SIZE& extent)
      : m_margin(extent.cy), m_image(nullptr, extent.cx + 2 * m_margin, extent.cy + 2 * m_margin) {
    if (m_image.width() <= 0 || m_image.height() <= 0) return;
    m_image.fill_bytes(0xFF);
    memory_dc image(dc);
    if (!image.select(m_image.dib())) return;
    const selected_font font(image.get(), line_height);
    RECT box{m_margin, m_margin, m_margin + extent.cx, m_margin + extent.cy};
    DrawTextW(image.get(), text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    m_drawn = true;
  }

 public:
  // The rows inked in the columns [left, right) counted from where the
  // text begins; by default all of them.
  ink_rows ink(int left = -(1 << 20), int right = 1 << 20) const {
    if (!m_drawn) return {};
    const int from = std::max(0, left + m_margin), to = std::min(m_image.width(), right + m_margin);
    const auto inked = [&](int y) {
      for (int x = from; x < to; ++x)
        if ((m_image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
      return false;
    };
    int top = 0, bottom = m_image.height();
    while (top < bottom && !inked(top)) ++top;
    while (bottom > top && !inked(bottom - 1)) --bottom;
    if (top == bottom) return {};
    return {top - m_margin, bottom - m_margin};
  }

  // The first and past the last column inked, counted as ink() counts.
  std::pair<int, int> columns() const {
    int left = m_image.width(), right = 0;
    for (int y = 0; m_drawn && y < m_image.height(); ++y)
      for (int x = 0; x < m_image.width(); ++x)
        if ((m_image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
    return {left - m_margin, right - m_margin};
  }

 private:
  int m_margin;
  GDIBuffer m_image;
  bool m_drawn = false;
};

ink_rows drawn_ink(HDC dc, const std::wstring& text, int line_height) {
  return drawn_text(dc, text, line_height).ink();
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

}  // namespace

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

ink_rows estimated_ink(HDC dc, const std::wstring& text, int line_height, int line) {
  // Kept by the line as well: a line_height of 0 is the default font,
  // whose size changes with the wanted line height.
  static std::map<std::pair<int, int>, std::unordered_map<wchar_t, ink_rows>> sizes;
  std::unordered_map<wchar_t, ink_rows>& characters = sizes[{line_height, line}];
  bool inked = false;
  ink_rows all;
  for (const wchar_t c : text) {
    if (c == L' ') continue;
    auto found = characters.find(c);
    if (found == characters.end()) found = characters.emplace(c, drawn_ink(dc, std::wstring(1, c), line_height)).first;
    const ink_rows& ink = found->second;
    if (ink.height() <= 0) continue;
    all = inked ? ink_rows{std::min(all.top, ink.top), std::max(all.bottom, ink.bottom)} : ink;
    inked = true;
  }
  return all;
}

namespace {

// Whether the shaper may join c to the character before it in a script
// whose marks stack (Thai, Lao, Myanmar, Tibetan): where it may not, a new
// cluster starts, which nothing of the one before moves up or down.  A
// mark or medial never starts one, nor does a Myanmar or Tibetan letter
// after the sign that stacks it under the one before; a Thai or Lao vowel
// that follows its consonant stays with it too (sara am takes the marks
// above it along).  0: another script.
int cluster_script(wchar_t c) {
  if (c >= 0x0E00 && c < 0x0E80) return 1;
  if (c >= 0x0E80 && c < 0x0F00) return 2;
  if (c >= 0x0F00 && c < 0x1000) return 3;
  if (c >= 0x1000 && c < 0x10A0) return 4;
  return 0;
}

bool starts_cluster(wchar_t previous, wchar_t c) {
  const auto in = [c](wchar_t first, wchar_t last) { return c >= first && c <= last; };
  switch (cluster_script(c)) {
    case 1: return !(in(0x0E30, 0x0E3A) || in(0x0E45, 0x0E45) || in(0x0E47, 0x0E4E));
    case 2: return !(in(0x0EB0, 0x0EBC) || in(0x0EC8, 0x0ECE));
    case 3:
      return previous != 0x0F84 &&
             !(in(0x0F18, 0x0F19) || in(0x0F35, 0x0F35) || in(0x0F37, 0x0F37) || in(0x0F39, 0x0F39) ||
               in(0x0F3E, 0x0F3F) || in(0x0F71, 0x0F87) || in(0x0F8D, 0x0FBC) || in(0x0FC6, 0x0FC6));
    case 4:
      return previous != 0x1039 && !(in(0x102B, 0x103E) || in(0x1056, 0x1059) || in(0x105E, 0x1060) ||
                                     in(0x1062, 0x1064) || in(0x1067, 0x106D) || in(0x1071, 0x1074) ||
                                     in(0x1082, 0x108D) || in(0x108F, 0x108F) || in(0x109A, 0x109D));
    default: return false;
  }
}

// Glyphs that the shaper leaves as they are whatever stands beside them:
// those standalone_index counts, and the Chinese and Japanese characters.
bool alone(wchar_t c) {
  return standalone_index(c) >= 0 || (c >= 0x3000 && c < 0x3100) || (c >= 0x3400 && c < 0xA000) ||
         (c >= 0xFF01 && c < 0xFF61);
}

// Calls part(begin, end) for the pieces of text whose ink is drawn alike
// alone and in the text: a line's ink is that of its pieces together.  The
// shaper moves glyphs up or down only within a word (Arabic joins its
// letters, marks sit on their letter, a Tibetan stack on its head), so a
// word is one piece, cut further between two glyphs that stand alone and
// between two clusters of a script whose marks stack.  Spaces have no ink.
template <class Part>
void for_each_ink_part(const std::wstring& text, Part part) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool space = i < text.size() && text[i] == L' ';
    bool cut = i == text.size() || space;
    if (!cut && i > begin) {
      const wchar_t previous = text[i - 1], c = text[i];
      cut = (alone(previous) && alone(c)) ||
            (cluster_script(previous) != 0 && cluster_script(previous) == cluster_script(c) &&
             starts_cluster(previous, c));
    }
    if (!cut) continue;
    if (i > begin) part(begin, i);
    begin = space ? i + 1 : i;
  }
}

struct text_hash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view text) const noexcept { return std::hash<std::wstring_view>{}(text); }
};

// The ink of a piece drawn alone, and how far it moves its run down.  The
// font library draws a run of glyphs into an image of the font's line
// height made taller at the top for a glyph reaching above the font's
// ascent, and the run is placed by that image's top: such a glyph moves
// every glyph of its run down by as much as it reaches past, the most
// that any of the run's glyphs does.  A piece whose ink stays below the
// top of its run's image moves nothing (shift 0); for one that reaches it,
// the shift is read off a letter drawn at its start in the same run,
// against that letter drawn alone.  Where that does
// not apply (a piece of several runs, or of right-to-left text) or does
// not read clearly, the shift is not known.
struct piece_ink {
  ink_rows ink;
  int shift = 0;
  bool known = true;
  // The font of its one run (none for a piece of several), and whether
  // that is the main font, whose runs a space does not end.
  const void* font = nullptr;
  bool main_font = false;
};

piece_ink drawn_piece(HDC dc, const std::wstring& piece, int line_height) {
  const ink_rows ink = drawn_ink(dc, piece, line_height);
  if (ink.height() <= 0) return {ink};
  const winapi::core::Face face =
      line_height > 0 ? winapi::core::FaceForLineHeight(line_height) : winapi::core::DefaultFace();
  const std::vector<winapi::core::TextRun> runs = winapi::core::RunsOf(face, piece);
  const void* font = runs.size() == 1 ? runs[0].font : nullptr;
  const bool main_font = font != nullptr && font == face.font;
  if (std::all_of(runs.begin(), runs.end(), [&ink](const auto& run) { return ink.top > run.top; }))
    return {ink, 0, true, font, main_font};
  // The letter stands at the piece's start: to its left in a run drawn
  // left to right, with the piece's first letter; to its right in an
  // Arabic one, an alef, which joins no letter after it, so that the
  // piece keeps its shapes.
  const bool right_to_left = runs.size() == 1 && runs[0].rightToLeft;
  const std::wstring letter(1, right_to_left && piece[0] >= 0x0600 && piece[0] < 0x0700 ? L'\u0627' : piece[0]);
  if (runs.size() != 1 || (right_to_left && letter[0] != L'\u0627') ||
      winapi::core::RunsOf(face, letter + piece).size() != 1)
    return {ink, 0, false, font, main_font};
  const drawn_text alone(dc, letter, line_height);
  const ink_rows letter_ink = alone.ink();
  const auto [letter_left, letter_right] = alone.columns();
  // Where the letter begins in the line of both: its first place left to
  // right; its last right to left, clear of the piece's ink.
  int letter_at = 0;
  if (right_to_left) {
    letter_at = extent_in(dc, letter + piece, line_height).cx - extent_in(dc, letter, line_height).cx;
    if (drawn_text(dc, piece, line_height).columns().second > letter_at + letter_left)
      return {ink, 0, false, font, main_font};
  }
  const drawn_text beside(dc, letter + piece, line_height);
  const ink_rows moved = beside.ink(letter_at + letter_left, letter_at + letter_right);
  // The piece's own ink may reach into the letter's columns, above or
  // below it, which only widens what they show: the shift lies between
  // what the top and the bottom say, and is known where that is one.
  const int least = std::max(0, moved.top - letter_ink.top), most = moved.bottom - letter_ink.bottom;
  if (letter_ink.height() <= 0 || letter_ink.top <= runs[0].top || least != most || beside.ink().top != ink.top)
    return {ink, 0, false, font, main_font};
  return {ink, least, true, font, main_font};
}

}  // namespace

// The ink of text at line_height (line pixels high), from that of its
// pieces (for_each_ink_part), each drawn once per size and kept: names and
// labels share few pieces among many texts (syllables, given names,
// letters), so a list of thousands of names draws a few hundred pieces.
// Its top is the highest of theirs.  Its bottom is the lowest of theirs
// moved down by the largest shift among the pieces that may share their
// run: pieces meet in a run unless two fonts part them, or a space does
// (a space is the main font's, so it ends a run of another).  A run the
// drawing cuts further (one over 32 letters) is then given the shifts of
// its neighbours, which puts the bottom lower than the text's, never
// higher: a box that holds that holds the text.  placed: the ink must be
// the text's own, to place the text by; a text with pieces that move
// others is then drawn whole, as is one with a piece whose shift is not
// known.  Those are kept too, for more texts than the longest players
// list holds.
ink_rows ink_of(HDC dc, const std::wstring& text, int line_height, int line, bool placed) {
  using pieces = std::unordered_map<std::wstring, piece_ink, text_hash, std::equal_to<>>;
  struct stores {
    pieces parts;
    std::unordered_map<std::wstring, ink_rows, text_hash, std::equal_to<>> wholes;
  };
  static std::map<std::pair<int, int>, stores> sizes;
  stores& known = sizes[{line_height, line}];
  if (const auto found = known.wholes.find(text); found != known.wholes.end()) return found->second;
  bool inked = false, all_known = true, moves = false;
  int top = 0, bottom = 0;
  // The run being gathered: its lowest unmoved bottom and largest shift.
  bool in_run = false;
  int run_bottom = 0, run_shift = 0;
  // The font of the piece before (none: no piece yet, or one of several
  // runs, which may share a run with either neighbour), and where it ends.
  const void* last_font = nullptr;
  std::size_t last_end = 0;
  const auto end_run = [&] {
    if (in_run) bottom = inked ? std::max(bottom, run_bottom + run_shift) : run_bottom + run_shift;
    inked = inked || in_run;
    in_run = false;
  };
  for_each_ink_part(text, [&](std::size_t begin, std::size_t end) {
    if (!all_known) return;
    const std::wstring_view piece(text.data() + begin, end - begin);
    auto found = known.parts.find(piece);
    if (found == known.parts.end()) {
      if (known.parts.size() >= 65536) known.parts.clear();
      found = known.parts.emplace(std::wstring(piece), drawn_piece(dc, std::wstring(piece), line_height)).first;
    }
    const piece_ink& part = found->second;
    all_known = part.known;
    if (part.font != nullptr && last_font != nullptr &&
        (part.font != last_font || (begin > last_end && !part.main_font)))
      end_run();
    last_font = part.font;
    last_end = end;
    if (part.ink.height() <= 0) return;
    const int unmoved_bottom = part.ink.bottom - part.shift;
    top = inked || in_run ? std::min(top, part.ink.top) : part.ink.top;
    run_bottom = in_run ? std::max(run_bottom, unmoved_bottom) : unmoved_bottom;
    run_shift = in_run ? std::max(run_shift, part.shift) : part.shift;
    moves = moves || part.shift > 0;
    in_run = true;
  });
  end_run();
  if (all_known && (!placed || !moves)) return inked ? ink_rows{top, bottom} : ink_rows{};
  const ink_rows ink = drawn_ink(dc, text, line_height);
  if (known.wholes.size() >= 65536) known.wholes.clear();
  known.wholes.emplace(text, ink);
  return ink;
}

}  // namespace notus::gdi::details
