#pragma once
// Automatic pencil marks when values go. Entering a value takes it out of
// the marks of its row, column and box (the solver's candidate update);
// clearing it must put it back, or the marks the game keeps for the player
// would stay short of a value forever and a later hint would have to mend
// what the game itself removed. Every command that clears values (the
// keypad and Delete, the wrong-value options, a hint that clears a value)
// notes the values before it acts and hands them here afterwards.

#include <vector>

class GameBase;

namespace gamecommands {

// The player's value of every cell (-1 where empty), in index order.
std::vector<int> UserValues(GameBase& game);

// With automatic pencil marks on: each value that stood in `before` and is
// gone now (cleared, or replaced by another) returns to the marks around its cell where no shown value
// forbids it, and then every empty cell's marks lose the values shown in
// its row, column and box, as after an entry. Cells whose marks the player
// cleared stay without marks. Nothing happens with the option off or when
// no value went.
void ReturnClearedValues(GameBase& game, const std::vector<int>& before);

}  // namespace gamecommands
