// Whole puzzles played by pressing Hint until solved, through the game's own
// commands (Hint, then Hint step), for players who keep their marks in
// different ways. Judged against each puzzle's known solution: no value is
// ever wrong, no right mark is ever removed, no mark appears in a cell the
// player left bare unless a step ruled a candidate out of it, a player
// without marks never gets a mend, and the first hint is the step a solver
// of the level finds on the player's own marks whenever that step agrees
// with the solution.

#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/CSudokuGeneratorLevels.h"
#include "game/commands/BulkCommands.h"
#include "game/commands/CellCommands.h"
#include "game/commands/ExecuteCommand.h"
#include "game/commands/GridCommands.h"
#include "game/commands/HintCommands.h"
#include "game/commands/PuzzleCommands.h"
#include "game/commands/UndoRedo.h"
#include "game/grid/GridSymbols.h"
#include "tests/forms_game/game_fixture.h"

namespace {

using namespace game_test;
using gamecommands::Services;

constexpr std::uint32_t kLevel = 5;

enum class Player {
  kAutoMarks,
  kNoMarks,
  kRightMarkRemoved,
  kWrongMarkRemoved,
  kWrongValueCleared,
  kCellBare,
  kBareCellBesideClearedValue
};
constexpr Player kPlayers[] = {
    Player::kAutoMarks,         Player::kNoMarks,  Player::kRightMarkRemoved,          Player::kWrongMarkRemoved,
    Player::kWrongValueCleared, Player::kCellBare, Player::kBareCellBesideClearedValue};
const char* Name(Player player) {
  switch (player) {
    case Player::kAutoMarks: return "automatic marks";
    case Player::kNoMarks: return "no marks";
    case Player::kRightMarkRemoved: return "a right mark removed";
    case Player::kWrongMarkRemoved: return "a wrong mark removed";
    case Player::kWrongValueCleared: return "a wrong value entered and cleared";
    case Player::kCellBare: return "one cell's marks cleared";
    case Player::kBareCellBesideClearedValue: return "the same, a value beside it cleared";
  }
  return "";
}

struct Tally {
  std::uint32_t techniques = 0, mends = 0, firstTechniques = 0, puzzles = 0;
};

std::string Describe(const CHintInfo& hint) {
  std::string text = "pattern " + std::to_string(hint.GetPatternId());
  for (const HintItem& item : hint.GetItems())
    text += " | " + std::string(item.cause != 0 ? "cause" : "effect") + " cell " + std::to_string(item.cell) +
            " mask " + std::to_string(item.mask);
  return text;
}

std::vector<std::string> ReadPuzzles(const std::string& name) {
  std::ifstream file(std::string(TAVLIN_SOURCE_RESOURCES) + "/../bench/data/" + name);
  std::vector<std::string> puzzles;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') puzzles.push_back(line);
  return puzzles;
}

// The puzzle's clues as LoadGrid_Command takes them: the 1-based value, 0
// for an empty cell.
std::vector<std::uint8_t> PuzzleBytes(const std::string& puzzle, std::uint32_t side) {
  std::vector<std::uint8_t> bytes;
  for (const char symbol : puzzle) {
    const std::uint32_t value = grid::SymbolToValue(symbol);
    bytes.push_back(static_cast<std::uint8_t>(value < side ? value + 1 : 0));
  }
  return bytes;
}

class HintPlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Services::InstallCurrentGame([this] { return current; });
    Services::InstallAutoPencilMarks([this] { return autoMarks; });
    Services::InstallHintDisplay([this](std::uint32_t text, std::uint32_t) { shown = text; });
    Services::InstallNewGame([this](std::uint32_t boxSize, std::uint32_t level) -> std::shared_ptr<GameBase> {
      if (boxSize == 2) current = MakeGame<2>(level);
      if (boxSize == 3) current = MakeGame<3>(level);
      if (boxSize == 4) current = MakeGame<4>(level);
      return current;
    });
  }

  template <unsigned N>
  void Play(const std::string& puzzle, Player player, Tally& tally, std::string& autoFirstHint);

  template <unsigned N>
  void PlayAll(const std::vector<std::string>& puzzles, const char* title) {
    Tally tallies[std::size(kPlayers)];
    for (const std::string& puzzle : puzzles) {
      std::string autoFirstHint;
      for (std::size_t p = 0; p < std::size(kPlayers); ++p) {
        SCOPED_TRACE(puzzle + ", " + Name(kPlayers[p]));
        Play<N>(puzzle, kPlayers[p], tallies[p], autoFirstHint);
      }
    }
    std::printf("%s, %zu puzzles: technique hints / mends / first hint a technique\n", title, puzzles.size());
    for (std::size_t p = 0; p < std::size(kPlayers); ++p)
      std::printf("  %-36s %6u %6u %4u\n", Name(kPlayers[p]), tallies[p].techniques, tallies[p].mends,
                  tallies[p].firstTechniques);
  }

  std::shared_ptr<GameBase> current;
  bool autoMarks = true;
  std::uint32_t shown = 0;
};

