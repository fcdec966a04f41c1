#include "app/Users.h"

#include "app/Paths.h"
#include "base/KeptFile.h"
#include "base/utf.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// The list reads whole only by the strict reader: a damaged length may
// resynchronise anywhere later by chance, so no record of a damaged list is
// proven to be the player it names, or to have that player's id.
KeptFile UsersFile() {
  return {NativePath(JoinPath(SettingsDirectory(), L"users.txt")), kMaxUsersFileBytes,
          [](std::string_view bytes) { return ParseUsers(bytes).has_value(); }};
}

// The name as the file stores it: at most kMaxUserNameUnits UTF-16 units,
// never ending in half a surrogate pair.
std::u16string StoredUnits(const std::wstring& name) {
  std::u16string units = wide_to_utf16(name);
  if (units.size() > kMaxUserNameUnits) {
    std::size_t length = kMaxUserNameUnits;
    if (units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) --length;
    units.resize(length);
  }
  return units;
}

// The bytes of "users.txt" read front to back.  The format has exactly one
// LF between fields and none at the end, so anything else is damage.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

  bool AtEnd() const { return m_pos == m_bytes.size(); }
  bool Newline() { return Take('\n'); }

  // A decimal number, '-' allowed when signed; nothing when there is no
  // digit or it does not fit an int.
  std::optional<int> Number(bool allowSign) {
    const char* first = m_bytes.data() + m_pos;
    const char* last = m_bytes.data() + m_bytes.size();
    if (!allowSign && first != last && *first == '-') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) return std::nullopt;
    m_pos += static_cast<std::size_t>(end - first);
    return value;
  }

  std::optional<std::string_view> Bytes(std::size_t count) {
    if (m_bytes.size() - m_pos < count) return std::nullopt;
    const std::string_view taken = m_bytes.substr(m_pos, count);
    m_pos += count;
    return taken;
  }

  // Whether a field ends here: an LF follows, or the end of the file.
  bool AtFieldEnd() const { return AtEnd() || m_bytes[m_pos] == '\n'; }

 private:
  bool Take(char expected) {
    if (AtEnd() || m_bytes[m_pos] != expected) return false;
    ++m_pos;
    return true;
  }

  std::string_view m_bytes;
  std::size_t m_pos = 0;
};

// One player record: an LF, a length within the names the file can hold,
// an LF, that many units, an LF, an id, and then an LF (the next record's)
// or the end of the file; nothing when any of it is not there.  What the
// name holds never counts: any unit may be part of a name.  A name that is
// not valid UTF-16 is not damage either: the length has told where the
// record goes on, so the player is kept with U+FFFD for each bad unit.
std::optional<data_objects::users::item_type> ReadPlayer(Reader& in) {
  if (!in.Newline()) return std::nullopt;
  const std::optional<int> length = in.Number(false);
  if (!length || *length > kMaxUserNameUnits || !in.Newline()) return std::nullopt;
  const std::optional<std::string_view> raw = in.Bytes(static_cast<std::size_t>(*length) * 2);
  if (!raw || !in.Newline()) return std::nullopt;
  const std::optional<int> id = in.Number(true);
  if (!id || !in.AtFieldEnd()) return std::nullopt;

  std::u16string units;
  for (std::size_t i = 0; i < raw->size(); i += 2) {
    const auto unit =
        static_cast<char16_t>(static_cast<unsigned char>((*raw)[i]) | static_cast<unsigned char>((*raw)[i + 1]) << 8);
    if (unit == 0) break;  // the name ends at the first zero unit
    units.push_back(unit);
  }
  return data_objects::users::item_type{utf16_to_wide(units, utf_errors::lenient), *id};
}

// Raises the next id above every player's id and above highestIdInUse, and
// makes a current id that names no player the first player's (or, with no
// players, the next id).
void MakeIdsUsable(data_objects::users& users, std::optional<int> highestIdInUse = std::nullopt) {
  bool currentFound = false;
  for (const auto& player : users.players) {
    highestIdInUse = std::max(highestIdInUse.value_or(INT_MIN), player->id);
    currentFound = currentFound || player->id == users.currentId;
  }
  if (highestIdInUse && users.nextId <= *highestIdInUse) {
    users.nextId = *highestIdInUse == INT_MAX ? INT_MAX : *highestIdInUse + 1;
  }
  if (!currentFound) users.currentId = users.players.empty() ? users.nextId : users.players.front()->id;
}

