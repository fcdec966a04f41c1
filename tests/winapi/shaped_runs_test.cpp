// The store of what the shaper made: bounded whatever its runs cost, so a
// long session of texts that draw nothing (zero-width spaces and joiners
// render no glyphs) does not keep every one of them, and bounded in the
// bytes it really holds, judged by the heap's own count of what is in use.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "dib.h"
#include "layer_fixture.h"
#include "winapi/shaped_runs.h"
#include "winapi/text_measures.h"
#include "winapi/text_runs.h"

#if defined(__SANITIZE_ADDRESS__)
// From the address sanitizer's runtime, which takes malloc's place.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes handed out by the allocator and not yet given back.
std::size_t BytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// A path without a space whose folders are numbered from `first`, so that
// no stretch of it repeats another path's.
std::wstring PathFrom(int first, std::size_t characters) {
  std::wstring text;
  for (int folder = first; text.size() < characters; ++folder) {
    text += L"/kestrel" + std::to_wstring(folder);
  }
  text.resize(characters);
  return text;
}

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

class ShapedRunsMemory : public winapi_test::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    winapi::core::ForgetShapedRuns();
  }
  void TearDown() override {
    winapi::core::ForgetShapedRuns();
    LayerTest::TearDown();
  }
};

// Long texts, none like another, drawn whole and their caret places
// measured: every run's width, caret offsets and glyphs are made, many
// times what the bound holds.  What stays in use afterwards is what is kept.
TEST_F(ShapedRunsMemory, WhatIsKeptStaysWithinItsBoundInBytes) {
  winapi_test::Dib dib(4096, 24);
  const auto layOut = [&](int text) {
    const std::wstring path = PathFrom(text * 1000, 400);
    RECT line{0, 0, 4096, 24};
    DrawTextW(dib.Dc(), path.c_str(), static_cast<int>(path.size()), &line, DT_SINGLELINE | DT_NOPREFIX);
    winapi::core::CaretStopsOf(path);
  };
  layOut(0);
  winapi::core::ForgetShapedRuns();
  const std::size_t before = BytesInUse();
  const std::uint64_t shaped = winapi::core::TextShapeCount();
  std::size_t widest = 0;
  for (int text = 1; text <= 600; ++text) {
    layOut(text);
    widest = std::max(widest, BytesInUse() - std::min(BytesInUse(), before));
  }
  const std::size_t held = BytesInUse() - std::min(BytesInUse(), before);
  EXPECT_GT(winapi::core::TextShapeCount() - shaped, 3u * 600 * 12) << "each text's runs were shaped and drawn";
  EXPECT_LE(widest, winapi::core::kKeptRunBytes + kMegabyte / 2)
      << "the bound is " << winapi::core::kKeptRunBytes / kMegabyte << " MB; kept " << widest / kMegabyte << " MB";
  EXPECT_LE(held, winapi::core::kKeptRunBytes + kMegabyte / 2);
}

// A long path typed into an entry one key at a time, each key drawn: the
// runs of each prefix typed are not drawn again, and are not kept, so the
// field keeps about what its text is laid out in; and once the field is
// gone, nothing of its text.
TEST_F(ShapedRunsMemory, TypingALongPathKeepsNoPrefixOfIt) {
  const HWND main = MakeWindow({0, 0, 480, 100});
  const HWND edit =
      CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 20, 400, 24, main, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  const std::wstring path = PathFrom(1, 1500);
  const std::size_t before = BytesInUse();
  SetWindowTextW(edit, path.substr(0, 500).c_str());
  for (std::size_t i = 500; i < path.size(); ++i) {
    SendMessageW(edit, WM_CHAR, path[i], 0);
  }
  ASSERT_EQ(GetWindowTextLengthW(edit), static_cast<int>(path.size()));
  const std::size_t typed = BytesInUse() - std::min(BytesInUse(), before);
  EXPECT_LE(typed, kMegabyte) << "1,000 keys kept " << typed / 1024 << " KB";
  DestroyWindow(main);
  const std::size_t closed = BytesInUse() - std::min(BytesInUse(), before);
  EXPECT_LE(closed, kMegabyte / 8) << "the field gone, " << closed / 1024 << " KB stay";
}

}  // namespace
