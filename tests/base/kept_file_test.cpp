// The kept files: a file that reads whole is used and its copy brought up to
// date; one that does not is kept aside and replaced from a whole copy; a
// write keeps damaged bytes aside first and refuses when it cannot.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/KeptFile.h"
#include "base/SmallFile.h"
#include "tests/support/ScopedInstalls.h"

namespace {

using State = KeptFileRead::State;

// Bytes read whole unless they hold "bad"; the cap is 16 bytes.  An empty
// file passes this rule, so it shows that emptiness is damage of its own.
constexpr std::size_t kCap = 16;
bool NoBadBytes(std::string_view bytes) { return bytes.find("bad") == std::string_view::npos; }

class KeptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installed.Install(&SetReplaceFailureReporter);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-kept-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = {(folder / "list.txt").string(), kCap, NoBadBytes};
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static void Put(const std::string& path, const std::optional<std::string>& bytes) {
    if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
  }
  static std::string Get(const std::string& path) {
    if (!std::filesystem::exists(path)) return "-";
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The three files as one short string: "file|backup|damaged", "-" for
  // one that is not there.
  std::string Describe() const {
    return Get(file.path) + "|" + Get(KeptFileBackupPath(file.path)) + "|" + Get(KeptFileDamagedPath(file.path));
  }

  test_support::ScopedInstalls installed;
  std::filesystem::path folder;
  KeptFile file;
};

struct ReadCase {
  const char* what;
  std::optional<std::string> file;    // nothing: no file
  std::optional<std::string> backup;  // nothing: no copy
  State state;
  std::string bytes;
  std::string after;  // Describe() after the read
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class KeptFileReadTest : public KeptFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(KeptFileReadTest, AnswersAndLeavesTheFolder) {
  const ReadCase& c = GetParam();
  Put(file.path, c.file);
  Put(KeptFileBackupPath(file.path), c.backup);
  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, c.state);
  EXPECT_EQ(read.bytes, c.bytes);
  EXPECT_EQ(Describe(), c.after);
}

const std::string kLong(kCap + 1, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, KeptFileReadTest,
    ::testing::Values(
        ReadCase{"no file leaves the copy as it is", std::nullopt, "old", State::missing, "", "-|old|-"},
        ReadCase{"a whole file gains a copy", "new", std::nullopt, State::whole, "new", "new|new|-"},
        ReadCase{"a whole file brings its copy up to date", "new", "old", State::whole, "new", "new|new|-"},
        ReadCase{"a whole file is used over a damaged copy", "new", "bad", State::whole, "new", "new|new|-"},
        ReadCase{"a damaged file is kept aside and written again from the copy", "a bad one", "old", State::restored,
                 "old", "old|old|a bad one"},
        ReadCase{"an empty file is damage, with nothing to keep", "", "old", State::restored, "old", "old|old|-"},
        ReadCase{"a file over its cap is kept aside whole", kLong, "old", State::restored, "old", "old|old|" + kLong},
        ReadCase{"without a copy the damaged bytes are answered and the file stays", "a bad one", std::nullopt,
                 State::damaged, "a bad one", "a bad one|-|a bad one"},
        ReadCase{"a damaged copy is no copy", "a bad one", "bad too", State::damaged, "a bad one",
                 "a bad one|bad too|a bad one"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
      std::string name;
      bool upper = true;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
          name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
          upper = false;
        } else {
          upper = true;
        }
      }
      return name;
    });

TEST_F(KeptFileTest, AWriteReplacesTheFileAndItsCopy) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  EXPECT_EQ(Describe(), "one|one|-");
  ASSERT_TRUE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Describe(), "two|two|-");
  EXPECT_EQ(ReadKeptFile(file).state, State::whole);
}

// The latest damaged bytes are kept: one copy, replaced by the next damage.
TEST_F(KeptFileTest, AWriteKeepsDamagedBytesAsideFirst) {
  Put(file.path, "first bad");
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  EXPECT_EQ(Describe(), "one|one|first bad");
  ASSERT_TRUE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Describe(), "two|two|first bad") << "whole bytes are not kept aside";
  Put(file.path, "second bad");
  ASSERT_TRUE(WriteKeptFile(file, "three"));
  EXPECT_EQ(Describe(), "three|three|second bad");
}

// Replacing damaged bytes that could not be kept would lose them for good.
TEST_F(KeptFileTest, BytesThatCannotBeKeptAsideAreNotReplaced) {
  Put(KeptFileBackupPath(file.path), "old");
  Put(file.path, "a bad one");
  std::filesystem::create_directory(KeptFileDamagedPath(file.path));

  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, State::restored);
  EXPECT_EQ(read.bytes, "old");
  EXPECT_EQ(Get(file.path), "a bad one");

  EXPECT_FALSE(WriteKeptFile(file, "new"));
  EXPECT_EQ(Get(file.path), "a bad one");
  EXPECT_EQ(Get(KeptFileBackupPath(file.path)), "old");
}

// A file that cannot be written (here a folder stands in its place) leaves
// the copy as the last whole version.
TEST_F(KeptFileTest, AFailedWriteLeavesTheCopy) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  std::filesystem::remove(file.path);
  std::filesystem::create_directory(file.path);
  EXPECT_FALSE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Get(KeptFileBackupPath(file.path)), "one");
}

TEST_F(KeptFileTest, RemoveTakesTheCopyAndLeavesTheKeptBytes) {
  Put(file.path, "a bad one");
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  RemoveKeptFile(file.path);
  EXPECT_EQ(Describe(), "-|-|a bad one");
  RemoveKeptFile(file.path);  // nothing left to remove
}

}  // namespace
