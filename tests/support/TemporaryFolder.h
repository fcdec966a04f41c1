#pragma once
// A folder of a test's own, and the settings an earlier run of the program
// leaves in one: the tests that start a whole program (on a display, or
// headless beside the test program) hand it such a folder as its settings,
// so that it starts as it would on a computer where it ran before: no
// language question between the splash and the game.  Needs
// TAVLIN_SOURCE_RESOURCES, the source tree's resources folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/ResourceManager.h"
#include "app/Users.h"

namespace test_support {

// What an earlier run leaves in a settings folder: one player, "Player 1",
// that player's stored options, and the resource file's texts cached for the
// language of that run.
struct EarlierRun {
  // Without automatic pencil marks an open cell shows no ink.
  static constexpr const char* kNoAutomaticPencilMarks = "<autoPencilMarks value=\"false\" />";

  // What the player's <options> hold.
  std::string options = kNoAutomaticPencilMarks;
  // The language whose texts are cached; empty: none are, and the program
  // asks for a language as it starts.
  std::wstring cachedLanguage = L"en";

  // A run in language: stored as the player's, its texts cached.
  static EarlierRun In(const std::wstring& language) {
    return {std::string(kNoAutomaticPencilMarks) + "<language value=\"" +
                std::string(language.begin(), language.end()) + "\" />",
            language};
  }

  // The player's options file ("UserSettings0.xml").
  std::string OptionsFile() const {
    return "<root version=\"1\"><options>" + options + "</options><statistics /></root>";
  }
};

// Writes run into folder; false when the texts could not be cached.
inline bool WriteEarlierRun(const std::filesystem::path& folder, const EarlierRun& run = {}) {
  data_objects::users users;
  AddUser(users, L"Player 1");
  std::ofstream(folder / "users.txt", std::ios::binary) << SerializeUsers(users);
  std::ofstream(folder / "UserSettings0.xml", std::ios::binary) << run.OptionsFile();
  return run.cachedLanguage.empty() ||
         LoadResourceStrings((folder / "cached_resources.dat").wstring(), TAVLIN_SOURCE_RESOURCES L"/resources.dat",
                             run.cachedLanguage, 480, 640);
}

// A folder of its own under the system's temporary folder, named
// <prefix>-XXXXXX, empty or holding an earlier run, removed with everything
// in it at the end.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix, const std::optional<EarlierRun>& holding = std::nullopt) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    ready_ = !holding || WriteEarlierRun(path_, *holding);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Made, and holding what it was asked to.
  bool Ready() const { return ready_; }
  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return path_; }
  // The folder as the program's settings folder, for its environment.
  std::string SettingsVariable() const { return "TAVLIN_SETTINGS_DIR=" + path_.string(); }
  // The bytes of the folder's file name; empty when there is none.
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  std::filesystem::path path_;
  bool ready_ = false;
};

}  // namespace test_support
