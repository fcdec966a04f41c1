#include "winapi/clusters.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace winapi::core {
namespace {

struct CloseIterator {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// Opening an iterator loads its rules; one per thread is kept and given
// each text in turn.
UBreakIterator* CharacterIterator() {
  thread_local const std::unique_ptr<UBreakIterator, CloseIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      ubrk_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<UBreakIterator, CloseIterator>(opened);
  }();
  return iterator.get();
}

// The canonical combining class of viramas, Khmer's coeng and Myanmar's
// stacker among them.
constexpr std::uint8_t kVirama = 9;

bool IsMark(UChar32 c) {
  const std::int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

// A character as the UTF-16 units ICU counts in, into `out`; a code point
// that is no character is drawn as one replacement character.  Answers how
// many units it wrote.
std::size_t PutUnits(wchar_t c, UChar* out) {
  auto code = static_cast<std::uint32_t>(c);
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    code = 0xFFFD;
  }
  if (code >= 0x10000) {
    out[0] = static_cast<UChar>(0xD800 + ((code - 0x10000) >> 10));
    out[1] = static_cast<UChar>(0xDC00 + ((code - 0x10000) & 0x3FF));
    return 2;
  }
  out[0] = static_cast<UChar>(code);
  return 1;
}

// Calls found(at) for each cluster boundary of the units, in order, 0 and
// `length` among them; false, having called nothing, where ICU cannot be
// used.
template <typename Found>
bool ForEachBoundary(const UChar* units, std::size_t length, Found found) {
  UBreakIterator* iterator = CharacterIterator();
  UErrorCode status = U_ZERO_ERROR;
  if (iterator != nullptr) {
    ubrk_setText(iterator, units, static_cast<std::int32_t>(length), &status);
  }
  if (iterator == nullptr || U_FAILURE(status)) {
    return false;
  }
  for (std::int32_t at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
    found(static_cast<std::size_t>(at));
  }
  // The units no longer live once this returns.
  ubrk_setText(iterator, nullptr, 0, &status);
  return true;
}

}  // namespace

bool IsCombiningMark(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  return IsMark(code) && !u_hasBinaryProperty(code, UCHAR_VARIATION_SELECTOR);
}

std::vector<bool> ClusterStartsOf(std::wstring_view text) {
  std::vector<UChar> units(2 * text.size());
  std::size_t length = 0;
  for (const wchar_t c : text) {
    length += PutUnits(c, units.data() + length);
  }
  std::vector<bool> starts(text.size() + 1, false);
  // The boundaries come in order: the character at each is found by
  // walking on from the one before.
  std::size_t place = 0;
  std::size_t unit = 0;
  const bool found = ForEachBoundary(units.data(), length, [&](std::size_t at) {
    while (unit < at && place < text.size()) {
      UChar ignored[2];
      unit += PutUnits(text[place++], ignored);
    }
    starts[place] = true;
  });
  if (!found) {
    starts.assign(text.size() + 1, true);
  }
  return starts;
}

ClusterBoundaries::ClusterBoundaries(std::wstring_view text) {
  if (text.size() > kMaxLength) {
    text = text.substr(0, kMaxLength);
  }
  // ICU counts in UTF-16 units; placeOf maps each unit back to the
  // character it belongs to, one past the end for the text's end.
  std::array<UChar, 2 * kMaxLength> units{};
  std::array<std::size_t, 2 * kMaxLength + 1> placeOf{};
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t written = PutUnits(text[i], units.data() + length);
    for (std::size_t k = 0; k < written; ++k) {
      placeOf[length++] = i;
    }
  }
  placeOf[length] = text.size();

  if (!ForEachBoundary(units.data(), length, [&](std::size_t at) { boundary_.set(placeOf[at]); })) {
    boundary_.set();
    apart_.set();
    return;
  }

  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool markAfter = i < text.size() && IsMark(static_cast<UChar32>(text[i]));
    const bool viramaBefore = i > 0 && u_getCombiningClass(static_cast<UChar32>(text[i - 1])) == kVirama;
    apart_[i] = boundary_[i] && !markAfter && !viramaBefore;
  }
}

}  // namespace winapi::core