// The id in a file name that UserDataFileName or UserSettingsFileName gives,
// written exactly as they write it, or in the name of its copy or of bytes
// kept aside of either; nothing for any other name.
std::optional<int> PlayerFileId(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kPatterns[] = {
      {"UserData", ".txt"},
      {"UserSettings", ".xml"},
  };
  name = KeptFileOwnName(name);
  for (const auto& [prefix, suffix] : kPatterns) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // A number beyond int is no id of ours; and only the form std::to_string
    // gives ("7", not "07") names a file that a player would load.
    if (error == std::errc() && end == digits.data() + digits.size() && std::to_string(id) == digits) return id;
  }
  return std::nullopt;
}

// The highest id that a player's file in the settings folder is named
// after.  Those files outlive a damaged "users.txt"; a new player given one
// of their ids would load another player's options and statistics.  Any
// entry counts, whatever its type: one that is not a file would still stand
// where that player's file has to go.
std::optional<int> HighestIdOfPlayerFiles() {
  std::optional<int> highest;
  std::error_code error;
  std::filesystem::directory_iterator entry(NativePath(SettingsDirectory()), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::optional<int> id = PlayerFileId(entry->path().filename().native());
    if (id) highest = std::max(highest.value_or(INT_MIN), *id);
  }
  return highest;
}

}  // namespace

std::optional<data_objects::users> ParseUsers(std::string_view bytes) {
  data_objects::users users;
  Reader in(bytes);
  const std::optional<int> nextId = in.Number(true);
  const std::optional<int> currentId = nextId && in.Newline() ? in.Number(true) : std::nullopt;
  if (!currentId) return std::nullopt;
  users.nextId = *nextId;
  users.currentId = *currentId;
  // Each player's files are named after the id, so two players with one id
  // would read and overwrite each other's settings, and deleting one would
  // delete the other's: a repeated id is damage like any other.
  std::unordered_set<int> ids;
  while (!in.AtEnd()) {
    std::optional<data_objects::users::item_type> player = ReadPlayer(in);
    if (!player || !ids.insert(player->id).second) return std::nullopt;
    users.players.push_back(std::make_shared<data_objects::users::item_type>(std::move(*player)));
  }
  MakeIdsUsable(users);
  return users;
}

std::string SerializeUsers(const data_objects::users& users) {
  std::string bytes = std::to_string(users.nextId);
  bytes += '\n';
  bytes += std::to_string(users.currentId);
  for (const auto& player : users.players) {
    const std::u16string units = StoredUnits(player->name);
    bytes += '\n';
    bytes += std::to_string(units.size());
    bytes += '\n';
    for (char16_t unit : units) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    bytes += '\n';
    bytes += std::to_string(player->id);
  }
  return bytes;
}

void LoadUsers(data_objects::users& users) {
  const KeptFileRead read = ReadKeptFile(UsersFile());
  users = (read.Usable() ? ParseUsers(read.bytes) : std::nullopt).value_or(data_objects::users{});
  MakeIdsUsable(users, HighestIdOfPlayerFiles());
}

bool SaveUsers(const data_objects::users& users) { return WriteKeptFile(UsersFile(), SerializeUsers(users)); }

bool AddUser(data_objects::users& users, const std::wstring& name) {
  const std::wstring stored = utf16_to_wide(StoredUnits(name));
  const bool exists = std::any_of(users.players.begin(), users.players.end(),
                                  [&](const auto& player) { return player->name == stored; });
  // An id at the top of the range cannot be followed by another; refusing is
  // better than handing out an id twice.
  if (exists || users.nextId == INT_MAX) return false;
  auto player = std::make_shared<data_objects::users::item_type>();
  player->name = stored;
  player->id = users.nextId++;
  users.players.push_back(std::move(player));
  return true;
}

std::wstring GetCurrentUserName(const data_objects::users& users) {
  for (const auto& player : users.players) {
    if (player->id == users.currentId) return player->name;
  }
  throw "There is no active user!";
}

void SelectUserByName(data_objects::users& users, const std::wstring& name) {
  for (const auto& player : users.players) {
    if (player->name == name) {
      users.currentId = player->id;
      return;
    }
  }
  throw "There is no such user!";
}

std::wstring UserDataFileName(int id) {
  return JoinPath(SettingsDirectory(), L"UserData" + std::to_wstring(id) + L".txt");
}

std::wstring UserSettingsFileName(int id) {
  return JoinPath(SettingsDirectory(), L"UserSettings" + std::to_wstring(id) + L".xml");
}

void DeleteUserFiles(int id) {
  RemoveKeptFile(NativePath(UserDataFileName(id)));
  RemoveKeptFile(NativePath(UserSettingsFileName(id)));
}
