#include "winapi/shaped_runs.h"

#include "winapi/text_measures.h"

#include <SDL.h>

#include <atomic>

namespace winapi::core {
namespace {

std::atomic<std::uint64_t> shapedRuns{0};
std::atomic<std::uint64_t> laidOut{0};
std::atomic<std::uint64_t> forgotten{0};

// Widths and caret offsets for several thousand runs: the words of a long
// text box and every run of a 4,000-character field (a few hundred) at once.
// Glyphs for what a screen shows at once: a run whose glyphs alone exceed
// this (a huge font's) is drawn but not kept.
constexpr std::size_t kKeptWidthBytes = std::size_t{2} << 20;
constexpr std::size_t kKeptOffsetBytes = std::size_t{1} << 20;
constexpr std::size_t kKeptSurfaceBytes = kKeptRunBytes - kKeptWidthBytes - kKeptOffsetBytes;

std::size_t Nothing(const int&) { return 0; }
std::size_t BytesOf(const std::vector<int>& offsets) {
  return offsets.capacity() == 0 ? 0 : HeapBlockBytes(offsets.capacity() * sizeof(int));
}
// A surface's pixels, which SDL aligns with a few bytes to spare and which
// malloc maps pages for when they are large; the surface, its blit map and
// the shared pointer's control block.
constexpr std::size_t kLargeBlock = std::size_t{128} << 10;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kSurfaceParts = 512;
std::size_t BytesOf(const std::shared_ptr<SDL_Surface>& surface) {
  if (!surface) {
    return 0;
  }
  const std::size_t pixels =
      static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) + 64 + sizeof(void*);
  return kSurfaceParts + (pixels >= kLargeBlock ? (pixels + 2 * kPage - 1) / kPage * kPage : HeapBlockBytes(pixels));
}

}  // namespace

void CountShapedRun() { shapedRuns.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t TextShapeCount() { return shapedRuns.load(std::memory_order_relaxed); }
void CountLaidOut(std::size_t characters) { laidOut.fetch_add(characters, std::memory_order_relaxed); }
std::uint64_t TextLaidOutCount() { return laidOut.load(std::memory_order_relaxed); }

// The kept results live as long as the process (never destroyed): text may
// still be drawn or measured while static objects go at exit.
KeptRuns<int>& KeptWidths() {
  static auto* const kept = new KeptRuns<int>(kKeptWidthBytes, &Nothing);
  return *kept;
}

KeptRuns<std::vector<int>>& KeptCaretOffsets() {
  static auto* const kept = new KeptRuns<std::vector<int>>(kKeptOffsetBytes, &BytesOf);
  return *kept;
}

KeptRuns<std::shared_ptr<SDL_Surface>>& KeptSurfaces() {
  static auto* const kept = new KeptRuns<std::shared_ptr<SDL_Surface>>(kKeptSurfaceBytes, &BytesOf);
  return *kept;
}

std::uint64_t ShapedRunsForgotten() { return forgotten.load(std::memory_order_acquire); }

void ForgetShapedRun(const RunKey& key) {
  KeptWidths().Forget(key);
  KeptCaretOffsets().Forget(key);
  KeptSurfaces().Forget(key);
}

void ForgetShapedRuns() {
  forgotten.fetch_add(1, std::memory_order_acq_rel);
  KeptWidths().Clear();
  KeptCaretOffsets().Clear();
  KeptSurfaces().Clear();
}

}  // namespace winapi::core
