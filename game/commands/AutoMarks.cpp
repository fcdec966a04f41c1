#include "game/commands/AutoMarks.h"

#include <cstdint>

#include "game/GameBase.h"
#include "game/commands/Services.h"

namespace gamecommands {

std::vector<int> UserValues(GameBase& game) {
  const std::uint32_t side = game.GetBoxSize() * game.GetBoxSize();
  std::vector<int> values(side * side);
  for (std::uint32_t index = 0; index < values.size(); ++index) values[index] = game.GetCellValue(index);
  return values;
}

void ReturnClearedValues(GameBase& game, const std::vector<int>& before) {
  if (!Services::AutoPencilMarks()) return;
  bool cleared = false;
  for (std::uint32_t index = 0; index < before.size(); ++index) {
    // A value replaced by another is gone too: its digit returns around
    // the cell, and the update below takes the new one out.
    if (before[index] < 0 || game.GetCellValue(index) == before[index]) continue;
    game.ReturnCandidate(index, static_cast<std::uint32_t>(before[index]));
    cleared = true;
  }
  if (!cleared) return;
  game.CopyCellsToSolver();
  game.UpdateSolverCandidates();
  game.CopyCandidatesFromSolver();
}

}  // namespace gamecommands
