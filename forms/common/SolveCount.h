// A solve counted exactly once, whatever ends the session and at whatever
// moment.  The saved game and the player's statistics are two files, and no
// write changes both, so a solve goes through three writes: the solved game
// with a fresh mark ("uncounted_solve", game/SavedGame.h), then the
// statistics with the solve and that mark as the last one they counted
// ("counted_solve", app/UserSettings.h), then the game without the mark.
// A start that restores a game still marked counts the solve only when the
// player's statistics do not name the mark: after a kill before they were
// written it counts, after one behind them it only takes the mark off.  A
// game whose first write failed stays unsolved on disk and counts nothing;
// the mark it keeps in memory goes out with the next save of the game, and
// the start after it counts the solve then; a game replaced before that
// save (a new puzzle, an opened one) settles its mark as it goes.
#pragma once

#include <string>

// A mark for a solve of the player with that id, new at each call.
std::string NewSolveMark(int playerId);

// Counts the solve the application's game is marked with under the player
// the mark names, unless that player's statistics name the mark already,
// and writes those statistics; once they are on disk, takes the mark off
// and writes the game.  The held player's statistics are the application's
// and are counted there; another player's (the held one changed since the
// solve) are read and written in that player's files, and a player who is
// no longer listed has nothing to count in.  Nothing happens without an
// application, a game or a mark.
void SettleUncountedSolve();

// For a game about to be replaced: one that still carries a mark is
// written, and its solve settled as above.  Where it cannot be written it
// never reaches disk solved, so its solve is counted under the player the
// mark names all the same (once: the statistics name the mark).
void SettleOutgoingGamesSolve();

// The start-up's part: a restored game that is not solved has no solve to
// count and loses its mark, and is marked solved, uncounted, when its grid
// is finished (game/commands/FinishedGrid.h); a solved one is settled as
// above.
void SettleRestoredGamesSolve();
