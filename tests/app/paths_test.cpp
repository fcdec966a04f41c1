/*
 * Tests how the program finds its folders: splitting its own path into folder and name, choosing
 * and creating the settings folder from TAVLIN_SETTINGS_DIR, XDG_DATA_HOME or HOME, and choosing
 * the resources folder beside or above the program. Those folders are cached, so any test that
 * changes the environment calls ClearPathCache before asking again. Folder names that are not
 * UTF-8 pass through PathFromBytes and NativePath and must come back as the same bytes.
 */
#include "app/Paths.h"

#include "TempFolders.h"
#include "app/Users.h"
#include "base/PathBytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

struct ProgramPathCase {
  std::wstring path;
  std::wstring directory;
  std::wstring name;
};

class SplitProgramPathTest : public ::testing::TestWithParam<ProgramPathCase> {};

// The table shows that only the last dot-suffix of the file name is cut: "tavlin.bin.exe" gives
// "tavlin.bin", a dot in a folder such as "v1.1" or "tavlin.d" stays, and a leading dot as in
// ".tavlin" is not taken as an extension.
TEST_P(SplitProgramPathTest, CutsTheExtensionFromTheFileNameOnly) {
  const ProgramLocation location = SplitProgramPath(GetParam().path);
  EXPECT_EQ(location.directory, GetParam().directory);
  EXPECT_EQ(location.name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitProgramPathTest,
    ::testing::Values(ProgramPathCase{L"/games/tavlin.exe", L"/games/", L"tavlin"},
                      ProgramPathCase{L"/usr/bin/tavlin", L"/usr/bin/", L"tavlin"},
                      ProgramPathCase{L"/home/ann/v1.1/build/tavlin", L"/home/ann/v1.1/build/", L"tavlin"},
                      ProgramPathCase{L"/opt/tavlin.d/tavlin.bin.exe", L"/opt/tavlin.d/", L"tavlin.bin"},
                      ProgramPathCase{L"/opt/.tavlin", L"/opt/", L".tavlin"}));

class PathsTest : public TempFolders {};

// The data home's parents do not exist yet, so the call must create every level; the result gains
// the program name and a trailing '/' even though the data home has none.
TEST_F(PathsTest, DesktopSettingsFolderIsMadeInsideTheDataHome) {
  const ProgramLocation program{root_.wstring() + L"/program/", L"tavlin"};
  const std::wstring dataHome = root_.wstring() + L"/data/share";  // parents missing, no trailing '/'
  const std::wstring folder = MakeDesktopSettingsDirectory(dataHome, program);
  EXPECT_EQ(folder, dataHome + L"/tavlin/");
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "data/share/tavlin"));
}

// Two unusable data homes, one whose parent is a regular file and one empty, both fall back to
// "settings/" in the program's folder; the second pass finds that folder already made and must
// still return it.
TEST_F(PathsTest, DesktopSettingsFallsBackBesideTheProgram) {
  std::filesystem::create_directory(root_ / "program");
  const ProgramLocation program{root_.wstring() + L"/program/", L"tavlin"};
  WriteBytes(root_ / "not-a-folder", "x");
  for (const std::wstring& unusable : {root_.wstring() + L"/not-a-folder/share", std::wstring()}) {
    EXPECT_EQ(MakeDesktopSettingsDirectory(unusable, program), program.directory + L"settings/");
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "program/settings"));
  }
}

// TAVLIN_SETTINGS_DIR is unset so that XDG_DATA_HOME decides, and the cache is cleared so the new
// variable is read at all.
TEST_F(PathsTest, SettingsFolderUnderANonAsciiHomeIsCreatedWithItsRealName) {
  unsetenv("TAVLIN_SETTINGS_DIR");
  const std::filesystem::path dataHome = root_ / "J\xC3\xB6rg" / "share";
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  ClearPathCache();
  const std::wstring folder = SettingsDirectory();
  unsetenv("XDG_DATA_HOME");
  // The wide result holds the decoded letter, while the folder on disk has the native byte name,
  // checked below through NativePath.
  EXPECT_EQ(folder, root_.wstring() + L"/J\u00F6rg/share/" + ProgramName() + L"/");
  EXPECT_TRUE(std::filesystem::is_directory(dataHome / NativePath(ProgramName())));
}

