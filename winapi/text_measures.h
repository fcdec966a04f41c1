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

// A count of the runs of text (text_runs.h) handed to the shaper, to be
// measured or drawn, in this process: what text costs beneath the calls.
// A run shaped once is kept (shaped_runs.h), so drawing or measuring an
// unchanged text again adds nothing.
std::uint64_t TextShapeCount();

// A count of the characters laid out into runs (their order, fonts and
// cuts, before any shaping): a text drawn again unchanged lays out nothing.
std::uint64_t TextLaidOutCount();

}  // namespace winapi::core