// The step a fresh solver of the level takes on the cells as they are, and
// whether everything it places or rules out agrees with the solution.
template <unsigned N>
bool SolversSoundStep(Game<N>& game, std::string& step) {
  constexpr std::uint32_t S = N * N;
  auto solver = MakeLevelGenerator<N>(kLevel);
  CTTable<N>& table = solver->GetTable();
  const auto& cells = game.gridView().model().cells;
  for (std::uint32_t i = 0; i < S * S; ++i) {
    table.cells[i].Reset();
    if (cells[i].ShownValue() < S)
      table.cells[i].SetValue(cells[i].ShownValue());
    else
      table.cells[i].SetMask(static_cast<std::uint16_t>(cells[i].candidates.to_ulong()));
  }
  CHintInfo hint;
  if (!solver->FindHint(hint)) return false;
  step = Describe(hint);
  for (std::uint32_t i = 0; i < S * S; ++i) {
    if (cells[i].ShownValue() < S) continue;
    const std::uint8_t solution = cells[i].solution;
    if (table.values[i] != kEmptyValue ? table.values[i] != solution
                                       : cells[i].candidates.test(solution) && (table.masks[i] >> solution & 1u) == 0)
      return false;
  }
  return true;
}

template <unsigned N>
void HintPlayTest::Play(const std::string& puzzle, Player player, Tally& tally, std::string& autoFirstHint) {
  constexpr std::uint32_t S = N * N;
  autoMarks = player != Player::kNoMarks;
  gamecommands::LoadGrid_Command(N, kLevel, PuzzleBytes(puzzle, S)).Execute();
  auto& game = static_cast<Game<N>&>(*current);
  const auto& cells = game.gridView().model().cells;
  ASSERT_TRUE(game.IsSolutionKnown());

  // The first open cell with two marks or more (any open cell without
  // marks), and a value other than its solution among its marks.
  std::uint32_t open = 0;
  while (cells[open].IsFilled() || (autoMarks && cells[open].candidates.count() < 2)) ++open;
  std::uint32_t other = 0;
  while (other == cells[open].solution || (autoMarks && !cells[open].candidates.test(other))) ++other;
  using namespace gamecommands;
  switch (player) {
    case Player::kRightMarkRemoved:
      ExecuteCommand(std::make_shared<SetCanditateValue>(open, cells[open].solution, false));
      break;
    case Player::kWrongMarkRemoved: ExecuteCommand(std::make_shared<SetCanditateValue>(open, other, false)); break;
    case Player::kWrongValueCleared:
      ExecuteCommand(std::make_shared<SetFixedValue>(open, other));
      ExecuteCommand(std::make_shared<RemoveFixedValue>(open));
      break;
    case Player::kCellBare: ExecuteCommand(std::make_shared<ClearAllCandidates>(open)); break;
    case Player::kBareCellBesideClearedValue: {
      // The bare cell's own solution, entered beside it and cleared, where
      // a cell of its row, column or box lists it: a lone mark of it in the
      // bare cell would make a naked single the player never saw.
      ExecuteCommand(std::make_shared<ClearAllCandidates>(open));
      const auto sees = [&](std::uint32_t i) {
        const std::uint32_t r = i / S, c = i % S, openRow = open / S, openColumn = open % S;
        return i != open && !cells[i].IsFilled() &&
               (r == openRow || c == openColumn || (r / N == openRow / N && c / N == openColumn / N));
      };
      std::uint32_t beside = S * S;
      for (std::uint32_t i = 0; i < S * S && beside == S * S; ++i)
        if (sees(i) && cells[i].candidates.test(cells[open].solution)) beside = i;
      for (std::uint32_t i = 0; i < S * S && beside == S * S; ++i)
        if (sees(i)) beside = i;
      ASSERT_LT(beside, S * S);
      // Not the solution of `beside`: the two cells see each other.
      const std::uint32_t value = cells[open].solution;
      ExecuteCommand(std::make_shared<SetFixedValue>(beside, value));
      ExecuteCommand(std::make_shared<RemoveFixedValue>(beside));
      EXPECT_TRUE(cells[open].candidates.none()) << "marks " << cells[open].candidates << " in the bare cell";
      break;
    }
    default: break;
  }
  const bool bare = player == Player::kCellBare || player == Player::kBareCellBesideClearedValue;

  std::string solversStep;
  const bool sound = player != Player::kNoMarks && !bare && SolversSoundStep(game, solversStep);
  ++tally.puzzles;
  // The first fault only, so that a faulty game still plays to the end and
  // its hints are counted.
  std::string fault;
  const auto note = [&fault](bool ok, const std::string& what) {
    if (!ok && fault.empty()) fault = what;
  };
  for (std::uint32_t step = 0; game.CountFilledCells() < S * S; ++step) {
    if (step == 4 * S * S) {
      note(false, "no end to the hints");
      break;
    }
    const std::vector<typename Game<N>::Model::Cell> before = cells;
    Hint().Execute();
    if (shown == kNoHintText) {
      note(false, "no hint after " + std::to_string(step) + " hints");
      break;
    }
    const CHintInfo hint = game.gridView().model().hint;
    const std::uint32_t id = hint.GetPatternId();
    if (step == 0) {
      if (sound) {
        EXPECT_EQ(Describe(hint), solversStep) << "the first hint is not the solver's sound step";
      }
      if (player == Player::kAutoMarks) autoFirstHint = Describe(hint);
      if (player == Player::kNoMarks || bare) {
        EXPECT_EQ(Describe(hint), autoFirstHint);
      }
      if (id < PatternId::kCount) ++tally.firstTechniques;
    }
    (id < PatternId::kCount ? tally.techniques : tally.mends)++;
    note(player != Player::kNoMarks || id < PatternId::kCount, "a mend for a player without marks: " + Describe(hint));

    ExecuteCommand(std::make_shared<Hint_Step>());
    note(shown == kHintText + id, "the step applied another hint than the one shown: " + Describe(hint));
    std::bitset<S * S> ruledOut;
    for (const HintItem& item : hint.GetItems())
      if (item.cause == kHintEffect) ruledOut[item.cell] = true;
    for (std::uint32_t i = 0; i < S * S; ++i) {
      const auto& now = cells[i];
      const std::string after = " at " + std::to_string(i) + " after " + Describe(hint);
      note(!now.HasUserValue() || now.user == now.solution, "a wrong value" + after);
      if (now.IsFilled()) continue;
      note(!before[i].candidates.test(now.solution) || now.candidates.test(now.solution),
           "a right mark removed" + after);
      note(!before[i].candidates.none() || ruledOut[i] || now.candidates.none(), "marks in a bare cell" + after);
    }
  }
  EXPECT_EQ(fault, "");
}

