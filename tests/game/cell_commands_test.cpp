// The keypads' cell commands: what each does to the selected (or a given)
// cell, the refreshes around it, what is recorded, and undo and redo.

#include "game/commands/CellCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/CommandHistory.h"
#include "game/commands/ExecuteCommand.h"
#include "game/commands/Services.h"
#include "tests/support/RecordingGame.h"

namespace {

using gamecommands::ClearAllCandidates;
using gamecommands::RemoveFixedValue;
using gamecommands::Services;
using gamecommands::SetCanditateValue;
using gamecommands::SetFixedValue;

// A 9x9 game with the player's values and candidates of its cells, a
// snapshot for undo, and a solver that reports a full board when told to.
class CellGame : public RecordingGame {
 public:
  // The player's value per cell, -1 meaning empty; GetCellValue reads it, and the two value
  // setters record a call before writing it.
  std::array<int, 81> user{};
  // One bit per candidate value: bit v set means v is a candidate, so 0b101 holds candidates 0 and
  // 2.
  std::array<std::uint16_t, 81> candidates{};
  // What GetCurrentCell reports as the selection; tests move it to show that a command keeps the
  // cell it first resolved.
  std::uint32_t current = 0;
  // Drives both CountEmptySolverCells (0 instead of 5) and SolveTable, so one entry can look like
  // it completes the board.
  bool boardFull = false;
  // Read by IsAlreadySolved and set by MarkSolved, which lets a second completion see that the
  // first one already counted.
  bool solved = false;

  // Every cell starts empty (-1); the zero fill of the field would otherwise read as the value 0
  // in every cell.
  CellGame() { user.fill(-1); }

  std::uint32_t GetCurrentCell() override { return current; }
  int GetCellValue(std::uint32_t i) override { return user.at(i); }
  void SetCellValue(std::uint32_t i, std::uint8_t v) override {
    calls.push_back("SetCellValue " + std::to_string(i) + " " + std::to_string(v));
    user.at(i) = v;
  }
  void ClearCellValue(std::uint32_t i) override {
    calls.push_back("ClearCellValue " + std::to_string(i));
    user.at(i) = -1;
  }
  // Reads bit v of the cell's mask; with mask 0b100, value 2 gives true and value 0 gives false.
  bool HasCandidate(std::uint32_t i, std::uint32_t v) override { return (candidates.at(i) >> v) & 1u; }
  // The only candidate writer that records a call; SetCandidates and GetCandidates leave no trace
  // in calls.
  void SetCandidate(std::uint32_t i, std::uint32_t v, bool on) override {
    calls.push_back("SetCandidate " + std::to_string(i) + " " + std::to_string(v) + (on ? " on" : " off"));
    if (on)
      candidates.at(i) |= std::uint16_t(1u << v);
    else
      candidates.at(i) &= std::uint16_t(~(1u << v));
  }
  std::uint16_t GetCandidates(std::uint32_t i) override { return candidates.at(i); }
  void SetCandidates(std::uint32_t i, std::uint16_t m) override { candidates.at(i) = m; }
  void ClearCandidates(std::uint32_t i) override {
    calls.push_back("ClearCandidates " + std::to_string(i));
    candidates.at(i) = 0;
  }
  // CollectChangedCells compares against this snapshot, so it has to be taken before the command
  // writes.
  void SaveCells() override {
    calls.push_back("SaveCells");
    savedUser = user;
  }
  // Yields one change for each cell whose value differs from the snapshot, carrying the old value;
  // candidates are not compared, so this game's change lists cover values only.
  void CollectChangedCells(std::vector<CellChange>& changes) override {
    for (std::uint32_t i = 0; i < 81; ++i)
      if (user[i] != savedUser[i]) {
        CellChange c{};
        c.cell = i;
        c.user = static_cast<std::int8_t>(savedUser[i]);
        changes.push_back(c);
      }
  }
  // Writes each change's old value back; given a list from CollectChangedCells, it returns the
  // values to the snapshot.
  void RestoreCells(const std::vector<CellChange>& changes) override {
    calls.push_back("RestoreCells");
    for (const CellChange& c : changes) user.at(c.cell) = c.user;
  }
  void CopyCellsToSolver() override { calls.push_back("CopyCellsToSolver"); }
  void UpdateSolverCandidates() override { calls.push_back("UpdateSolverCandidates"); }
  void CopyCandidatesFromSolver() override { calls.push_back("CopyCandidatesFromSolver"); }
  std::uint32_t CountEmptySolverCells() override { return boardFull ? 0 : 5; }
  bool SolveTable(CProgressCallback*) override { return boardFull; }
  bool IsAlreadySolved() override { return solved; }
  void MarkSolved() override {
    calls.push_back("MarkSolved");
    solved = true;
  }

