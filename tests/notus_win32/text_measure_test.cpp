// How much the drawing device measures to draw a text: a line laid out is
// what text costs, so a text that fits its box is measured once however it
// is drawn, and fitting a list's rows to its items measures each item once.
#include "tests/support/host_fixture.h"

#include "notus/platform/ownerdrawWin32/device.h"
#include "winapi/text_measures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host_test {
namespace {

using device = notus::gdi::device<notus::traits>;

class TextMeasureTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    back_buffer(200, 60);
  }

  static std::uint64_t measured_by(const std::function<void()>& action) {
    const std::uint64_t before = winapi::core::TextMeasureCount();
    action();
    return winapi::core::TextMeasureCount() - before;
  }
};

struct drawing_case {
  const char* name;
  std::function<void(device&, int line, const std::wstring& text)> draw;
  const wchar_t* text = L"Players";
};

// The device learns once per size whether each glyph keeps to the line, at
// the glyph's first use in the process. The same glyphs in another order
// teach it first, so that what is counted is the cost of the text drawn.
std::wstring SameGlyphs(const std::wstring& text) { return std::wstring(text.rbegin(), text.rend()); }

TEST_F(TextMeasureTest, ATextThatFitsItsBoxIsMeasuredOnceToBeDrawn) {
  const int line = device::create_for_screen()->text_extent(L"").height;
  const std::vector<drawing_case> cases = {
      {"draw_text",
       [](device& d, int l, const std::wstring& text) {
         d.draw_text(text, {0, 0, 150, l + 6}, DT_LEFT | DT_VCENTER);
       }},
      {"draw_text, cut",
       [](device& d, int l, const std::wstring& text) {
         d.draw_text(text, {0, 0, 150, l + 6}, DT_LEFT | DT_VCENTER, device::overflow::cut);
       }},
      // Lower than the line, so placed on its ink.
      {"draw_text, low box",
       [](device& d, int l, const std::wstring& text) {
         d.draw_text(text, {0, 0, 150, l - 2}, DT_LEFT | DT_VCENTER);
       },
       L"one"},
      {"draw_text_at, default font",
       [](device& d, int l, const std::wstring& text) {
         d.draw_text_at(text, {0, 0, 150, l + 6}, DT_LEFT | DT_VCENTER, 0);
       }},
      {"draw_text_at, a smaller font",
       [](device& d, int l, const std::wstring& text) {
         d.draw_text_at(text, {0, 0, 150, l + 6}, DT_LEFT | DT_VCENTER, l - 3);
       }},
  };
  for (const drawing_case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dev = device::create_for_dc(nullptr, nullptr, 0, 0);
    c.draw(*dev, line, SameGlyphs(c.text));
    EXPECT_EQ(measured_by([&] { c.draw(*dev, line, c.text); }), 1u);
  }
}

TEST_F(TextMeasureTest, OneSizeForTextsThatFitMeasuresEachOnce) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < 50; ++i) texts.push_back(L"Player " + std::to_wstring(i));
  auto screen = device::create_for_screen();
  std::vector<std::wstring> sameGlyphs;
  for (const std::wstring& text : texts) sameGlyphs.push_back(SameGlyphs(text));
  screen->fitted_line_height(sameGlyphs, {0, 0, 200, 40});
  int fitted = -1;
  // The empty text's measure tells the default font's line.
  EXPECT_LE(measured_by([&] { fitted = screen->fitted_line_height(texts, {0, 0, 200, 40}); }), texts.size() + 1);
  EXPECT_EQ(fitted, 0);
}

}  // namespace
}  // namespace host_test