TEST_F(HintPlayTest, PuzzlesPlayedToTheEndByHints4x4) {
  std::srand(4);
  std::vector<std::string> puzzles;
  for (int i = 0; i < 3; ++i) {
    auto generator = MakeLevelGenerator<2>(kLevel);
    generator->Generate(nullptr);
    std::string text;
    for (const std::uint8_t value : generator->GetTable().values) text += value < 4 ? grid::ValueToSymbol(value) : '.';
    puzzles.push_back(text);
  }
  PlayAll<2>(puzzles, "4x4");
}

TEST_F(HintPlayTest, PuzzlesPlayedToTheEndByHints9x9) {
  std::vector<std::string> puzzles = ReadPuzzles("sorcerer9x9.txt");
  ASSERT_EQ(puzzles.size(), 100u);
  puzzles.resize(6);
  PlayAll<3>(puzzles, "9x9");
}

TEST_F(HintPlayTest, PuzzlesPlayedToTheEndByHints16x16) {
  std::vector<std::string> puzzles = ReadPuzzles("sorcerer16x16.txt");
  ASSERT_EQ(puzzles.size(), 100u);
  puzzles.resize(1);
  PlayAll<4>(puzzles, "16x16");
}

// Automatic marks stay automatic: a wrong value entered takes its digit out
// of the marks around it, and clearing it, whichever way, puts them back as
// they were; replacing it by the solution, by the option or by typing it
// over, leaves the marks that entering the solution at once leaves. Undo and
// redo go between the two states.
TEST_F(HintPlayTest, ClearingAValueReturnsItsAutomaticMarks) {
  using namespace gamecommands;
  struct Way {
    const char* name;
    std::function<void(std::uint8_t solution)> clear;
    bool replaces = false;
  };
  const std::vector<Way> ways = {
      {"the keypad's clear key or Delete", [](std::uint8_t) { ExecuteCommand(std::make_shared<RemoveFixedValue>()); }},
      {"the hint's wrong-value step", [](std::uint8_t) { ExecuteCommand(std::make_shared<Hint_Step>()); }},
      {"Remove wrong values", [](std::uint8_t) { ExecuteCommand(std::make_shared<RemoveWrong>()); }},
      {"Reset grid", [](std::uint8_t) { ExecuteCommand(std::make_shared<ResetGrid>()); }},
      {"Replace wrong values", [](std::uint8_t) { ExecuteCommand(std::make_shared<ReplaceWrong>()); }, true},
      {"the solution typed over it",
       [](std::uint8_t solution) { ExecuteCommand(std::make_shared<SetFixedValue>(solution)); }, true},
  };
  const std::string puzzle = ReadPuzzles("sorcerer9x9.txt").at(0);
  const std::vector<std::uint8_t> bytes = PuzzleBytes(puzzle, 9);
  const auto marks = [this] {
    std::vector<std::uint16_t> all;
    for (std::uint32_t i = 0; i < 81; ++i) all.push_back(current->GetCandidates(i));
    return all;
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    LoadGrid_Command(3, kLevel, bytes).Execute();
    std::uint32_t open = 0;
    while (current->GetCellValue(open) >= 0 || bytes[open] != 0) ++open;
    const std::uint8_t solution = static_cast<Game<3>&>(*current).gridView().model().cells[open].solution;
    std::uint32_t wrong = 0;
    while (wrong == solution || !current->HasCandidate(open, wrong)) ++wrong;
    const std::vector<std::uint16_t> untouched = marks();

    current->SetCurrentCell(open);
    ExecuteCommand(std::make_shared<SetFixedValue>(solution));
    const std::vector<std::uint16_t> withSolution = marks();
    UndoLast(*CommandHistory::Instance(), *current);
    ASSERT_EQ(marks(), untouched);
    const std::vector<std::uint16_t>& expected = way.replaces ? withSolution : untouched;

    ExecuteCommand(std::make_shared<SetFixedValue>(wrong));
    const std::vector<std::uint16_t> withWrong = marks();
    ASSERT_NE(withWrong, expected);
    way.clear(solution);
    if (way.replaces)
      EXPECT_EQ(current->GetCellValue(open), static_cast<int>(solution));
    else
      EXPECT_LT(current->GetCellValue(open), 0);
    EXPECT_EQ(marks(), expected);

    UndoLast(*CommandHistory::Instance(), *current);
    EXPECT_EQ(current->GetCellValue(open), static_cast<int>(wrong));
    EXPECT_EQ(marks(), withWrong);
    RedoNext(*CommandHistory::Instance(), *current);
    EXPECT_EQ(marks(), expected);
  }
}

