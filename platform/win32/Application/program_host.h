// What the desktop program hands the shared start-up: its screen, its splash
// and its web request.  Its screen is the 480 by 640 the layouts are drawn
// for, unless the display's work area cannot hold a window of that size
// with its frame (a netbook's 600 rows): then the largest of the same shape
// that it holds, to which the layouts are scaled as on a handheld.  A
// desktop does not suspend a program that is running, so there is nothing to
// keep awake.
#pragma once

#include <vector>

#include "app/Statistics.h"
#include "forms/common/ProgramHost.h"

namespace desktop {

// Once per start, and only when TAVLIN_WEB_HOST names the maker's server:
// offers a newer version the last run learnt of, reports the totals of
// `statistics` (none when null) and fetches the next splash's logo, then
// runs the link period when TAVLIN_WEB_LINK names a page.
void RequestWeb(std::vector<StatisticRecord>* statistics);

// The screen the layouts are loaded for, which the main window's client
// area is made at; Host's screenSize.
ScreenSize ProgramScreen();

ProgramHost Host();

}  // namespace desktop
