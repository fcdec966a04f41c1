/*
 * Checks whether a grid is full and free of mistakes, and marks such a grid solved once.
 */
#include "game/commands/FinishedGrid.h"

#include <cstdint>

#include "game/GameBase.h"

namespace gamecommands {

bool IsGridFinished(GameBase& game) {
  const std::uint32_t side = game.GetBoxSize() * game.GetBoxSize();
  return game.CountFilledCells() == side * side && !game.HasWrongValues();
}

void MarkFinishedGridSolved(GameBase& game) {
  if (!game.IsAlreadySolved() && IsGridFinished(game)) game.MarkSolved();
}

}  // namespace gamecommands
