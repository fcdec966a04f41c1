// Text in scripts the main font lacks: drawn in a fallback font's glyphs,
// measured as drawn, and text the main font has drawn as before.
#include "layer_fixture.h"
#include "text_drawing.h"

#include "winapi/font_fallback.h"

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

using winapi_test::Draw;
using winapi_test::Drawing;
using winapi_test::LayerTest;

namespace {

// From fonts-wqy-microhei, which the game installs for Chinese, Japanese and
// Korean.
constexpr const char* kCjkFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// From fonts-noto-core: Greek and Cyrillic too, in glyphs unlike DejaVu's.
constexpr const char* kNotoSansFile = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
// A code point that no font has a glyph for: the main font's missing-glyph box.
constexpr wchar_t kNoFontHasIt = 0x10FFFD;

std::wstring Boxes(std::size_t count) { return std::wstring(count, kNoFontHasIt); }

class FallbackFontTest : public LayerTest {
 protected:
  void TearDown() override {
    winapi::core::UseInstalledFallbackFonts();
    LayerTest::TearDown();
  }
};

struct ScriptCase {
  const char* script;
  const wchar_t* name;
  const wchar_t* letter;  // two different letters of the script
  const wchar_t* otherLetter;
};

}  // namespace

// A missing glyph is one box for every letter: two letters drawn alike, or
// like a character no font has, are boxes.  The name's ink lies inside its
// measured extent and the line, and fills most of its width.
TEST_F(FallbackFontTest, NamesInScriptsTheMainFontLacksAreDrawnInTheirOwnGlyphs) {
  const ScriptCase cases[] = {
      {"Han", L"张三", L"张", L"三"},        {"Gurmukhi", L"ਸੰਦੀਪ", L"ਸ", L"ਦ"},   {"Devanagari", L"संदीप", L"स", L"द"},
      {"Hiragana", L"さくら", L"さ", L"く"}, {"Hangul", L"김민준", L"김", L"민"}, {"Thai", L"สมชาย", L"ส", L"ม"},
  };
  const Drawing box = Draw(Boxes(1));
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.script);
    const Drawing letter = Draw(c.letter);
    EXPECT_FALSE(letter == Draw(c.otherLetter)) << "two letters drawn alike";
    EXPECT_FALSE(letter == box) << "drawn as the missing-glyph box";

    const Drawing name = Draw(c.name);
    ASSERT_LT(name.ink.left, name.ink.right) << "nothing drawn";
    EXPECT_GE(name.ink.left, name.left);
    EXPECT_LE(name.ink.right, name.left + name.extent.cx + 1);
    EXPECT_GE(name.ink.right - name.ink.left, name.extent.cx * 7 / 10);
    EXPECT_GE(name.ink.top, name.top);
    EXPECT_LE(name.ink.bottom, name.top + name.extent.cy);
    EXPECT_GE(name.ink.bottom - name.ink.top, name.extent.cy / 2);
  }
}

// A line that mixes fonts is its runs side by side, at the default height
// and in a font twice as high, whose fallback glyphs are twice as high too.
TEST_F(FallbackFontTest, MixedTextIsItsRunsSideBySideAtEveryHeight) {
  int hanHeight = 0;
  for (const int lineHeight : {0, 32}) {
    SCOPED_TRACE(lineHeight);
    const Drawing latin = Draw(L"Ann ", lineHeight);
    const Drawing han = Draw(L"张三", lineHeight);
    const Drawing mixed = Draw(L"Ann 张三", lineHeight);
    EXPECT_FALSE(han == Draw(Boxes(2), lineHeight)) << "drawn as missing-glyph boxes";
    EXPECT_EQ(mixed.extent.cx, latin.extent.cx + han.extent.cx);
    EXPECT_EQ(mixed.extent.cy, latin.extent.cy) << "the line height is the main font's";
    EXPECT_EQ(mixed.ink.left, latin.ink.left);
    EXPECT_EQ(mixed.ink.right - latin.extent.cx, han.ink.right);
    EXPECT_EQ(mixed.ink.top, std::min(latin.ink.top, han.ink.top));
    EXPECT_EQ(mixed.ink.bottom, std::max(latin.ink.bottom, han.ink.bottom));
    const int height = han.ink.bottom - han.ink.top;
    if (hanHeight == 0) {
      hanHeight = height;
    } else {
      EXPECT_NEAR(height, 2 * hanHeight, 3);
    }
  }
}

