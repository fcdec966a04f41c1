// Fonts for the characters the main font lacks.  fontconfig lists the
// installed outline fonts in the order it prefers them for sans-serif text;
// a character DejaVu Sans has no glyph for goes to the first of them that
// has one.  Where no installed font has it, the main font draws its
// missing-glyph box, as it would alone.
//
// Nothing is asked of fontconfig until the first such character, so text in
// the scripts DejaVu Sans covers never pays for the search; each choice is
// remembered, and each fallback font is opened once per point size, when a
// character first needs it.
#pragma once

#include <string>
#include <vector>

struct _TTF_Font;

namespace winapi::core {

struct Face;

// Where a character is drawn: kMainFont, or a fallback font's number.
inline constexpr int kMainFont = -1;
int FontNumberFor(char32_t character);

// The font numbered `number` (kMainFont: face.font) at face's point size;
// face.font when the fallback font cannot be opened.
_TTF_Font* FontAt(const Face& face, int number);

// Tests: the fallback fonts become these files (each file's first face, in
// this order) instead of what fontconfig finds; a file that cannot be read
// is left out.  Forgets every choice and every fallback font opened.
void UseFallbackFontFiles(const std::vector<std::string>& files);
// Back to the fonts fontconfig finds.
void UseInstalledFallbackFonts();

}  // namespace winapi::core
