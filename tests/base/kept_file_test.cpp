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
#include <functional>
#include <iterator>
#include <map>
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
  // The next save's file rename fails.  With `copyStands`, its own copy goes
  // in and can then be neither put back nor removed (a folder gone
  // read-only after an I/O error).
  void FailTheFilesRename(bool copyStands) {
    copyRenames = 0;
    SetFileStepHook([this, copyStands](FileStep step, const std::string& path) {
      if (step == FileStep::rename && path == file.path) return EROFS;
      if (!copyStands || path != KeptFileBackupPath(file.path)) return 0;
      if (step == FileStep::rename) return ++copyRenames > 1 ? EROFS : 0;
      return step == FileStep::remove ? EROFS : 0;
    });
  }
  int copyRenames = 0;  // FailTheFilesRename's, counted across the hook's copies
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
  // Whether some file of the folder holds exactly these bytes, or a copy
  // proves them: bytes that are there under any name are not lost.
  bool HeldOnDisk(const std::string& bytes) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string held = Get(entry.path().string());
      if (held == bytes || ProvenCopyBytes(held) == bytes) return true;
    }
    return false;
  }
  // The folder's files and their bytes, as a snapshot or a next start sees them.
  std::map<std::string, std::string> FolderBytes() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) files[entry.path().string()] = Get(entry.path().string());
    }
    return files;
  }
  void EmptyFolder() const {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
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
        PlainCase{"a whole file that differs from its copy is gone on from", "new", "old", State::whole, "new",
                  "new|new|-"},
        PlainCase{"a whole file equal to its copy gives it its proof", "same", "same", State::whole, "same",
                  "same|same|-"},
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
                           "users.txt.backup.damaged", "users.txt.backup.damaged.1", "users.txt.unrestored",
                           "users.txt.unrestored.12", "users.txt.backup.unrestored.1"}) {
    EXPECT_EQ(KeptFileOwnName(name), "users.txt") << name;
  }
  for (const char* name : {"users.txt.damaged.3", "users.txt.unrestored.01", "users.txt.unrestored.", "x.1"}) {
    EXPECT_EQ(KeptFileOwnName(name), name);
  }
}

// A copy that is there but cannot be read may be the only proof of the last
// save (the file beside it lost its last byte and still reads): it is never
// replaced, nothing is written from what the file alone says, and the player
// is told.  Once the copy reads again, it puts the file back.
TEST_F(KeptFileTest, ACopyThatCannotBeReadIsNeverReplaced) {
  for (const int error : {EACCES, EIO}) {
    SCOPED_TRACE(error);
    EmptyFolder();
    reported.clear();
    ASSERT_TRUE(WriteKeptFile(file, "list 34"));
    Put(file.path, "list 3");
    const std::string copy = Get(KeptFileBackupPath(file.path));
    Fail(FileStep::openForReading, KeptFileBackupPath(file.path), error);
    const KeptFileRead read = ReadKeptFile(file);
    EXPECT_EQ(read.bytes, "list 3") << "what could be read";
    EXPECT_FALSE(WriteKeptFile(file, "list 3"));
    EXPECT_FALSE(WriteKeptFile(file, "list 35"));
    SetFileStepHook({});
    EXPECT_EQ(Get(KeptFileBackupPath(file.path)), copy);
    EXPECT_EQ(Get(file.path), "list 3");
    EXPECT_EQ(reported, std::vector<std::string>(3, folder.string() + "/")) << "the read and each save refused";
    EXPECT_EQ(ReadKeptFile(file).bytes, "list 34");
    EXPECT_EQ(Describe(), "list 34|list 34|list 3");
  }
}

// Bytes that no copy could put back are the only record of what they held:
// later damages, which a proven copy supersedes, do not push them out.  The
// bound holds for those later damages.
TEST_F(KeptFileTest, BytesNoCopyRestoredOutliveLaterDamages) {
  Put(file.path, "a bad one");
  Put(KeptFileBackupPath(file.path), "bad too");
  EXPECT_EQ(ReadKeptFile(file).state, State::damaged);
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  for (const std::string damage : {"on", "one\n", "0ne", "1"}) {
    Put(file.path, damage);
    EXPECT_EQ(ReadKeptFile(file).state, State::restored) << damage;
  }
  EXPECT_EQ(Describe(), "one|one|1,0ne,one\n");
  EXPECT_FALSE(HeldOnDisk("on")) << "superseded bytes beyond the bound go";
  EXPECT_TRUE(HeldOnDisk("a bad one"));
  EXPECT_TRUE(HeldOnDisk("bad too"));
}

