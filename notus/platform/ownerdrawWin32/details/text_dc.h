// What the drawing device's text parts share: a memory DC made for as
// long as one lives, a font of a line height selected into a DC, and the
// extent of a text in such a font, with the last one remembered while a
// text is fitted and drawn.  device_text.cpp fits and draws lines with
// them; text_ink.cpp draws texts to read their ink.
#pragma once

#include <string>

#include "winapi/windows.h"

namespace notus::gdi::details {

class memory_dc {
 public:
  explicit memory_dc(HDC compatible_with) : m_dc(CreateCompatibleDC(compatible_with)) {}
  memory_dc(const memory_dc&) = delete;
  memory_dc& operator=(const memory_dc&) = delete;
  ~memory_dc() {
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_dc) DeleteDC(m_dc);
  }

  bool select(HBITMAP bitmap) {
    m_previous = m_dc && bitmap ? SelectObject(m_dc, bitmap) : nullptr;
    return m_previous != nullptr;
  }

  HDC get() const noexcept { return m_dc; }

 private:
  HDC m_dc;
  HGDIOBJ m_previous = nullptr;
};

// A font of the given line height selected into a DC for as long as it
// lives; a line height of 0 leaves the DC's default font.
class selected_font {
 public:
  selected_font(HDC dc, int line_height)
      : m_dc(dc),
        m_font(line_height > 0 ? CreateFontW(line_height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr) : nullptr) {
    if (m_font) m_previous = SelectObject(m_dc, m_font);
  }
  selected_font(const selected_font&) = delete;
  selected_font& operator=(const selected_font&) = delete;
  ~selected_font() {
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_font) DeleteObject(m_font);
  }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_previous = nullptr;
};

// The last extent measured while a text is fitted and drawn: fitting a line
// and then drawing it ask for the same extent several times over, and each
// asking would lay the line out again.  It is kept only while one lives, as
// the default font may change between two drawings.
class remembered_extent {
 public:
  remembered_extent() : m_outer(s_current) { s_current = this; }
  remembered_extent(const remembered_extent&) = delete;
  remembered_extent& operator=(const remembered_extent&) = delete;
  ~remembered_extent() { s_current = m_outer; }

  static remembered_extent* current() { return s_current; }

  const SIZE* find(const std::wstring& text, int line_height) const {
    return m_known && m_line_height == line_height && m_text == text ? &m_extent : nullptr;
  }
  void keep(const std::wstring& text, int line_height, const SIZE& extent) {
    m_text = text;
    m_line_height = line_height;
    m_extent = extent;
    m_known = true;
  }

 private:
  static inline thread_local remembered_extent* s_current = nullptr;
  remembered_extent* m_outer;
  bool m_known = false;
  std::wstring m_text;
  int m_line_height = 0;
  SIZE m_extent{0, 0};
};

inline SIZE extent_in(HDC dc, const std::wstring& text, int line_height) {
  remembered_extent* remembered = remembered_extent::current();
  if (remembered)
    if (const SIZE* known = remembered->find(text, line_height)) return *known;
  const selected_font font(dc, line_height);
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  if (remembered) remembered->keep(text, line_height, extent);
  return extent;
}

}  // namespace notus::gdi::details
