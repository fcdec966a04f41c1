// The ink of a line of text: the rows its glyphs darken, read from what
// the Win32 layer draws, so that marks of a fallback face above or below
// the main font's line count as drawn.  A text's ink is learnt from the
// pieces it is made of, each drawn once per size, so that a list of
// thousands of names knows every name's ink without drawing each name;
// device_text.cpp fits and places lines by it.
#pragma once

#include <string>

#include "winapi/windows.h"

namespace notus::gdi::details {

// The rows a line's glyphs put ink on, counted from the top of its line:
// glyphs of a fallback face may reach above it (top < 0) or below it
// (bottom past the line's height).  No ink at all is empty rows at 0.
struct ink_rows {
  int top = 0;
  int bottom = 0;
  int height() const { return bottom - top; }
};

// Whether text's ink keeps to its line (line pixels high, drawn at
// line_height), answered without drawing the text; false where not known.
bool keeps_to_line(HDC dc, const std::wstring& text, int line_height, int line);

// The rows the characters of text put ink on, each drawn alone at
// line_height (line pixels high) once and kept: a guide to a text's ink that costs no layout
// of the text, for choosing which of many texts to measure.  The shaper
// may put a glyph higher or lower than it stands alone (a mark stacked on
// a mark, a letter under a letter), so the text's own ink may reach
// further, though not by much more than a line.
ink_rows estimated_ink(HDC dc, const std::wstring& text, int line_height, int line);

// The ink of text at line_height (line pixels high); with placed, the
// text's own, to place it by, else rows that hold it (its own for most
// texts).
ink_rows ink_of(HDC dc, const std::wstring& text, int line_height, int line, bool placed);

}  // namespace notus::gdi::details