 private:
  std::array<int, 81> savedUser{};
};

// Each test gets a fresh game as the current one and a fresh history, and TearDown drops both so
// nothing carries over between tests.
class CellCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_shared<CellGame>();
    // The lambda reads the fixture's game member on each call, so the commands see whichever game
    // it holds at that moment.
    Services::InstallCurrentGame([this] { return game; });
    history = &CommandHistory::Create();
  }
  void TearDown() override {
    Services::Reset();
    CommandHistory::Destroy();
  }

  // Run goes through ExecuteCommand, the path whose recording the tests then inspect through
  // history.
  void Run(std::shared_ptr<gamecommands::Base> command) { gamecommands::ExecuteCommand(std::move(command)); }
  // UndoLast and RedoNext assume their side of the history is not empty, so the tests check
  // CanUndo before they rely on it.
  void UndoLast() { history->PopUndo()->Undo(); }
  void RedoNext() { history->NextRedo()->Execute(); }

  std::shared_ptr<CellGame> game;
  CommandHistory* history = nullptr;
};

TEST_F(CellCommands, CasesThatChangeNothingRecordNothing) {
  game->user[4] = 6;
  game->current = 4;
  struct Case {
    const char* name;
    std::shared_ptr<gamecommands::Base> command;
  } cases[] = {
      {"the value the cell holds", std::make_shared<SetFixedValue>(6)},
      {"removing from an empty cell", std::make_shared<RemoveFixedValue>(7)},
      {"clearing a cell without candidates", std::make_shared<ClearAllCandidates>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Execute reports false when it changed nothing, and Run then leaves the history empty for
    // that command.
    EXPECT_FALSE(c.command->Execute());
    Run(c.command);
    EXPECT_FALSE(history->CanUndo());
  }
  EXPECT_EQ(game->user[4], 6);

  // Without a game every command is inert.
  game->candidates[4] = 0b11;
  game->calls.clear();
  // With no current game installed, no command reaches the game: the cleared calls list stays
  // empty, and cell 4 keeps its value and its candidates 0 and 1.
  Services::InstallCurrentGame(nullptr);
  for (auto command : std::vector<std::shared_ptr<gamecommands::Base>>{
           std::make_shared<SetFixedValue>(2), std::make_shared<RemoveFixedValue>(),
           std::make_shared<SetCanditateValue>(0, false), std::make_shared<ClearAllCandidates>()}) {
    Run(command);
  }
  EXPECT_FALSE(history->CanUndo());
  EXPECT_EQ(game->user[4], 6);
  EXPECT_EQ(game->candidates[4], 0b11);
  EXPECT_TRUE(game->calls.empty());
}

TEST_F(CellCommands, SetFixedValueRefreshesInOrderAndUndoRedoKeepTheFirstCell) {
  game->current = 10;
  Run(std::make_shared<SetFixedValue>(gamecommands::kSelectedCell, 3));
  // SaveCells precedes the write so that the recorded change holds the old value; the solver copy
  // and NotifyViews come after the value changes.
  EXPECT_EQ(game->calls, (std::vector<std::string>{"SaveCells", "SetCellValue 10 3", "UpdateHighlights",
                                                   "LayoutKeypads", "ClearHint", "CopyCellsToSolver", "NotifyViews"}));
  ASSERT_TRUE(history->CanUndo());
  game->current = 20;  // the selection moves on; undo and redo stay on cell 10
  UndoLast();
  EXPECT_EQ(game->user[10], -1);
  // Redo writes cell 10 again although the selection is now 20, so the command kept the cell that
  // kSelectedCell resolved to on its first run.
  RedoNext();
  EXPECT_EQ(game->user[10], 3);
  EXPECT_EQ(game->user[20], -1);

  // An explicit cell is used as it is.
  Run(std::make_shared<SetFixedValue>(30, 8));
  EXPECT_EQ(game->user[30], 8);
}

TEST_F(CellCommands, FillingTheBoardReportsSolvedOnceAndPencilMarksFollowTheOption) {
  game->boardFull = true;
  // boardFull makes both entries complete the board; the first MarkSolved sets solved, so the
  // second entry does not mark again.
  Run(std::make_shared<SetFixedValue>(0, 1));
  Run(std::make_shared<SetFixedValue>(0, 2));
  EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "MarkSolved"), 1);
  // Auto pencil marks are not installed yet, so no entry asks the solver for candidates.
  EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "UpdateSolverCandidates"), 0);

  int reports = 0;
  // solved is reset so the next entry counts as a fresh completion; with a solved report
  // installed, the report is called instead of MarkSolved.
  game->solved = false;
  Services::InstallSolvedReport([&](GameBase&) { ++reports; });
  Services::InstallAutoPencilMarks([] { return true; });
  game->calls.clear();
  Run(std::make_shared<SetFixedValue>(0, 5));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "MarkSolved"), 0);
  game->calls.clear();
  // The entry took no mark (this game's solver update changes none), so no
  // mark goes back; the candidates are brought up to date all the same.
  Run(std::make_shared<RemoveFixedValue>(0));
  EXPECT_EQ(game->calls, (std::vector<std::string>{"SaveCells", "ClearCellValue 0", "UpdateHighlights", "LayoutKeypads",
                                                   "ClearHint", "CopyCellsToSolver", "UpdateSolverCandidates",
                                                   "CopyCandidatesFromSolver", "NotifyViews"}));
  UndoLast();
  EXPECT_EQ(game->user[0], 5);
}

