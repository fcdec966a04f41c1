#include "winapi/font_fallback.h"

#include "winapi/default_font.h"
#include "winapi/font_file.h"
#include "winapi/shaped_runs.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace winapi::core {
namespace {

struct FallbackFile {
  std::string path;
  int index = 0;                  // the face in a font collection
  FcCharSet* coverage = nullptr;  // owned: one reference
};

std::vector<FallbackFile> ListFromSortedSet(FcFontSet* sorted) {
  std::vector<FallbackFile> files;
  for (int i = 0; sorted != nullptr && i < sorted->nfont; ++i) {
    const FcPattern* font = sorted->fonts[i];
    FcChar8* path = nullptr;
    FcCharSet* coverage = nullptr;
    FcBool outline = FcFalse;
    int index = 0;
    // Bitmap-only fonts (and colour emoji) come at fixed sizes that would
    // not sit on the main font's line; they are never chosen.
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch ||
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || outline == FcFalse) {
      continue;
    }
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    files.push_back(FallbackFile{reinterpret_cast<const char*>(path), index, FcCharSetCopy(coverage)});
  }
  return files;
}

// The outline fonts fontconfig would use for sans-serif text, best first,
// trimmed to those that add characters to the ones before them.
std::vector<FallbackFile> InstalledFiles() {
  if (FcInit() == FcFalse) {
    return {};
  }
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  if (pattern == nullptr) {
    return {};
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  std::vector<FallbackFile> files = ListFromSortedSet(sorted);
  if (sorted != nullptr) {
    FcFontSetDestroy(sorted);
  }
  FcPatternDestroy(pattern);
  return files;
}

std::vector<FallbackFile> NamedFiles(const std::vector<std::string>& paths) {
  std::vector<FallbackFile> files;
  for (const std::string& path : paths) {
    int faces = 0;
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &faces);
    FcCharSet* coverage = nullptr;
    if (font != nullptr && FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) == FcResultMatch) {
      files.push_back(FallbackFile{path, 0, FcCharSetCopy(coverage)});
    }
    if (font != nullptr) {
      FcPatternDestroy(font);
    }
  }
  return files;
}

// Choices for the Basic Multilingual Plane, where nearly every name lies,
// are read without the lock: 0 is not yet chosen, otherwise the font
// number + 2.
constexpr std::int16_t kNotChosen = 0;
constexpr int kChoiceBias = 2;
std::array<std::atomic<std::int16_t>, 0x10000> g_planeZeroChoices{};

// Everything else lives behind this lock.  Never destroyed: text may be
// measured by static objects while the program ends.
struct Fallbacks {
  std::mutex lock;
  std::optional<std::vector<std::string>> namedFiles;  // set by tests
  std::optional<std::vector<FallbackFile>> files;      // listed on first need
  std::unordered_map<char32_t, int> otherChoices;
  std::map<std::pair<int, int>, TTF_Font*> opened;  // (number, point size)
  // By path: the faces of one collection file share its mapping.  Outlives
  // the fonts in opened.
  std::map<std::string, std::unique_ptr<MappedFontFile>> mapped;
};

Fallbacks& State() {
  static auto* const state = new Fallbacks;
  return *state;
}

const std::vector<FallbackFile>& FilesLocked(Fallbacks& state) {
  if (!state.files) {
    state.files = state.namedFiles ? NamedFiles(*state.namedFiles) : InstalledFiles();
  }
  return *state.files;
}

int ChooseLocked(Fallbacks& state, char32_t character) {
  TTF_Font* const main = DefaultFace().font;
  if (main == nullptr || TTF_GlyphIsProvided32(main, character) != 0) {
    return kMainFont;
  }
  const std::vector<FallbackFile>& files = FilesLocked(state);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (FcCharSetHasChar(files[i].coverage, character) != FcFalse) {
      return static_cast<int>(i);
    }
  }
  return kMainFont;
}

void ForgetLocked(Fallbacks& state) {
  for (auto& choice : g_planeZeroChoices) {
    choice.store(kNotChosen, std::memory_order_relaxed);
  }
  state.otherChoices.clear();
  for (const auto& [key, font] : state.opened) {
    if (font != nullptr) {
      TTF_CloseFont(font);
    }
  }
  state.opened.clear();
  state.mapped.clear();
  if (state.files) {
    for (const FallbackFile& file : *state.files) {
      FcCharSetDestroy(file.coverage);
    }
  }
  state.files.reset();
  // A font opened from now on may get the address of one just closed.
  ForgetShapedRuns();
}

}  // namespace

int FontNumberFor(char32_t character) {
  // Printable ASCII: every main font has it, and most text is nothing else.
  if (character >= 0x20 && character < 0x7F) {
    return kMainFont;
  }
  // Beyond Unicode: drawn as U+FFFD, which the main font has.
  if (character > 0x10FFFF) {
    return kMainFont;
  }
  if (character < g_planeZeroChoices.size()) {
    const std::int16_t known = g_planeZeroChoices[character].load(std::memory_order_relaxed);
    if (known != kNotChosen) {
      return known - kChoiceBias;
    }
  }
  Fallbacks& state = State();
  const std::lock_guard<std::mutex> held(state.lock);
  if (character < g_planeZeroChoices.size()) {
    const int number = ChooseLocked(state, character);
    g_planeZeroChoices[character].store(static_cast<std::int16_t>(number + kChoiceBias), std::memory_order_relaxed);
    return number;
  }
  const auto found = state.otherChoices.find(character);
  if (found != state.otherChoices.end()) {
    return found->second;
  }
  const int number = ChooseLocked(state, character);
  state.otherChoices.emplace(character, number);
  return number;
}

TTF_Font* FontAt(const Face& face, int number) {
  if (number == kMainFont || face.font == nullptr) {
    return face.font;
  }
  Fallbacks& state = State();
  const std::lock_guard<std::mutex> held(state.lock);
  const auto key = std::make_pair(number, face.pointSize);
  auto found = state.opened.find(key);
  if (found == state.opened.end()) {
    const std::vector<FallbackFile>& files = FilesLocked(state);
    TTF_Font* font = nullptr;
    if (number >= 0 && static_cast<std::size_t>(number) < files.size()) {
      const FallbackFile& file = files[static_cast<std::size_t>(number)];
      std::unique_ptr<MappedFontFile>& mapping = state.mapped[file.path];
      if (!mapping) {
        mapping = std::make_unique<MappedFontFile>(file.path);
      }
      font = mapping->Open(face.pointSize, file.index);
      if (font == nullptr) {
        std::fprintf(stderr, "winapi: cannot open the font %s: %s\n", file.path.c_str(), TTF_GetError());
      }
    }
    found = state.opened.emplace(key, font).first;
  }
  return found->second != nullptr ? found->second : face.font;
}

void UseFallbackFontFiles(const std::vector<std::string>& files) {
  Fallbacks& state = State();
  const std::lock_guard<std::mutex> held(state.lock);
  ForgetLocked(state);
  state.namedFiles = files;
}

void UseInstalledFallbackFonts() {
  Fallbacks& state = State();
  const std::lock_guard<std::mutex> held(state.lock);
  ForgetLocked(state);
  state.namedFiles.reset();
}

}  // namespace winapi::core
