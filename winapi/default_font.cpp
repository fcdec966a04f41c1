#include "winapi/default_font.h"
#include "winapi/font_file.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace winapi::core {
namespace {

std::atomic<int> g_wantedLineHeight{kDefaultLineHeight};

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

const char* FindFontFile() {
  for (const char* path : kFontCandidates) {
    if (std::FILE* file = std::fopen(path, "rb")) {
      std::fclose(file);
      return path;
    }
  }
  return nullptr;
}

Face OpenFace(int wantedLineHeight) {
  if (!FontLibraryReady()) {
    return {};
  }
  const char* path = FindFontFile();
  if (path == nullptr) {
    std::fputs("winapi: DejaVuSans.ttf not found; install fonts-dejavu-core\n", stderr);
    return {};
  }
  // Every size is kept for the life of the process (FaceForLineHeight),
  // so the file's mapping is too.  Called under FaceForLineHeight's lock.
  static auto* const mapped = new std::map<std::string, std::unique_ptr<MappedFontFile>>;
  std::unique_ptr<MappedFontFile>& file = (*mapped)[path];
  if (!file) {
    file = std::make_unique<MappedFontFile>(path);
  }
  // Line height grows with the point size but not exactly in proportion
  // (about 7 pixels for 6 points), so try the sizes around it and keep the
  // closest.
  Face best;
  int bestDistance = 0;
  const int guess = wantedLineHeight * 6 / 7;
  for (int size = std::max(1, guess - 3); size <= guess + 3; ++size) {
    TTF_Font* font = file->Open(size, 0);
    if (font == nullptr) {
      continue;
    }
    const int distance = std::abs(TTF_FontHeight(font) - wantedLineHeight);
    if (best.font == nullptr || distance < bestDistance) {
      if (best.font != nullptr) {
        TTF_CloseFont(best.font);
      }
      best = Face{font, size};
      bestDistance = distance;
    } else {
      TTF_CloseFont(font);
    }
  }
  if (best.font == nullptr) {
    std::fprintf(stderr, "winapi: cannot open %s: %s\n", path, TTF_GetError());
  }
  return best;
}

}  // namespace

bool FontLibraryReady() {
  static const bool ready = [] {
    if (TTF_WasInit() != 0 || TTF_Init() == 0) {
      return true;
    }
    std::fprintf(stderr, "winapi: cannot start the font library: %s\n", TTF_GetError());
    return false;
  }();
  return ready;
}

Face DefaultFace() { return FaceForLineHeight(g_wantedLineHeight.load()); }

Face FaceForLineHeight(int lineHeight) {
  // Each size is opened once and kept for the life of the process: text may
  // be drawn by static objects while the program ends.  Text is measured and
  // drawn on the GUI thread only; the lock keeps a stray caller safe.
  // The table is never destroyed, so no font goes before the last text.
  static std::mutex lock;
  static auto* const faces = new std::map<int, Face>;
  const int wanted = std::clamp(lineHeight, 1, kLargestLineHeight);
  const std::lock_guard<std::mutex> held(lock);
  const auto found = faces->find(wanted);
  if (found != faces->end()) return found->second;
  const Face face = OpenFace(wanted);
  faces->emplace(wanted, face);
  return face;
}

void SetWantedLineHeight(int pixels) { g_wantedLineHeight.store(std::clamp(pixels, 1, kLargestLineHeight)); }

int WantedLineHeight() { return g_wantedLineHeight.load(); }

}  // namespace winapi::core
