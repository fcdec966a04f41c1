/*
 * Reads the saved game document back into a grid and its header. SavedGameDecimal turns one
 * attribute into a whole number. ReadHeader and ReadCell copy a field only when it is present and
 * in range, and leave it alone otherwise. ParseSavedGame walks the root's children and
 * grandchildren in document order and fills cell 0, 1, 2 and so on. SavedGameReadsWhole is the
 * test the kept file applies: the text parses, the root "size" is 2..4, and it holds exactly
 * size^4 grandchildren. ReadSavedGameText reads the kept file under that test, and the caller
 * parses the text it returns once.
 */
#include <tinyxml.h>

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "base/GuardedXml.h"
#include "base/KeptFile.h"
#include "game/SavedGame.h"

// from_chars takes an optional leading "-" but no "+" or spaces. It stops at the first non-digit,
// so "12x" leaves end short of the text and yields nothing. A value too large for 64 bits reports
// out of range.
std::optional<std::int64_t> SavedGameDecimal(const TiXmlElement& element, const char* name) {
  const char* text = element.Attribute(name);
  if (text == nullptr) return std::nullopt;
  const std::string_view digits(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

namespace {

bool IsTrue(const TiXmlElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text != nullptr && std::string_view(text) == "true";
}

void ReadHeader(const TiXmlElement& root, SavedGameHeader& header) {
  // 2147483647 is kept and 2147483648 is dropped, so the cast never sees a negative or oversized
  // number. When the time is dropped, header.time keeps the caller's value.
  if (const auto time = SavedGameDecimal(root, "time");
      time && *time >= 0 && *time <= std::numeric_limits<std::int32_t>::max())
    header.time = static_cast<std::uint32_t>(*time);
  // A present attribute decides the flag: "false", "TRUE" and "1" all give false. A missing
  // attribute leaves the caller's value.
  if (root.Attribute("game_already_solved") != nullptr) header.solved = IsTrue(root, "game_already_solved");
  // "7" or "-1" becomes 5 through SavedGameLevel. A non-number leaves the level as it was.
  if (const auto level = SavedGameDecimal(root, "difficulty")) header.level = SavedGameLevel(*level);
}

template <unsigned N>
void ReadCell(const TiXmlElement& element, grid::GridCell<N>& cell) {
  constexpr std::int64_t S = grid::GridCell<N>::S;
  if (IsTrue(element, "titular_value")) cell.given = 1;
  // For N = 3, S is 9, so a user_value of 9 or -1 leaves the field as ResetAllCells left it. -1 is
  // how an empty value is written.
  if (const auto user = SavedGameDecimal(element, "user_value"); user && *user >= 0 && *user < S)
    cell.user = static_cast<std::int8_t>(*user);
  if (const auto solution = SavedGameDecimal(element, "fixed_value"); solution && *solution >= 0 && *solution < S)
    cell.solution = static_cast<std::uint8_t>(*solution);
  // The mask drops bits beyond the grid's candidates. A negative number is cast to its bit pattern
  // and masked like any other.
  if (const auto candidates = SavedGameDecimal(element, "candidate_values"))
    cell.candidates = typename grid::GridCell<N>::Candidates(static_cast<std::uint64_t>(*candidates) &
                                                             grid::GridCell<N>::kAllCandidates);
}

}  // namespace

template <unsigned N>
void ParseSavedGame(std::string_view text, grid::GridModel<N>& grid, SavedGameHeader& header,
                    std::string* uncountedSolve) {
  // The grid is reset and the mark cleared before parsing, so an unparsable document leaves an
  // empty grid and no stale mark.
  grid.ResetAllCells();
  if (uncountedSolve != nullptr) uncountedSolve->clear();
  TiXmlDocument document;
  if (!ParseGuardedXml(std::string(text), document)) return;
  const TiXmlElement* root = document.FirstChildElement();
  if (root == nullptr) return;
  ReadHeader(*root, header);
  if (const char* mark = root->Attribute("uncounted_solve"); mark != nullptr && uncountedSolve != nullptr)
    *uncountedSolve = mark;

  std::uint32_t index = 0;
  for (const TiXmlElement* row = root->FirstChildElement(); row != nullptr; row = row->NextSiblingElement()) {
    for (const TiXmlElement* cell = row->FirstChildElement(); cell != nullptr; cell = cell->NextSiblingElement()) {
      // The check runs before reading, so for N = 3 the 81st cell is still read and an 82nd
      // empties everything. Fewer cells leave the rest reset.
      if (index == grid::GridModel<N>::CellCount) {
        // Too many cells: the document is not a grid of this size.
        grid.ResetAllCells();
        return;
      }
      ReadCell<N>(*cell, grid.cells[index]);
      ++index;
    }
  }
}

bool SavedGameReadsWhole(std::string_view text) {
  TiXmlDocument document;
  if (!ParseGuardedXml(std::string(text), document)) return false;
  const TiXmlElement* root = document.FirstChildElement();
  if (root == nullptr) return false;
  const std::optional<std::int64_t> size = SavedGameDecimal(*root, "size");
  if (!size || *size < 2 || *size > 4) return false;
  // Size 3 gives 81 cells. Grandchildren are counted whatever their names.
  const std::int64_t cellsOfTheGrid = *size * *size * *size * *size;
  std::int64_t cells = 0;
  for (const TiXmlElement* row = root->FirstChildElement(); row != nullptr; row = row->NextSiblingElement()) {
    for (const TiXmlElement* cell = row->FirstChildElement(); cell != nullptr; cell = cell->NextSiblingElement()) {
      ++cells;
    }
  }
  return cells == cellsOfTheGrid;
}

KeptFile SavedGameKeptFile(const std::string& path) { return {path, kMaxSavedGameBytes, SavedGameReadsWhole}; }

std::optional<std::string> ReadSavedGameText(const std::string& path) {
  KeptFileRead read = ReadKeptFile(SavedGameKeptFile(path));
  // An empty file counts as no text, just like a missing one.
  if (read.state == KeptFileRead::State::missing || read.bytes.empty()) return std::nullopt;
  return std::move(read.bytes);
}

// The header only declares the template, so the three box sizes are instantiated here.
template void ParseSavedGame<2>(std::string_view, grid::GridModel<2>&, SavedGameHeader&, std::string*);
template void ParseSavedGame<3>(std::string_view, grid::GridModel<3>&, SavedGameHeader&, std::string*);
template void ParseSavedGame<4>(std::string_view, grid::GridModel<4>&, SavedGameHeader&, std::string*);
