#pragma once
// A grid whose every cell shows a value and none of them is a mistake is
// finished, whatever filled it: the player's last entry, a hint step, Solve
// or the replaced wrong values.  A finished grid's clock stops for good, as
// for the player's own solve, so that neither the session nor a later start
// that restores it goes on counting time for a puzzle that is done.
//
// Only the player's own entry that completes the grid is reported solved
// and counted in the statistics (SetFixedValue, Services::ReportSolved);
// the game marked solved here carries no mark of a solve to count
// (GameBase::UncountedSolve), so no start counts it later either, and the
// player's entry into a cell emptied by undo afterwards finds the game
// solved already and counts nothing.

class GameBase;

namespace gamecommands {

// Every cell shows a value and none is a mistake (GameBase::HasWrongValues).
bool IsGridFinished(GameBase& game);

// A finished grid of a game not solved yet is marked solved
// (GameBase::MarkSolved: the clock stops for good); nothing is reported or
// counted.  Any other game is left as it is.
void MarkFinishedGridSolved(GameBase& game);

}  // namespace gamecommands