// Changing TAVLIN_SETTINGS_DIR alone changes nothing until ClearPathCache; afterwards both the
// settings folder and the cached resources file name follow the new folder, and the folder is
// created.
TEST_F(PathsTest, FoldersAreCachedUntilTheCacheIsCleared) {
  const std::wstring first = SettingsDirectory();
  const std::wstring firstCache = CachedResourcesFileName();
  setenv("TAVLIN_SETTINGS_DIR", (root_ / "other").c_str(), 1);
  EXPECT_EQ(SettingsDirectory(), first);
  EXPECT_EQ(CachedResourcesFileName(), firstCache);
  ClearPathCache();
  EXPECT_EQ(SettingsDirectory(), root_.wstring() + L"/other/");
  EXPECT_EQ(CachedResourcesFileName(), root_.wstring() + L"/other/cached_resources.dat");
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "other"));
}

// Every folder ends in '/', so file names are plain concatenations: ResourcesFileName is the
// resources folder plus "resources.dat", and JoinPath does not add a second separator.
TEST_F(PathsTest, EveryFolderEndsWithTheSeparator) {
  for (const std::wstring& folder : {ModuleDirectory(), SettingsDirectory(), GetResourcesDirectory()}) {
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/') << NativePath(folder);
  }
  EXPECT_EQ(ResourcesFileName(), GetResourcesDirectory() + L"resources.dat");
  EXPECT_EQ(JoinPath(L"/a/", L"b.txt"), L"/a/b.txt");
}

// The test binary is named app_tests, so ModuleDirectory plus ProgramName must name that file
// itself.
TEST_F(PathsTest, ModuleDirectoryNamesTheRunningProgram) {
  EXPECT_EQ(ProgramName(), L"app_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(ModuleDirectory() + ProgramName())));
}

// With only share/tavlin/resources beside bin, that folder is chosen; once bin/resources exists it
// takes precedence.
TEST_F(PathsTest, ResourcesOfAnInstalledProgramLieUnderShare) {
  std::filesystem::create_directories(root_ / "bin");
  std::filesystem::create_directories(root_ / "share/tavlin/resources");
  const std::wstring bin = root_.wstring() + L"/bin/";
  EXPECT_EQ(ChooseResourcesDirectory(bin), root_.wstring() + L"/share/tavlin/resources/");
  std::filesystem::create_directories(root_ / "bin/resources");
  EXPECT_EQ(ChooseResourcesDirectory(bin), bin + L"resources/");
}

// Sets an environment variable for the life of the object (unsets it with
// nothing), and puts back what was there.
class ScopedEnvironment {
 public:
  // The old value is read before anything is set, so the destructor can restore it; a nullopt
  // value unsets the variable instead of setting it empty.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

struct LatinFolderCase {
  const char* name;
  const char* variable;  // set to the folder below
  std::string set;       // below the test's root
  std::string expected;  // the settings folder, below the test's root; "<program>" for the program's name
};
void PrintTo(const LatinFolderCase& c, std::ostream* out) { *out << c.name; }

class LatinFolders : public TempFolders, public ::testing::WithParamInterface<LatinFolderCase> {};

// A folder made under a Latin-1 locale has a name that is not UTF-8.  It is
// a folder like any other: the program finds it, and saves and loads there.
TEST_P(LatinFolders, ThePlayerListIsSavedAndLoadedThere) {
  const LatinFolderCase& c = GetParam();
  const std::string root = root_.string() + "/";
  // The folder name carries a Latin-1 byte that is not valid UTF-8.
  ASSERT_TRUE(std::filesystem::create_directory(root + "j\xF6rg"));
  // All three variables are cleared before the one under test is set, so each case alone decides
  // the folder; the objects restore them in reverse order at scope end.
  ScopedEnvironment settings("TAVLIN_SETTINGS_DIR", std::nullopt);
  ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment home("HOME", std::nullopt);
  ScopedEnvironment variable(c.variable, root + c.set);
  ClearPathCache();

  std::string expected = root + c.expected;
  const std::size_t program = expected.find("<program>");
  // 9 is the length of "<program>"; for the Home case "j\xF6rg/.local/share/<program>/" becomes
  // the folder with the program's native name in its place.
  if (program != std::string::npos) expected.replace(program, 9, NativePath(ProgramName()));
  // A start makes the folder to lock it, and the rest of the run uses it.
  EXPECT_EQ(NativePath(MakeSettingsDirectory()), expected);
  ASSERT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(NativePath(SettingsDirectory()), expected);

  data_objects::users users;
  ASSERT_TRUE(AddUser(users, L"J\u00F6rg"));
  ASSERT_TRUE(AddUser(users, L"Ann"));
  ASSERT_TRUE(SaveUsers(users));
  EXPECT_TRUE(std::filesystem::is_regular_file(expected + "users.txt"));
  data_objects::users loaded;
  LoadUsers(loaded);
  ASSERT_EQ(loaded.players.size(), 2u);
  EXPECT_EQ(loaded.players[0]->name, L"J\u00F6rg");
  EXPECT_EQ(loaded.players[1]->name, L"Ann");
  // The environment is put back when this scope ends, but the cache would keep this folder, so it
  // is cleared for the tests that follow.
  ClearPathCache();
}

// The three cases give the folder directly, under XDG_DATA_HOME plus the program name, and under
// HOME/.local/share plus the program name; the last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, LatinFolders,
    ::testing::Values(LatinFolderCase{"SettingsDir", "TAVLIN_SETTINGS_DIR", "j\xF6rg/settings", "j\xF6rg/settings/"},
                      LatinFolderCase{"XdgDataHome", "XDG_DATA_HOME", "j\xF6rg/share", "j\xF6rg/share/<program>/"},
                      LatinFolderCase{"Home", "HOME", "j\xF6rg", "j\xF6rg/.local/share/<program>/"}),
    [](const auto& info) { return std::string(info.param.name); });

// The non-UTF-8 name must survive conversion, joining, splitting and the fallback beside the
// program that an empty data home selects.
TEST_F(PathsTest, AFolderNameThatIsNotUtf8ComesBackAsItsBytes) {
  const std::string folder = root_.string() + "/caf\xE9/";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  EXPECT_EQ(NativePath(PathFromBytes(folder)), folder);
  EXPECT_EQ(NativePath(JoinPath(PathFromBytes(folder), L"users.txt")), folder + "users.txt");
  const ProgramLocation program = SplitProgramPath(PathFromBytes(folder + "tavlin"));
  EXPECT_EQ(NativePath(MakeDesktopSettingsDirectory(L"", program)), folder + "settings/");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "settings"));
}

