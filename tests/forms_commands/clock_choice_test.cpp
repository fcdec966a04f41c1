// The clock button's shown or hidden state is the player's choice, kept for
// the session: every way a new puzzle comes builds its game while the old
// one still stands, and the new game must show the clock as the player
// left it, not as it was before the last click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "forms/commands/OpenFileCommand.h"
#include "forms/progress/GenerateGridCommand.h"
#include "tests/forms_commands/commands_fixture.h"
#include "winapi/headless/headless.h"

namespace commands_test {
namespace {

class ClockChoiceTest : public CommandsTest {
 protected:
  // The player clicks the current game's clock button.
  void ClickTheClock() {
    state->game->Activate(true);
    Settle();
    const auto r = forms::window_ops::rect(CurrentGame<3>().clockView().display().handle());
    winapi::headless::InjectClick(main, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Settle();
  }
  bool ClockShown() { return CurrentGame<3>().clockView().model().shown; }
};

TEST_F(ClockChoiceTest, TheClockStaysAsChosenWhicheverWayTheNextPuzzleComes) {
  // A 9x9 puzzle in a file, a row a line, for Open.
  const std::string puzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
  const std::filesystem::path file = folders.root / "puzzle.txt";
  std::ofstream rows(file);
  for (std::size_t row = 0; row < 9; ++row) rows << puzzle.substr(row * 9, 9) << '\n';
  rows.close();
  winapi::headless::SetFileDialogHook(
      [file](const winapi::FileDialogRequest&) { return winapi::FileDialogResult::Chosen(file.wstring()); });

  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a selected puzzle", [] { GenerateGrid_Command(3, 1).Execute(); }},
      {"a puzzle to build", [] { GenerateGrid_Command(3, 0).Execute(); }},
      {"an opened puzzle", [] { OpenFileCommand().Execute(); }},
      {"a new game of the size", [this] { state->SeGameSize(3, 2); }},
  };
  bool chosen = ClockShown();
  for (const auto& [name, startNext] : ways) {
    SCOPED_TRACE(name);
    ClickTheClock();
    ASSERT_NE(ClockShown(), chosen) << "the click did not reach the clock";
    chosen = ClockShown();
    const GameBase* before = state->game.get();
    startNext();
    Settle();
    ASSERT_NE(state->game.get(), before);
    EXPECT_EQ(ClockShown(), chosen);
  }
}

}  // namespace
}  // namespace commands_test
