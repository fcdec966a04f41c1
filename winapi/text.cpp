// DrawTextW and GetTextExtentPoint32W in the DC's font: black,
// anti-aliased, blended into the DC's pixels, run by run as text_runs.h
// splits a line among the main font and its fallbacks.  No '&' prefix
// processing is done: our texts never carry mnemonics.
#include "winapi/default_font.h"
#include "winapi/font_fallback.h"
#include "winapi/gdi_objects.h"
#include "winapi/shaped_runs.h"
#include "winapi/text_measures.h"
#include "winapi/text_runs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace winapi::core;

namespace {

// The default face unless the DC holds a font of its own.
Face FaceOf(HDC hdc) {
  const int lineHeight = FontLineHeightOf(hdc);
  return lineHeight > 0 ? FaceForLineHeight(lineHeight) : DefaultFace();
}

// The main font's, whatever fallback fonts a line uses: layouts do not move
// with the scripts in their texts.
int LineHeight(const Face& face) { return face.font == nullptr ? 0 : TTF_FontHeight(face.font); }

std::wstring_view TextOf(LPCWSTR text, int count) {
  return std::wstring_view(text, count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count));
}

std::vector<std::wstring> SplitAtLineBreaks(std::wstring_view text) {
  std::vector<std::wstring> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      // CR LF is one break.
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
        ++i;
      }
      lines.emplace_back();
    } else {
      lines.back().push_back(text[i]);
    }
  }
  return lines;
}

// Greedy word wrap at spaces; a word wider than the line stays whole.
std::vector<std::wstring> WrapWords(const Face& face, const std::wstring& line, int maxWidth) {
  std::vector<std::wstring> wrapped;
  std::wstring current;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(L' ', start);
    if (end == std::wstring::npos) {
      end = line.size();
    }
    const std::wstring word = line.substr(start, end - start);
    const std::wstring candidate = current.empty() ? word : current + L' ' + word;
    if (current.empty() || TextWidth(face, candidate) <= maxWidth) {
      current = candidate;
    } else {
      wrapped.push_back(current);
      current = word;
    }
    start = end + 1;
  }
  wrapped.push_back(current);
  return wrapped;
}

std::vector<std::wstring> LayOutLines(const Face& face, std::wstring_view text, UINT format, int maxWidth) {
  if ((format & DT_SINGLELINE) != 0) {
    std::wstring line;
    for (const wchar_t c : text) {
      if (c != L'\r' && c != L'\n') {
        line.push_back(c);
      }
    }
    return {line};
  }
  std::vector<std::wstring> lines;
  for (const std::wstring& line : SplitAtLineBreaks(text)) {
    if ((format & DT_WORDBREAK) != 0) {
      for (std::wstring& part : WrapWords(face, line, maxWidth)) {
        lines.push_back(std::move(part));
      }
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

// Placement is worked out in 64 bits: a rectangle may span the whole int
// range, so its width, its centre or a line below its bottom may not fit.
using Wide = long long;

LONG Clamped(Wide value) { return static_cast<LONG>(std::clamp<Wide>(value, INT32_MIN, INT32_MAX)); }

// A rectangle given in 64 bits, cut to the int range; what is cut off lies
// outside every image anyway.
RECT ClampedRect(Wide left, Wide top, Wide right, Wide bottom) {
  return RECT{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)};
}

// Blends the glyph coverage of one run into the target, within clip, its
// left edge at x and its font's line top at y.  Answers the area touched.
RECT BlendRun(const TextRun& run, const DrawTarget& target, const RECT& clip, Wide x, Wide y) {
  const std::shared_ptr<const SDL_Surface> argb = RenderRun(run);
  if (!argb) {
    return RECT{0, 0, 0, 0};
  }
  const RECT area = Intersect(ClampedRect(x, y, x + argb->w, y + argb->h), clip);
  for (int py = area.top; py < area.bottom; ++py) {
    const auto* source =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + (py - y) * argb->pitch);
    std::uint32_t* row = target.view.Row(py);
    for (int px = area.left; px < area.right; ++px) {
      BlendBlack(row[px], source[px - x] >> 24);
    }
  }
  return area;
}

// Blends a line's runs, the first one's left edge at left and the line's top
// at top.  Runs wholly left or right of the clip are not drawn at all: a
// long line scrolled in a narrow field shows a few of its runs.  (A run's
// glyphs lie within its width, which is what SDL_ttf sizes its surface by.)
// A fallback font's line may reach past the main font's.  Answers the area
// touched.
RECT BlendRuns(const std::vector<TextRun>& runs, const DrawTarget& target, const RECT& clip, Wide left, Wide top) {
  RECT written{0, 0, 0, 0};
  for (const TextRun& run : runs) {
    if (left >= clip.right) {
      break;
    }
    if (left + run.width > clip.left) {
      written = Union(written, BlendRun(run, target, clip, left, top + run.top));
    }
    left += run.width;
  }
  return written;
}

}  // namespace

namespace {
std::atomic<std::uint64_t> drawnTexts{0};
}  // namespace

