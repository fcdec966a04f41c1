#pragma once
// One player's stored settings: options and statistics in
// "UserSettings<id>.xml", and a 500-byte block in "UserData<id>.txt" that is
// carried along but never interpreted.
//
// The XML is TinyXML's stream form, no declaration:
//   <root version="1"><options><autoPencilMarks value="true" />...</options>
//   <statistics><statistic difficulty=".." dimantion=".." total_time=".."
//   solved_puzzles=".." min_time=".." max_time=".." average_time=".." />...
//   </statistics></root>
// The language is stored as UTF-8.  "statistics" may carry counted_solve,
// the mark of the last solve counted in them (game/SavedGame.h tells why);
// readers that do not know it pass over it.

#include "app/Options.h"
#include "app/Statistics.h"

#include <string>
#include <vector>

class TiXmlElement;

struct UserSettings {
  explicit UserSettings(const std::wstring& name);

  std::wstring name;
  int dataSize = 500;
  Options options;
  std::vector<StatisticRecord> statistics;
  std::string countedSolve;         // "" when none
  std::vector<unsigned char> data;  // dataSize bytes, zeroed until loaded
};

// Both files are kept files (base/KeptFile.h), each with its copy, which
// proves them; without a proven copy the settings file reads whole when it
// parses and its root holds "options" and then "statistics", the data file
// when it is exactly dataSize bytes.

// Writes the settings file, then the data file, each with its copy, each
// replaced atomically, and each kept aside first when what it replaces does
// not read whole.  False when either could not be written; callers go on
// with what they hold.
bool SaveUserSettings(const UserSettings& settings, int id);

// Reads the player's files, from their copies where they do not read whole.
// True when the root holds "options" and then "statistics".  Whatever is
// missing or damaged, in the file and its copy both, keeps the value it had:
// the options are read even when "statistics" is missing, and the data
// block whatever became of the settings file, so that the save after it
// does not write zeros over a block that read whole.
bool LoadUserSettings(UserSettings& settings, int id);

// Reads the option elements by name.  A bool is true only for exactly
// "true"; an integer that does not parse or lies outside its range keeps the
// value it had, as does any option without a "value".
void ReadOptions(const TiXmlElement& element, Options& options);
// Stores every complete "statistic" element with StoreStatistic, so a later
// duplicate replaces an earlier one; incomplete records are skipped.
void ReadStatistics(const TiXmlElement& element, std::vector<StatisticRecord>& statistics);
