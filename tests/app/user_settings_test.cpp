/*
 * Tests how a player's settings are stored in the settings folder: options and statistics go to
 * UserSettings<id>.xml and the 500-byte data block to UserData<id>.txt. Each test writes or saves
 * files through the TempFolders fixture, then loads them and checks defaults, the exact written
 * text, round trips, and how bad, damaged, duplicate, short or longer input is handled.
 * LoadUserSettings returns false for a missing or damaged settings file, yet fills in what it
 * could read; the data file is read on its own, falling back to its .backup copy and keeping an
 * odd-sized file aside as .damaged.
 */
#include "app/UserSettings.h"

#include "TempFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds a record in the field order of StatisticRecord, so the tests read as one line per record.
StatisticRecord Record(int difficulty, int dimantion, std::uint32_t total, std::uint32_t solved, std::uint32_t min,
                       std::uint32_t max, std::uint32_t average) {
  return StatisticRecord{difficulty, dimantion, total, solved, min, max, average};
}

// The options element as saved for a player with the defaults; the write test expects exactly this
// text after the root tag.
const std::string kOptionsXml =
    "<options><autoPencilMarks value=\"true\" /><allowOnlyValidEntries value=\"false\" />"
    "<flagMistakes value=\"true\" /><showGuideLines value=\"false\" /><onTabClueDigits value=\"2\" />"
    "<gridPaintType value=\"1\" /><enteringNumbers value=\"2\" /><sound value=\"true\" />"
    "<gridSymbols value=\"0\" /><language value=\"en\" /></options>";

// Returns the piece repeated that many times; zero or a negative count gives an empty string.
std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class UserSettingsTest : public TempFolders {
 protected:
  // Writes raw bytes, so a test can put any text, damaged or not, where the loader looks.
  void WriteSettings(int id, const std::string& xml) {
    WriteBytes(Settings("UserSettings" + std::to_string(id) + ".xml"), xml);
  }
};

TEST_F(UserSettingsTest, ANewPlayerHasTheDefaults) {
  UserSettings settings(L"Ann");
  EXPECT_FALSE(LoadUserSettings(settings, 0));  // no file yet
  const Options& options = settings.options;
  EXPECT_TRUE(options.autoPencilMarks);
  EXPECT_FALSE(options.allowOnlyValidEntries);
  EXPECT_TRUE(options.flagMistakes);
  EXPECT_FALSE(options.showGuideLines);
  EXPECT_EQ(options.onTabClueDigits, 2);
  EXPECT_EQ(options.gridPaintType, 1);
  EXPECT_EQ(options.enteringNumbers, 2);
  EXPECT_TRUE(options.sound);
  EXPECT_EQ(options.gridSymbols, 0);
  EXPECT_EQ(options.language, L"en");
  EXPECT_TRUE(settings.statistics.empty());
  // The data block is 500 bytes, all zero, before anything is loaded.
  EXPECT_EQ(settings.data, std::vector<unsigned char>(500, 0));
}

TEST_F(UserSettingsTest, WritesTheStreamPrintedDocument) {
  UserSettings settings(L"Ann");
  settings.statistics.push_back(Record(1, 1, 95, 1, 95, 95, 95));
  // Written as a signed 32-bit value, 3000000000 - 4294967296 = -1294967296, which is what the
  // expected text holds.
  settings.statistics.push_back(Record(5, 2, 3000000000u, 1, 7, 7, 7));  // unsigned, written signed
  ASSERT_TRUE(SaveUserSettings(settings, 7));
  EXPECT_EQ(ReadBytes(Settings("UserSettings7.xml")),
            "<root version=\"1\">" + kOptionsXml +
                "<statistics><statistic difficulty=\"1\" dimantion=\"1\" total_time=\"95\" solved_puzzles=\"1\" "
                "min_time=\"95\" max_time=\"95\" average_time=\"95\" />"
                "<statistic difficulty=\"5\" dimantion=\"2\" total_time=\"-1294967296\" solved_puzzles=\"1\" "
                "min_time=\"7\" max_time=\"7\" average_time=\"7\" /></statistics></root>");
  // The data block is written as a file of its own, byte for byte, and not inside the XML.
  EXPECT_EQ(ReadBytes(Settings("UserData7.txt")), std::string(500, '\0'));
}

