// The text model of the single-line EDIT control: the text, the caret (an
// index between two characters, 0 before the first: the order of the text,
// whatever order the line is shown in) and the horizontal scroll that keeps
// the caret in view.  Where a run of the other direction starts, one index
// shows at two places (text_runs.h); the caret remembers which, so that Left
// and Right move it on screen, as the arrows point, not through the text.
// Where the caret stands at each index comes from a measuring function,
// called once per text and kept until the text changes, so that a click, a
// key or a caret move costs time linear in the text; the model knows
// nothing of fonts.
//
// The caret stands only where a cluster starts (clusters.h), and before a
// combining mark: a flag or a family of emoji is passed over and removed
// whole, so that the text never keeps half a flag or a dangling joiner,
// while an accent or a vowel sign is reached and removed alone.
#pragma once

#include "winapi/text_runs.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winapi::core {

class EditLine {
 public:
  // The caret positions and width of a text, as text_runs.h lays it out.
  using Measure = std::function<CaretStops(const std::wstring&)>;

  explicit EditLine(Measure measure) : measure_(std::move(measure)) {}

  const std::wstring& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  // Pixels of text hidden left of the visible area.
  int Scroll() const { return scroll_; }
  // Offset of the caret from the left edge of the text, in pixels.
  int CaretX() const { return leading_ ? Stops().leading[caret_] : Stops().x[caret_]; }
  // Pixel width of the text.
  int Width() const { return Stops().width; }

  // New text with the caret after its last character, where a player who
  // goes on typing expects it.
  void SetText(std::wstring text);

  // Each returns whether the text or the caret changed.
  // A printable character; control codes are refused.  A character beyond
  // the BMP may also come as its two UTF-16 halves, high then low, as
  // WM_CHAR carries it: the halves make one character, and a half without
  // its partner (or followed by any other call) is dropped.
  bool Type(wchar_t character);
  // The characters between the caret and the place before (after) it: a
  // whole cluster, or a combining mark alone.
  bool Backspace();
  bool Delete();
  // The caret to the nearest place left (right) of it on screen, whichever
  // index that is; false only at the line's left (right) end.
  bool Left();
  bool Right();
  // Before the first character, after the last, in the order of the text.
  bool Home();
  bool End();
  // The caret to the place whose position is nearest to x, a pixel offset
  // from the left edge of the visible text.
  bool PlaceCaretAt(int x);

  // The visible width changed (or the text did): scroll so that the caret
  // stays inside it and no space is wasted right of the text.
  void KeepCaretVisible(int visibleWidth);

  // The text is drawn in another font now: its caret positions and width
  // are measured again when next asked.  The caret keeps its place in the
  // text.
  void Remeasure() { stops_.reset(); }

 private:
  bool MoveCaretTo(std::size_t caret, bool leading = false);
  bool MoveOnScreen(int direction);
  void Changed() {
    stops_.reset();
    places_.reset();
    leading_ = false;
  }
  const CaretStops& Stops() const;
  // Whether the caret may stand at each index of text_.
  const std::vector<bool>& Places() const;

  Measure measure_;
  mutable std::optional<CaretStops> stops_;          // of text_, measured when first asked
  mutable std::optional<std::vector<bool>> places_;  // of text_, found when first asked
  wchar_t highHalf_ = 0;                             // a high surrogate waiting for its low half
  std::wstring text_;
  std::size_t caret_ = 0;
  bool leading_ = false;  // shown at stops_->leading, not at stops_->x
  int scroll_ = 0;
};

}  // namespace winapi::core
