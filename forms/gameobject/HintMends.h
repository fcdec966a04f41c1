#pragma once
// The hints a game finds before its solver's: a cell whose player's entries
// contradict the puzzle's known solution. The solver takes the player's
// values and pencil marks as sound and reasons from them; a value that is
// not the solution, or an empty cell whose marks no longer hold its value,
// leads it to enter a wrong value or to rule out a right mark, though every
// step it takes follows from what it was given. So such a cell is shown and
// mended first, one per hint, and the solver only ever sees a position that
// its true solution fits.
//
// Where a cell's solution is not known (a puzzle of the player's own) it is
// left to the solver, as before: its illegal-value and illegal-candidate
// steps run first, so a value it enters never breaks the rules, which is
// what a mistake means there.

#include <cstdint>
#include <vector>

#include "engine/CHintInfo.h"
#include "engine/GroupKind.h"
#include "engine/PatternId.h"
#include "game/grid/GridCell.h"

// Finds the first cell, in index order, that holds a wrong value, or else
// the first empty cell whose marks lack its solution, and adds it to the
// hint as an effect item with that value's bit; a wrong value comes first,
// as the solver looks for clashing values before illegal candidates.
// Clues are right by definition. False, and the hint untouched, when every
// cell agrees with its solution.
template <unsigned N>
bool FindHintMend(const std::vector<grid::GridCell<N>>& cells, CHintInfo& hint) {
  constexpr std::uint32_t S = N * N;
  constexpr std::uint32_t kNoCell = S * S;
  std::uint32_t lost = kNoCell;
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const grid::GridCell<N>& cell = cells[index];
    if (cell.given != 0 || cell.solution >= S) continue;
    if (cell.HasUserValue()) {
      const auto value = static_cast<std::uint8_t>(cell.user);
      if (value == cell.solution) continue;
      hint.SetPatternId(PatternId::kWrongValue);
      hint.AddItem(kHintEffect, GroupKind::kTable, index, value < S ? static_cast<std::uint16_t>(1u << value) : 0);
      return true;
    }
    if (lost == kNoCell && !cell.candidates.test(cell.solution)) lost = index;
  }
  if (lost == kNoCell) return false;
  hint.SetPatternId(PatternId::kLostCandidate);
  hint.AddItem(kHintEffect, GroupKind::kTable, lost, static_cast<std::uint16_t>(1u << cells[lost].solution));
  return true;
}
