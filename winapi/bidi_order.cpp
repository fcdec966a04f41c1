/*
 * Runs fribidi over one line as a left-to-right paragraph and turns its answer into per-character
 * levels, visual places and letter flags. Character types and bracket types give the embedding
 * levels; the line reorder turns those into a visual-to-logical map, which the loop inverts. When
 * either fribidi step fails, every level stays zero and each character keeps its typed place.
 */
#include "winapi/bidi_order.h"

#include <fribidi.h>

#include <numeric>

namespace winapi::core {

BidiOrder BidiOrderOf(std::wstring_view text) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  const std::vector<FriBidiChar> characters(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiStrIndex> logicalAt(text.size());
  // Starts as the identity, so fribidi_reorder_line can permute it into the logical index shown at
  // each visual place.
  std::iota(logicalAt.begin(), logicalAt.end(), 0);
  fribidi_get_bidi_types(characters.data(), length, types.data());
  fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  // Zero only when fribidi runs out of memory: the text is then shown in
  // the order it was typed.
  const bool ordered =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0 &&
      fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), nullptr, logicalAt.data()) != 0;

  BidiOrder order;
  order.levels.assign(text.size(), 0);
  order.visualPlace.resize(text.size());
  order.hasDirection.resize(text.size());
  for (std::size_t place = 0; place < text.size(); ++place) {
    const auto logical = ordered ? static_cast<std::size_t>(logicalAt[place]) : place;
    // Inverts the map: for three right-to-left letters logicalAt is {2,1,0}, so character 2 goes
    // to place 0 and character 0 to place 2.
    order.visualPlace[logical] = static_cast<std::uint32_t>(place);
    if (ordered) {
      order.levels[place] = static_cast<std::uint8_t>(levels[place]);
    }
    order.hasDirection[place] = FRIBIDI_IS_LETTER(types[place]) != 0;
  }
  return order;
}

}  // namespace winapi::core
