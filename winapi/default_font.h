// The main font of the layer: DejaVu Sans through SDL_ttf (FreeType, no
// display needed), at the size whose line height is closest to the wanted
// one: 16 pixels, the height of the classic default DC font, unless a
// screen whose layouts are scaled asked for text in proportion.  What it
// lacks is drawn in fallback fonts at the same point size (font_fallback.h);
// the line height stays the main font's, so layouts do not move.
#pragma once

struct _TTF_Font;

namespace winapi::core {

// The main font at one size, and that size in points, which its fallback
// fonts are opened at.  font is null, after one message on stderr, when no
// font can be opened.
struct Face {
  _TTF_Font* font = nullptr;
  int pointSize = 0;
};

Face DefaultFace();
// The face whose line height is closest to lineHeight (below 1 counts as 1,
// above kLargestLineHeight as that); opened once and kept, as DefaultFace's.
Face FaceForLineHeight(int lineHeight);

inline constexpr int kDefaultLineHeight = 16;
// Far above any screen's text; a font asked to be larger is this large.
inline constexpr int kLargestLineHeight = 4096;

// The line height DefaultFace is chosen for from now on (each size is
// opened once and kept for the life of the process).  Below 1 counts as 1,
// above kLargestLineHeight as that.
void SetWantedLineHeight(int pixels);
int WantedLineHeight();

// Starts SDL_ttf once; false, after a message on stderr, when it cannot.
bool FontLibraryReady();

}  // namespace winapi::core