// The temporary files of a killed run are removed when the settings folder
// is first handed out, before anyone saves there; not when a start makes
// the folder to learn whether another copy runs there, mid-save maybe.
TEST_F(PathsTest, StaleTemporaryFilesGoWhenTheSettingsFolderIsFirstHandedOut) {
  std::filesystem::create_directory(root_ / "fresh-settings");
  // Writes a partial file and sets both its access and modification times to the given moment.
  const auto place = [&](const std::string& name, time_t modified) {
    const std::filesystem::path path = root_ / "fresh-settings" / name;
    WriteBytes(path, "partial");
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  const time_t yesterday = time(nullptr) - 24 * 60 * 60;
  // One name carries the program's temporary marker and one does not; both are a day old.
  place("users.txt.tavlin-tmp.Ab3dE9", yesterday);
  place("users.txt.Ab3dE9", yesterday);
  setenv("TAVLIN_SETTINGS_DIR", (root_ / "fresh-settings").c_str(), 1);
  ClearPathCache();
  // Making the folder leaves the stale file in place, since another running copy may be mid-save.
  EXPECT_EQ(MakeSettingsDirectory(), root_.wstring() + L"/fresh-settings/");
  EXPECT_TRUE(std::filesystem::exists(root_ / "fresh-settings/users.txt.tavlin-tmp.Ab3dE9")) << "left to the holder";
  // The first hand-out removes only the file with the marker; the other name stays.
  SettingsDirectory();
  EXPECT_FALSE(std::filesystem::exists(root_ / "fresh-settings/users.txt.tavlin-tmp.Ab3dE9"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "fresh-settings/users.txt.Ab3dE9")) << "not a name of ours";
}

}  // namespace