std::uint64_t winapi::core::TextDrawCount() { return drawnTexts.load(std::memory_order_relaxed); }

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  drawnTexts.fetch_add(1, std::memory_order_relaxed);
  const Face face = FaceOf(hdc);
  const int lineHeight = LineHeight(face);
  if (!IsValidDC(hdc) || text == nullptr || rect == nullptr || lineHeight == 0) {
    return 0;
  }
  const RECT box = *rect;
  const Wide boxWidth = Wide{box.right} - box.left;
  const std::vector<std::wstring> lines =
      LayOutLines(face, TextOf(text, count), format, static_cast<int>(std::clamp<Wide>(boxWidth, 0, INT32_MAX)));
  const bool singleLine = (format & DT_SINGLELINE) != 0;

  // Vertical placement exists only for one line; multi-line text starts at
  // the top whatever DT_VCENTER or DT_BOTTOM say.
  Wide y = box.top;
  if (singleLine && (format & DT_BOTTOM) != 0) {
    y = Wide{box.bottom} - lineHeight;
  } else if (singleLine && (format & DT_VCENTER) != 0) {
    y = box.top + (Wide{box.bottom} - box.top - lineHeight) / 2;
  }
  const Wide firstTop = y;

  const auto target = TargetOf(hdc);
  RECT clip{};
  if (target) {
    clip = (format & DT_NOCLIP) != 0 ? target->clip : Intersect(target->clip, box);
  }
  RECT written{0, 0, 0, 0};
  for (const std::wstring& line : lines) {
    const std::vector<TextRun> runs = RunsOf(face, line);
    Wide width = 0;
    for (const TextRun& run : runs) {
      width += run.width;
    }
    Wide x = box.left;
    if ((format & DT_CENTER) != 0) {
      x = box.left + (boxWidth - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      x = Wide{box.right} - width;
    }
    if (target) {
      const RECT cell = Intersect(ClampedRect(x, y, x + width, y + lineHeight), clip);
      if (BackgroundModeOf(hdc) == OPAQUE) {
        FillPixels(target->view, cell, kOpaqueWhite);
      }
      written = Union(written, BlendRuns(runs, *target, clip, x, y));
      written = Union(written, cell);
    }
    y += lineHeight;
  }
  if (target) {
    ReportDrawn(*target, written);
  }
  // Win32 answers the text height, measured from the rectangle's top when
  // the text was placed lower.
  return Clamped(y - (singleLine ? Wide{box.top} : firstTop));
}

void winapi::core::DrawRuns(HDC hdc, const std::vector<TextRun>& runs, int left, int top) {
  const auto target = TargetOf(hdc);
  if (!target) {
    return;
  }
  ReportDrawn(*target, BlendRuns(runs, *target, target->clip, left, top));
}

namespace {
std::atomic<std::uint64_t> measuredTexts{0};
}  // namespace

std::uint64_t winapi::core::TextMeasureCount() { return measuredTexts.load(std::memory_order_relaxed); }

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  measuredTexts.fetch_add(1, std::memory_order_relaxed);
  const Face face = FaceOf(hdc);
  const int lineHeight = LineHeight(face);
  if (!IsValidDC(hdc) || size == nullptr || (text == nullptr && count != 0) || lineHeight == 0) {
    return FALSE;
  }
  const std::wstring_view view = text == nullptr ? std::wstring_view() : TextOf(text, count);
  size->cx = TextWidth(face, view);
  size->cy = lineHeight;
  return TRUE;
}

namespace {

// The advances asked for, by the face's main font (which fixes the size)
// and character; forgotten with the shaped runs, as a font opened later
// may get the address of one closed.
using AdvanceKey = std::pair<const void*, char32_t>;

struct AdvanceKeyHash {
  std::size_t operator()(const AdvanceKey& key) const {
    return std::hash<const void*>{}(key.first) * 31 + std::hash<char32_t>{}(key.second);
  }
};

struct KeptAdvances {
  std::mutex lock;
  std::uint64_t fonts = 0;
  std::unordered_map<AdvanceKey, int, AdvanceKeyHash> byCharacter;
};

int AdvanceOf(const Face& face, char32_t c) {
  static KeptAdvances& kept = *new KeptAdvances;
  const AdvanceKey key{face.font, c};
  {
    const std::lock_guard<std::mutex> held(kept.lock);
    if (kept.fonts != ShapedRunsForgotten()) {
      kept.byCharacter.clear();
      kept.fonts = ShapedRunsForgotten();
    }
    if (const auto found = kept.byCharacter.find(key); found != kept.byCharacter.end()) {
      return found->second;
    }
  }
  int advance = 0;
  if (TTF_GlyphMetrics32(FontAt(face, FontNumberFor(c)), c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
    advance = 0;
  }
  const std::lock_guard<std::mutex> held(kept.lock);
  // A few scripts' letters at a few sizes.  At most 65,536, about 4 MB
  // with their nodes and buckets; a text of every character starts them
  // again, at the cost of a glyph's metrics each.
  if (kept.byCharacter.size() >= (1u << 16)) {
    kept.byCharacter.clear();
  }
  kept.byCharacter.emplace(key, advance);
  return advance;
}

}  // namespace

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths) {
  const Face face = FaceOf(hdc);
  if (!IsValidDC(hdc) || widths == nullptr || last < first || face.font == nullptr) {
    return FALSE;
  }
  for (UINT c = first; c <= last; ++c) {
    widths[c - first] = AdvanceOf(face, static_cast<char32_t>(c));
    if (c == last) {
      break;
    }
  }
  return TRUE;
}