// A cleared value goes back where its entry took it from, and only there: a
// mark the player removed by hand before the entry stays removed, a cell the
// player emptied, before the entry or after it, stays empty. Without the
// entry's record (a game reloaded from its file starts with an empty
// history) it goes back to every cell of its row, column and box that has
// marks, but still to no empty one.
TEST_F(HintPlayTest, AClearedValueGoesBackOnlyWhereItsEntryTookIt) {
  using namespace gamecommands;
  struct Case {
    const char* name;
    bool recordKept;
    bool emptiedAfterTheEntry;
  };
  const Case cases[] = {
      {"the entry in the history", true, false},
      {"the history emptied", false, false},
      {"a cell emptied after the entry", true, true},
  };
  const std::string puzzle = ReadPuzzles("sorcerer9x9.txt").at(0);
  const std::vector<std::uint8_t> bytes = PuzzleBytes(puzzle, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGrid_Command(3, kLevel, bytes).Execute();
    const auto& cells = static_cast<Game<3>&>(*current).gridView().model().cells;
    // An open cell, a value among its marks that is not its solution, and
    // two more cells in its row that list the value, the second with other
    // marks beside it.
    const auto lists = [&](std::uint32_t i, std::uint32_t v) {
      return !cells[i].IsFilled() && cells[i].candidates.test(v);
    };
    std::uint32_t cell = 0, value = 0, removed = 0, emptied = 0;
    const auto pick = [&] {
      for (cell = 0; cell < 81; ++cell)
        for (value = 0; value < 9; ++value) {
          if (value == cells[cell].solution || !lists(cell, value)) continue;
          removed = emptied = cell;
          for (std::uint32_t i = cell / 9 * 9; i < cell / 9 * 9 + 9; ++i)
            if (i != cell && lists(i, value) && (removed == cell || cells[i].candidates.count() > 1))
              (removed == cell ? removed : emptied) = i;
          if (emptied != cell) return true;
        }
      return false;
    };
    ASSERT_TRUE(pick());
    ExecuteCommand(std::make_shared<SetCanditateValue>(removed, value, false));
    if (!c.emptiedAfterTheEntry) ExecuteCommand(std::make_shared<ClearAllCandidates>(emptied));
    std::vector<std::uint16_t> expected;
    for (std::uint32_t i = 0; i < 81; ++i) expected.push_back(current->GetCandidates(i));
    if (!c.recordKept) expected[removed] |= static_cast<std::uint16_t>(1u << value);
    expected[emptied] = 0;

    ExecuteCommand(std::make_shared<SetFixedValue>(cell, value));
    if (c.emptiedAfterTheEntry) {
      ASSERT_NE(current->GetCandidates(emptied), 0) << "the entry left the cell marks to empty";
      ExecuteCommand(std::make_shared<ClearAllCandidates>(emptied));
    }
    if (!c.recordKept) CommandHistory::Instance()->Reset();
    ExecuteCommand(std::make_shared<RemoveFixedValue>(cell));
    for (std::uint32_t i = 0; i < 81; ++i) EXPECT_EQ(current->GetCandidates(i), expected[i]) << "cell " << i;
  }
}

