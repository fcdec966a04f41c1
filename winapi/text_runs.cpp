#include "winapi/text_runs.h"

#include "base/utf.h"
#include "winapi/font_fallback.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#if !SDL_TTF_VERSION_ATLEAST(2, 20, 2)
// Exported by SDL_ttf from 2.20.0 on, but missing from its header before
// 2.20.2.  The global TTF_SetScript would do as well, at the price of a
// deprecation warning and of state shared by every font.
extern "C" int TTF_SetFontDirection(TTF_Font* font, TTF_Direction direction);
extern "C" int TTF_SetFontScriptName(TTF_Font* font, const char* script);
#endif

namespace winapi::core {
namespace {

// The scripts a run is shaped as.  "Zzzz" (unknown) is what SDL_ttf uses
// when told nothing: Latin, Greek, Cyrillic and CJK keep the pixels they
// always had.
struct Script {
  const char* tag;  // ISO 15924
  bool rightToLeft;
};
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
constexpr Script kScripts[] = {
    {"Zzzz", false}, {"Hebr", true},  {"Arab", true},  {"Syrc", true},  {"Thaa", true},  {"Nkoo", true},
    {"Deva", false}, {"Beng", false}, {"Guru", false}, {"Gujr", false}, {"Orya", false}, {"Taml", false},
    {"Telu", false}, {"Knda", false}, {"Mlym", false}, {"Sinh", false}, {"Thai", false}, {"Laoo", false},
    {"Tibt", false}, {"Mymr", false}, {"Khmr", false}, {"Hang", false},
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

// Spaces and punctuation take the script of the run they are in.  Digits
// are not among them: in a right-to-left run they would come out reversed.
bool IsNeutral(char32_t c) {
  if (c < 0x80) {
    return c == L' ' || (c >= L'!' && c <= L'/') || (c >= L':' && c <= L'@') || (c >= L'[' && c <= L'`') ||
           (c >= L'{' && c <= L'~');
  }
  return c == 0x00A0 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000 || Attaches(c);
}

constexpr int kNoScriptYet = -1;

struct Piece {
  int number = kMainFont;
  int script = kNoScriptYet;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Calls visit(piece) for each run of text, in order.  A visitor rather
// than a list: measuring, the commonest use, then allocates nothing more
// than the text's UTF-8.
template <typename Visit>
void ForEachPiece(const Face& face, std::wstring_view text, Visit visit) {
  Piece piece;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = static_cast<char32_t>(text[i]);
    const int number = FontNumberFor(c);
    const bool neutral = IsNeutral(c);
    const int script = neutral ? kNoScriptYet : ScriptOf(c);
    bool joins = false;
    if (open && neutral) {
      joins = piece.number == number || (Attaches(c) && TTF_GlyphIsProvided32(FontAt(face, piece.number), c) != 0);
    } else if (open) {
      joins = piece.number == number && (piece.script == kNoScriptYet || piece.script == script);
    }
    if (joins) {
      piece.end = i + 1;
      if (!neutral) {
        piece.script = script;
      }
      continue;
    }
    if (open) {
      visit(piece);
    }
    piece = Piece{number, script, i, i + 1};
    open = true;
  }
  if (open) {
    visit(piece);
  }
}

void PrepareFont(TTF_Font* font, int script) {
  TTF_SetFontScriptName(font, kScripts[script].tag);
  TTF_SetFontDirection(font, kScripts[script].rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

TextRun MakeRun(const Face& face, std::wstring_view text, const Piece& piece) {
  TextRun run;
  run.font = FontAt(face, piece.number);
  run.utf8 = wide_to_utf8(text.substr(piece.begin, piece.end - piece.begin), utf_errors::lenient);
  run.script = piece.script == kNoScriptYet ? kUnknown : piece.script;
  run.top = TTF_FontAscent(face.font) - TTF_FontAscent(run.font);
  PrepareFont(run.font, run.script);
  int height = 0;
  if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &run.width, &height) != 0) {
    run.width = 0;
  }
  return run;
}

}  // namespace

std::vector<TextRun> RunsOf(const Face& face, std::wstring_view text) {
  std::vector<TextRun> runs;
  if (face.font != nullptr) {
    ForEachPiece(face, text, [&](const Piece& piece) { runs.push_back(MakeRun(face, text, piece)); });
  }
  return runs;
}

int TextWidth(const Face& face, std::wstring_view text) {
  int width = 0;
  if (face.font != nullptr) {
    ForEachPiece(face, text, [&](const Piece& piece) { width += MakeRun(face, text, piece).width; });
  }
  return width;
}

int TextWidth(std::wstring_view text) { return TextWidth(DefaultFace(), text); }

SDL_Surface* RenderRun(const TextRun& run) {
  if (run.font == nullptr || run.utf8.empty()) {
    return nullptr;
  }
  PrepareFont(run.font, run.script);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{0, 0, 0, 255});
  if (rendered == nullptr) {
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return argb;
}

}  // namespace winapi::core
