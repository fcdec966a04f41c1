// The store of what the shaper made: bounded whatever its runs cost, so a
// long session of texts that draw nothing (zero-width spaces and joiners
// render no glyphs) does not keep every one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "winapi/shaped_runs.h"
#include "winapi/text_measures.h"

namespace {

TEST(ShapedRuns, RunsThatDrawNothingAreNotKeptWithoutEnd) {
  winapi::core::ForgetShapedRuns();
  auto& kept = winapi::core::KeptSurfaces();
  const auto nothing = [] { return std::shared_ptr<SDL_Surface>(); };
  const auto key = [](int number) { return winapi::core::RunKey{nullptr, 0, false, std::to_string(number)}; };
  kept.Get(key(0), nothing);
  const std::uint64_t before = winapi::core::TextShapeCount();
  kept.Get(key(0), nothing);
  EXPECT_EQ(winapi::core::TextShapeCount(), before) << "a run just made is kept";
  for (int number = 1; number <= 200000; ++number) kept.Get(key(number), nothing);
  const std::uint64_t made = winapi::core::TextShapeCount();
  kept.Get(key(0), nothing);
  EXPECT_EQ(winapi::core::TextShapeCount(), made + 1) << "the first of 200,000 runs is still kept";
  winapi::core::ForgetShapedRuns();
}

}  // namespace
