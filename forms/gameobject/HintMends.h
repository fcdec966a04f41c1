#pragma once
// How a game whose solution is known keeps its hints right. The solver
// takes the player's values and pencil marks as sound and reasons from
// them, so a value that is not the solution, or an empty cell whose marks
// no longer hold its value, can lead it to enter a wrong value or to rule
// out a right mark, though every step follows from what it was given.
//
// A wrong value is shown and cleared before anything else: the solver
// would reason from it. Otherwise the solver's step is the hint whenever
// everything it places, clears or rules out agrees with the solution, as
// it always does while the marks hold every value; a lost mark elsewhere
// on the grid does not stand in the way of a step that does not rest on
// it. Only a step that would go wrong, or no step at all, gives way to
// the first cell whose marks lack its value, which is shown and mended.
//
// A cell with no marks at all is not such a cell: the player has not
// worked on it, and the solver is given the candidates that the placed
// values leave it (HintBoard.h).
//
// Where a cell's solution is not known (a puzzle of the player's own) it
// is left to the solver: its illegal-value and illegal-candidate steps
// run first, so a value it enters never breaks the rules, which is what a
// mistake means there.

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/CHintInfo.h"
#include "engine/CTTable.h"
#include "engine/GroupKind.h"
#include "engine/PatternId.h"
#include "game/grid/GridCell.h"

// The first cell, in index order, whose player's value is not its solution,
// added to the hint as an effect item with the value's bit. Clues are right
// by definition. False, and the hint untouched, when there is none.
template <unsigned N>
bool FindWrongValue(const std::vector<grid::GridCell<N>>& cells, CHintInfo& hint) {
  constexpr std::uint32_t S = N * N;
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const grid::GridCell<N>& cell = cells[index];
    if (cell.given != 0 || cell.solution >= S || !cell.HasUserValue()) continue;
    const auto value = static_cast<std::uint8_t>(cell.user);
    if (value == cell.solution) continue;
    hint.SetPatternId(PatternId::kWrongValue);
    hint.AddItem(kHintEffect, GroupKind::kTable, index, value < S ? static_cast<std::uint16_t>(1u << value) : 0);
    return true;
  }
  return false;
}

// The first empty cell, in index order, that has marks but not its
// solution among them, added to the hint as an effect item with the
// solution's bit. False, and the hint untouched, when there is none.
template <unsigned N>
bool FindLostCandidate(const std::vector<grid::GridCell<N>>& cells, CHintInfo& hint) {
  constexpr std::uint32_t S = N * N;
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const grid::GridCell<N>& cell = cells[index];
    if (cell.IsFilled() || cell.solution >= S || cell.candidates.none() || cell.candidates.test(cell.solution))
      continue;
    hint.SetPatternId(PatternId::kLostCandidate);
    hint.AddItem(kHintEffect, GroupKind::kTable, index, static_cast<std::uint16_t>(1u << cell.solution));
    return true;
  }
  return false;
}

// The empty cells whose solution the board still allows, taken before a
// step so that StepKeepsSolution can tell what the step itself ruled out.
template <unsigned N>
std::bitset<N * N * N * N> CellsAllowingSolution(const std::vector<grid::GridCell<N>>& cells, const CTTable<N>& table) {
  constexpr std::uint32_t S = N * N;
  std::bitset<S * S> allowing;
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const std::uint8_t solution = cells[index].solution;
    allowing[index] = solution < S && table.values[index] == kEmptyValue && (table.masks[index] >> solution & 1u) != 0;
  }
  return allowing;
}

// Whether the step the solver has just taken on its board, and reported in
// the hint, agrees with every known solution: each value it placed is the
// cell's solution, no cell it ruled a candidate out of loses its solution,
// and an illegal value it names to clear is not the solution. The grid
// still shows the position before the step.
template <unsigned N>
bool StepKeepsSolution(const std::vector<grid::GridCell<N>>& cells, const CTTable<N>& table, const CHintInfo& hint,
                       const std::bitset<N * N * N * N>& allowingBefore) {
  constexpr std::uint32_t S = N * N;
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const grid::GridCell<N>& cell = cells[index];
    if (cell.solution >= S || cell.ShownValue() != grid::kUnknownSolution) continue;
    const std::uint8_t placed = table.values[index];
    if (placed != kEmptyValue ? placed != cell.solution
                              : allowingBefore[index] && (table.masks[index] >> cell.solution & 1u) == 0)
      return false;
  }
  if (hint.GetPatternId() != PatternId::kIllegalValue) return true;
  for (const HintItem& item : hint.GetItems()) {
    if (item.cause != kHintEffect || item.cell >= S * S) continue;
    const grid::GridCell<N>& cell = cells[item.cell];
    if (cell.solution < S && cell.ShownValue() == cell.solution) return false;
  }
  return true;
}
