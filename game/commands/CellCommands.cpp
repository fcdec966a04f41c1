/*
 * Handles the single-cell commands: set or clear a player's value, switch one pencil mark, and
 * empty one cell's marks. On the first run a cell given as kSelectedCell is resolved to the
 * current cell and kept, so a redo acts on the same cell even after the selection has moved. The
 * value commands snapshot the grid and undo by restoring the changed cells. The mark commands keep
 * only that one cell's earlier state. ClearAllCandidates and the value commands return false when
 * their first run would change nothing.
 */
#include "game/commands/CellCommands.h"

#include <memory>
#include <vector>

#include "game/GameBase.h"
#include "game/commands/AutoMarks.h"
#include "game/commands/Services.h"

namespace gamecommands {

namespace {

std::uint32_t Resolve(std::uint32_t cell, GameBase& game) {
  return cell == kSelectedCell ? game.GetCurrentCell() : cell;
}

// Undo of the snapshot commands: the cells as they were, then a repaint.
void RestoreSnapshot(const std::vector<CellChange>& changes) {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  game->RestoreCells(changes);
  game->NotifyViews();
}

}  // namespace

bool SetFixedValue::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  if (firstRun) {
    cell = Resolve(cell, *game);
    game->SaveCells();
    // Typing the value the cell already shows changes nothing, so the command is not recorded.
    if (game->GetCellValue(cell) == static_cast<int>(value)) return false;
  }
  const std::vector<int> before = UserValues(*game);
  game->SetCellValue(cell, static_cast<std::uint8_t>(value));
  game->UpdateHighlights();
  game->LayoutKeypads();
  game->ClearHint();
  // A value typed over another clears that one first.
  ReturnClearedValues(*game, before, this);
  game->CopyCellsToSolver();
  // SolveTable confirms that the completely filled grid is consistent.
  if (!game->IsAlreadySolved() && game->CountEmptySolverCells() == 0 && game->SolveTable(nullptr))
    Services::ReportSolved(*game);
  // This runs after CopyCellsToSolver, so the solver's candidate update sees the new value before
  // the marks are copied back.
  if (Services::AutoPencilMarks()) {
    game->UpdateSolverCandidates();
    game->CopyCandidatesFromSolver();
  }
  game->NotifyViews();
  // The changes are collected after every step of the first run, so undo also restores the marks
  // that ReturnClearedValues and the candidate update changed.
  if (firstRun) {
    game->CollectChangedCells(changes);
    NoteValueChanges(*game, changes, valueChanges);
  }
  firstRun = false;
  return true;
}

void SetFixedValue::Undo() { RestoreSnapshot(changes); }

bool RemoveFixedValue::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  if (firstRun) {
    cell = Resolve(cell, *game);
    game->SaveCells();
    if (game->GetCellValue(cell) < 0) return false;
  }
  const std::vector<int> before = UserValues(*game);
  game->ClearCellValue(cell);
  game->UpdateHighlights();
  game->LayoutKeypads();
  game->ClearHint();
  ReturnClearedValues(*game, before, this);
  game->NotifyViews();
  if (firstRun) {
    game->CollectChangedCells(changes);
    NoteValueChanges(*game, changes, valueChanges);
  }
  firstRun = false;
  return true;
}

void RemoveFixedValue::Undo() { RestoreSnapshot(changes); }

bool SetCanditateValue::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  if (firstRun) {
    cell = Resolve(cell, *game);
    // The mark's earlier state is kept for undo. Execute returns true even when `on` already
    // matched it, so that call is recorded too.
    wasOn = game->HasCandidate(cell, value);
  }
  game->SetCandidate(cell, value, on);
  game->ClearHint();
  game->NotifyViews();
  firstRun = false;
  return true;
}

void SetCanditateValue::Undo() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  game->SetCandidate(cell, value, wasOn);
  game->NotifyViews();
}

bool ClearAllCandidates::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  if (firstRun) {
    cell = Resolve(cell, *game);
    savedCandidates = game->GetCandidates(cell);
    if (savedCandidates == 0) return false;
  }
  game->ClearCandidates(cell);
  game->NotifyViews();
  firstRun = false;
  return true;
}

void ClearAllCandidates::Undo() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  game->SetCandidates(cell, savedCandidates);
  game->NotifyViews();
}

}  // namespace gamecommands
