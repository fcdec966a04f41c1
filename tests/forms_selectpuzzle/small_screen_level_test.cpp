// The level combo box of the select-puzzle form on the handheld's smallest
// screens, in English and German, where the 480 x 640 layouts shrink faster
// than the text: the open list draws every level at one size that reads,
// each whole, and the level chosen reads in the closed box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "forms/selectpuzzle/SelectPuzzleForm.h"
#include "forms/selectpuzzle/ShowPuzzleSelectedFormCommand.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/puzzle_forms_fixture.h"

namespace select_puzzle_test {
namespace {

using forms_test::DrawnText;

struct Screen {
  const wchar_t* language;
  int width;
  int height;
};

class SmallScreenLevelTest : public puzzle_forms_test::PuzzleFormsTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    PuzzleFormsTest::SetUp();
    const Screen& screen = GetParam();
    ASSERT_TRUE(LoadResourceStrings(CachedResourcesFileName(), ResourcesFileName(), screen.language, screen.width,
                                    screen.height));
    // The frame sizes the main window to the loaded layout's screen.
    state.reset();
    state = std::make_unique<Application>();
    Settle();
  }

  // The texts a whole repaint draws in the window whose top-left is at.
  std::vector<DrawnText> DrawnIn(const notus::rect<notus::traits>& window) {
    std::vector<std::string> calls;
    for (const auto& [call, origin] : forms_test::RepaintAllPlacedCalls(main))
      if (origin.x == window.left && origin.y == window.top) calls.push_back(call);
    return forms_test::DrawnTextsOf(calls);
  }
};

bool Reads(int lineHeight) { return lineHeight == 0 || lineHeight >= notus::gdi::smallest_fitted_line_height; }

// Whether the text painted in box (main window coordinates) ends in "…",
// judged from the back buffer: the dark pixels of its last 3 columns lie in
// the lower third of its ink, where a letter's reach higher.
bool EndsInDots(const RECT& box) {
  const auto& buffer = *notus::impl::details::app::instance().back_buffer();
  const auto dark = [&buffer](int x, int y) {
    const std::uint32_t p = buffer.pixel(x, y);
    return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 200;
  };
  int top = box.bottom, bottom = box.top, right = box.left;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (dark(x, y)) top = std::min(top, y), bottom = std::max(bottom, y + 1), right = std::max(right, x + 1);
  if (bottom <= top) return false;
  for (int y = top; y < bottom - (bottom - top) / 3; ++y)
    for (int x = right - 3; x < right; ++x)
      if (dark(x, y)) return false;
  return true;
}

TEST_P(SmallScreenLevelTest, TheLevelListReadsAtOneSizeAndTheChosenLevelReads) {
  ShowPuzzleSelectedFormCommand().Execute();
  Settle();
  auto* form = dynamic_cast<SelectPuzzleForm::Model*>(state->currentForm.get());
  ASSERT_NE(form, nullptr);
  forms::combo_box& level = *form->level;
  const auto closed = level.closed_rectangle;
  winapi::headless::InjectClick(main, closed.left + 5, (closed.top + closed.bottom) / 2);
  Settle();
  ASSERT_TRUE(level.open);

  const auto list = forms::window_ops::rect(level.list_view->display().handle());
  const std::vector<DrawnText> rows = DrawnIn(list);
  ASSERT_EQ(rows.size(), level.list_view->model().size()) << "every level has a row";
  for (const DrawnText& row : rows) {
    SCOPED_TRACE(forms_test::Describe(row));
    EXPECT_TRUE(Reads(row.lineHeight));
    EXPECT_EQ(row.lineHeight, rows.front().lineHeight) << "one size for the list";
    EXPECT_FALSE(forms_test::IsCut(row));
  }

  // The second level, "Intermediate" in English.
  winapi::headless::InjectClick(main, list.left + 10, list.top + level.row_height + level.row_height / 2);
  Settle();
  ASSERT_FALSE(level.open);
  ASSERT_EQ(level.selected, 1);
  const auto label = forms::window_ops::rect(level.label_view->display().handle());
  const std::vector<DrawnText> shown = DrawnIn(label);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, wide_to_utf8(*level.list_view->model().items[1]));
  EXPECT_TRUE(Reads(shown[0].lineHeight)) << forms_test::Describe(shown[0]);
  // Whole, or cut where the player sees it is.
  const RECT& box = shown[0].box;
  EXPECT_TRUE(!forms_test::IsCut(shown[0]) ||
              EndsInDots({label.left + box.left, label.top + box.top, label.left + box.right, label.top + box.bottom}))
      << forms_test::Describe(shown[0]);
}

// The level box is laid out wide enough for every level at the smallest
// size that reads, so none needs the mark on any screen the handheld
// accepts.
TEST_P(SmallScreenLevelTest, EveryLevelReadsWholeInTheClosedBox) {
  ShowPuzzleSelectedFormCommand().Execute();
  Settle();
  auto* form = dynamic_cast<SelectPuzzleForm::Model*>(state->currentForm.get());
  ASSERT_NE(form, nullptr);
  forms::combo_box& level = *form->level;
  const int levels = static_cast<int>(level.list_view->model().size());
  for (int k = 0; k < levels; ++k) {
    Choose(SelectPuzzleForm::kForm, SelectPuzzleForm::kLevelItem, k);
    ASSERT_EQ(level.selected, k);
    const std::vector<DrawnText> shown = DrawnIn(forms::window_ops::rect(level.label_view->display().handle()));
    ASSERT_EQ(shown.size(), 1u);
    SCOPED_TRACE(forms_test::Describe(shown[0]));
    EXPECT_EQ(shown[0].text, wide_to_utf8(*level.list_view->model().items[k]));
    EXPECT_TRUE(Reads(shown[0].lineHeight));
    EXPECT_FALSE(forms_test::IsCut(shown[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenLevelTest,
                         ::testing::Values(Screen{L"en", 240, 320}, Screen{L"de", 240, 320}, Screen{L"en", 240, 240},
                                           Screen{L"de", 240, 240}, Screen{L"en", 320, 240}),
                         [](const auto& info) {
                           return wide_to_utf8(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace select_puzzle_test
