// A count of the texts GetTextExtentPoint32W has measured in this process,
// and of those DrawTextW has drawn, for tests that check how much a step, a
// paint or filling a list measures and draws: laying a line out and
// drawing it are what text costs, so work that should not grow with what
// is not shown must not measure it, and measuring must not draw every
// text.
#pragma once

#include <cstdint>

namespace winapi::core {

std::uint64_t TextMeasureCount();
std::uint64_t TextDrawCount();

}  // namespace winapi::core
