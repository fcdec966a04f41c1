#include "game/commands/AutoMarks.h"

#include <cstdint>

#include "game/CommandHistory.h"
#include "game/GameBase.h"
#include "game/commands/Base.h"
#include "game/commands/Services.h"

namespace gamecommands {

namespace {

// Two different cells in one row, column or box.
bool SeeEachOther(std::uint32_t a, std::uint32_t b, std::uint32_t boxSize) {
  const std::uint32_t side = boxSize * boxSize;
  const std::uint32_t rowA = a / side, rowB = b / side, columnA = a % side, columnB = b % side;
  const bool sameBox = rowA / boxSize == rowB / boxSize && columnA / boxSize == columnB / boxSize;
  return a != b && (rowA == rowB || columnA == columnB || sameBox);
}

// The record of the entry of `value` into `cell`: the newest change of the
// cell's value among the commands that can be undone, if it put that value
// in, and if no later command wrote every cell's marks anew.
const ValueChange* EntryOf(std::uint32_t cell, int value, const Base* self) {
  const CommandHistory* history = CommandHistory::Instance();
  if (!history) return nullptr;
  for (std::int32_t back = 0; back < history->UndoableCount(); ++back) {
    const Base* command = history->Undoable(back).get();
    if (!command || command == self) continue;
    if (command->RewritesEveryMark()) return nullptr;
    for (const ValueChange& change : command->ValueChanges())
      if (change.cell == cell) return change.value == value ? &change : nullptr;
  }
  return nullptr;
}

}  // namespace

std::vector<int> UserValues(GameBase& game) {
  const std::uint32_t side = game.GetBoxSize() * game.GetBoxSize();
  std::vector<int> values(side * side);
  for (std::uint32_t index = 0; index < values.size(); ++index) values[index] = game.GetCellValue(index);
  return values;
}

void NoteValueChanges(GameBase& game, const std::vector<CellChange>& changes, std::vector<ValueChange>& values) {
  const std::uint32_t boxSize = game.GetBoxSize();
  for (const CellChange& change : changes) {
    const int now = game.GetCellValue(change.cell);
    if (now == change.user) continue;
    ValueChange noted{change.cell, now, {}};
    if (now >= 0) {
      for (const CellChange& other : changes) {
        if (!SeeEachOther(change.cell, other.cell, boxSize)) continue;
        const auto value = static_cast<std::uint32_t>(now);
        if ((other.candidates >> value & 1u) != 0 && !game.HasCandidate(other.cell, value))
          noted.takenFrom.push_back(TakenMark{other.cell, game.GetCandidates(other.cell) == 0});
      }
    }
    values.push_back(std::move(noted));
  }
}

void ReturnClearedValues(GameBase& game, const std::vector<int>& before, const Base* self) {
  if (!Services::AutoPencilMarks()) return;
  const std::uint32_t boxSize = game.GetBoxSize();
  bool cleared = false;
  for (std::uint32_t index = 0; index < before.size(); ++index) {
    // A value replaced by another is gone too: its digit returns around
    // the cell, and the update below takes the new one out.
    if (before[index] < 0 || game.GetCellValue(index) == before[index]) continue;
    const auto value = static_cast<std::uint32_t>(before[index]);
    if (const ValueChange* entry = EntryOf(index, before[index], self)) {
      for (const TakenMark& taken : entry->takenFrom)
        if (taken.leftBare || game.GetCandidates(taken.cell) != 0) game.ReturnCandidate(taken.cell, value);
    } else {
      for (std::uint32_t cell = 0; cell < before.size(); ++cell)
        if (SeeEachOther(index, cell, boxSize) && game.GetCandidates(cell) != 0) game.ReturnCandidate(cell, value);
    }
    cleared = true;
  }
  if (!cleared) return;
  game.CopyCellsToSolver();
  game.UpdateSolverCandidates();
  game.CopyCandidatesFromSolver();
}

}  // namespace gamecommands
