/*
 * Runs the bulk commands through one shared Execute and Undo. The first run snapshots the cells,
 * lets the derived Action change them, collects the changed cells, drops a command that changed
 * nothing and notes the value changes; Refresh then updates the views. A redo skips the snapshot
 * and the collection and reuses the first run's list. Undo writes the collected cells back.
 * Actions that clear values read the player's values before acting and hand them to
 * ReturnClearedValues afterwards.
 */
#include "game/commands/BulkCommands.h"

#include <memory>
#include <vector>

#include "game/GameBase.h"
#include "game/commands/AutoMarks.h"
#include "game/commands/FinishedGrid.h"
#include "game/commands/Services.h"

namespace gamecommands {

namespace {

void RefreshAll(GameBase& game) {
  game.UpdateHighlights();
  game.LayoutKeypads();
  game.ClearHint();
  game.NotifyViews();
}

}  // namespace

bool BulkCommand::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  // The snapshot has to be taken before Action runs, because CollectChangedCells finds the changes
  // against it; a redo takes no new snapshot.
  if (firstRun) game->SaveCells();
  Action(*game);
  if (firstRun) {
    game->CollectChangedCells(changes);
    // If the action changed nothing, Execute returns false, so the command is not recorded and the
    // history stays as it was.
    if (changes.empty()) return false;
    NoteValueChanges(*game, changes, valueChanges);
  }
  Refresh(*game);
  firstRun = false;
  return true;
}

void BulkCommand::Undo() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  game->RestoreCells(changes);
  game->NotifyViews();
}

void ClearCandidates::Action(GameBase& game) { game.ClearAllCandidates(); }
void ClearCandidates::Refresh(GameBase& game) {
  game.LayoutKeypads();
  game.ClearHint();
  game.NotifyViews();
}

void FillAllCandidates::Action(GameBase& game) { game.FillAllCandidates(); }
void FillAllCandidates::Refresh(GameBase& game) { RefreshAll(game); }

void FillValidCandidates::Action(GameBase& game) {
  game.CopyCellsToSolver();
  game.ResetSolverCandidates();
  game.UpdateSolverCandidates();
  game.CopyCandidatesFromSolver();
}
void FillValidCandidates::Refresh(GameBase& game) { RefreshAll(game); }

void RemoveWrong::Action(GameBase& game) {
  // The values are read before the action because ReturnClearedValues finds what went by comparing
  // them with the values after it.
  const std::vector<int> before = UserValues(game);
  game.RemoveWrongValues();
  ReturnClearedValues(game, before, this);
}
void RemoveWrong::Refresh(GameBase& game) { RefreshAll(game); }

void ReplaceWrong::Action(GameBase& game) {
  const std::vector<int> before = UserValues(game);
  game.ReplaceWrongValues();
  ReturnClearedValues(game, before, this);
  MarkFinishedGridSolved(game);
}
void ReplaceWrong::Refresh(GameBase& game) { RefreshAll(game); }

void ResetGrid::Action(GameBase& game) {
  const std::vector<int> before = UserValues(game);
  game.ClearAllUserValues();
  ReturnClearedValues(game, before, this);
}
void ResetGrid::Refresh(GameBase& game) {
  game.NotifyViews();
  // A keypad panel would otherwise go on showing the emptied cell's value.
  game.LayoutKeypads();
}

void SolveGrid::Action(GameBase& game) {
  if (game.IsSolutionKnown()) {
    game.FillSolution();
    MarkFinishedGridSolved(game);
    return;
  }
  using SolutionCount::Result;
  // A value that breaks the rules leaves no solution to count.
  switch (game.HasWrongValues() ? Result::kBrokenRules : game.FillCountedSolution()) {
    case Result::kOne: MarkFinishedGridSolved(game); break;
    case Result::kBrokenRules:
    case Result::kNone: Services::ShowOkDialog(kSolveTitleText, kNoSolutionText); break;
    case Result::kSeveral: Services::ShowOkDialog(kSolveTitleText, kSeveralSolutionsText); break;
    case Result::kUndecided: Services::ShowOkDialog(kSolveTitleText, kNotSolvedText); break;
  }
}
void SolveGrid::Refresh(GameBase& game) { RefreshAll(game); }

}  // namespace gamecommands
