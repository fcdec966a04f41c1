#pragma once
// Tells the keypads where the grid lies. After each layout the grid painter
// reports the grid view's window rectangle together with the area the form
// leaves for the grid and its keypads: the main window (form 0 item 1) down
// to a gap above the game form's row of buttons, clock and help button
// (form 16), or above the application tab bar (form 1 item 1) should that
// lie higher, all read from the loaded form layouts each time, so a new
// screen size is always followed.  The keypad panel below the grid fills
// most of that height; were the area to reach the tab bar, the scaled
// layouts of a wide screen would put the panel's keys over the buttons.

#include "forms/grid/GridGeometry.h"
#include "ttl/function.h"

namespace grid {

using LayoutCallback = ttl::func::function2<void, GridRect, GridRect>;

// The free space between the keypads and what lies below them.
inline constexpr int kKeypadGap = 2;

// The main window's rectangle with its bottom kKeypadGap above the game
// form's buttons (or at the tab bar's top, when that is higher).
GridRect GridOuterArea();

// Calls callback(grid window rectangle, outer area), the grid first. An
// empty callback is skipped without reading the form layouts.
void ReportGridLayout(const GridRect& gridWindowRect, LayoutCallback& callback);

}  // namespace grid