// Marks written anew after the entry (filled or cleared all at once), then
// the value cleared: the entry's record (a mark the player took out before
// it, a cell it left bare) no longer says where the value may go, and the
// marks are those the same command gives on the board without the value.
TEST_F(HintPlayTest, AClearedValueAfterEveryMarkWasWrittenAnewFollowsThatWriting) {
  using namespace gamecommands;
  const std::string puzzle = ReadPuzzles("sorcerer9x9.txt").at(0);
  const std::vector<std::uint8_t> bytes = PuzzleBytes(puzzle, 9);
  const std::pair<const char*, std::function<std::shared_ptr<Base>()>> writings[] = {
      {"fill valid candidates", [] { return std::make_shared<FillValidCandidates>(); }},
      {"clear candidates", [] { return std::make_shared<ClearCandidates>(); }},
  };
  for (const auto& [name, writing] : writings) {
    SCOPED_TRACE(name);
    LoadGrid_Command(3, kLevel, bytes).Execute();
    const auto& cells = static_cast<Game<3>&>(*current).gridView().model().cells;
    const auto lists = [&](std::uint32_t i, std::uint32_t v) {
      return !cells[i].IsFilled() && cells[i].candidates.test(v);
    };
    // An open cell, and two more in its row that list a value of its
    // marks that is the solution of the first of them.
    std::uint32_t cell = 81, peer = 81, bare = 81, value = 0;
    for (std::uint32_t i = 0; i < 81 && bare == 81; ++i) {
      for (std::uint32_t j = i / 9 * 9; j < i / 9 * 9 + 9 && bare == 81; ++j) {
        const std::uint32_t v = cells[j].solution;
        if (j == i || v == cells[i].solution || !lists(i, v) || !lists(j, v)) continue;
        for (std::uint32_t k = i / 9 * 9; k < i / 9 * 9 + 9; ++k)
          if (k != i && k != j && lists(k, v)) cell = i, peer = j, bare = k, value = v;
      }
    }
    ASSERT_LT(bare, 81u);
    ExecuteCommand(std::make_shared<SetCanditateValue>(peer, value, false));
    for (std::uint32_t v = 0; v < 9; ++v)
      if (v != value && lists(bare, v)) ExecuteCommand(std::make_shared<SetCanditateValue>(bare, v, false));
    ExecuteCommand(std::make_shared<SetFixedValue>(cell, value));
    ASSERT_EQ(current->GetCandidates(bare), 0) << "the entry left a cell bare";
    ExecuteCommand(writing());
    ExecuteCommand(std::make_shared<RemoveFixedValue>(cell));
    std::vector<std::uint16_t> marks;
    for (std::uint32_t i = 0; i < 81; ++i) marks.push_back(current->GetCandidates(i));
    ExecuteCommand(writing());
    for (std::uint32_t i = 0; i < 81; ++i) EXPECT_EQ(marks[i], current->GetCandidates(i)) << "cell " << i;
  }
}

// The whole 9x9 corpus, for a one-off count: --gtest_also_run_disabled_tests.
TEST_F(HintPlayTest, DISABLED_AllSorcererPuzzles9x9) { PlayAll<3>(ReadPuzzles("sorcerer9x9.txt"), "9x9"); }

}  // namespace
