#include "winapi/clusters.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <array>
#include <cstdint>
#include <memory>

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

}  // namespace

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
    auto code = static_cast<std::uint32_t>(text[i]);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      code = 0xFFFD;  // drawn as one replacement character
    }
    if (code >= 0x10000) {
      placeOf[length] = i;
      units[length++] = static_cast<UChar>(0xD800 + ((code - 0x10000) >> 10));
      placeOf[length] = i;
      units[length++] = static_cast<UChar>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      placeOf[length] = i;
      units[length++] = static_cast<UChar>(code);
    }
  }
  placeOf[length] = text.size();

  UBreakIterator* iterator = CharacterIterator();
  UErrorCode status = U_ZERO_ERROR;
  if (iterator != nullptr) {
    ubrk_setText(iterator, units.data(), static_cast<std::int32_t>(length), &status);
  }
  if (iterator == nullptr || U_FAILURE(status)) {
    boundary_.set();
    apart_.set();
    return;
  }
  for (std::int32_t at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
    boundary_.set(placeOf[static_cast<std::size_t>(at)]);
  }
  // The text no longer lives once this returns.
  ubrk_setText(iterator, nullptr, 0, &status);

  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool markAfter = i < text.size() && IsMark(static_cast<UChar32>(text[i]));
    const bool viramaBefore = i > 0 && u_getCombiningClass(static_cast<UChar32>(text[i - 1])) == kVirama;
    apart_[i] = boundary_[i] && !markAfter && !viramaBefore;
  }
}

}  // namespace winapi::core
