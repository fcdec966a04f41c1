// A count of the texts GetTextExtentPoint32W has measured in this process,
// for tests that check how much a step or a paint measures: laying a line
// out is what text costs, so work that should not grow with what is not
// shown must not measure it.
#pragma once

#include <cstdint>

namespace winapi::core {

std::uint64_t TextMeasureCount();

}  // namespace winapi::core
