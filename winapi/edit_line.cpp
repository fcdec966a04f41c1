#include "winapi/edit_line.h"

#include "winapi/clusters.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace winapi::core {

namespace {

bool IsHighSurrogate(std::uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

}  // namespace

const CaretStops& EditLine::Stops() const {
  if (!stops_) {
    stops_ = measure_(text_);
  }
  return *stops_;
}

const std::vector<bool>& EditLine::Places() const {
  if (!places_) {
    places_ = ClusterStartsOf(text_);
    // A zero-width non-joiner joins its letter's cluster, but a Persian
    // typist types it on purpose between two letters: it is reached and
    // removed alone, as a mark is.
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (IsCombiningMark(static_cast<char32_t>(text_[i])) || text_[i] == L'\u200C') {
        (*places_)[i] = true;
      }
    }
  }
  return *places_;
}

void EditLine::SetText(std::wstring text) {
  highHalf_ = 0;
  text_ = std::move(text);
  Changed();
  caret_ = text_.size();
}

bool EditLine::Type(wchar_t character) {
  auto code = static_cast<std::uint32_t>(character);
  const auto high = static_cast<std::uint32_t>(highHalf_);
  highHalf_ = 0;
  if (IsHighSurrogate(code)) {
    highHalf_ = character;
    return false;
  }
  if (IsLowSurrogate(code)) {
    if (high == 0) {
      return false;
    }
    code = 0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00);
    character = static_cast<wchar_t>(code);
  }
  // C0 controls, DEL and C1 controls are not text.  The text itself holds
  // code points only, never a surrogate half.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0x10FFFF) {
    return false;
  }
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), character);
  Changed();
  ++caret_;
  return true;
}

bool EditLine::Backspace() {
  highHalf_ = 0;
  if (caret_ == 0) {
    return false;
  }
  std::size_t from = caret_ - 1;
  while (from > 0 && !Places()[from]) {
    --from;
  }
  text_.erase(from, caret_ - from);
  caret_ = from;
  Changed();
  return true;
}

bool EditLine::Delete() {
  highHalf_ = 0;
  if (caret_ >= text_.size()) {
    return false;
  }
  // A letter goes with the marks on it: the caret stands before a mark
  // only so that Backspace can take the mark alone.
  std::size_t to = caret_ + 1;
  while (to < text_.size() && (!Places()[to] || IsCombiningMark(static_cast<char32_t>(text_[to])))) {
    ++to;
  }
  text_.erase(caret_, to - caret_);
  Changed();
  return true;
}

bool EditLine::MoveCaretTo(std::size_t caret, bool leading) {
  highHalf_ = 0;
  caret = std::min(caret, text_.size());
  if (caret == caret_ && leading == leading_) {
    return false;
  }
  caret_ = caret;
  leading_ = leading;
  return true;
}

// One pass over both edges of every index: the nearest place beyond the
// caret's x in the direction (-1 left, +1 right).  Where places share that
// x (the end of one run and the start of the next), the index nearest the
// caret's wins, which is the place beside the character just crossed; then
// the one further in the direction, then the edge x over the leading one.
// Places at the caret's own x are passed over, so each press moves on
// screen; indices where the caret may not stand are no places.
bool EditLine::MoveOnScreen(int direction) {
  highHalf_ = 0;
  const CaretStops& stops = Stops();
  const std::vector<bool>& places = Places();
  const int from = CaretX();
  struct Place {
    std::size_t index = 0;
    bool leading = false;
    int x = 0;
  };
  std::optional<Place> best;
  const auto better = [&](const Place& a, const Place& b) {
    if (a.x != b.x) {
      return (a.x - b.x) * direction < 0;
    }
    const std::size_t aApart = a.index > caret_ ? a.index - caret_ : caret_ - a.index;
    const std::size_t bApart = b.index > caret_ ? b.index - caret_ : caret_ - b.index;
    if (aApart != bApart) {
      return aApart < bApart;
    }
    if (a.index != b.index) {
      return direction > 0 ? a.index > b.index : a.index < b.index;
    }
    return !a.leading && b.leading;
  };
  for (std::size_t i = 0; i < stops.x.size(); ++i) {
    if (!places[i]) {
      continue;
    }
    for (const Place place : {Place{i, false, stops.x[i]}, Place{i, true, stops.leading[i]}}) {
      if ((place.x - from) * direction > 0 && (!best || better(place, *best))) {
        best = place;
      }
    }
  }
  return best && MoveCaretTo(best->index, best->leading);
}

bool EditLine::Left() { return MoveOnScreen(-1); }
bool EditLine::Right() { return MoveOnScreen(+1); }
bool EditLine::Home() { return MoveCaretTo(0); }
bool EditLine::End() { return MoveCaretTo(text_.size()); }

bool EditLine::PlaceCaretAt(int x) {
  // Both edges of every place count: beside a run of the other direction a
  // click lands where that run starts, as Left and Right would put it.
  const int target = x + scroll_;
  const CaretStops& stops = Stops();
  const std::vector<bool>& places = Places();
  std::size_t best = 0;
  bool bestLeading = false;
  int bestDistance = std::abs(stops.x[0] - target);
  for (std::size_t i = 0; i < stops.x.size(); ++i) {
    if (!places[i]) {
      continue;
    }
    for (const bool leading : {false, true}) {
      const int distance = std::abs((leading ? stops.leading[i] : stops.x[i]) - target);
      if (distance < bestDistance) {
        best = i;
        bestLeading = leading;
        bestDistance = distance;
      }
    }
  }
  return MoveCaretTo(best, bestLeading);
}

void EditLine::KeepCaretVisible(int visibleWidth) {
  // The caret is one pixel wide and must fit inside the visible width.
  const int last = std::max(visibleWidth - 1, 0);
  const int caretX = CaretX();
  if (caretX - scroll_ > last) {
    scroll_ = caretX - last;
  }
  if (caretX < scroll_) {
    scroll_ = caretX;
  }
  // After a deletion near the end, bring text back in from the left.
  const int textWidth = Width();
  if (textWidth - scroll_ < last) {
    scroll_ = std::max(0, std::min(scroll_, textWidth - last));
  }
  scroll_ = std::max(scroll_, 0);
}

}  // namespace winapi::core
