// The hint display the game commands show through the installed service:
// the hint's text, the help button with its topic, and the invisible tool
// tip that hides both at the player's next press elsewhere or key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ResourceManager.h"
#include "game/commands/CellCommands.h"
#include "game/commands/ExecuteCommand.h"
#include "game/commands/HintCommands.h"
#include "game/commands/PuzzleCommands.h"
#include "game/commands/Services.h"
#include "tests/support/application_fixture.h"

namespace application_test {
namespace {

using gamecommands::Services;

class HintDisplayTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    notus::ownerdraw::set_help_dialog_runner(
        [this](std::uint32_t helpId, std::uint32_t titleId) { helpOpened.emplace_back(helpId, titleId); });
  }

  bool HintShown() { return PaintedAtCentreOf(16, 5); }
  bool HelpButtonShown() { return PaintedAtCentreOf(16, 11); }
  void ClickCentreOf(int form, int item) {
    const ItemConfig c = ResourceManager::GetItemConfig(form, item);
    winapi::headless::InjectClick(main, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
  }
  void PressKey(int key) {
    winapi::headless::InjectKey(main, key, true);
    winapi::headless::InjectKey(main, key, false);
  }

  std::vector<std::pair<std::uint32_t, std::uint32_t>> helpOpened;
};

TEST_F(HintDisplayTest, AHintShowsItsTextWithTheHelpButtonForItsTopic) {
  Services::ShowHintDisplay(102, 252);
  const dialogs_test::strings texts = PaintedTexts();
  EXPECT_TRUE(dialogs_test::Shows(texts, "Naked single"));
  EXPECT_NE(std::find(glyphs.begin(), glyphs.end(), 109u), glyphs.end()) << "the help button's question mark";
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(HelpButtonShown());

  ClickCentreOf(16, 11);
  Settle();
  EXPECT_EQ(helpOpened, (decltype(helpOpened){{252u, 389u}}));

  // The next hint replaces the text on the screen, also while it is shown.
  Services::ShowHintDisplay(190, 350);
  EXPECT_TRUE(dialogs_test::Shows(PaintedTexts(), "No logical step found"));
  helpOpened.clear();
  ClickCentreOf(16, 11);
  Settle();
  EXPECT_EQ(helpOpened, (decltype(helpOpened){{350u, 389u}}));
}

TEST_F(HintDisplayTest, ThePlayersNextPressElsewhereOrKeyHidesTheHint) {
  struct Case {
    const char* name;
    std::function<void()> input;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"a press on the page", [this] { winapi::headless::InjectClick(main, 240, 300); }, false},
      {"a press on the hint", [this] { ClickCentreOf(16, 5); }, false},
      {"a letter key", [this] { PressKey('A'); }, false},
      {"Tab", [this] { PressKey(VK_TAB); }, true},
      {"a press on the help button", [this] { ClickCentreOf(16, 11); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services::ShowHintDisplay(103, 253);
    ASSERT_TRUE(HintShown());
    c.input();
    EXPECT_EQ(HintShown(), c.stays);
    EXPECT_EQ(HelpButtonShown(), c.stays);
  }
  // Each hint brings the tool tip back with it, so it goes again too.
  for (int round = 0; round < 2; ++round) {
    Services::ShowHintDisplay(104, 254);
    EXPECT_TRUE(HintShown());
    winapi::headless::InjectClick(main, 240, 300);
    EXPECT_FALSE(HintShown());
  }
}

// A puzzle played to the end by Hint step is finished, not stuck: Hint and
// Hint step then say it is solved, in the loaded language; a wrong value on
// a full grid is still the step to mend.
TEST_F(HintDisplayTest, AFullGridIsToldSolvedOrItsWrongValueIsTheStep) {
  struct Case {
    const wchar_t* language;
    const char* solved;
    const char* wrong;
  };
  // 12 34 / 34 12 / 21 43 / 43 21 with three cells open, one way to fill.
  const std::vector<std::uint8_t> puzzle = {1, 2, 3, 4, 3, 4, 1, 0, 2, 1, 4, 3, 0, 3, 2, 0};
  for (const Case& c : {Case{L"en", "Puzzle solved", "Wrong value"}, Case{L"de", "Rätsel gelöst", "Falscher Wert"}}) {
    SCOPED_TRACE(c.solved);
    ASSERT_TRUE(LoadResources(c.language, 480, 640));
    gamecommands::LoadGrid_Command(2, 1, puzzle).Execute();
    for (int step = 0; step < 3; ++step) gamecommands::ExecuteCommand(std::make_shared<gamecommands::Hint_Step>());
    ASSERT_EQ(state->game->CountFilledCells(), 16u);

    gamecommands::Hint().Execute();
    EXPECT_TRUE(dialogs_test::Shows(PaintedTexts(), c.solved)) << "Hint";
    ClickCentreOf(16, 11);
    Settle();
    ASSERT_FALSE(helpOpened.empty());
    const std::uint32_t solvedHelp = helpOpened.back().first;
    EXPECT_NE(solvedHelp, gamecommands::kNoHintHelp);
    EXPECT_FALSE(ResourceManager::GetString(static_cast<int>(solvedHelp)).empty());
    winapi::headless::InjectClick(main, 240, 300);
    ASSERT_FALSE(HintShown());
    EXPECT_FALSE(gamecommands::Hint_Step().Execute()) << "a step on a full grid";
    EXPECT_TRUE(dialogs_test::Shows(PaintedTexts(), c.solved)) << "Hint step";

    gamecommands::ExecuteCommand(std::make_shared<gamecommands::SetFixedValue>(7, 0));
    ASSERT_EQ(state->game->CountFilledCells(), 16u);
    gamecommands::Hint().Execute();
    EXPECT_TRUE(dialogs_test::Shows(PaintedTexts(), c.wrong)) << "Hint";
    gamecommands::ExecuteCommand(std::make_shared<gamecommands::Hint_Step>());
    EXPECT_TRUE(dialogs_test::Shows(PaintedTexts(), c.wrong)) << "Hint step";
    EXPECT_EQ(state->game->GetCellValue(7), -1) << "the step clears the wrong value";
  }
}

}  // namespace
}  // namespace application_test
