// Every single damage of a player list, a settings file or a saved game as
// the game wrote it (each cut, each lost byte, an LF, '0' or '7' put in anywhere, each
// digit changed), to the file and then to its copy: after the read that
// start-up does, every player has exactly their own id, the settings are
// exactly those last saved (never the save before), and so is the game, the file on disk holds
// the last save again and the damaged bytes are kept aside.

#include "app/UserSettings.h"
#include "app/Users.h"
#include "base/KeptFile.h"
#include "game/SavedGame.h"

#include "PlayerLists.h"
#include "TempFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Each distinct damage of the bytes, none equal to them.
std::set<std::string> SingleDamages(const std::string& bytes) {
  std::set<std::string> damages;
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    if (at < bytes.size()) {
      damages.insert(bytes.substr(0, at));
      damages.insert(std::string(bytes).erase(at, 1));
      const char digit = bytes[at];
      if (digit >= '0' && digit <= '9') {
        damages.insert(std::string(bytes).replace(at, 1, 1, static_cast<char>('0' + (digit - '0' + 1) % 10)));
      }
    }
    for (const char inserted : {'\n', '0', '7'}) damages.insert(std::string(bytes).insert(at, 1, inserted));
  }
  damages.erase(bytes);
  return damages;
}

// The table test runs thousands of reads, each of which may sync a file: in
// a folder in memory where there is one.
class KeptDamageTableTest : public TempFolders {
 protected:
  void SetUp() override {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir != nullptr) savedTmpdir_ = tmpdir;
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) setenv("TMPDIR", "/dev/shm", 1);
    TempFolders::SetUp();
  }
  void TearDown() override {
    TempFolders::TearDown();
    if (savedTmpdir_) {
      setenv("TMPDIR", savedTmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Puts the saved file and copy back and removes every kept-aside file.
  void PutBack(const std::string& name, const std::string& file, const std::string& copy) const {
    for (const auto& entry : std::filesystem::directory_iterator(Settings())) {
      const std::string kept = entry.path().filename().string();
      if (kept.find(".damaged") != std::string::npos || kept.find(".unrestored") != std::string::npos) {
        std::filesystem::remove(entry);
      }
    }
    WriteBytes(Settings(name), file);
    WriteBytes(Settings(name + ".backup"), copy);
  }

  // Applies each damage to the file, then to its copy, runs the read and
  // checks what it found with `check`; then checks the bytes on disk.
  void DamageEach(const std::string& name, const std::function<void(const std::string& damage)>& readAndCheck) {
    const std::string file = ReadBytes(Settings(name));
    const std::string copy = ReadBytes(Settings(name + ".backup"));
    ASSERT_EQ(ProvenCopyBytes(copy), file);
    int cases = 0;
    for (const bool damageTheCopy : {false, true}) {
      for (const std::string& damage : SingleDamages(damageTheCopy ? copy : file)) {
        SCOPED_TRACE(testing::Message() << name << (damageTheCopy ? ".backup" : "")
                                        << " damaged: " << testing::PrintToString(damage));
        PutBack(name, damageTheCopy ? file : damage, damageTheCopy ? damage : copy);
        readAndCheck(damage);
        EXPECT_EQ(ReadBytes(Settings(name)), file);
        EXPECT_EQ(ProvenCopyBytes(ReadBytes(Settings(name + ".backup"))), file);
        const std::string keptAs = damageTheCopy ? name + ".backup.damaged" : name + ".damaged";
        if (!damage.empty() && !(damageTheCopy && ProvenCopyBytes(damage) == file)) {
          EXPECT_EQ(ReadBytes(Settings(keptAs)), damage);
        }
        if (HasFailure()) return;  // one case shows the fault; thousands would bury it
        ++cases;
      }
    }
    EXPECT_GT(cases, 500);
  }

 private:
  std::optional<std::string> savedTmpdir_;
};

struct ListCase {
  const char* what;
  Players older;  // the save before the last
  Players last;
  int nextId;
  int currentId;
};

TEST_F(KeptDamageTableTest, EveryPlayerKeepsTheirOwnIdAfterAnySingleDamageOfTheList) {
  const ListCase lists[] = {
      {"Gurmukhi, ids above 30",
       {{L"ਰਾਜ", 31}, {L"ਮਨਪ੍ਰੀਤ", 32}, {L"ਰਵਨੀਤ", 33}},
       {{L"ਰਾਜ", 31}, {L"ਮਨਪ੍ਰੀਤ", 32}, {L"ਰਵਨੀਤ", 33}, {L"ਲਵਪ੍ਰੀਤ", 34}},
       35,
       33},
      {"Chinese, Bopomofo, Hangul and Latin",
       {{L"王ㄊ", 10}, {L"Ann", 12}},
       {{L"王ㄊ", 10}, {L"Ann", 12}, {L"한글", 17}, {L"Zoë", 40}, {L"ㄅㄆㄇ", 41}, {L"李小龍", 99}},
       100,
       17},
      {"two players", {{L"Ann", 7}, {L"Bob", 8}}, {{L"Ann", 7}, {L"Ben", 9}}, 10, 9},
  };
  for (const ListCase& list : lists) {
    SCOPED_TRACE(list.what);
    ASSERT_TRUE(SaveUsers(MakeUsers(list.older, list.nextId - 1, list.older.front().second)));
    ASSERT_TRUE(SaveUsers(MakeUsers(list.last, list.nextId, list.currentId)));
    DamageEach("users.txt", [&](const std::string&) {
      data_objects::users users;
      LoadUsers(users);
      EXPECT_EQ(PlayersOf(users), list.last);
      EXPECT_EQ(users.nextId, list.nextId);
      EXPECT_EQ(users.currentId, list.currentId);
    });
    if (HasFailure()) return;
  }
}

TEST_F(KeptDamageTableTest, SettingsAreTheLastSavedAfterAnySingleDamage) {
  UserSettings older(L"ਰਾਜ");
  older.statistics = {{1, 1, 700, 7, 60, 140, 100}, {2, 1, 900, 3, 200, 400, 300}};
  older.data.assign(500, 'o');
  ASSERT_TRUE(SaveUserSettings(older, 31));

  UserSettings last(L"ਰਾਜ");
  last.options.language = L"de";
  last.options.enteringNumbers = 4;
  last.statistics = {{1, 1, 795, 8, 60, 140, 99}, {2, 1, 900, 3, 200, 400, 300}, {5, 2, 4000, 1, 4000, 4000, 4000}};
  last.data.assign(500, 'l');
  ASSERT_TRUE(SaveUserSettings(last, 31));

  const auto readsTheLastSave = [&](const std::string&) {
    UserSettings read(L"ਰਾਜ");
    EXPECT_TRUE(LoadUserSettings(read, 31));
    EXPECT_EQ(read.options, last.options);
    EXPECT_EQ(read.statistics, last.statistics);
    EXPECT_EQ(read.data, last.data);
  };
  DamageEach("UserSettings31.xml", readsTheLastSave);
  DamageEach("UserData31.txt", readsTheLastSave);
}

// A 4x4 game, after a move: the last save is the one read back.
TEST_F(KeptDamageTableTest, TheGameIsTheLastSavedAfterAnySingleDamage) {
  grid::GridModel<2> grid;
  for (std::uint32_t i = 0; i < grid.cells.size(); ++i) {
    grid.cells[i].solution = static_cast<std::uint8_t>((i + i / 4 + i / 8) % 4);
    grid.cells[i].given = i % 3 == 0 ? 1 : 0;
    grid.cells[i].candidates = grid::GridModel<2>::Cell::Candidates(i & 0xF);
  }
  const std::string path = Settings("current_game.xml").string();
  ASSERT_TRUE(WriteSavedGame(path, grid, {41, false, 3}));
  grid.cells[1].user = static_cast<std::int8_t>(grid.cells[1].solution);
  ASSERT_TRUE(WriteSavedGame(path, grid, {57, false, 3}));
  const std::string last = FormatSavedGame(grid, {57, false, 3});
  DamageEach("current_game.xml", [&](const std::string&) { EXPECT_EQ(ReadSavedGameText(path), last); });
}

// Deleted, the list and the settings come back from their copies; a start
// does not replace them with a new "Player 1" or defaults.
TEST_F(KeptDamageTableTest, MissingFilesComeBackFromTheirCopies) {
  const Players players = {{L"ਰਾਜ", 31}, {L"ਮਨਪ੍ਰੀਤ", 32}, {L"ਰਵਨੀਤ", 33}, {L"ਲਵਪ੍ਰੀਤ", 34}};
  ASSERT_TRUE(SaveUsers(MakeUsers(players, 35, 34)));
  UserSettings saved(L"ਲਵਪ੍ਰੀਤ");
  saved.statistics = {{1, 1, 95, 1, 95, 95, 95}};
  saved.data.assign(500, 's');
  ASSERT_TRUE(SaveUserSettings(saved, 34));
  const std::string list = ReadBytes(Settings("users.txt"));
  for (const char* name : {"users.txt", "UserSettings34.xml", "UserData34.txt"}) {
    std::filesystem::remove(Settings(name));
  }

  data_objects::users users;
  LoadUsers(users);
  EXPECT_EQ(PlayersOf(users), players);
  EXPECT_EQ(users.currentId, 34);
  UserSettings read(L"ਲਵਪ੍ਰੀਤ");
  EXPECT_TRUE(LoadUserSettings(read, 34));
  EXPECT_EQ(read.statistics, saved.statistics);
  EXPECT_EQ(read.data, saved.data);
  EXPECT_EQ(ReadBytes(Settings("users.txt")), list);
  EXPECT_TRUE(std::filesystem::exists(Settings("UserSettings34.xml")));
  EXPECT_TRUE(std::filesystem::exists(Settings("UserData34.txt")));
}

}  // namespace
