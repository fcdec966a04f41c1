#include "tests/support/host_fixture.h"

#include "base/utf.h"
#include "notus/platform/ownerdrawWin32/device_recorder.h"
#include "tests/support/DrawnTexts.h"

#include "notus/platform/ownerdrawWin32/device.h"
#include "winapi/default_font.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host_test {
namespace {

using device = notus::gdi::device<notus::traits>;

class DeviceTextTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    buffer = &back_buffer(200, 60);
  }
  GDIBuffer* buffer = nullptr;
};

TEST_F(DeviceTextTest, ExtentOfEmptyTextHasHeightButNoWidth) {
  auto screen = device::create_for_screen();
  const auto empty = screen->text_extent(L"");
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 0);
  const auto word = screen->text_extent(L"Hello");
  const auto longer = screen->text_extent(L"Hello, world");
  EXPECT_GT(word.width, 0);
  EXPECT_GT(longer.width, word.width);
  EXPECT_EQ(word.height, empty.height);
  // Measuring needs no back buffer.
  app::instance().release();
  EXPECT_EQ(device::create_for_screen()->text_extent(L"Hello").width, word.width);
}

TEST_F(DeviceTextTest, CentredTextIsCentredInTheShiftedRectangle) {
  auto dev = device::create_for_dc(nullptr, nullptr, 10, 5);
  dev->draw_text(L"Hello", {0, 0, 120, 40}, DT_CENTER | DT_VCENTER);
  const RECT ink = ink_box(*buffer, kGrey);
  ASSERT_GT(ink.right, ink.left);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 131);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 46);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 10 + 60, 2.0);
  // Black text on the grey.
  bool dark = false;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) dark = dark || (buffer->pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_TRUE(dark);
}

// A line its box would cut is drawn in a smaller font, whole; a line that
// fits keeps the program's text size.
TEST_F(DeviceTextTest, ALineTooWideForItsBoxIsDrawnSmallerAndWhole) {
  const auto full = device::create_for_screen()->text_extent(L"Statistik");
  const RECT box{10, 10, 10 + full.width * 3 / 4, 10 + full.height + 4};
  auto dev = device::create_for_dc(nullptr, nullptr, 0, 0);
  dev->draw_text(L"Statistik", box, DT_LEFT | DT_VCENTER);
  const RECT shrunk = ink_box(*buffer, kGrey);
  ASSERT_GT(shrunk.right, shrunk.left);
  EXPECT_GE(shrunk.left, box.left);
  EXPECT_LT(shrunk.right, box.right) << "the last letter is whole, not cut at the box's edge";

  back_buffer(200, 60);
  buffer = app::instance().back_buffer().get();
  dev = device::create_for_dc(nullptr, nullptr, 0, 0);
  dev->draw_text(L"Statistik", {10, 10, 190, box.bottom}, DT_LEFT | DT_VCENTER);
  const RECT fitting = ink_box(*buffer, kGrey);
  EXPECT_LT(shrunk.bottom - shrunk.top, fitting.bottom - fitting.top) << "smaller than where it fits";
  EXPECT_GT(fitting.right - fitting.left, box.right - box.left) << "at full size it is wider than the box";
}

// Names in scripts whose glyphs come from fallback faces and reach past the
// main font's line: Thai marks stacked above and below, a Tibetan stack
// below, a Myanmar medial below.
const std::string kThai = "ญี่ปุ่น";
const std::string kTibetan = "ཀྲུང";
const std::string kMyanmar = "မြန်မာ";