// A plain copy beside a file that differs from it, both whole: the earlier
// version wrote the file first, so the file holds the last save, however
// much more the copy holds (a copy cut short still reads).  The copy's
// bytes stay on disk for good, after the read and the save that follows.
TEST_F(KeptFileTest, AFileAndAPlainCopyThatDifferBothStayAndTheFileIsGoneOnFrom) {
  for (const char* copy : {"list 34", "list"}) {
    SCOPED_TRACE(copy);
    EmptyFolder();
    Put(file.path, "list 3");
    Put(KeptFileBackupPath(file.path), copy);
    const KeptFileRead read = ReadKeptFile(file);
    EXPECT_EQ(read.state, State::whole);
    EXPECT_EQ(read.bytes, "list 3");
    EXPECT_EQ(Describe(), "list 3|list 3|-");
    const std::string kept = KeptFileUnrestoredPath(KeptFileBackupPath(file.path));
    EXPECT_EQ(Get(kept), copy);
    ASSERT_TRUE(WriteKeptFile(file, "list 35"));
    EXPECT_EQ(Get(kept), copy);
    EXPECT_EQ(ReadKeptFile(file).bytes, "list 35");
  }
}

// A save with no read before it (one whose read could not finish its own
// save, say) beside a plain copy the file does not hold: the copy's bytes
// outlive the copy, whether the file is a newer save, damage or missing;
// damage is kept too.
TEST_F(KeptFileTest, ASaveBesideAPlainCopyTheFileDoesNotHoldKeepsTheCopysBytes) {
  for (const std::optional<std::string>& onDisk :
       {std::optional<std::string>("list 3"), std::optional<std::string>("list bad"), std::optional<std::string>()}) {
    SCOPED_TRACE(onDisk.value_or("file missing"));
    EmptyFolder();
    Put(file.path, onDisk);
    Put(KeptFileBackupPath(file.path), "list 34");
    ASSERT_TRUE(WriteKeptFile(file, "list 35"));
    EXPECT_EQ(Describe().substr(0, 16), "list 35|list 35|");
    EXPECT_TRUE(HeldOnDisk("list 34"));
    if (onDisk && !NoBadBytes(*onDisk)) {
      EXPECT_TRUE(HeldOnDisk(*onDisk));
    }
  }
}

// A save whose file could not be written is a failed save from the moment
// it is told: a kill while the report is up, or the folder as it stands
// then, brings back the save before on the next start, never the failed
// one.  A file whose bytes cannot even be written leaves the copy as it was.
struct KilledInTheReport {};

TEST_F(KeptFileTest, AFailedSaveIsTakenBackBeforeItIsReported) {
  for (const FileStep failed : {FileStep::rename, FileStep::writeReplacement}) {
    for (const bool killed : {false, true}) {
      for (const bool savedBefore : {false, true}) {
        for (const int error : {EIO, ENOSPC, EROFS}) {
          SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(failed) << ", killed " << killed
                                          << ", saved before " << savedBefore << ", " << error);
          EmptyFolder();
          if (savedBefore) {
            ASSERT_TRUE(WriteKeptFile(file, "one"));
          }
          int copyRenames = 0;
          SetFileStepHook([&](FileStep step, const std::string& path) {
            copyRenames += step == FileStep::rename && path == KeptFileBackupPath(file.path);
            return step == failed && path == file.path ? error : 0;
          });
          std::optional<std::map<std::string, std::string>> snapshot;
          SetReplaceFailureReporter([&](const std::string&) {
            if (!snapshot) snapshot = FolderBytes();
            if (killed) throw KilledInTheReport{};
          });
          try {
            EXPECT_FALSE(WriteKeptFile(file, "two"));
          } catch (const KilledInTheReport&) {
          }
          SetFileStepHook({});
          if (failed == FileStep::writeReplacement) {
            EXPECT_EQ(copyRenames, 0) << "the copy is not touched";
          }
          ASSERT_TRUE(snapshot.has_value()) << "the failure is reported";
          EmptyFolder();
          for (const auto& [path, bytes] : *snapshot) Put(path, bytes);
          const KeptFileRead read = ReadKeptFile(file);
          EXPECT_EQ(read.bytes, savedBefore ? "one" : "");
          EXPECT_EQ(read.state, savedBefore ? State::whole : State::missing);
        }
      }
    }
  }
}

