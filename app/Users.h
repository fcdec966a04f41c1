#pragma once
// The player list, kept in "users.txt" in the settings folder.
//
// The list is read again from the file by every command that needs it;
// nothing of it is held in memory between commands.  Ids are never reused: a new player takes the
// next id, which only ever grows.  Each player's files in the settings folder
// are named after the id, and they outlive a damaged list, so the next id is
// also kept above every id that such a file is named after.
//
// "users.txt" (binary, every newline a single LF, numbers in ASCII decimal):
//   next id LF current id
//   then per player: LF length LF name LF id
// where the name is raw UTF-16LE (no byte-order mark, no terminator) and the
// length counts its UTF-16 units.  There is no final newline.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_objects {

struct users {
  struct item_type {
    std::wstring name;
    int id = 0;
  };

  std::vector<std::shared_ptr<item_type>> players;  // file order
  int nextId = 0;
  int currentId = 0;
};

}  // namespace data_objects

// The longest name the file format carries, in UTF-16 units.
constexpr int kMaxUserNameUnits = 48;

// A player record takes at most about 120 bytes, so this leaves room for
// thousands of players; anything longer is not a list of ours.
inline constexpr std::size_t kMaxUsersFileBytes = 1024 * 1024;

// Reads "users.txt" as a kept file (base/KeptFile.h): a list that is not
// the one last saved (or, without a proven copy, does not read whole) is
// kept aside as "users.txt.damaged" and the players come from its copy,
// "users.txt.backup", which the file is written again from; so does a
// missing file.  A missing file without a copy gives an empty list, its ids 0 until raised as below; so does
// a damaged one without a whole copy: none of its records is proven (see
// ParseUsers), so none may keep an id, and the players' files stay where
// they are.  The ids are made usable: the next id lies above every player's
// id and above every id that a UserData or UserSettings file in the settings
// folder (or its copy, or its bytes kept aside) is named after, so no id is
// given twice; and a current id that names no player becomes the first
// player's (or, with no players, the next id, so the first player added
// becomes current).
void LoadUsers(data_objects::users& users);
// Writes the copy of "users.txt", then the file (each replaced
// atomically).  A "users.txt" that is damage is first kept aside as
// "users.txt.damaged" (base/KeptFile.h); when that fails the list is not
// replaced.  False when it could not be written; callers do not report
// it.
bool SaveUsers(const data_objects::users& users);

// Parses and produces the bytes of "users.txt"; SaveUsers is the second plus
// the file, LoadUsers the first plus the file and the ids of the players'
// files in the settings folder.  The list reads whole, or not at all: bad
// header, a record not as above (a length beyond the longest name, a name
// that runs past the file, a field not followed by exactly one LF), an id an
// earlier player has, anything after the last record, or no bytes at all
// give nothing.  What a name holds never makes its record bad, so every
// list this program writes reads back whole; a name that is not valid
// UTF-16 keeps its player, with U+FFFD for each unit that cannot be read,
// and a zero unit ends a name.  The ids of a whole list are made usable as
// LoadUsers does, without the players' files.
std::optional<data_objects::users> ParseUsers(std::string_view bytes);
std::string SerializeUsers(const data_objects::users& users);

// Appends a player with the next id and returns true; false, with nothing
// changed, when a player of exactly that name exists.  The current player
// stays current.  Names are cut to the longest the file can hold.
bool AddUser(data_objects::users& users, const std::wstring& name);
// The current player's name; throws "There is no active user!" when the
// current id names no player.
std::wstring GetCurrentUserName(const data_objects::users& users);
// Makes the first player of that name current; throws "There is no such
// user!" when there is none.
void SelectUserByName(data_objects::users& users, const std::wstring& name);

// The player's files in the settings folder.
std::wstring UserDataFileName(int id);
std::wstring UserSettingsFileName(int id);
// Deletes the player's UserData file, then the UserSettings file, each with
// its copy; a missing file is no error.  Bytes kept aside stay.
void DeleteUserFiles(int id);