TEST_F(CellCommands, CandidateUndoRestoresTheBitTheFirstRunFound) {
  game->current = 7;
  game->candidates[7] = 0b100;
  // A stale keypad button asks to set a candidate that is already set.
  Run(std::make_shared<SetCanditateValue>(2, true));
  Run(std::make_shared<SetCanditateValue>(0, true));
  EXPECT_EQ(game->candidates[7], 0b101);
  // The first command changed no bit yet still sits in the history, as the two undos show; its
  // undo has to put back what it found, which is bit 2 set.
  UndoLast();
  EXPECT_EQ(game->candidates[7], 0b100);
  UndoLast();
  EXPECT_EQ(game->candidates[7], 0b100) << "undo of a set that changed nothing cleared the bit";
  RedoNext();
  RedoNext();
  EXPECT_EQ(game->candidates[7], 0b101);

  game->calls.clear();
  // An explicit cell and a cleared mark: only the candidate write, ClearHint and NotifyViews run,
  // with no snapshot and no solver copy.
  Run(std::make_shared<SetCanditateValue>(7, 0, false));
  EXPECT_EQ(game->calls, (std::vector<std::string>{"SetCandidate 7 0 off", "ClearHint", "NotifyViews"}));
  UndoLast();
  // Undo turns bit 0 back on: 0b100 | 0b001 = 0b101.
  EXPECT_EQ(game->candidates[7], 0b101);
}

TEST_F(CellCommands, ClearAllCandidatesClearsOneCellAndUndoPutsTheSetBack) {
  game->current = 5;
  game->candidates[5] = 0b1011;
  game->candidates[6] = 0b1;
  Run(std::make_shared<ClearAllCandidates>());
  EXPECT_EQ(game->candidates[5], 0);
  EXPECT_EQ(game->candidates[6], 0b1);
  // The selection moves to cell 6 before undo, yet undo and redo act on cell 5 and leave cell 6's
  // 0b1 alone.
  game->current = 6;
  UndoLast();
  EXPECT_EQ(game->candidates[5], 0b1011);
  RedoNext();
  EXPECT_EQ(game->candidates[5], 0);
  EXPECT_EQ(game->candidates[6], 0b1);
}

}  // namespace
