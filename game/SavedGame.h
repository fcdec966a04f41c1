#pragma once
// "current_game.xml": the game in progress, written at shutdown and read at
// start-up.
//
//   <grid size="N" time="seconds" difficulty="level" game_already_solved="true|false"
//         [uncounted_solve="player:mark"]>
//     S x <row> with S x <cell titular_value="true|false" user_value="-1..S-1"
//                               fixed_value="-1..S-1" candidate_values="mask"/>
//
// Values are 0-based with -1 for empty or unknown. No declaration, written in
// TinyXML's stream form. Marks, selection, hint and entry mode are not kept.
//
// "uncounted_solve" stands on a solved game only while its solve may not be
// in the statistics yet: the solved game is written with it before the
// statistics, and without it once they hold the solve (the statistics name
// the mark of the last solve they counted, app/UserSettings.h).  A start
// that finds it counts the solve under that player unless the statistics
// name the mark already.  A solved game without it was counted: every game
// an earlier version saved solved was saved before its statistics, and
// counting those again at the first start would count nearly all of them
// twice to recover the rare one a kill cut off.  Readers that do not know
// the attribute pass over it.
//
// The file is a kept file (base/KeptFile.h): it reads whole when it holds
// the bytes its copy proves, or, without a proven copy, when it parses, its
// root's "size" is 2, 3 or 4 and it holds exactly that grid's cells, as
// every file this program writes does.  One that does not is kept aside as
// "current_game.xml.damaged" and the game is read from the copy.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/KeptFile.h"
#include "game/grid/GridModel.h"

class TiXmlElement;

// A saved game of the largest grid is under 30 KB; the cap leaves room for a
// hand-edited, indented file.
inline constexpr std::size_t kMaxSavedGameBytes = 64 * 1024;

// An attribute of the document as a whole decimal number; nothing when it is
// missing, empty, has anything around the digits or does not fit.
std::optional<std::int64_t> SavedGameDecimal(const TiXmlElement& element, const char* name);

// The level a stored "difficulty" stands for: 0..4 as they are, any other
// number the highest, so the game always has a generator for its solver.
constexpr std::uint32_t SavedGameLevel(std::int64_t difficulty) {
  return difficulty >= 0 && difficulty <= 4 ? static_cast<std::uint32_t>(difficulty) : 5u;
}

// The game's own fields that travel with the cells.
struct SavedGameHeader {
  std::uint32_t time = 0;  // elapsed playing seconds
  bool solved = false;
  std::uint32_t level = 1;  // 0..5
};

// The document's text, with the mark of a solve not counted yet unless it
// is "".
template <unsigned N>
std::string FormatSavedGame(const grid::GridModel<N>& grid, const SavedGameHeader& header,
                            std::string_view uncountedSolve = {});

// Resets every cell, then fills the grid and the header from the document.
// Never throws and never fails: a damaged document leaves the rest reset and
// the header fields it does not hold as they were.
// - A root "time" outside 0..2^31-1 is ignored; "difficulty" 0..4 is taken,
//   any other number becomes 5; "game_already_solved" is true only as "true".
// - Cells are taken in document order from the root's grandchildren, names
//   unchecked. A value outside 0..S-1 or an attribute that is missing or not
//   a number leaves that field reset.
// - More than S*S cells empty the whole grid again.
// The mark of a solve not counted yet goes to uncountedSolve when it is
// given: "" when the document holds none.
template <unsigned N>
void ParseSavedGame(std::string_view document, grid::GridModel<N>& grid, SavedGameHeader& header,
                    std::string* uncountedSolve = nullptr);

// Whether the text reads whole as above.
bool SavedGameReadsWhole(std::string_view text);
// The file at that path as a kept file.
KeptFile SavedGameKeptFile(const std::string& path);

// The text to read the game from: the file's when it reads whole, else its
// copy's when that does (the file written again from it); else, without a
// whole copy, whatever the file held (its bytes already kept aside), for
// the reader to take what it can; nothing when there is no file, or it could
// not be read at all (oversized, not a regular file such as a FIFO or a
// device).  Paths here are the file system's bytes.  Start-up reads it once
// and takes both the game's size and its cells from that one text.
std::optional<std::string> ReadSavedGameText(const std::string& path);

// Writes the file and its copy atomically (a file that does not read whole
// kept aside first); false when it could not be written (the old file, if
// any, is untouched).
template <unsigned N>
bool WriteSavedGame(const std::string& path, const grid::GridModel<N>& grid, const SavedGameHeader& header,
                    std::string_view uncountedSolve = {});
