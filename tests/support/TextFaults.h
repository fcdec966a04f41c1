#pragma once
// What a player would find wrong with the texts of one paint pass, in three
// kinds, each decided by DrawnTexts.h and the framework's own floor rather
// than by a rule of the caller's: a text drawn below the smallest line height
// that fitting may use (too small to read), a text its box cuts or another
// window paints over (not whole), and a text drawn smaller than the game's
// text so that its box holds it, with the size it was drawn at (whole, but
// smaller than its neighbours).  The form captures list all three; a test of
// a screen can ask for any of them to be empty.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "notus/platform/ownerdrawWin32/device.h"
#include "tests/support/DrawnTexts.h"
#include "winapi/windows.h"

namespace forms_test {

// The line height a text was drawn at: the fitted one, or the default
// font's, which a screen's text size sets.
inline int DrawnLineHeight(const DrawnText& drawn) {
  return drawn.lineHeight > 0 ? drawn.lineHeight : ExtentOf(drawn.text).cy;
}

// Whether the text was drawn at a line height under the framework's floor.
// Fitting never goes below it, but a screen's default font may lie under
// it, and then every text drawn in it does.
inline bool IsBelowFloor(const DrawnText& drawn) {
  return !drawn.text.empty() && DrawnLineHeight(drawn) < notus::gdi::smallest_fitted_line_height;
}

// Whether the text was drawn smaller than the game's text to fit its box.
inline bool IsDrawnSmaller(const DrawnText& drawn) { return drawn.lineHeight > 0; }

struct TextFaults {
  // "text" (line 11 -> 7 px, under the floor of 8 px), or (line 7 -> 7 px,
  // ...) for a text in a default font under the floor
  std::vector<std::string> belowFloor;
  // "text" (W x H in a box of w x h), or "text" overlapped by ...
  std::vector<std::string> cut;
  // "text" (line 11 -> 9 px), or (line 11 -> 8 px, at the floor)
  std::vector<std::string> smaller;
};

namespace details {

inline void AddOnce(std::vector<std::string>& list, std::string said) {
  if (std::find(list.begin(), list.end(), said) == list.end()) list.push_back(std::move(said));
}

// "text" (line 11 -> 9 px, what): the game's line, then the one drawn at.
inline std::string SizeOf(const DrawnText& drawn, const std::string& what) {
  std::string shown = drawn.text;
  for (char& c : shown)
    if (c == '\r' || c == '\n') c = ' ';
  return "\"" + shown + "\" (line " + std::to_string(ExtentOf(drawn.text).cy) + " -> " +
         std::to_string(DrawnLineHeight(drawn)) + " px" + what + ")";
}

}  // namespace details

// The faults of the texts among placedCalls (RepaintAllPlacedCalls), each
// said once however often the pass drew it.
inline TextFaults TextFaultsOf(const std::vector<std::pair<std::string, POINT>>& placedCalls) {
  std::vector<std::string> calls;
  calls.reserve(placedCalls.size());
  for (const auto& [call, origin] : placedCalls) calls.push_back(call);
  const std::string floor = std::to_string(notus::gdi::smallest_fitted_line_height);
  TextFaults faults;
  for (const DrawnText& drawn : DrawnTextsOf(calls)) {
    if (IsBelowFloor(drawn))
      details::AddOnce(faults.belowFloor, details::SizeOf(drawn, ", under the floor of " + floor + " px"));
    if (IsCut(drawn)) details::AddOnce(faults.cut, Describe(drawn));
    if (IsDrawnSmaller(drawn)) {
      const bool atFloor = drawn.lineHeight == notus::gdi::smallest_fitted_line_height;
      details::AddOnce(faults.smaller, details::SizeOf(drawn, atFloor ? ", at the floor" : ""));
    }
  }
  for (std::string& overlapped : OverlappedTexts(placedCalls)) details::AddOnce(faults.cut, std::move(overlapped));
  return faults;
}

}  // namespace forms_test
