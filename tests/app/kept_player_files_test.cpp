// The player list and each player's files after damage: with a whole copy
// every player comes back with its own id and settings, the damaged bytes
// are kept aside and the file reads whole again; without one, no player is
// given an id that is not its own.

#include "app/UserSettings.h"
#include "app/Users.h"
#include "base/KeptFile.h"

#include "PlayerLists.h"
#include "TempFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return bytes.replace(at, from.size(), to);
}

class KeptPlayerFilesTest : public TempFolders {
 protected:
  // Bob (id 8) has solved 7 puzzles and plays in German.
  static void SaveBobsSettings() {
    UserSettings bob(L"Bob");
    bob.options.language = L"de";
    bob.statistics.push_back(StatisticRecord{1, 3, 700, 7, 60, 140, 100});
    bob.data.assign(500, 'b');
    ASSERT_TRUE(SaveUserSettings(bob, 8));
  }
  std::vector<std::string> BobsFiles() const {
    return {ReadBytes(Settings("UserSettings8.xml")), ReadBytes(Settings("UserData8.txt"))};
  }
};

// Ann's length line says 5 instead of 3: her name runs over her id and the
// next record's length line, and the next name (U+0A38, whose bytes are "8"
// and an LF) puts "8" where her id would be, Bob's id.
const Players kThreePlayers = {{L"Ann", 1}, {L"\u0A38", 2}, {L"Bob", 8}};
const std::string kAnnsLength = "\n3\nA\0n\0n\0"s;
const std::string kAnnsLengthDamaged = "\n5\nA\0n\0n\0"s;

TEST_F(KeptPlayerFilesTest, WithACopyALengthRunOnToAnotherIdGivesEveryPlayerTheirOwn) {
  ASSERT_TRUE(SaveUsers(MakeUsers(kThreePlayers, 9, 1)));
  SaveBobsSettings();
  const std::vector<std::string> bobsFiles = BobsFiles();
  const std::string whole = ReadBytes(Settings("users.txt"));
  const std::string damaged = Replaced(whole, kAnnsLength, kAnnsLengthDamaged);
  WriteBytes(Settings("users.txt"), damaged);

  data_objects::users users;
  LoadUsers(users);
  EXPECT_EQ(PlayersOf(users), kThreePlayers);
  EXPECT_EQ(users.currentId, 1);
  EXPECT_EQ(ReadBytes(Settings("users.txt")), whole);
  EXPECT_EQ(ReadBytes(Settings("users.txt.damaged")), damaged);

  UserSettings ann(L"Ann");
  LoadUserSettings(ann, users.currentId);
  EXPECT_TRUE(ann.statistics.empty());
  EXPECT_EQ(BobsFiles(), bobsFiles);
}

TEST_F(KeptPlayerFilesTest, WithoutACopyNoPlayerTakesAnotherId) {
  SaveBobsSettings();
  const std::vector<std::string> bobsFiles = BobsFiles();
  WriteBytes(Settings("users.txt"),
             Replaced(SerializeUsers(MakeUsers(kThreePlayers, 9, 1)), kAnnsLength, kAnnsLengthDamaged));

  data_objects::users users;
  LoadUsers(users);
  for (const auto& [name, id] : PlayersOf(users)) EXPECT_TRUE(name == L"Bob" || id != 8) << "id 8";
  EXPECT_TRUE(users.players.empty());
  ASSERT_TRUE(AddUser(users, L"Player 1"));
  EXPECT_EQ(users.players.back()->id, 9) << "Bob's files keep his id";
  EXPECT_EQ(GetCurrentUserName(users), L"Player 1");
  ASSERT_TRUE(SaveUsers(users));
  EXPECT_EQ(BobsFiles(), bobsFiles);
}

// One byte of Bob's one-digit length line replaced, after a normal save.
TEST_F(KeptPlayerFilesTest, WithACopyOneDamagedByteLosesNoPlayer) {
  const Players threePlayers = {{L"Zoe", 13}, {L"Ann", 14}, {L"Bob", 15}};
  ASSERT_TRUE(SaveUsers(MakeUsers(threePlayers, 16, 14)));
  const std::string whole = ReadBytes(Settings("users.txt"));
  for (const std::string damagedLength : {"x", "s"}) {
    SCOPED_TRACE(damagedLength);
    WriteBytes(Settings("users.txt"), Replaced(whole, "\n3\nB\0"s, "\n" + damagedLength + "\nB\0"s));

    data_objects::users users;
    LoadUsers(users);
    EXPECT_EQ(PlayersOf(users), threePlayers);
    EXPECT_EQ(users.currentId, 14);
    EXPECT_EQ(ReadBytes(Settings("users.txt")), whole);
  }
}

