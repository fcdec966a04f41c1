// A line of text as the pieces SDL_ttf draws: runs of characters that one
// font draws, in one script and one direction.  A character goes to the
// main font when it has a glyph for it, otherwise to the fallback font
// font_fallback.h chooses; spaces, punctuation, digits and combining marks
// take the script of the run they are in.  Runs are placed left to right in
// the order bidi_order.h gives (a left-to-right line), and each is shaped as
// its script, right to left where its level says so.
//
// Measuring, drawing and the caret positions all go through the runs, so a
// line is as wide as what is drawn, and the EDIT control's caret stands
// where the drawing of the character before it ends.
#pragma once

#include "winapi/default_font.h"
#include "winapi/windows.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace winapi::core {

struct TextRun {
  _TTF_Font* font = nullptr;
  std::string utf8;
  int script = 0;  // the script it is shaped as, see text_runs.cpp
  bool rightToLeft = false;
  // The characters of the text it draws, [begin, end).
  std::size_t begin = 0;
  std::size_t end = 0;
  int width = 0;
  // The top of the run's font's line below the main font's line top, so
  // that both share a baseline.
  int top = 0;
};

// From left to right; empty for an empty text or a face without a font.
std::vector<TextRun> RunsOf(const Face& face, std::wstring_view text);

// Pixel width of text as RunsOf lays it out.
int TextWidth(const Face& face, std::wstring_view text);
// The same in the default face.
int TextWidth(std::wstring_view text);

// Where the caret stands at each place of a text, x[i] for the place before
// text[i] (x[size] after the last character): next to the character before
// it in the order of the text, at its right edge where its run is drawn left
// to right and at its left edge where right to left; the place before the
// first character at that character's other edge.  And the width of the
// line.  Costs time linear in the text.
//
// Where a run starts, the place before its first character shows at two
// edges: after the character before it (x) and at the edge of that first
// character where its reading starts (leading: its left edge in a run drawn
// left to right, its right edge in one drawn right to left).  Inside a run
// the two are one; leading[size] is x[size].
struct CaretStops {
  std::vector<int> x;
  int width = 0;
  std::vector<int> leading;
};
CaretStops CaretStopsOf(const Face& face, std::wstring_view text);
// The same in the default face.
CaretStops CaretStopsOf(std::wstring_view text);
// The same for runs that RunsOf made of text already.
CaretStops CaretStopsOf(std::wstring_view text, const std::vector<TextRun>& runs);

// The run's glyphs as an ARGB surface of the run's width and its font's
// line height, black with coverage as alpha; null when nothing can be drawn.
// Rendered once and kept while the same run is drawn (shaped_runs.h).
std::shared_ptr<const SDL_Surface> RenderRun(const TextRun& run);

// Whether two runs are shaped alike: the same characters in the same font,
// script and direction, so that what is kept for one serves the other.
inline bool ShapedAlike(const TextRun& a, const TextRun& b) {
  return a.font == b.font && a.script == b.script && a.rightToLeft == b.rightToLeft && a.utf8 == b.utf8;
}
// Forgets what is kept (shaped_runs.h) for a run that will not be drawn
// again soon, such as a prefix of a word typed into a field.
void ForgetKeptRun(const TextRun& run);

// Draws runs that RunsOf made, side by side from `left`, the main font's
// line top at `top`, into the DC's pixels within its clip, as DrawTextW
// draws a line (black, blended): for a caller that keeps a line's runs, so
// that drawing it again costs what the runs inside the clip cost.
void DrawRuns(HDC hdc, const std::vector<TextRun>& runs, int left, int top);

}  // namespace winapi::core
