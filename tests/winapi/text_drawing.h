// Text drawn alone by DrawTextW into a white picture of its own, for tests
// that judge where its ink lands.
#pragma once

#include "dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace winapi_test {

inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Text drawn alone, one line below and 20 pixels right of the top left of a
// white picture, in the default font or one of lineHeight pixels.
struct Drawing {
  SIZE extent{};
  int left = 20;
  int top = 0;
  RECT ink{};
  int width = 0;  // of the picture
  std::vector<std::uint32_t> pixels;

  bool operator==(const Drawing& other) const { return extent.cx == other.extent.cx && pixels == other.pixels; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Whether the ink of `part` shows here with its left edge at column x.
  bool Shows(const Drawing& part, int x) const {
    for (int y = part.ink.top; y < part.ink.bottom; ++y) {
      for (int dx = 0; dx < part.ink.right - part.ink.left; ++dx) {
        if (At(x + dx, y) != part.At(part.ink.left + dx, y)) return false;
      }
    }
    return true;
  }
};

inline Drawing Draw(const std::wstring& text, int lineHeight = 0) {
  Drawing drawing;
  Dib probe(1, 1);
  const HFONT font = lineHeight > 0 ? CreateFontW(lineHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr) : nullptr;
  const HGDIOBJ previous = font != nullptr ? SelectObject(probe.Dc(), font) : nullptr;
  EXPECT_TRUE(GetTextExtentPoint32W(probe.Dc(), text.c_str(), static_cast<int>(text.size()), &drawing.extent));
  drawing.top = drawing.extent.cy;
  Dib dib(drawing.extent.cx + 2 * drawing.left, 3 * drawing.extent.cy, kWhite);
  drawing.width = dib.Width();
  const HGDIOBJ dibPrevious = font != nullptr ? SelectObject(dib.Dc(), font) : nullptr;
  SetBkMode(dib.Dc(), TRANSPARENT);
  RECT box{drawing.left, drawing.top, dib.Width(), dib.Height()};
  DrawTextW(dib.Dc(), text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX);
  drawing.ink = dib.Ink(kWhite);
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      drawing.pixels.push_back(dib.At(x, y));
    }
  }
  if (font != nullptr) {
    SelectObject(dib.Dc(), dibPrevious);
    SelectObject(probe.Dc(), previous);
    DeleteObject(font);
  }
  return drawing;
}

// The column where `line` shows the ink of `part` nearest to column near,
// or -1 when it shows it nowhere.
inline int WhereShown(const Drawing& line, const Drawing& part, int near) {
  int best = -1;
  for (int x = 0; x + (part.ink.right - part.ink.left) <= line.width; ++x) {
    if (line.Shows(part, x) && (best < 0 || std::abs(x - near) < std::abs(best - near))) {
      best = x;
    }
  }
  return best;
}

}  // namespace winapi_test
