// Where a short text may be cut without parting a character from what its
// reader sees as one with it: a consonant from its vowel signs and marks, a
// letter from its joiners, an emoji from its modifiers.  These are the
// boundaries of extended grapheme clusters, found by ICU's rules and
// properties, so that no list of attaching characters is kept here.
// text_runs.h cuts long runs only at them, and the EDIT control's caret
// (edit_line.h) stands only at them and before a combining mark.
#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

namespace winapi::core {

class ClusterBoundaries {
 public:
  // Texts this long at most; a run's cut looks at no more.
  static constexpr std::size_t kMaxLength = 64;

  // Of the first kMaxLength characters of text.  Where ICU cannot be used,
  // every place counts as a boundary: the text is then cut where it is full,
  // as if it had no clusters.
  explicit ClusterBoundaries(std::wstring_view text);

  // Whether a cluster ends before text[i]; true at 0 and at the text's end.
  bool At(std::size_t i) const { return i < boundary_.size() && boundary_[i]; }
  // Whether, moreover, the shaper draws text[i - 1] and text[i] apart:
  // text[i] is no mark and text[i - 1] no virama.  The cluster rules end a
  // cluster before a few spacing vowel signs (Myanmar's AA among them, as
  // text older than those rules was cut) and after a virama that stacks the
  // next consonant below it, where shaping still joins the two.
  bool Apart(std::size_t i) const { return i < apart_.size() && apart_[i]; }

 private:
  std::bitset<kMaxLength + 1> boundary_;
  std::bitset<kMaxLength + 1> apart_;
};

// Whether a cluster starts before each place of a text of any length,
// text.size() + 1 of them, true at 0 and at the end: a flag's two halves are
// one cluster, so are the people of a family and the joiners between them.
// Where ICU cannot be used every place is a start.  It allocates, unlike
// ClusterBoundaries: for a line a player edits, once each time it changes.
std::vector<bool> ClusterStartsOf(std::wstring_view text);

// Whether c is a mark drawn on the character before it: an accent, a vowel
// sign.  A variation selector, which only chooses how an emoji or a
// character before it looks, is none.
bool IsCombiningMark(char32_t c);

}  // namespace winapi::core
