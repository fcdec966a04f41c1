#include "winapi/shaped_runs.h"

#include "winapi/text_measures.h"

#include <SDL.h>

#include <atomic>

namespace winapi::core {
namespace {

std::atomic<std::uint64_t> shapedRuns{0};
std::atomic<std::uint64_t> laidOut{0};
std::atomic<std::uint64_t> forgotten{0};

// A 4,000-character field is a few hundred runs; the program's other texts
// together are fewer.  Offsets cost a few dozen bytes a run.
constexpr std::size_t kKeptWidths = 8192;
constexpr std::size_t kKeptOffsets = 4096;
// Glyphs are kept for what a screen shows at once, whatever its size: a
// 4096-pixel-high font's run alone may exceed this, and is then not kept.
constexpr std::size_t kKeptSurfaceBytes = std::size_t{16} << 20;

std::size_t One(const int&) { return 1; }
std::size_t One(const std::vector<int>&) { return 1; }
// An entry costs its key and nodes too: runs that draw nothing (a zero-width
// space) keep no glyphs, yet must not be kept without end.
constexpr std::size_t kSurfaceEntryBytes = 256;
std::size_t BytesOf(const std::shared_ptr<SDL_Surface>& surface) {
  return kSurfaceEntryBytes +
         (surface ? static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) : 0);
}

}  // namespace

void CountShapedRun() { shapedRuns.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t TextShapeCount() { return shapedRuns.load(std::memory_order_relaxed); }
void CountLaidOut(std::size_t characters) { laidOut.fetch_add(characters, std::memory_order_relaxed); }
std::uint64_t TextLaidOutCount() { return laidOut.load(std::memory_order_relaxed); }

// The kept results live as long as the process (never destroyed): text may
// still be drawn or measured while static objects go at exit.
KeptRuns<int>& KeptWidths() {
  static auto* const kept = new KeptRuns<int>(kKeptWidths, &One);
  return *kept;
}

KeptRuns<std::vector<int>>& KeptCaretOffsets() {
  static auto* const kept = new KeptRuns<std::vector<int>>(kKeptOffsets, &One);
  return *kept;
}

KeptRuns<std::shared_ptr<SDL_Surface>>& KeptSurfaces() {
  static auto* const kept = new KeptRuns<std::shared_ptr<SDL_Surface>>(kKeptSurfaceBytes, &BytesOf);
  return *kept;
}

std::uint64_t ShapedRunsForgotten() { return forgotten.load(std::memory_order_acquire); }

void ForgetShapedRuns() {
  forgotten.fetch_add(1, std::memory_order_acq_rel);
  KeptWidths().Clear();
  KeptCaretOffsets().Clear();
  KeptSurfaces().Clear();
}

}  // namespace winapi::core
