// Hints on a game whose solution is known never make the grid wrong: a
// player's value that is not the solution, or an empty cell whose pencil
// marks lost its value, is shown and mended before any technique reasons
// from the marks. While the marks hold every value, the hint is the one the
// solver gives. Run through the hint commands and the undo history, at every
// box size.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CSudokuGeneratorLevels.h"
#include "game/commands/ExecuteCommand.h"
#include "game/commands/HintCommands.h"
#include "game/commands/UndoRedo.h"
#include "tests/forms_game/game_fixture.h"

namespace {

using namespace game_test;
using gamecommands::Services;

template <unsigned N>
constexpr std::uint32_t S = N* N;

template <unsigned N>
std::uint16_t Bit(std::uint32_t value) {
  return static_cast<std::uint16_t>(1u << value);
}

// The cell in the other of the first two rows, same column.
template <unsigned N>
std::uint32_t Partner(std::uint32_t cell) {
  return cell < S<N> ? cell + S<N> : cell - S<N>;
}

// What the player has entered, one "value/candidates" entry per cell, so a
// failed comparison shows the cell that differs.
template <unsigned N>
std::vector<std::string> Entries(Game<N>& game) {
  std::vector<std::string> entries;
  for (std::uint32_t i = 0; i < S<N> * S<N>; ++i)
    entries.push_back(std::to_string(i) + ": " + std::to_string(game.GetCellValue(i)) + "/" +
                      std::to_string(game.GetCandidates(i)));
  return entries;
}

std::string Describe(const CHintInfo& hint) {
  std::string text = "pattern " + std::to_string(hint.GetPatternId());
  for (const HintItem& item : hint.GetItems())
    text += " | " + std::string(item.cause != 0 ? "cause" : "effect") + " kind " + std::to_string(item.kind) +
            " cell " + std::to_string(item.cell) + " mask " + std::to_string(item.mask);
  return text;
}

class HintMendTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Services::InstallCurrentGame([this] { return current; });
    Services::InstallHintDisplay([this](std::uint32_t text, std::uint32_t help) { shown.emplace_back(text, help); });
  }

  // A puzzle with its solution known and its first two rows open. Each open
  // cell lists what the clues leave it: its own value and its partner's,
  // so a cell that loses its own mark keeps a single that is wrong, and the
  // partner's value in a cell clashes with no value on the grid.
  template <unsigned N>
  std::shared_ptr<Game<N>> TwoOpenRows() {
    auto game = MakeGame<N>(0);
    FillGrid(*game, [](std::uint32_t i) { return i >= 2 * S<N>; });
    for (std::uint32_t i = 0; i < 2 * S<N>; ++i)
      game->SetCandidates(i, Bit<N>(SolutionAt<N>(i)) | Bit<N>(SolutionAt<N>(Partner<N>(i))));
    current = game;
    return game;
  }

  template <unsigned N>
  void CheckMends();

  std::shared_ptr<GameBase> current;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> shown;
};

// As a puzzle typed in by the player: the open cells' solution not known.
void OwnPuzzle(Game<3>& game) {
  for (std::uint32_t i = 0; i < 18; ++i) game.gridView().model().cells[i].solution = grid::kUnknownSolution;
}

