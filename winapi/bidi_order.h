// The order in which a line's characters are shown, from the Unicode
// bidirectional algorithm (fribidi) for a left-to-right paragraph: every
// line the layer draws is one, so spaces and punctuation between a
// right-to-left word and what follows stay where they were typed.
// text_runs.h cuts a line into runs of one level and places them by it; the
// glyphs inside a run are put in order (and brackets mirrored) by the
// shaper, which is told the run's direction.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace winapi::core {

struct BidiOrder {
  // Per character, its embedding level after the line rules: odd levels
  // read right to left.
  std::vector<std::uint8_t> levels;
  // Per character, its place in the line counted from the left.
  std::vector<std::uint32_t> visualPlace;
  // Per character, whether it has a direction of its own (a letter);
  // spaces, punctuation, digits and marks take the script of their run.
  std::vector<bool> hasDirection;

  bool RightToLeft(std::size_t i) const { return (levels[i] & 1) != 0; }
};

BidiOrder BidiOrderOf(std::wstring_view text);

}  // namespace winapi::core
