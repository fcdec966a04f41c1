// The kept files: the copy proves the file, so bytes the program did not
// write are kept aside and replaced from it, whatever the format's rule says
// of them; a missing file comes back; a file that cannot be read stays; a
// copy that could not be written stands for nothing; the kept bytes take the
// file's mode and are not overwritten by the next damage; a save cut short
// at any step leaves the newest or the previous save.  Without a proven copy
// (a folder of an earlier version) the format's rule decides, as before.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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
    installed.Install(&SetReplaceFailureReporter,
                      [this](const std::string& folderBytes) { reported.push_back(folderBytes); });
    installed.Install(&SetFileStepHook);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-kept-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = {(folder / "list.txt").string(), kCap, NoBadBytes};
  }
  void TearDown() override {
    installed.RestoreAll();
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
  // The copy: the bytes it proves, or "?" and its bytes when it proves none.
  std::string Copy(const std::string& path) const {
    const std::string bytes = Get(KeptFileBackupPath(path));
    if (bytes == "-") return bytes;
    return ProvenCopyBytes(bytes).value_or("?" + bytes);
  }
  // The file, its copy and the bytes kept aside as one short string:
  // "file|copy|damaged", "-" for one that is not there, older kept bytes
  // after the latest.
  std::string Describe() const {
    std::string described = Get(file.path) + "|" + Copy(file.path) + "|" + Get(KeptFileDamagedPath(file.path));
    for (int age = 1; age < kKeptAsideVersions; ++age) {
      if (std::filesystem::exists(KeptFileDamagedPath(file.path, age))) {
        described += "," + Get(KeptFileDamagedPath(file.path, age));
      }
    }
    return described;
  }
  static unsigned Mode(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
  }
  // Fails every step of the kind on the path with the error.
  void Fail(FileStep kind, const std::string& path, int error) {
    SetFileStepHook(
        [=](FileStep step, const std::string& stepPath) { return step == kind && stepPath == path ? error : 0; });
  }

  test_support::ScopedInstalls installed;
  std::vector<std::string> reported;
  std::filesystem::path folder;
  KeptFile file;
};

// A folder of an earlier version: plain copies, and the format's rule.
struct PlainCase {
  const char* what;
  std::optional<std::string> file;    // nothing: no file
  std::optional<std::string> backup;  // nothing: no copy
  State state;
  std::string bytes;
  std::string after;  // Describe() after the read
};

void PrintTo(const PlainCase& c, std::ostream* out) { *out << c.what; }

class KeptFilePlainCopyTest : public KeptFileTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(KeptFilePlainCopyTest, ReadsByTheRuleAndGivesTheCopyItsProof) {
  const PlainCase& c = GetParam();
  Put(file.path, c.file);
  Put(KeptFileBackupPath(file.path), c.backup);
  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, c.state);
  EXPECT_EQ(read.bytes, c.bytes);
  EXPECT_EQ(Describe(), c.after);
}

const std::string kLong(kCap + 1, 'x');