TEST_F(UserSettingsTest, RoundTripsEveryValueAndTheDataBlock) {
  UserSettings saved(L"Ann");
  saved.options = Options{false, true, false, true, 4, 0, 5, false, 1, L"sv"};
  saved.statistics = {Record(1, 1, 155, 2, 60, 95, 77), Record(3, 2, 400, 1, 400, 400, 400),
                      Record(2, 0, 3000000000u, 4, 1, 3000000000u, 750000000)};
  // The cast keeps i * 7 modulo 256, so the block holds many different bytes; for example i = 40
  // gives 280 and stores 24.
  for (int i = 0; i < 500; ++i) saved.data[i] = static_cast<unsigned char>(i * 7);
  ASSERT_TRUE(SaveUserSettings(saved, 2));

  UserSettings loaded(L"Ann");
  ASSERT_TRUE(LoadUserSettings(loaded, 2));
  EXPECT_EQ(loaded.options, saved.options);
  EXPECT_EQ(loaded.statistics, saved.statistics);
  EXPECT_EQ(loaded.data, saved.data);
}

TEST_F(UserSettingsTest, ANonAsciiLanguageNameSurvives) {
  UserSettings saved(L"Ann");
  saved.options.language = L"f\u00F8";
  ASSERT_TRUE(SaveUserSettings(saved, 1));
  UserSettings loaded(L"Ann");
  ASSERT_TRUE(LoadUserSettings(loaded, 1));
  EXPECT_EQ(loaded.options.language, L"f\u00F8");
}

// Only the exact text "true" reads as true, and out-of-range or non-numeric numbers (5, -1, 9,
// "1x"), a value-less sound element, an invalid language byte and unknown elements all leave their
// defaults.
TEST_F(UserSettingsTest, BadOptionValuesKeepTheDefaults) {
  WriteSettings(0,
                "<root version=\"1\"><options><autoPencilMarks value=\"TRUE\" /><flagMistakes value=\"1\" />"
                "<showGuideLines value=\"true\" /><onTabClueDigits value=\"5\" /><gridPaintType value=\"-1\" />"
                "<enteringNumbers value=\"9\" /><gridSymbols value=\"1x\" /><sound />"
                "<language value=\"\xFF\" /><unknown value=\"3\" /></options><statistics /></root>");
  UserSettings settings(L"Ann");
  ASSERT_TRUE(LoadUserSettings(settings, 0));
  Options expected;
  expected.autoPencilMarks = false;  // only "true" is true
  expected.flagMistakes = false;
  expected.showGuideLines = true;
  EXPECT_EQ(settings.options, expected);
}

// A settings file damaged with no whole copy loses nothing more: its
// options are read as far as they go, and the data block, a whole file of
// its own, is read and saved back unchanged.
TEST_F(UserSettingsTest, WithoutStatisticsTheOptionsAndTheDataAreRead) {
  // With no statistics element the load reports false, but the options it reached and the separate
  // data file are still taken.
  WriteSettings(0, "<root version=\"1\"><options><enteringNumbers value=\"4\" /></options></root>");
  WriteBytes(Settings("UserData0.txt"), std::string(500, 'x'));
  UserSettings settings(L"Ann");
  EXPECT_FALSE(LoadUserSettings(settings, 0));
  EXPECT_EQ(settings.options.enteringNumbers, 4);
  EXPECT_EQ(settings.data, std::vector<unsigned char>(500, 'x'));
  // Saving after such a load must write back the 500 bytes it read, not zeros.
  ASSERT_TRUE(SaveUserSettings(settings, 0));
  EXPECT_EQ(ReadBytes(Settings("UserData0.txt")), std::string(500, 'x'));
}

TEST_F(UserSettingsTest, DamagedFilesGiveTheDefaultsAndStayUntouched) {
  // Each input must be refused whole: empty, not XML, truncated, a root with no version, NUL
  // bytes, nesting deep enough to exhaust the parser's stack, and a file far larger than any
  // settings file.
  const std::string damaged[] = {
      "", "not xml at all", "<root version=\"1\"><options><sound value=\"false\" /></opt",
      "<root><statistics /><options><sound value=\"false\" /></options></root>", std::string("\0\0\0", 3),
      // deep enough to run the parser out of stack, yet within the size cap
      "<root version=\"1\"><options>" + Repeated("<a>", 60000),
      // a sound file padded past any settings file
      "<root version=\"1\"><options><sound value=\"false\" /></options><statistics /></root>" +
          std::string(300 * 1024, ' ')};
  for (const std::string& bytes : damaged) {
    WriteSettings(0, bytes);
    UserSettings settings(L"Ann");
    EXPECT_FALSE(LoadUserSettings(settings, 0)) << bytes.substr(0, 80);
    EXPECT_EQ(settings.options, Options{}) << bytes.substr(0, 80);
    EXPECT_TRUE(settings.statistics.empty());
    // A refused file is left as it was on disk.
    EXPECT_EQ(ReadBytes(Settings("UserSettings0.xml")), bytes);
  }
}