// A list written by a version without copies gains one on its first read,
// and so do the player's files.
TEST_F(KeptPlayerFilesTest, FilesWithoutCopiesGainThemWhenReadWhole) {
  const std::string list = SerializeUsers(MakeUsers({{L"Ann", 0}}, 1, 0));
  WriteBytes(Settings("users.txt"), list);
  SaveBobsSettings();
  std::filesystem::remove(Settings("UserSettings8.xml.backup"));
  std::filesystem::remove(Settings("UserData8.txt.backup"));

  data_objects::users users;
  LoadUsers(users);
  EXPECT_EQ(ProvenCopyBytes(ReadBytes(Settings("users.txt.backup"))), list);
  UserSettings bob(L"Bob");
  ASSERT_TRUE(LoadUserSettings(bob, 8));
  EXPECT_EQ(ProvenCopyBytes(ReadBytes(Settings("UserSettings8.xml.backup"))), ReadBytes(Settings("UserSettings8.xml")));
  EXPECT_EQ(ProvenCopyBytes(ReadBytes(Settings("UserData8.txt.backup"))), std::string(500, 'b'));
}

// A folder of the last version, whose copies hold the plain bytes: that
// version wrote the list first and its copy after it, so a list beside a
// copy that holds fewer players (cut after its fourth, and still whole) is
// the newer save.  Every player stays in the game, and the copy's bytes
// stay on disk.
TEST_F(KeptPlayerFilesTest, BesideAPlainCopyCutShortEveryPlayerOfTheListStays) {
  const Players seven = {{L"Ann", 0}, {L"Bob", 1}, {L"Cy", 2}, {L"Di", 3}, {L"Ed", 4}, {L"Flo", 5}, {L"Gus", 6}};
  const std::string list = SerializeUsers(MakeUsers(seven, 7, 1));
  const std::string cut = SerializeUsers(MakeUsers(Players(seven.begin(), seven.begin() + 4), 7, 1));
  ASSERT_EQ(list.substr(0, cut.size()), cut) << "the copy is the list cut after its fourth player";
  WriteBytes(Settings("users.txt"), list);
  WriteBytes(Settings("users.txt.backup"), cut);

  data_objects::users users;
  LoadUsers(users);
  EXPECT_EQ(PlayersOf(users), seven);
  EXPECT_EQ(users.currentId, 1);
  EXPECT_EQ(ReadBytes(Settings("users.txt")), list);
  EXPECT_EQ(ProvenCopyBytes(ReadBytes(Settings("users.txt.backup"))), list);
  EXPECT_EQ(ReadBytes(Settings("users.txt.backup.unrestored")), cut);
}

// A settings file cut short (a disk fault, an interrupted copy) comes back
// from its copy, statistics and language both, and is whole again on disk;
// its bytes are kept aside.
TEST_F(KeptPlayerFilesTest, ATruncatedSettingsFileComesBackFromItsCopy) {
  SaveBobsSettings();
  const std::string whole = ReadBytes(Settings("UserSettings8.xml"));
  const std::string truncated = whole.substr(0, whole.size() / 2);
  WriteBytes(Settings("UserSettings8.xml"), truncated);

  UserSettings bob(L"Bob");
  ASSERT_TRUE(LoadUserSettings(bob, 8));
  EXPECT_EQ(bob.options.language, L"de");
  ASSERT_EQ(bob.statistics.size(), 1u);
  EXPECT_EQ(bob.statistics[0].solved_puzzles, 7u);
  EXPECT_EQ(bob.data, std::vector<unsigned char>(500, 'b'));
  EXPECT_EQ(ReadBytes(Settings("UserSettings8.xml")), whole);
  EXPECT_EQ(ReadBytes(Settings("UserSettings8.xml.damaged")), truncated);
}

// Without a copy the defaults are all there is, but the save that follows
// keeps the damaged bytes, and refuses when it cannot.
TEST_F(KeptPlayerFilesTest, WithoutACopyASettingsSaveKeepsTheDamagedBytesFirst) {
  SaveBobsSettings();
  std::filesystem::remove(Settings("UserSettings8.xml.backup"));
  const std::string whole = ReadBytes(Settings("UserSettings8.xml"));
  const std::string truncated = whole.substr(0, whole.size() - 20);
  WriteBytes(Settings("UserSettings8.xml"), truncated);
  std::filesystem::create_directory(Settings("UserSettings8.xml.damaged"));

  UserSettings bob(L"Bob");
  EXPECT_FALSE(LoadUserSettings(bob, 8));
  EXPECT_TRUE(bob.statistics.empty());
  EXPECT_FALSE(SaveUserSettings(bob, 8));
  EXPECT_EQ(ReadBytes(Settings("UserSettings8.xml")), truncated);

  std::filesystem::remove(Settings("UserSettings8.xml.damaged"));
  ASSERT_TRUE(SaveUserSettings(bob, 8));
  EXPECT_EQ(ReadBytes(Settings("UserSettings8.xml.damaged")), truncated);
}

TEST_F(KeptPlayerFilesTest, DeletingAPlayerRemovesTheCopiesToo) {
  SaveBobsSettings();
  DeleteUserFiles(8);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Settings()), {}), 0);
}

}  // namespace
