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

// The ink of text at line_height (line pixels high); with placed, the
// text's own, to place it by, else rows that hold it (its own for most
// texts).
ink_rows ink_of(HDC dc, const std::wstring& text, int line_height, int line, bool placed);

}  // namespace notus::gdi::details
