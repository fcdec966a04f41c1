/*
 * Builds the saved game document with TinyXML. The root carries size, time, difficulty, the solved
 * flag and, when given, the uncounted-solve mark. It then holds S rows of S cells each, in column
 * order, so the reader's document-order walk gives back index column + row * S. WriteSavedGame
 * passes the text to the kept file writer, which checks it with the reader's whole-document test.
 */
#include <tinyxml.h>

#include <sstream>

#include "game/SavedGame.h"

namespace {

// Every number goes through long long, so an unsigned 32-bit time such as 3000000000 is written in
// full.
void SetNumber(TiXmlElement& element, const char* name, long long value) {
  element.SetAttribute(name, std::to_string(value).c_str());
}

}  // namespace

template <unsigned N>
std::string FormatSavedGame(const grid::GridModel<N>& grid, const SavedGameHeader& header,
                            std::string_view uncountedSolve) {
  constexpr std::uint32_t S = grid::GridModel<N>::S;
  TiXmlDocument document;
  // LinkEndChild gives each new element to its parent, and the document deletes them all when it
  // goes.
  auto* root = new TiXmlElement("grid");
  document.LinkEndChild(root);
  // N is the box size 2..4, the range SavedGameReadsWhole accepts.
  SetNumber(*root, "size", N);
  SetNumber(*root, "time", header.time);
  SetNumber(*root, "difficulty", header.level);
  root->SetAttribute("game_already_solved", header.solved ? "true" : "false");
  if (!uncountedSolve.empty()) root->SetAttribute("uncounted_solve", std::string(uncountedSolve).c_str());

  for (std::uint32_t row = 0; row < S; ++row) {
    auto* rowElement = new TiXmlElement("row");
    root->LinkEndChild(rowElement);
    for (std::uint32_t column = 0; column < S; ++column) {
      const grid::GridCell<N>& cell = grid.cells.at(column + row * S);
      auto* cellElement = new TiXmlElement("cell");
      rowElement->LinkEndChild(cellElement);
      cellElement->SetAttribute("titular_value", cell.given != 0 ? "true" : "false");
      // user widens to a number here, so an empty cell prints as -1, not as a character.
      SetNumber(*cellElement, "user_value", cell.user);
      // The cast through int8 writes a stored byte of 255 as -1, the format's empty value.
      SetNumber(*cellElement, "fixed_value", static_cast<std::int8_t>(cell.solution));
      SetNumber(*cellElement, "candidate_values", static_cast<long long>(cell.candidates.to_ulong()));
    }
  }

  // Stream printing: no declaration, no indentation, no line breaks.
  std::ostringstream text;
  // Stream printing also keeps the reader's cell order, since rows and cells are written in the
  // order they were linked.
  text << document;
  return text.str();
}

template <unsigned N>
bool WriteSavedGame(const std::string& path, const grid::GridModel<N>& grid, const SavedGameHeader& header,
                    std::string_view uncountedSolve) {
  return WriteKeptFile(SavedGameKeptFile(path), FormatSavedGame(grid, header, uncountedSolve));
}

// Explicit instantiations for box sizes 2, 3 and 4, the only sizes the reader accepts.
template std::string FormatSavedGame<2>(const grid::GridModel<2>&, const SavedGameHeader&, std::string_view);
template std::string FormatSavedGame<3>(const grid::GridModel<3>&, const SavedGameHeader&, std::string_view);
template std::string FormatSavedGame<4>(const grid::GridModel<4>&, const SavedGameHeader&, std::string_view);
template bool WriteSavedGame<2>(const std::string&, const grid::GridModel<2>&, const SavedGameHeader&,
                                std::string_view);
template bool WriteSavedGame<3>(const std::string&, const grid::GridModel<3>&, const SavedGameHeader&,
                                std::string_view);
template bool WriteSavedGame<4>(const std::string&, const grid::GridModel<4>&, const SavedGameHeader&,
                                std::string_view);
