#pragma once
// Automatic pencil marks when values go. Entering a value takes it out of
// the marks of its row, column and box (the solver's candidate update);
// clearing it must put it back, or the marks the game keeps for the player
// would stay short of a value forever and a later hint would have to mend
// what the game itself removed. It goes back exactly where the entry took it
// from, which the entry's own record in the undo history knows
// (Base::ValueChanges): a mark the player had removed by hand before the
// entry stays removed, and a cell the player emptied stays empty, since to
// the hints a cell without marks holds every candidate its groups leave and
// a lone returned mark would claim more than the player wrote.
//
// Every recorded command that changes values notes them beside its change
// list on its first run (NoteValueChanges); every command that clears values
// (the keypad and Delete, the wrong-value options, Reset, a hint that clears
// a value) notes the values before it acts and hands them here afterwards.

#include <cstdint>
#include <vector>

#include "game/CellChange.h"

class GameBase;

namespace gamecommands {

class Base;
struct ValueChange;

// The player's value of every cell (-1 where empty), in index order.
std::vector<int> UserValues(GameBase& game);

// Called once a command's first run has collected its change list: each cell
// whose player's value differs from the one in `changes` gets an entry, and
// a value put in lists the cells of its row, column and box that held it as
// a mark before and hold it no longer, and which of them it left bare.
void NoteValueChanges(GameBase& game, const std::vector<CellChange>& changes, std::vector<ValueChange>& values);

// With automatic pencil marks on: each value that stood in `before` and is
// gone now (cleared, or replaced by another) returns to the marks of the
// cells its entry took it from, where the cell is still empty, no shown
// value forbids it and the cell still has marks or the entry itself took its
// last; then every empty cell's marks lose
// the values shown in its row, column and box, as after an entry. The entry
// is the newest command in the undo history that changed the cell's value
// (`self`, the clearing command, is skipped: a redo finds itself there).
// Where the history no longer holds it (a game reloaded from its file, or
// more than the history's depth ago) the value returns to every empty cell
// with marks in the cell's row, column and box: what the entry must have
// taken, give or take a mark the player removed by hand, and never a cell
// the player left bare. Nothing happens with the option off or when no
// value went.
void ReturnClearedValues(GameBase& game, const std::vector<int>& before, const Base* self);

}  // namespace gamecommands
