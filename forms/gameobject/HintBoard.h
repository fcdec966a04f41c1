#pragma once
// The cells a player has left bare on the solver's board for a hint. An
// empty cell with no pencil marks at all is a cell the player has not
// worked on, not a cell without a possible value: the solver reads a mask
// of no candidates as a contradiction and would have nothing to reason
// from. So for a hint such a cell gets the candidates that the values
// shown in its row, column and box leave it, exactly what automatic marks
// would show there, and a player who never pencils is given the same steps
// as one who does. The grid's marks stay as the player left them: once a
// step is applied, only the cells it ruled candidates out of keep what the
// board holds for them; every other bare cell's board mask goes back to
// nothing, so copying the board's candidates to the grid writes no marks
// into them.

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/CHintInfo.h"
#include "engine/CTGroupLayout.h"
#include "engine/CTTable.h"
#include "game/grid/GridCell.h"

template <unsigned N>
bool IsBareCell(const grid::GridCell<N>& cell) {
  return cell.ShownValue() == grid::kUnknownSolution && cell.candidates.none();
}

// Gives every bare cell the candidates its row, column and box leave it,
// judged by the values on the board.
template <unsigned N>
void OfferBareCellsTheirCandidates(const std::vector<grid::GridCell<N>>& cells, CTTable<N>& table) {
  using Layout = CTGroupLayout<N>;
  constexpr std::uint32_t S = N * N;
  std::uint16_t rows[S] = {}, columns[S] = {}, boxes[S] = {};
  for (std::uint32_t index = 0; index < S * S; ++index) {
    const std::uint8_t value = table.values[index];
    if (value >= S) continue;
    const auto bit = static_cast<std::uint16_t>(1u << value);
    const auto& groups = Layout::groupsOf[index];
    rows[groups.row] |= bit;
    columns[groups.column] |= bit;
    boxes[groups.box] |= bit;
  }
  for (std::uint32_t index = 0; index < S * S; ++index) {
    if (!IsBareCell(cells[index]) || table.values[index] != kEmptyValue) continue;
    const auto& groups = Layout::groupsOf[index];
    table.masks[index] = static_cast<std::uint16_t>(CTSize<N>::FullMask &
                                                    ~(rows[groups.row] | columns[groups.column] | boxes[groups.box]));
  }
}

// After a step has been applied to the board: the bare cells that are not
// among the step's effect cells get an empty mask again.
template <unsigned N>
void KeepBareCellsBare(const std::vector<grid::GridCell<N>>& cells, CTTable<N>& table, const CHintInfo& hint) {
  constexpr std::uint32_t S = N * N;
  std::bitset<S * S> ruledOut;
  for (const HintItem& item : hint.GetItems())
    if (item.cause == kHintEffect && item.cell < S * S) ruledOut[item.cell] = true;
  for (std::uint32_t index = 0; index < S * S; ++index)
    if (IsBareCell(cells[index]) && !ruledOut[index]) table.masks[index] = 0;
}