// The line height chosen: the largest whose ink the box holds, judged from
// the pixels drawn, down to the smallest that still reads; the default
// font's (0) for a text that fits, an empty text or an empty box.  No
// larger size fits, though a size that does not fit may lie between (the
// ink does not grow steadily with the size).
TEST_F(DeviceTextTest, TheFittedLineHeightIsTheLargestWhoseInkTheBoxHolds) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto holds = [](const notus::gdi::device_rect& box, const std::string& text, int line) {
    const forms_test::Ink ink = forms_test::InkOf(text, line);
    return forms_test::ExtentOf(text, line).cx <= box.right - box.left && ink.height <= box.bottom - box.top;
  };
  struct Case {
    const char* name;
    std::string text;
    notus::gdi::device_rect box;
  };
  const int wanted = winapi::core::WantedLineHeight();
  // The layer's own text size, and a larger screen's.
  for (const int text_size : {winapi::core::kDefaultLineHeight, 24}) {
    winapi::core::SetWantedLineHeight(text_size);
    const auto full = device::create_for_screen()->text_extent(L"00:12:34");
    SCOPED_TRACE("line height " + std::to_string(full.height));
    const Case shrinking[] = {
        {"too narrow", "00:12:34", {0, 0, full.width * 4 / 5, 40}},
        {"too low", "00:12:34", {0, 0, 400, full.height / 2}},
        {"descenders", "jagt", {0, 0, 400, 9}},
        {"accented capital", "\xC3\x84rger", {0, 0, 400, 9}},
        {"both", "Digit highlighting", {0, 0, 400, 9}},
        {"ink not growing with the size", "lS /a 01", {0, 0, 400, 12}},
        {"Thai in a box one line high", kThai, {0, 0, 400, full.height}},
        {"Myanmar in a box one line high", kMyanmar, {0, 0, 400, full.height}},
    };
    for (const Case& c : shrinking) {
      SCOPED_TRACE(c.name);
      const int line = notus::gdi::fitted_line_height(dc, utf8_to_wide(c.text), c.box);
      const bool shrunk = line >= notus::gdi::smallest_fitted_line_height && line < full.height;
      EXPECT_TRUE(shrunk) << "drawn at line height " << line;
      if (!shrunk) continue;
      EXPECT_TRUE(holds(c.box, c.text, line));
      for (int larger = line + 1; larger < full.height; ++larger)
        EXPECT_FALSE(holds(c.box, c.text, larger)) << "a line of " << larger << " fits as well";
    }
    EXPECT_EQ(notus::gdi::fitted_line_height(dc, L"00:12:34", {0, 0, 4, 4}), notus::gdi::smallest_fitted_line_height)
        << "never below the smallest that reads";
    EXPECT_EQ(notus::gdi::fitted_line_height(dc, L"00:12:34", {0, 0, full.width, full.height}), 0);
    // A box lower than the line, or a line whose glyphs reach past it,
    // keeps the program's size where the box holds the ink.
    for (const std::string& text : {std::string("00:12:34"), kThai, kTibetan, kMyanmar}) {
      SCOPED_TRACE(text);
      const notus::gdi::device_rect inkHigh{0, 0, 400, forms_test::InkOf(text).height};
      EXPECT_EQ(notus::gdi::fitted_line_height(dc, utf8_to_wide(text), inkHigh), 0);
    }
    EXPECT_EQ(notus::gdi::fitted_line_height(dc, L"", {0, 0, 1, 1}), 0);
    EXPECT_EQ(notus::gdi::fitted_line_height(dc, L"00:12:34", {0, 0, 0, 40}), 0);
  }
  winapi::core::SetWantedLineHeight(wanted);
  DeleteDC(dc);
}

// A line is drawn whole in every box that holds its ink: the pixels it
// darkens inside its box add up to what it darkens drawn unclipped, which
// a line placed by its height, not its ink, misses (the tops of capitals'
// accents and the tails of descenders in a box lower than the line; the
// marks of a fallback face above or below the line in a box as high as
// the line or higher, whose top or bottom the line touches).
TEST_F(DeviceTextTest, ALineKeepsAllItsInkInEveryBoxThatHoldsIt) {
  const int line = device::create_for_screen()->text_extent(L"").height;
  struct Case {
    std::string text;
    int boxHeight;
    UINT format;
  };
  std::vector<Case> cases;
  for (const std::string text : {"jagt", "\xC3\x84rger", "Digit highlighting", "Kandidaten"})
    cases.push_back({text, 9, DT_VCENTER});
  for (const std::string& text : {kThai, kTibetan, kMyanmar})
    for (const UINT format : {UINT(DT_TOP), UINT(DT_VCENTER), UINT(DT_BOTTOM)}) {
      cases.push_back({text, line, format});
      cases.push_back({text, forms_test::InkOf(text).height, format});
      cases.push_back({text, line + 8, format});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in a box " + std::to_string(c.boxHeight) + " high, format " + std::to_string(c.format));
    buffer = &back_buffer(200, 60);
    buffer->fill_bytes(0xFF);
    std::vector<std::string> calls;
    const auto before = notus::gdi::set_device_recorder([&calls](const std::string& call) { calls.push_back(call); });
    device::create_for_dc(nullptr, nullptr, 0, 0)
        ->draw_text(utf8_to_wide(c.text), {10, 20, 190, 20 + c.boxHeight}, c.format);
    notus::gdi::set_device_recorder(before);
    const std::vector<forms_test::DrawnText> drawn = forms_test::DrawnTextsOf(calls);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].lineHeight == 0 || drawn[0].lineHeight >= notus::gdi::smallest_fitted_line_height);
    const forms_test::Ink whole = forms_test::InkOf(c.text, drawn[0].lineHeight);
    std::vector<std::uint32_t> pixels(200 * 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) pixels[y * 200 + x] = buffer->pixel(x, y);
    const forms_test::Ink shown = forms_test::InkIn(pixels.data(), 200, {0, 0, 200, 60});
    ASSERT_GT(whole.darkness, 0);
    EXPECT_EQ(shown.darkness, whole.darkness) << "ink lost: " << whole.darkness - shown.darkness;
    EXPECT_FALSE(forms_test::IsCut(drawn[0])) << forms_test::Describe(drawn[0]);
  }
}