// Hebrew and Arabic read from right to left: the first letter of a word is
// its rightmost.
TEST_F(FallbackFontTest, RightToLeftScriptsStartAtTheRight) {
  const Drawing word = Draw(L"שלום");
  const Drawing first = Draw(L"ש");
  const Drawing last = Draw(L"ם");
  EXPECT_TRUE(word.Shows(first, word.ink.right - (first.ink.right - first.ink.left)));
  EXPECT_TRUE(word.Shows(last, word.ink.left));
}

// A word longer than a run is cut only between the clusters its reader
// sees: here words whose 33rd character is a vowel sign drawn after its
// consonant, or a consonant stacked below the one before it, which shaped
// apart would stand on a dotted circle of its own.  Each is as wide as two
// halves of it shaped whole, and shows them side by side.
TEST_F(FallbackFontTest, ALongWordIsCutOnlyBetweenItsClusters) {
  struct LongWord {
    const char* what;
    const wchar_t* start;
    const wchar_t* syllable;  // repeated after start
    int firstCount;           // syllables in the first half
    int secondCount;
  };
  const LongWord cases[] = {
      {"Khmer vowel sign AA", L"ក", L"ក\u17B6", 8, 9},
      {"Myanmar vowel sign AA", L"မ", L"မ\u102C", 8, 9},
      {"Khmer subscript consonant", L"", L"ក\u17D2ក", 6, 6},
  };
  for (const LongWord& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring first = c.start;
    std::wstring second;
    for (int k = 0; k < c.firstCount; ++k) {
      first += c.syllable;
    }
    for (int k = 0; k < c.secondCount; ++k) {
      second += c.syllable;
    }
    const std::size_t syllableLength = std::wcslen(c.syllable);
    ASSERT_NE((32 - std::wcslen(c.start)) % syllableLength, 0u) << "character 33 starts a syllable";
    ASSERT_LE(first.size(), 32u);
    ASSERT_LE(second.size(), 32u);
    const Drawing word = Draw(first + second);
    const Drawing left = Draw(first);
    const Drawing right = Draw(second);
    EXPECT_EQ(word.extent.cx, left.extent.cx + right.extent.cx);
    const int expected = word.left + left.extent.cx + right.ink.left - right.left;
    EXPECT_EQ(winapi_test::WhereShown(word, right, expected), expected);
    EXPECT_TRUE(word.Shows(left, left.ink.left));
  }
}

// Letters the main font has stay in it whatever fallback fonts there are,
// even one that has them too and comes first.
TEST_F(FallbackFontTest, TextTheMainFontHasIsDrawnAsWithoutFallbackFonts) {
  for (const wchar_t* text : {L"Ωμέγα Жук", L"Åsa Ørn-Øyvind", L"Hello, world 42", L"שלום"}) {
    SCOPED_TRACE(testing::Message() << "starting U+" << std::hex << static_cast<int>(text[0]));
    winapi::core::UseFallbackFontFiles({});
    const Drawing alone = Draw(text);
    winapi::core::UseFallbackFontFiles({kNotoSansFile, kCjkFontFile});
    EXPECT_TRUE(Draw(text) == alone);
    winapi::core::UseInstalledFallbackFonts();
    EXPECT_TRUE(Draw(text) == alone);
  }
}

// Without a font for a character, or when its font cannot be opened, the
// main font draws its missing-glyph box and measures it.  A font file is
// read once, when a character first needs it.
TEST_F(FallbackFontTest, WithoutAUsableFallbackFontTheMainFontDrawsItsBox) {
  winapi::core::UseFallbackFontFiles({"/nonexistent/font.ttf"});
  EXPECT_TRUE(Draw(L"张") == Draw(Boxes(1)));

  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("tavlin_font_" + std::to_string(getpid()) + ".ttf");
  std::filesystem::copy_file(kCjkFontFile, copy, std::filesystem::copy_options::overwrite_existing);
  winapi::core::UseFallbackFontFiles({copy.string()});
  EXPECT_FALSE(Draw(L"张") == Draw(Boxes(1)));
  // Once opened, the file is kept in memory for every size.
  std::filesystem::remove(copy);
  EXPECT_FALSE(Draw(L"张三", 40) == Draw(Boxes(2), 40));

  // Listed, then gone before it is first opened.
  std::filesystem::copy_file(kCjkFontFile, copy, std::filesystem::copy_options::overwrite_existing);
  winapi::core::UseFallbackFontFiles({copy.string()});
  EXPECT_NE(winapi::core::FontNumberFor(U'张'), winapi::core::kMainFont);
  std::filesystem::remove(copy);
  EXPECT_TRUE(Draw(L"张三", 40) == Draw(Boxes(2), 40));
}