TEST_F(UserSettingsTest, LaterDuplicatesWinAndIncompleteRecordsAreSkipped) {
  // The first and last records share difficulty 1 and dimension 1, so only the later one,
  // 30/2/10/20/15, may remain; the difficulty 2 record lacks fields and the difficulty 3 one has a
  // non-numeric time, so both are dropped.
  WriteSettings(0, "<root version=\"1\">" + kOptionsXml +
                       "<statistics>"
                       "<statistic difficulty=\"1\" dimantion=\"1\" total_time=\"10\" solved_puzzles=\"1\" "
                       "min_time=\"10\" max_time=\"10\" average_time=\"10\" />"
                       "<statistic difficulty=\"2\" dimantion=\"1\" total_time=\"5\" />"
                       "<statistic difficulty=\"3\" dimantion=\"1\" total_time=\"x\" solved_puzzles=\"1\" "
                       "min_time=\"1\" max_time=\"1\" average_time=\"1\" />"
                       "<statistic difficulty=\"1\" dimantion=\"1\" total_time=\"30\" solved_puzzles=\"2\" "
                       "min_time=\"10\" max_time=\"20\" average_time=\"15\" />"
                       "</statistics></root>");
  UserSettings settings(L"Ann");
  ASSERT_TRUE(LoadUserSettings(settings, 0));
  EXPECT_EQ(settings.statistics, (std::vector<StatisticRecord>{Record(1, 1, 30, 2, 10, 20, 15)}));
}

TEST_F(UserSettingsTest, AShortDataFileLeavesTheBlockZeroed) {
  UserSettings saved(L"Ann");
  ASSERT_TRUE(SaveUserSettings(saved, 0));
  WriteBytes(Settings("UserData0.txt"), "short");
  UserSettings loaded(L"Ann");
  // A data file shorter than 500 bytes is not used, yet the load still reports true from the
  // settings file, and the block stays zero.
  EXPECT_TRUE(LoadUserSettings(loaded, 0));
  EXPECT_EQ(loaded.data, std::vector<unsigned char>(500, 0));
}

// A data file of another size does not read whole: with its copy the block
// comes from the copy; without one, a longer file gives its first block.
// Either way its bytes are kept aside.
TEST_F(UserSettingsTest, ALongerDataFileIsKeptAside) {
  UserSettings saved(L"Ann");
  saved.data.assign(500, 'c');
  ASSERT_TRUE(SaveUserSettings(saved, 0));
  const std::string longer = std::string(500, 'd') + "tail that is not ours";
  WriteBytes(Settings("UserData0.txt"), longer);
  UserSettings loaded(L"Ann");
  EXPECT_TRUE(LoadUserSettings(loaded, 0));
  // The block comes from the backup the save wrote, and the longer file is kept as
  // UserData0.txt.damaged.
  EXPECT_EQ(loaded.data, std::vector<unsigned char>(500, 'c'));
  EXPECT_EQ(ReadBytes(Settings("UserData0.txt.damaged")), longer);

  std::filesystem::remove(Settings("UserData0.txt.backup"));
  WriteBytes(Settings("UserData0.txt"), longer);
  EXPECT_TRUE(LoadUserSettings(loaded, 0));
  // Without a backup the first 500 bytes of the longer file, all 'd', become the block.
  EXPECT_EQ(loaded.data, std::vector<unsigned char>(500, 'd'));

  // A device in its place (here a link to an endless one) is not read at
  // all: the block stays as it was.
  std::filesystem::remove(Settings("UserData0.txt"));
  std::filesystem::create_symlink("/dev/zero", Settings("UserData0.txt"));
  loaded.data.assign(500, 'x');
  EXPECT_TRUE(LoadUserSettings(loaded, 0));
  EXPECT_EQ(loaded.data, std::vector<unsigned char>(500, 'x'));
}

}  // namespace