// A name's ink is known without drawing each name (a long list fills its
// rows with that knowledge), and it must be the ink the name's pixels
// show: its height is what the rows grow to hold, and a name drawn in a
// box as high as its ink keeps all of it there.  Names whose marks stack
// high enough to move their neighbours down (Thai tone marks over vowels,
// Tibetan vowels over stacks, Arabic marks over tall letters) beside ones
// whose marks do not, at the program's size and the sizes a list shrinks
// to.  A name the drawing cuts into several runs (one over 32 letters
// without a space) may be given more room than its ink, never less.
TEST_F(DeviceTextTest, ANamesInkIsTheInkItsPixelsShowInEveryScript) {
  struct Name {
    std::string text;
    bool one_run;
  };
  const Name names[] = {
      {kThai, true},
      {"\xE0\xB8\x99\xE0\xB8\xB4\xE0\xB9\x88\xE0\xB8\xA1 \xE0\xB8\x99\xE0\xB9\x89\xE0\xB8\xB3 "
       "\xE0\xB8\x8E\xE0\xB8\xB5\xE0\xB8\x97\xE0\xB8\xB4\xE0\xB8\x9E\xE0\xB8\xA2\xE0\xB9\x8C",
       true},
      {"\xE0\xB8\x97\xE0\xB8\xB4\xE0\xB8\x9E\xE0\xB8\xA2\xE0\xB9\x8C\xE0\xB8\x9B\xE0\xB8\xB8\xE0\xB9"
       "\x88\xE0\xB8\x99\xE0\xB8\x8E\xE0\xB8\xB5\xE0\xB8\x8D\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0"
       "\xB8\xB4\xE0\xB9\x88\xE0\xB8\xA1\xE0\xB8\x99\xE0\xB9\x89\xE0\xB8\xB3\xE0\xB8\xAA\xE0\xB8\xA1"
       "\xE0\xB8\x8A\xE0\xB8\xB2\xE0\xB8\xA2\xE0\xB9\x83\xE0\xB8\x88\xE0\xB8\x94\xE0\xB8\xB5\xE0\xB8"
       "\xA8\xE0\xB8\xA3\xE0\xB8\xB5",
       false},
      {kMyanmar, true},
      {"\xE1\x80\x9E\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB9\xE1\x80\x81\xE1\x80\xBB\xE1\x80\xAD\xE1\x80"
       "\xAF\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB8 \xE1\x80\x99\xE1\x80\x94\xE1\x80\xB9\xE1\x80\x90\xE1"
       "\x80\x9C\xE1\x80\xB1\xE1\x80\xB8",
       true},
      {kTibetan, true},
      {"\xE0\xBD\x96\xE0\xBD\xA6\xE0\xBE\x9F\xE0\xBD\x93\xE0\xBC\x8B\xE0\xBD\xA0\xE0\xBD\x9B\xE0\xBD"
       "\xB2\xE0\xBD\x93 \xE0\xBD\xA6\xE0\xBE\x92\xE0\xBE\xB2\xE0\xBD\xBC\xE0\xBD\xA3\xE0\xBC\x8B\xE0"
       "\xBD\x98",
       true},
      {"\xE7\x8E\x8B\xE7\xA7\x80\xE8\x8B\xB1 \xE5\xBC\xB5\xE5\x81\x89", true},
      {"\xD9\x85\xD9\x8F\xD8\xAD\xD9\x8E\xD9\x85\xD9\x8E\xD9\x91\xD8\xAF \xD8\xA5\xD8\xA8\xD8\xB1\xD8"
       "\xA7\xD9\x87\xD9\x8A\xD9\x85 \xD8\xA3\xD8\xAD\xD9\x85\xD8\xAF",
       true},
      {"\xC3\x84rger Zo\xC3\xAB J\xC3\xBCrgen Nguy\xE1\xBB\x85n", true},
      {"Ann " + kThai + " " + kTibetan, true},
  };
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const Name& name : names)
    for (const int line_height : {0, 24, 15, 12, 11, 10}) {
      SCOPED_TRACE(name.text + " at line height " + std::to_string(line_height));
      const forms_test::Ink whole = forms_test::InkOf(name.text, line_height);
      const int line = forms_test::ExtentOf(name.text, line_height).cy;
      const int needed = std::max(line, whole.height);
      const int known = notus::gdi::ink_height(dc, {utf8_to_wide(name.text)}, line_height);
      if (name.one_run)
        EXPECT_EQ(known, needed);
      else
        EXPECT_GE(known, needed);

      const int width = forms_test::ExtentOf(name.text, line_height).cx + 40;
      buffer = &back_buffer(width, 80);
      buffer->fill_bytes(0xFF);
      device::create_for_dc(nullptr, nullptr, 0, 0)
          ->draw_text_at(utf8_to_wide(name.text), {20, 20, width - 20, 20 + whole.height}, DT_VCENTER, line_height);
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * 80);
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = buffer->pixel(x, y);
      EXPECT_EQ(forms_test::InkIn(pixels.data(), width, {0, 0, width, 80}).darkness, whole.darkness) << "ink cut";
    }
  DeleteDC(dc);
}