std::string CaseName(const char* what) {
  std::string name;
  bool upper = true;
  for (const char* c = what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptFilePlainCopyTest,
    ::testing::Values(
        PlainCase{"nothing at all", std::nullopt, std::nullopt, State::missing, "", "-|-|-"},
        PlainCase{"a missing file comes back from a whole copy", std::nullopt, "old", State::restored, "old",
                  "old|old|-"},
        PlainCase{"a whole file gains a proven copy", "new", std::nullopt, State::whole, "new", "new|new|-"},
        PlainCase{"a whole file brings its copy up to date", "new", "old", State::whole, "new", "new|new|-"},
        PlainCase{"a damaged copy is kept aside, a whole file used", "new", "bad", State::whole, "new", "new|new|-"},
        PlainCase{"a damaged file is kept aside and written again from the copy", "a bad one", "old", State::restored,
                  "old", "old|old|a bad one"},
        PlainCase{"an empty file is damage, with nothing to keep", "", "old", State::restored, "old", "old|old|-"},
        PlainCase{"a file over its cap is kept aside whole", kLong, "old", State::restored, "old", "old|old|" + kLong},
        PlainCase{"without a copy the damaged bytes are answered and the file stays", "a bad one", std::nullopt,
                  State::damaged, "a bad one", "a bad one|-|a bad one"},
        PlainCase{"both damaged: both kept aside, both left", "a bad one", "bad too", State::damaged, "a bad one",
                  "a bad one|?bad too|a bad one"}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return CaseName(info.param.what); });

TEST_F(KeptFilePlainCopyTest, ADamagedCopyIsKeptAsideBeforeASaveReplacesIt) {
  Put(file.path, "a bad one");
  Put(KeptFileBackupPath(file.path), "bad too\n");
  EXPECT_EQ(ReadKeptFile(file).state, State::damaged);
  ASSERT_TRUE(WriteKeptFile(file, "new"));
  EXPECT_EQ(Describe(), "new|new|a bad one");
  EXPECT_EQ(Get(KeptFileDamagedPath(KeptFileBackupPath(file.path))), "bad too\n");
}

// A damaged copy that cannot be kept aside (a folder stands in the way) is
// neither replaced by a read nor by a save.
TEST_F(KeptFileTest, ADamagedCopyThatCannotBeKeptAsideIsNotReplaced) {
  Put(file.path, "new");
  Put(KeptFileBackupPath(file.path), "bad copy");
  std::filesystem::create_directory(KeptFileDamagedPath(KeptFileBackupPath(file.path)));
  EXPECT_EQ(ReadKeptFile(file).state, State::whole);
  EXPECT_FALSE(WriteKeptFile(file, "newer"));
  EXPECT_EQ(Describe(), "new|?bad copy|-");
}

// The copy is the program's own file; its header names the payload's
// length and SHA-256 (here of "abc", the standard's first test vector).
TEST_F(KeptFileTest, TheCopyNamesTheLengthAndDigestOfTheSavedBytes) {
  ASSERT_TRUE(WriteKeptFile(file, "abc"));
  EXPECT_EQ(Get(file.path), "abc");
  EXPECT_EQ(Get(KeptFileBackupPath(file.path)),
            "tavlin-kept-copy 1 3 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad -\nabc");
  ASSERT_TRUE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Get(KeptFileBackupPath(file.path)),
            "tavlin-kept-copy 1 3 3fc4ccfe745870e2c0d99f71f30ff0656c8dedd41cc1d7d3d376b0dbe685e2f3 "
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\ntwo")
      << "the save before is named";
  EXPECT_EQ(ReadKeptFile(file).state, State::whole);
  EXPECT_EQ(Describe(), "two|two|-");
}

// Bytes that the rule takes as whole are damage all the same when they are
// not the ones saved; each distinct damage is kept, the latest first.
TEST_F(KeptFileTest, BytesNotSavedAreDamageThoughTheyReadWhole) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  for (const std::string damage : {"on", "one\n", "0ne", "on"}) {
    Put(file.path, damage);
    const KeptFileRead read = ReadKeptFile(file);
    EXPECT_EQ(read.state, State::restored) << damage;
    EXPECT_EQ(read.bytes, "one");
  }
  EXPECT_EQ(Describe(), "one|one|0ne,one\n,on");
  Put(file.path, "7");
  ASSERT_TRUE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Describe(), "two|two|7,0ne,one\n") << "the oldest of more than three goes";
}

TEST_F(KeptFileTest, AMissingFileComesBackFromItsCopy) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  std::filesystem::remove(file.path);
  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, State::restored);
  EXPECT_EQ(read.bytes, "one");
  EXPECT_EQ(Describe(), "one|one|-");
}

// A file that is there but cannot be read (no permission, an I/O error) may
// hold the newest bytes: it is never replaced, and the player is told.
TEST_F(KeptFileTest, AFileThatCannotBeReadIsLeftAndReported) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  Put(file.path, "two");  // newer than the copy, as far as anyone knows
  Fail(FileStep::openForReading, file.path, EACCES);
  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, State::restored);
  EXPECT_EQ(read.bytes, "one");
  EXPECT_FALSE(WriteKeptFile(file, "three"));
  SetFileStepHook({});
  EXPECT_EQ(Describe(), "two|one|-");
  EXPECT_EQ(reported, (std::vector<std::string>{folder.string() + "/", folder.string() + "/"}));
}

// The copy's write fails (its rename is refused): the older copy is removed,
// so a later damage does not bring back what the save replaced.
TEST_F(KeptFileTest, ACopyThatCouldNotBeWrittenNoLongerStands) {
  ASSERT_TRUE(WriteKeptFile(file, "seven"));
  Fail(FileStep::rename, KeptFileBackupPath(file.path), EIO);
  ASSERT_TRUE(WriteKeptFile(file, "eight"));
  SetFileStepHook({});
  EXPECT_EQ(Describe(), "eight|-|-");
  Put(file.path, "eight bad");
  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, State::damaged) << "nothing older comes back";
  EXPECT_EQ(read.bytes, "eight bad");
}

