#include "winapi/text_runs.h"

#include "base/utf.h"
#include "winapi/bidi_order.h"
#include "winapi/clusters.h"
#include "winapi/font_fallback.h"
#include "winapi/shaped_runs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>
#include <numeric>

#if !SDL_TTF_VERSION_ATLEAST(2, 20, 2)
// Exported by SDL_ttf from 2.20.0 on, but missing from its header before
// 2.20.2.  The global TTF_SetScript would do as well, at the price of a
// deprecation warning and of state shared by every font.
extern "C" int TTF_SetFontDirection(TTF_Font* font, TTF_Direction direction);
extern "C" int TTF_SetFontScriptName(TTF_Font* font, const char* script);
#endif

namespace winapi::core {
namespace {

// The scripts a run is shaped as, by their ISO 15924 tags.  "Zzzz"
// (unknown) is what SDL_ttf uses when told nothing: Latin, Greek, Cyrillic
// and CJK keep the pixels they always had.
enum : int {
  kUnknown,
  kHebrew,
  kArabic,
  kSyriac,
  kThaana,
  kNko,
  kDevanagari,
  kBengali,
  kGurmukhi,
  kGujarati,
  kOriya,
  kTamil,
  kTelugu,
  kKannada,
  kMalayalam,
  kSinhala,
  kThai,
  kLao,
  kTibetan,
  kMyanmar,
  kKhmer,
  kHangul
};
constexpr const char* kScriptTags[] = {
    "Zzzz", "Hebr", "Arab", "Syrc", "Thaa", "Nkoo", "Deva", "Beng", "Guru", "Gujr", "Orya",
    "Taml", "Telu", "Knda", "Mlym", "Sinh", "Thai", "Laoo", "Tibt", "Mymr", "Khmr", "Hang",
};

struct ScriptRange {
  char32_t first;
  char32_t last;
  int script;
};
// Sorted; blocks of the scripts whose letters change shape or order with
// their neighbours.  Everything else is shaped as unknown.
constexpr ScriptRange kScriptRanges[] = {
    {0x0590, 0x05FF, kHebrew},  {0x0600, 0x06FF, kArabic},   {0x0700, 0x074F, kSyriac},   {0x0750, 0x077F, kArabic},
    {0x0780, 0x07BF, kThaana},  {0x07C0, 0x07FF, kNko},      {0x08A0, 0x08FF, kArabic},   {0x0900, 0x097F, kDevanagari},
    {0x0980, 0x09FF, kBengali}, {0x0A00, 0x0A7F, kGurmukhi}, {0x0A80, 0x0AFF, kGujarati}, {0x0B00, 0x0B7F, kOriya},
    {0x0B80, 0x0BFF, kTamil},   {0x0C00, 0x0C7F, kTelugu},   {0x0C80, 0x0CFF, kKannada},  {0x0D00, 0x0D7F, kMalayalam},
    {0x0D80, 0x0DFF, kSinhala}, {0x0E00, 0x0E7F, kThai},     {0x0E80, 0x0EFF, kLao},      {0x0F00, 0x0FFF, kTibetan},
    {0x1000, 0x109F, kMyanmar}, {0x1100, 0x11FF, kHangul},   {0x1780, 0x17FF, kKhmer},    {0x3130, 0x318F, kHangul},
    {0xA960, 0xA97F, kHangul},  {0xAC00, 0xD7FF, kHangul},   {0xFB1D, 0xFB4F, kHebrew},   {0xFB50, 0xFDFF, kArabic},
    {0xFE70, 0xFEFF, kArabic},
};

int ScriptOf(char32_t c) {
  if (c < kScriptRanges[0].first) {
    return kUnknown;  // Latin, Greek, Cyrillic: most text
  }
  const auto after = std::upper_bound(std::begin(kScriptRanges), std::end(kScriptRanges), c,
                                      [](char32_t value, const ScriptRange& range) { return value < range.first; });
  if (after == std::begin(kScriptRanges)) {
    return kUnknown;
  }
  const ScriptRange& range = *std::prev(after);
  return c <= range.last ? range.script : kUnknown;
}

// Marks and joiners belong to the character before them.
bool Attaches(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C ||
         c == 0x200D;
}

constexpr int kNoScriptYet = -1;

// A run is cut at this many characters, after a space or a path's
// separator where it has one, otherwise between two clusters (clusters.h),
// so that measuring each of its prefixes (the caret positions) costs a
// bounded amount per character: linear in the line, where one uncut run of
// a long field would cost its square.  A cut inside a cluster would shape a
// vowel sign or a mark apart from its letter, wider than drawn whole.  A
// player's name (at most 30 UTF-16 units) is shaped whole.
constexpr std::size_t kLongestRun = 32;
static_assert(kLongestRun < ClusterBoundaries::kMaxLength);

struct Piece {
  int number = kMainFont;
  int script = kNoScriptYet;
  std::uint8_t level = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

int ScriptOfCharacter(std::wstring_view text, const BidiOrder& order, std::size_t i) {
  return order.hasDirection[i] ? ScriptOf(static_cast<char32_t>(text[i])) : kNoScriptYet;
}

// Where a full piece is cut, always at a place where the shaper draws the
// two sides apart (clusters.h): after its last space or path separator,
// otherwise at the last such place; failing that, at its last cluster
// boundary, and at `end` (the next character) when it has none.  Whether a
// cluster ends at `end` depends on the character there, so that one is
// looked at too.  Cuts after the text's own breaks fall at the same
// characters whatever comes before them: a key typed near the start of a
// long line (a path in the Open prompt) moves the cuts of a run or two, not
// of every run after it, which would all be shaped anew.
std::size_t CutOf(std::wstring_view text, const Piece& piece) {
  const ClusterBoundaries boundaries(text.substr(piece.begin, piece.end + 1 - piece.begin));
  // The last place in the piece that fits, or one past `end`.
  const auto last = [&](auto fits) {
    for (std::size_t at = piece.end; at > piece.begin; --at) {
      if (fits(at)) {
        return at;
      }
    }
    return piece.end + 1;
  };
  const auto breaks = [](wchar_t c) { return c == L' ' || c == L'/' || c == L'\\'; };
  std::size_t cut = last([&](std::size_t at) { return breaks(text[at - 1]) && boundaries.Apart(at - piece.begin); });
  if (cut > piece.end) {
    cut = last([&](std::size_t at) { return boundaries.Apart(at - piece.begin); });
  }
  if (cut > piece.end) {
    cut = last([&](std::size_t at) { return boundaries.At(at - piece.begin); });
  }
  return std::min(cut, piece.end);
}

// Calls visit(piece) for each run of text, in the order of the text: the
// characters of a run share a font, a level and a script.  A visitor rather
// than a list: measuring, the commonest use, then allocates nothing more
// than the text's UTF-8.
template <typename Visit>
void ForEachPiece(const Face& face, std::wstring_view text, const BidiOrder& order, Visit visit) {
  Piece piece;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = static_cast<char32_t>(text[i]);
    const int number = FontNumberFor(c);
    const int script = ScriptOfCharacter(text, order, i);
    const bool joins =
        open && piece.level == order.levels[i] &&
        (piece.number == number || (Attaches(c) && TTF_GlyphIsProvided32(FontAt(face, piece.number), c) != 0)) &&
        (script == kNoScriptYet || piece.script == kNoScriptYet || piece.script == script);
    if (joins && piece.end - piece.begin < kLongestRun) {
      piece.end = i + 1;
      if (script != kNoScriptYet) {
        piece.script = script;
      }
      continue;
    }
    if (joins) {
      const std::size_t cut = CutOf(text, piece);
      Piece rest{piece.number, kNoScriptYet, piece.level, cut, i + 1};
      for (std::size_t k = cut; k <= i && rest.script == kNoScriptYet; ++k) {
        rest.script = ScriptOfCharacter(text, order, k);
      }
      piece.end = cut;
      visit(piece);
      piece = rest;
      continue;
    }
    if (open) {
      visit(piece);
    }
    piece = Piece{number, script, order.levels[i], i, i + 1};
    open = true;
  }
  if (open) {
    visit(piece);
  }
}

// The shaper puts the glyphs of a right-to-left run in order and mirrors
// its brackets.
void PrepareFont(TTF_Font* font, int script, bool rightToLeft) {
  TTF_SetFontScriptName(font, kScriptTags[script]);
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

int WidthOf(TTF_Font* font, const std::string& utf8) {
  int width = 0;
  int height = 0;
  return TTF_SizeUTF8(font, utf8.c_str(), &width, &height) == 0 ? width : 0;
}

RunKey KeyOf(const TextRun& run) { return RunKey{run.font, run.script, run.rightToLeft, run.utf8}; }

TextRun MakeRun(const Face& face, std::wstring_view text, const Piece& piece) {
  TextRun run;
  run.font = FontAt(face, piece.number);
  run.begin = piece.begin;
  run.end = piece.end;
  run.utf8 = wide_to_utf8(text.substr(piece.begin, piece.end - piece.begin), utf_errors::lenient);
  run.script = piece.script == kNoScriptYet ? kUnknown : piece.script;
  run.rightToLeft = (piece.level & 1) != 0;
  run.top = TTF_FontAscent(face.font) - TTF_FontAscent(run.font);
  run.width = KeptWidths().Get(KeyOf(run), [&run] {
    PrepareFont(run.font, run.script, run.rightToLeft);
    return WidthOf(run.font, run.utf8);
  });
  return run;
}

}  // namespace

std::vector<TextRun> RunsOf(const Face& face, std::wstring_view text) {
  std::vector<TextRun> runs;
  if (face.font == nullptr) {
    return runs;
  }
  CountLaidOut(text.size());
  const BidiOrder order = BidiOrderOf(text);
  std::vector<std::uint32_t> places;
  ForEachPiece(face, text, order, [&](const Piece& piece) {
    runs.push_back(MakeRun(face, text, piece));
    // A run's characters are side by side in the line; its leftmost one
    // places it.
    places.push_back(*std::min_element(order.visualPlace.begin() + static_cast<std::ptrdiff_t>(piece.begin),
                                       order.visualPlace.begin() + static_cast<std::ptrdiff_t>(piece.end)));
  });
  std::vector<std::size_t> leftToRight(runs.size());
  std::iota(leftToRight.begin(), leftToRight.end(), std::size_t{0});
  std::sort(leftToRight.begin(), leftToRight.end(),
            [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
  std::vector<TextRun> placed;
  placed.reserve(runs.size());
  for (const std::size_t i : leftToRight) {
    placed.push_back(std::move(runs[i]));
  }
  return placed;
}

int TextWidth(const Face& face, std::wstring_view text) {
  int width = 0;
  if (face.font != nullptr) {
    ForEachPiece(face, text, BidiOrderOf(text), [&](const Piece& piece) { width += MakeRun(face, text, piece).width; });
  }
  return width;
}

int TextWidth(std::wstring_view text) { return TextWidth(DefaultFace(), text); }

CaretStops CaretStopsOf(const Face& face, std::wstring_view text) { return CaretStopsOf(text, RunsOf(face, text)); }

CaretStops CaretStopsOf(std::wstring_view text, const std::vector<TextRun>& runs) {
  CaretStops stops;
  stops.x.assign(text.size() + 1, 0);
  stops.leading.assign(text.size() + 1, 0);
  int left = 0;
  for (const TextRun& run : runs) {
    // The width of each prefix of the run: shaped once per run's text.
    const std::vector<int> covered = KeptCaretOffsets().Get(KeyOf(run), [&] {
      PrepareFont(run.font, run.script, run.rightToLeft);
      std::vector<int> widths;
      widths.reserve(run.end - run.begin);
      std::string prefix;
      for (std::size_t i = run.begin; i < run.end; ++i) {
        prefix += wide_to_utf8(text.substr(i, 1), utf_errors::lenient);
        widths.push_back(i + 1 == run.end ? run.width : WidthOf(run.font, prefix));
      }
      return widths;
    });
    stops.leading[run.begin] = run.rightToLeft ? left + run.width : left;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const int width = covered[i - run.begin];
      stops.x[i + 1] = run.rightToLeft ? left + run.width - width : left + width;
      if (i + 1 < run.end) {
        stops.leading[i + 1] = stops.x[i + 1];
      }
    }
    if (run.begin == 0) {
      stops.x[0] = stops.leading[0];
    }
    left += run.width;
  }
  stops.leading[text.size()] = stops.x[text.size()];
  stops.width = left;
  return stops;
}

CaretStops CaretStopsOf(std::wstring_view text) { return CaretStopsOf(DefaultFace(), text); }

std::shared_ptr<const SDL_Surface> RenderRun(const TextRun& run) {
  if (run.font == nullptr || run.utf8.empty()) {
    return nullptr;
  }
  return KeptSurfaces().Get(KeyOf(run), [&run]() -> std::shared_ptr<SDL_Surface> {
    PrepareFont(run.font, run.script, run.rightToLeft);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{0, 0, 0, 255});
    if (rendered == nullptr) {
      return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return std::shared_ptr<SDL_Surface>(argb, &SDL_FreeSurface);
  });
}

void ForgetKeptRun(const TextRun& run) { ForgetShapedRun(KeyOf(run)); }

}  // namespace winapi::core