// Where the folder takes neither the copy's return nor its removal (gone
// read-only after an I/O error), the copy of the failed save stands, and the
// next start cannot tell it from a save cut short: the report, told after,
// knows that, until a save of the file works.  A copy taken back leaves
// nothing to tell.
TEST_F(KeptFileTest, AFailedSaveWhoseCopyStandsIsToldItMayComeBack) {
  for (const bool copyTakenBack : {true, false}) {
    SCOPED_TRACE(copyTakenBack ? "copy taken back" : "copy stands");
    EmptyFolder();
    ASSERT_TRUE(WriteKeptFile(file, "one"));
    FailTheFilesRename(!copyTakenBack);
    std::optional<bool> toldItMayComeBack;
    SetReplaceFailureReporter([&](const std::string&) {
      if (!toldItMayComeBack) toldItMayComeBack = KeptFileFailedSaveMayComeBack();
    });
    EXPECT_FALSE(WriteKeptFile(file, "two"));
    SetFileStepHook({});
    ASSERT_TRUE(toldItMayComeBack.has_value()) << "the failure is reported";
    EXPECT_EQ(*toldItMayComeBack, !copyTakenBack);
    EXPECT_EQ(Copy(file.path), copyTakenBack ? "one" : "two");
    // A later save that fails and takes its copy back puts back the copy
    // that stood before it: the failed "two", if that is what stood.
    FailTheFilesRename(false);
    EXPECT_FALSE(WriteKeptFile(file, "four"));
    SetFileStepHook({});
    EXPECT_EQ(Copy(file.path), copyTakenBack ? "one" : "two");
    EXPECT_EQ(KeptFileFailedSaveMayComeBack(), !copyTakenBack);
    // The folder takes writes again: the next save puts file and copy right.
    ASSERT_TRUE(WriteKeptFile(file, "three"));
    EXPECT_FALSE(KeptFileFailedSaveMayComeBack());
  }
}