// The tests' judge of a cut text, from the pixels drawn: a line shortened
// with "…" is cut, even where the box is as wide as its ink (glyphs need
// not reach the ends of their advance), and a line whose ink the box shows
// whole is not.
TEST_F(DeviceTextTest, ATextShortenedIsCutAndAWholeOneIsNot) {
  const forms_test::Ink ink = forms_test::InkOf("Statistik ");
  ASSERT_LT(ink.width, forms_test::ExtentOf("Statistik ").cx);
  const forms_test::DrawnText shortened{"Statistik ", {0, 0, ink.width, 40}, DT_VCENTER, 0};
  EXPECT_TRUE(forms_test::IsCut(shortened));
  const forms_test::DrawnText whole{kTibetan, {0, 0, 200, 40}, DT_VCENTER, 0};
  EXPECT_FALSE(forms_test::IsCut(whole));
}

// A line too wide even at the smallest size that reads ends in "…" at
// that size: the last letters shown are whole and the cut shows as dots on
// the baseline, where a plain cut ends in half a letter at the box's edge.
TEST_F(DeviceTextTest, ALineTooWideAtTheSmallestSizeEndsInAnEllipsis) {
  buffer->fill_bytes(0xFF);
  const notus::gdi::device_rect box{20, 10, 80, 40};
  device::create_for_dc(nullptr, nullptr, 0, 0)->draw_text(L"Wwwwwwwwwwwwwwwwwwwwwwww", box, DT_LEFT | DT_VCENTER);
  std::vector<std::uint32_t> pixels(200 * 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) pixels[y * 200 + x] = buffer->pixel(x, y);
  const forms_test::Ink all = forms_test::InkIn(pixels.data(), 200, {0, 0, 200, 60});
  const RECT ink = ink_box(*buffer, 0xFFFFFFFF);
  ASSERT_GT(all.darkness, 0);
  EXPECT_LT(ink.right, box.right) << "a letter is cut at the box's edge";
  const int dots_left = ink.right - 2;
  const forms_test::Ink dots = forms_test::InkIn(pixels.data(), 200, {dots_left, 0, ink.right, 60});
  const forms_test::Ink letters = forms_test::InkIn(pixels.data(), 200, {box.left, 0, box.left + 6, 60});
  EXPECT_LT(dots.height * 3, letters.height) << "the line ends in low dots, not a letter";
}

TEST_F(DeviceTextTest, TextStaysInsideItsRectangleAndTheClipBox) {
  auto dev = device::create_for_dc(nullptr, nullptr, 0, 0);
  dev->draw_text(L"A rather long line of text", {20, 10, 60, 40}, 0);
  RECT ink = ink_box(*buffer, kGrey);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 60);

  back_buffer(200, 60);
  buffer = app::instance().back_buffer().get();
  buffer->set_clip_rect(RECT{0, 0, 50, 60});
  device::create_for_dc(nullptr, nullptr, 0, 0)->draw_text(L"A rather long line of text", {20, 10, 190, 40}, 0);
  ink = ink_box(*buffer, kGrey);
  EXPECT_GE(ink.left, 20);
  EXPECT_EQ(ink.right, 50);
}

TEST_F(DeviceTextTest, TextIntoACachedBitmapLandsThereAtOriginZero) {
  auto dev = device::create_for_dc(nullptr, nullptr, 30, 30);
  dev->begin_bitmap(9, 60, 20);
  dev->draw_text(L"Hi", {0, 0, 60, 20}, DT_CENTER);
  GDIBuffer& bitmap = app::instance().current_target();
  dev->end_bitmap();
  const RECT ink = ink_box(bitmap, 0);
  EXPECT_GT(ink.right, ink.left);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 30, 2.0);
  EXPECT_EQ(ink_box(*buffer, kGrey).right, 0);
}

}  // namespace
}  // namespace host_test