// When the stale copy cannot be removed either, the file is not written.
TEST_F(KeptFileTest, ACopyThatCanNeitherBeWrittenNorRemovedStopsTheSave) {
  ASSERT_TRUE(WriteKeptFile(file, "seven"));
  std::filesystem::remove(KeptFileBackupPath(file.path));
  std::filesystem::create_directory(KeptFileBackupPath(file.path));
  Put(KeptFileBackupPath(file.path) + "/inside", "x");
  EXPECT_FALSE(WriteKeptFile(file, "eight"));
  EXPECT_EQ(Get(file.path), "seven");
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(KeptFileTest, CopiesAndKeptBytesTakeTheModeOfTheFile) {
  Put(file.path, "one");
  ASSERT_EQ(chmod(file.path.c_str(), 0600), 0);
  const mode_t saved = umask(022);
  EXPECT_EQ(ReadKeptFile(file).state, State::whole);
  Put(file.path, "a bad one");
  ASSERT_TRUE(WriteKeptFile(file, "two"));
  Put(file.path, "tw");
  EXPECT_EQ(ReadKeptFile(file).state, State::restored);
  std::filesystem::remove(file.path);
  EXPECT_EQ(ReadKeptFile(file).state, State::restored);
  umask(saved);
  for (const std::string& path :
       {file.path, KeptFileBackupPath(file.path), KeptFileDamagedPath(file.path), KeptFileDamagedPath(file.path, 1)}) {
    EXPECT_EQ(Mode(path), 0600u) << path;
  }
  EXPECT_EQ(Describe(), "two|two|tw,a bad one");
}

// Kept bytes that cannot be kept (a folder stands in the way) are not
// replaced: replacing them would lose them for good.
TEST_F(KeptFileTest, BytesThatCannotBeKeptAsideAreNotReplaced) {
  ASSERT_TRUE(WriteKeptFile(file, "old"));
  Put(file.path, "a bad one");
  std::filesystem::create_directory(KeptFileDamagedPath(file.path));

  const KeptFileRead read = ReadKeptFile(file);
  EXPECT_EQ(read.state, State::restored);
  EXPECT_EQ(read.bytes, "old");
  EXPECT_EQ(Get(file.path), "a bad one");

  EXPECT_FALSE(WriteKeptFile(file, "new"));
  EXPECT_EQ(Get(file.path), "a bad one");
  EXPECT_EQ(Copy(file.path), "old");
}

// A file that cannot be written fails the save, and the copy, written
// first, is put back: a save told as failed leaves nothing of itself that
// a later read would finish.  Once the file can be written, it reads "one".
TEST_F(KeptFileTest, AFailedWriteOfTheFileIsAFailedSave) {
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  std::filesystem::remove(file.path);
  std::filesystem::create_directory(file.path);
  EXPECT_FALSE(WriteKeptFile(file, "two"));
  EXPECT_EQ(Copy(file.path), "one");
  EXPECT_FALSE(reported.empty());
  std::filesystem::remove(file.path);
  EXPECT_EQ(ReadKeptFile(file).bytes, "one");

  // The same when the file stands but its rename is refused: the next read
  // must not take the refused save for one a kill cut short.
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  Fail(FileStep::rename, file.path, EIO);
  EXPECT_FALSE(WriteKeptFile(file, "two"));
  SetFileStepHook({});
  EXPECT_EQ(ReadKeptFile(file).bytes, "one");
  EXPECT_EQ(Get(file.path), "one");
}

// A process killed at any rename of a save (of the kept bytes, the copy or
// the file) leaves the previous save or the new one, and the next read sees
// no damage in that.
struct Killed {};

TEST_F(KeptFileTest, ASaveKilledAtAnyStepLeavesTheNewestOrThePreviousSave) {
  for (const bool damagedBefore : {false, true}) {
    for (int kill = 0;; ++kill) {
      SCOPED_TRACE(testing::Message() << "damaged before: " << damagedBefore << ", killed at rename " << kill);
      std::filesystem::remove_all(folder);
      std::filesystem::create_directory(folder);
      ASSERT_TRUE(WriteKeptFile(file, "one"));
      if (damagedBefore) Put(file.path, "o");
      int renames = 0;
      SetFileStepHook([&](FileStep step, const std::string&) {
        if (step == FileStep::rename && renames++ == kill) throw Killed{};
        return 0;
      });
      bool killed = false;
      try {
        WriteKeptFile(file, "two");
      } catch (const Killed&) {
        killed = true;
      }
      SetFileStepHook({});
      const KeptFileRead read = ReadKeptFile(file);
      EXPECT_TRUE(read.bytes == "one" || read.bytes == "two") << read.bytes;
      EXPECT_EQ(Get(file.path), read.bytes);
      EXPECT_EQ(ReadKeptFile(file).state, State::whole);
      EXPECT_EQ(Get(KeptFileDamagedPath(file.path)), damagedBefore ? "o" : "-");
      if (!killed) {
        EXPECT_EQ(read.bytes, "two");
        break;
      }
    }
  }
}

TEST_F(KeptFileTest, RemoveTakesTheCopyAndLeavesTheKeptBytes) {
  Put(file.path, "a bad one");
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  RemoveKeptFile(file.path);
  EXPECT_EQ(Describe(), "-|-|a bad one");
  EXPECT_EQ(ReadKeptFile(file).state, State::missing) << "a removed file stays removed";
  RemoveKeptFile(file.path);  // nothing left to remove
}

TEST(KeptFileNames, AreTracedBackToTheirFile) {
  for (const char* name : {"users.txt", "users.txt.backup", "users.txt.damaged", "users.txt.damaged.2",
                           "users.txt.backup.damaged", "users.txt.backup.damaged.1"}) {
    EXPECT_EQ(KeptFileOwnName(name), "users.txt") << name;
  }
  EXPECT_EQ(KeptFileOwnName("users.txt.damaged.3"), "users.txt.damaged.3");
}

}  // namespace