// Once the file holds the bytes its copy names, the failed save can no
// longer come back, whichever way it got them: the note ends with it, and a
// later failure is told without it.
TEST_F(KeptFileTest, TheMayComeBackNoteEndsWhenTheFileHoldsItsCopysBytes) {
  struct Case {
    const char* what;
    std::function<void()> mend;
    std::string file;  // what the file holds after
  };
  const Case cases[] = {
      {"the failed bytes saved again", [&] { EXPECT_TRUE(WriteKeptFile(file, "two")); }, "two"},
      {"other bytes saved", [&] { EXPECT_TRUE(WriteKeptFile(file, "three")); }, "three"},
      {"a read that finishes the save", [&] { EXPECT_EQ(ReadKeptFile(file).bytes, "two"); }, "two"},
      {"the file written from elsewhere, then read",
       [&] {
         Put(file.path, "two");
         EXPECT_EQ(ReadKeptFile(file).state, State::whole);
       },
       "two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolder();
    ASSERT_TRUE(WriteKeptFile(file, "one"));
    FailTheFilesRename(true);
    EXPECT_FALSE(WriteKeptFile(file, "two"));
    SetFileStepHook({});
    ASSERT_TRUE(KeptFileFailedSaveMayComeBack());
    ASSERT_EQ(Describe(), "one|two|-");
    c.mend();
    EXPECT_EQ(Get(file.path), c.file);
    EXPECT_FALSE(KeptFileFailedSaveMayComeBack());
  }
}

// A save of the bytes already saved writes nothing: no rename, no sync, the
// same files.  One that finishes a save cut short writes the file alone.
TEST_F(KeptFileTest, ASaveOfUnchangedBytesWritesNothing) {
  const auto inode = [](const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
  };
  int renames = 0;
  SetFileStepHook([&](FileStep step, const std::string&) {
    renames += step == FileStep::rename;
    return 0;
  });
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  EXPECT_EQ(renames, 2);
  const auto fileInode = inode(file.path);
  const auto copyInode = inode(KeptFileBackupPath(file.path));
  renames = 0;
  EXPECT_TRUE(WriteKeptFile(file, "one"));
  EXPECT_EQ(renames, 0);
  EXPECT_EQ(inode(file.path), fileInode);
  EXPECT_EQ(inode(KeptFileBackupPath(file.path)), copyInode);

  ASSERT_TRUE(WriteKeptFile(file, "two"));
  Put(file.path, "one");  // as a kill between the copy and the file leaves it
  renames = 0;
  EXPECT_TRUE(WriteKeptFile(file, "two"));
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(Describe(), "two|two|-");
}

// The first file written in a folder whose kept files are private is
// private too; in a folder of readable ones it gets what the umask leaves.
TEST_F(KeptFileTest, AFirstWriteTakesTheModeOfTheFolderSKeptFiles) {
  const mode_t saved = umask(022);
  const KeptFile other{(folder / "other.txt").string(), kCap, NoBadBytes};
  const KeptFile third{(folder / "third.txt").string(), kCap, NoBadBytes};
  EXPECT_TRUE(WriteKeptFile(file, "one"));
  EXPECT_TRUE(WriteKeptFile(other, "two"));
  ASSERT_EQ(chmod(file.path.c_str(), 0600), 0);
  ASSERT_EQ(chmod(KeptFileBackupPath(file.path).c_str(), 0600), 0);
  ASSERT_EQ(chmod(other.path.c_str(), 0600), 0);
  ASSERT_EQ(chmod(KeptFileBackupPath(other.path).c_str(), 0600), 0);
  EXPECT_TRUE(WriteKeptFile(third, "three"));
  umask(saved);
  EXPECT_EQ(Mode(KeptFileBackupPath(other.path)), 0600u);
  for (const std::string& path : {third.path, KeptFileBackupPath(third.path)}) EXPECT_EQ(Mode(path), 0600u) << path;
}

// A new file is always its owner's: a copy its owner may not read (a chmod,
// a restore tool) gives it no bits, and no bits it takes drop the owner's
// read and write.  Judged by the bits on disk, which hold for a player's
// process whoever runs the test.
TEST_F(KeptFileTest, ANewFileIsAlwaysReadableAndWritableByItsOwner) {
  const KeptFile other{(folder / "other.txt").string(), kCap, NoBadBytes};
  const KeptFile third{(folder / "third.txt").string(), kCap, NoBadBytes};
  struct Case {
    const char* what;
    unsigned fileCopy;   // the bits of list.txt's copy; 0 for no list.txt
    unsigned otherCopy;  // of other.txt's
    unsigned expected;   // of the new third.txt and its copy
  };
  const Case cases[] = {
      {"a copy without owner read beside a private one", 0600, 0000, 0600},
      {"a copy without owner read beside a shared one", 0640, 0200, 0640},
      {"only a copy without owner read", 0, 0000, 0644},
      {"a read-only copy", 0, 0400, 0600},
  };
  const mode_t saved = umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolder();
    if (c.fileCopy != 0) {
      ASSERT_TRUE(WriteKeptFile(file, "one"));
      ASSERT_EQ(chmod(KeptFileBackupPath(file.path).c_str(), c.fileCopy), 0);
    }
    ASSERT_TRUE(WriteKeptFile(other, "two"));
    ASSERT_EQ(chmod(KeptFileBackupPath(other.path).c_str(), c.otherCopy), 0);
    ASSERT_TRUE(WriteKeptFile(third, "three"));
    EXPECT_EQ(Mode(third.path), c.expected);
    EXPECT_EQ(Mode(KeptFileBackupPath(third.path)), c.expected);
  }
  // A file put back from a copy that its owner may not read (and that only
  // a process that may read anything reads) is its owner's as well.
  EmptyFolder();
  ASSERT_TRUE(WriteKeptFile(file, "one"));
  std::filesystem::remove(file.path);
  ASSERT_EQ(chmod(KeptFileBackupPath(file.path).c_str(), 0000), 0);
  if (ReadKeptFile(file).state == State::restored) {
    EXPECT_EQ(Mode(file.path), 0600u);
  }
  umask(saved);
}

