// A line of text as the pieces SDL_ttf draws: runs of characters that one
// font draws, in one script.  A character goes to the main font when it has
// a glyph for it, otherwise to the fallback font font_fallback.h chooses;
// spaces, punctuation and combining marks stay in the run they follow where
// its font has them.  Runs whose script needs shaping (Indic, Arabic,
// Hebrew, Thai ...) are shaped as that script, right to left where it is
// written so; runs are placed left to right in the order of the text.
//
// Measuring and drawing both go through the runs, so a line is as wide as
// what is drawn, and a prefix of it (the EDIT control's caret) as wide as
// the part of the drawing it covers.
#pragma once

#include "winapi/default_font.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace winapi::core {

struct TextRun {
  _TTF_Font* font = nullptr;
  std::string utf8;
  int script = 0;  // the script it is shaped as, see text_runs.cpp
  int width = 0;
  // The top of the run's font's line below the main font's line top, so
  // that both share a baseline.
  int top = 0;
};

// Empty for an empty text or a face without a font.
std::vector<TextRun> RunsOf(const Face& face, std::wstring_view text);

// Pixel width of text as RunsOf lays it out.
int TextWidth(const Face& face, std::wstring_view text);
// The same in the default face.
int TextWidth(std::wstring_view text);

// The run's glyphs as an ARGB surface of the run's width and its font's
// line height, black with coverage as alpha; null when nothing can be drawn.
// The caller frees it.
SDL_Surface* RenderRun(const TextRun& run);

}  // namespace winapi::core
