#pragma once
// A change the player makes to the grid, as an object that can be undone.
//
// Execute reports whether it changed anything; only then is the command
// recorded in the undo history. A second Execute is a redo: it repeats the
// action but keeps the change list of the first run, so undo and redo can
// alternate over the same entry any number of times.

#include <cstdint>
#include <vector>

#include "game/CellChange.h"

namespace gamecommands {

// A cell whose pencil marks lost an entered value, and whether that left it
// without marks.
struct TakenMark {
  std::uint32_t cell = 0;
  bool leftBare = false;
};

// A value a command put into a cell (value 0..S-1) or took out of it (-1).
// For a value put in, takenFrom lists the cells whose pencil marks lost that
// value as it went in: exactly where clearing it gives it back (AutoMarks.h).
struct ValueChange {
  std::uint32_t cell = 0;
  int value = -1;
  std::vector<TakenMark> takenFrom;
};

class Base {
 public:
  Base() = default;
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;
  virtual ~Base() = default;

  virtual bool Execute() = 0;
  virtual void Undo() = 0;

  // What the first run did to the cells' values, noted with its change list
  // (NoteValueChanges); a redo repeats it.
  const std::vector<ValueChange>& ValueChanges() const { return valueChanges; }

  // Whether the command writes every cell's marks anew (fills or clears
  // them all): what an earlier entry took from them is then no record of
  // where its value may go back.
  virtual bool RewritesEveryMark() const { return false; }

 protected:
  bool firstRun = true;
  std::vector<CellChange> changes;
  std::vector<ValueChange> valueChanges;
};

}  // namespace gamecommands