TEST_F(KeptFileTest, AFirstWriteInAFolderOfReadableKeptFilesFollowsTheUmask) {
  const mode_t saved = umask(022);
  EXPECT_TRUE(WriteKeptFile(file, "one"));
  umask(saved);
  EXPECT_EQ(Mode(file.path), 0644u);
  EXPECT_EQ(Mode(KeptFileBackupPath(file.path)), 0644u);
}

// The player is told of each file put back from its copy, and of nothing
// else: not of a save cut short and finished, nor of a file or copy left as
// it is.
TEST_F(KeptFileTest, EachFilePutBackIsReportedAndNothingElse) {
  std::vector<KeptFilePutBack> notices;
  installed.Install(&SetKeptFilePutBackReporter, [&](const KeptFilePutBack& notice) { notices.push_back(notice); });
  const std::string damaged = KeptFileDamagedPath(file.path);
  // Bytes no proven copy holds are told where they stay for good.
  const std::string unrestored = KeptFileUnrestoredPath(file.path);
  const std::string backup = KeptFileBackupPath(file.path);
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string keptAside;  // "none": no notice
    KeptFilePutBack::From goneOnFrom = KeptFilePutBack::From::copy;
  };
  const Case cases[] = {
      {"damage", [&] { WriteKeptFile(file, "one"), Put(file.path, "on"); }, damaged},
      {"a hand edit that reads", [&] { WriteKeptFile(file, "one"), Put(file.path, "uno"); }, damaged},
      {"an empty file", [&] { WriteKeptFile(file, "one"), Put(file.path, ""); }, ""},
      {"a missing file", [&] { WriteKeptFile(file, "one"), std::filesystem::remove(file.path); }, ""},
      {"a file that differs from a plain copy", [&] { Put(file.path, "new"), Put(backup, "old"); },
       KeptFileUnrestoredPath(backup), KeptFilePutBack::From::file},
      {"a damaged file beside a plain copy", [&] { Put(file.path, "a bad one"), Put(backup, "old"); }, unrestored},
      {"a missing file beside a plain copy", [&] { Put(backup, "old"); }, ""},
      {"a whole file", [&] { WriteKeptFile(file, "one"); }, "none"},
      {"a file equal to its plain copy", [&] { Put(file.path, "old"), Put(backup, "old"); }, "none"},
      {"a save cut short", [&] { WriteKeptFile(file, "one"), WriteKeptFile(file, "two"), Put(file.path, "one"); },
       "none"},
      {"damage without a copy", [&] { Put(file.path, "a bad one"); }, "none"},
      {"damage that cannot be kept aside",
       [&] { WriteKeptFile(file, "one"), Put(file.path, "on"), std::filesystem::create_directory(damaged); }, "none"},
      {"a file that cannot be read",
       [&] { WriteKeptFile(file, "one"), Put(file.path, "on"), Fail(FileStep::openForReading, file.path, EIO); },
       "none"},
      {"a copy that cannot be read",
       [&] { WriteKeptFile(file, "one"), Put(file.path, "on"), Fail(FileStep::openForReading, backup, EIO); }, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyFolder();
    c.setUp();
    notices.clear();
    ReadKeptFile(file);
    SetFileStepHook({});
    if (c.keptAside == "none") {
      EXPECT_TRUE(notices.empty());
    } else {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].path, file.path);
      EXPECT_EQ(notices[0].keptAsidePath, c.keptAside);
      EXPECT_EQ(notices[0].goneOnFrom, c.goneOnFrom);
      EXPECT_EQ(ReadKeptFile(file).state, State::whole) << "put back";
    }
  }
}

}  // namespace