template <unsigned N>
void HintMendTest::CheckMends() {
  // Cells 0 and 1 are open; cell S is below cell 0. Each case spoils the
  // sound position and names the cell the hint shows and mends.
  struct Case {
    const char* name;
    std::function<void(Game<N>&)> spoil;
    std::uint32_t cell;
  };
  const std::uint32_t below = S<N>;
  const std::vector<Case> cases = {
      {"a mark that lost the cell's value, which alone would make a wrong single",
       [](Game<N>& g) { g.SetCandidate(0, SolutionAt<N>(0), false); }, 0},
      {"a wrong value that clashes with nothing, whose ruling-out would take a right mark",
       [below](Game<N>& g) { g.SetCellValue(0, SolutionAt<N>(below)); }, 0},
      {"a wrong value before a right one it clashes with",
       [](Game<N>& g) {
         g.SetCellValue(1, SolutionAt<N>(1));
         g.SetCellValue(0, SolutionAt<N>(1));
       },
       0},
      {"a wrong value after a right one it clashes with",
       [](Game<N>& g) {
         g.SetCellValue(0, SolutionAt<N>(0));
         g.SetCellValue(1, SolutionAt<N>(0));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = TwoOpenRows<N>();
    c.spoil(*game);
    const std::vector<std::string> spoiled = Entries(*game);

    // The hint shows the cell to mend, as the step that applies it does.
    shown.clear();
    gamecommands::Hint().Execute();
    const CHintInfo& onShow = game->gridView().model().hint;
    for (const HintItem& item : onShow.GetItems())
      if (item.cause == kHintEffect) {
        EXPECT_EQ(item.cell, c.cell) << Describe(onShow);
      }
    EXPECT_NE(game->gridView().model().effectMasks[c.cell], 0) << Describe(onShow);
    EXPECT_EQ(Entries(*game), spoiled);

    gamecommands::ExecuteCommand(std::make_shared<gamecommands::Hint_Step>());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_NE(shown[1].first, gamecommands::kNoHintText);
    // Mended: the cell's value is back among its marks and nothing on the
    // grid is wrong, the other cells as the player left them.
    EXPECT_TRUE(game->HasCandidate(c.cell, SolutionAt<N>(c.cell)));
    EXPECT_FALSE(game->HasWrongValues());
    std::vector<std::string> expected = spoiled;
    expected[c.cell] = Entries(*game)[c.cell];
    EXPECT_EQ(Entries(*game), expected);

    gamecommands::UndoLast(*CommandHistory::Instance(), *game);
    EXPECT_EQ(Entries(*game), spoiled);
  }

  // Step after step, until no step is left, no value on the grid is wrong
  // and every empty cell ends up listing its value, but for the cell the
  // player left bare, which stays so. (Either of the two open rows could be
  // the other, so singles alone never finish it.)
  auto game = TwoOpenRows<N>();
  game->SetCandidate(0, SolutionAt<N>(0), false);
  game->SetCellValue(1, SolutionAt<N>(Partner<N>(1)));
  game->ClearCandidates(S<N> + 2);
  shown.clear();
  for (std::uint32_t step = 0; step < 4 * S<N>; ++step) {
    gamecommands::ExecuteCommand(std::make_shared<gamecommands::Hint_Step>());
    ASSERT_FALSE(game->HasWrongValues()) << "after step " << step;
    if (shown.back().first == gamecommands::kNoHintText) break;
  }
  EXPECT_EQ(shown.back().first, gamecommands::kNoHintText);
  for (std::uint32_t i = 0; i < 2 * S<N>; ++i)
    if (game->GetCellValue(i) < 0) {
      EXPECT_EQ(game->HasCandidate(i, SolutionAt<N>(i)), i != S<N> + 2) << i;
    }
}

TEST_F(HintMendTest, AHintMendsTheCellThatWouldMakeItWrong4x4) { CheckMends<2>(); }
TEST_F(HintMendTest, AHintMendsTheCellThatWouldMakeItWrong9x9) { CheckMends<3>(); }
TEST_F(HintMendTest, AHintMendsTheCellThatWouldMakeItWrong16x16) { CheckMends<4>(); }

// While the marks hold every cell's value, and wherever the solution is not
// known, the game's hint is the one its level's solver finds on the cells'
// values and marks.
TEST_F(HintMendTest, OtherwiseTheHintIsTheSolversOwn) {
  struct Case {
    const char* name;
    std::function<void(Game<3>&)> arrange;
    std::uint32_t pattern;
    // Cells whose marks the player then clears, after the solver's hint on
    // the arranged marks has been taken: a bare cell holds, for the hint,
    // what its row, column and box leave it, which here are its marks.
    std::vector<std::uint32_t> bare = {};
  };
  const std::vector<Case> cases = {
      {"marks that hold every value, with no step", [](Game<3>&) {}, PatternId::kNone},
      {"marks that hold every value, one a single", [](Game<3>& g) { g.SetCandidates(4, Bit<3>(SolutionAt<3>(4))); },
       PatternId::kNakedSingle},
      {"marks that hold every value, one a single, cells left bare",
       [](Game<3>& g) { g.SetCandidates(4, Bit<3>(SolutionAt<3>(4))); },
       PatternId::kNakedSingle,
       {0, 1, 13}},
      {"marks that hold every value, with no step, a cell left bare", [](Game<3>&) {}, PatternId::kNone, {1}},
      {"every candidate pencilled in", [](Game<3>& g) { g.FillAllCandidates(); }, PatternId::kIllegalCandidate},
      {"right values and marks",
       [](Game<3>& g) {
         g.SetCellValue(3, SolutionAt<3>(3));
         g.SetCellValue(12, SolutionAt<3>(12));
       },
       PatternId::kIllegalCandidate},
      {"a puzzle of one's own, a mark lost",
       [](Game<3>& g) {
         OwnPuzzle(g);
         g.SetCandidate(0, SolutionAt<3>(0), false);
       },
       PatternId::kNakedSingle},
      {"a puzzle of one's own, a value that breaks no rule",
       [](Game<3>& g) {
         OwnPuzzle(g);
         g.SetCellValue(0, SolutionAt<3>(9));
       },
       PatternId::kIllegalCandidate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = TwoOpenRows<3>();
    c.arrange(*game);

    std::unique_ptr<CSudokuGenerator<3>> solver = MakeLevelGenerator<3>(game->GetDifficulty());
    CTTable<3>& table = solver->GetTable();
    for (std::uint32_t i = 0; i < 81; ++i) {
      const std::uint8_t value = game->gridView().model().cells[i].ShownValue();
      table.cells[i].Reset();
      if (value == grid::kUnknownSolution)
        table.cells[i].SetMask(game->GetCandidates(i));
      else
        table.cells[i].SetValue(value);
    }
    CHintInfo expected;
    const bool expectedFound = solver->FindHint(expected);

    for (const std::uint32_t cell : c.bare) game->ClearCandidates(cell);
    CHintInfo found;
    EXPECT_EQ(game->FindHint(found), expectedFound);
    EXPECT_EQ(Describe(found), Describe(expected));
    EXPECT_EQ(found.GetPatternId(), c.pattern);
  }
}

}  // namespace
