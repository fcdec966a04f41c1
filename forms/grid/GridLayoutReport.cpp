#include "forms/grid/GridLayoutReport.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/ResourceManager.h"
#include "forms/grid/GameFormItems.h"

namespace grid {

namespace {

// The game form's items below the grid.
constexpr int kItemsBelowGrid[] = {game_form::kHintStepItem, game_form::kHintItem,  game_form::kUndoItem,
                                   game_form::kRedoItem,     game_form::kClockItem, game_form::kHelpButtonItem};

// The top of a game form item, or none when the loaded layouts lack it: a
// layout without the game form still has room for a grid's keypads, down
// to the tab bar.
std::optional<int> TopOfGameFormItem(int item) {
  try {
    return ResourceManager::GetItemConfig(game_form::kForm, item).top;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace

GridRect GridOuterArea() {
  const ItemConfig window = ResourceManager::GetItemConfig(0, 1);
  int bottom = ResourceManager::GetItemConfig(1, 1).top;
  for (int item : kItemsBelowGrid)
    if (const std::optional<int> top = TopOfGameFormItem(item)) bottom = std::min(bottom, *top - kKeypadGap);
  return {window.left, window.top, window.right, bottom};
}

void ReportGridLayout(const GridRect& gridWindowRect, LayoutCallback& callback) {
  if (callback.empty()) return;
  callback(gridWindowRect, GridOuterArea());
}

}  // namespace grid
