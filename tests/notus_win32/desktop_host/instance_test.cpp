// One game per settings folder, whichever program runs it.  This test runs
// the desktop's WinMain, which holds the instance lock as the program's
// does, and starts a real program beside it, the desktop's or the
// handheld's: on the same folder it asks this one to raise its window and
// ends at once with 0, having read and written nothing, so it can never
// write the game and statistics it loaded over this one's, however it
// reached the folder; on another folder it runs.
#include "desktop_fixture.h"

#include "app/Paths.h"
#include "platform/host/single_instance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace desktop_test {
namespace {

namespace device = winapi::device;
namespace fs = std::filesystem;
using test_support::ChildProcess;
using test_support::EarlierRun;
using test_support::TemporaryFolder;

constexpr const char* kFolderPrefix = "tavlin-desktop-instance";

// A folder's files and their bytes.
std::map<fs::path, std::string> Files(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// The real programs started beside this one.
struct Program {
  const char* name;
  const char* path;
};
const Program kPrograms[] = {{"desktop", TAVLIN_PROGRAM}, {"handheld", TAVLIN_HANDHELD_PROGRAM}};
void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

// The real program, headless, on that settings folder; started by
// `through` (a command and its arguments, the program's path added last)
// when one is given.
ChildProcess StartProgram(const Program& program, const fs::path& settings, std::vector<std::string> through = {}) {
  through.push_back(program.path);
  test_support::ChildOptions options;
  options.arguments.assign(through.begin() + 1, through.end());
  return ChildProcess(through.front(),
                      test_support::EnvironmentWith({"TAVLIN_HEADLESS=1", "TAVLIN_SETTINGS_DIR=" + settings.string(),
                                                     test_support::WithoutLeakCheck()},
                                                    {"TAVLIN_"}),
                      options);
}

// This process runs the desktop's WinMain on `settings`.
class HoldingDesktop : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_TRUE(settings.Ready() && other.Ready());
    // This process is the program running on `settings`.
    setenv("TAVLIN_SETTINGS_DIR", settings.Path().c_str(), 1);
    ClearPathCache();
    host::ScopeInstanceToSettingsFolder();
  }
  void TearDown() override {
    unsetenv("TAVLIN_SETTINGS_DIR");
    ClearPathCache();
    DesktopTest::TearDown();
  }

  // Runs WinMain with `during` as the application's run, then, when a raise
  // is awaited, its messages, the paint timer's among them, until a raise
  // request has been answered or about 10 s have passed.
  int RunHolding(const std::function<void()>& during, bool awaitRaise = true) {
    run_application = [&, awaitRaise] {
      EXPECT_TRUE(device::HoldsInstanceLock());
      during();
      for (int pumps = 0; awaitRaise && pumps < 1000 && device::RaisesAnswered() == 0; ++pumps) {
        winapi::headless::AdvanceTickCount(desktop::paint_timer_period_ms);
        app::pump_message();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return 0;
    };
    return WinMain(nullptr, nullptr, nullptr, SW_SHOW);
  }

  const TemporaryFolder settings{kFolderPrefix, EarlierRun{}};
  const TemporaryFolder other{kFolderPrefix, EarlierRun{}};
};

class DesktopInstance : public HoldingDesktop, public ::testing::WithParamInterface<Program> {};

TEST_P(DesktopInstance, ASecondStartOnTheSameFolderRaisesTheFirstAndEndsHavingTouchedNothing) {
  const auto before = Files(settings.Path());
  int code = -2;
  std::string said;
  EXPECT_EQ(RunHolding([&] {
              ChildProcess second = StartProgram(GetParam(), settings.Path());
              ASSERT_TRUE(second.Started());
              code = second.WaitForExit(30000);
              said = second.Errors();
            }),
            0);
  EXPECT_EQ(code, 0) << "ended at once, with 0: " << said;
  EXPECT_EQ(said, "");
  EXPECT_TRUE(Files(settings.Path()) == before) << "the settings folder as it was";
  // The request reached this one's paint timer, which raised its window.
  EXPECT_EQ(device::RaisesAnswered(), 1u);
  EXPECT_EQ(device::WindowsRaised(), 1u);
}

TEST_P(DesktopInstance, AStartOnAnotherFolderRunsBesideIt) {
  int status = -2;
  std::string said;
  bool ranOn = false;
  EXPECT_EQ(RunHolding([&] {
              ChildProcess beside = StartProgram(GetParam(), other.Path());
              ASSERT_TRUE(beside.Started());
              ranOn = beside.WaitForExit(3000) == -1;
              kill(beside.Pid(), SIGTERM);
              status = beside.WaitForExit(30000);
              said = beside.Errors();
            }),
            0);
  EXPECT_TRUE(ranOn) << "ended: " << said;
  EXPECT_EQ(status, 0) << "a termination request ends it well: " << said;
  EXPECT_EQ(device::RaisesAnswered(), 0u) << "nobody asked";
}

INSTANTIATE_TEST_SUITE_P(EitherProgram, DesktopInstance, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// Ways to the folder that its spelling does not tell, each met by the lock
// of what the folder is: a bind mount of it elsewhere, and another user
// (who cannot ask this one to raise its window, and still ends).
enum class Way { bindMount, anotherUser };

class DesktopInstanceReachedAnotherWay : public HoldingDesktop,
                                         public ::testing::WithParamInterface<std::tuple<Way, Program>> {
 protected:
  // The folder's path for a start that comes that way.
  fs::path Reached(Way way) const { return way == Way::bindMount ? other.Path() / "mounted" : settings.Path(); }

  // The command a start goes through, or empty when this machine cannot
  // reach the folder that way (not root, no tool, no mount namespace).
  std::vector<std::string> Through(Way way) {
    std::vector<std::string> through;
    if (way == Way::bindMount) {
      // A mount namespace of its own: the bind mount ends with the start.
      fs::create_directory(Reached(way));
      through = {"/usr/bin/unshare",
                 "--mount",
                 "--propagation",
                 "private",
                 "/bin/sh",
                 "-c",
                 R"(mount --bind "$1" "$2" && shift 2 && exec "$@")",
                 "sh",
                 settings.Path().string(),
                 Reached(way).string()};
    } else {
      if (geteuid() != 0) return {};
      fs::permissions(settings.Path(), fs::perms::all);
      through = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    std::vector<std::string> probe = through;
    probe.push_back("/bin/true");
    test_support::ChildOptions options;
    options.arguments.assign(probe.begin() + 1, probe.end());
    ChildProcess check(probe.front(), test_support::EnvironmentWith({}, {}), options);
    if (!check.Started() || check.WaitForExit(10000) != 0) return {};
    return through;
  }
};

TEST_P(DesktopInstanceReachedAnotherWay, ASecondStartFindsTheFirstAndEndsHavingTouchedNothing) {
  const auto [way, program] = GetParam();
  const std::vector<std::string> through = Through(way);
  if (through.empty()) GTEST_SKIP() << "this machine cannot reach a folder that way";
  const auto before = Files(settings.Path());
  int code = -2;
  std::string said;
  EXPECT_EQ(RunHolding(
                [&] {
                  ChildProcess second = StartProgram(program, Reached(way), through);
                  ASSERT_TRUE(second.Started());
                  code = second.WaitForExit(30000);
                  said = second.Errors();
                },
                way == Way::bindMount),
            0);
  EXPECT_EQ(code, 0) << "ended at once, with 0: " << said;
  EXPECT_EQ(said, "");
  EXPECT_TRUE(Files(settings.Path()) == before) << "the settings folder as it was";
  if (way == Way::bindMount) {
    EXPECT_EQ(device::WindowsRaised(), 1u) << "the same user's start raises this one";
  }
}

INSTANTIATE_TEST_SUITE_P(EitherProgram, DesktopInstanceReachedAnotherWay,
                         ::testing::Combine(::testing::Values(Way::bindMount, Way::anotherUser),
                                            ::testing::ValuesIn(kPrograms)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, Program>>& info) {
                           const char* way =
                               std::get<0>(info.param) == Way::bindMount ? "ThroughABindMount" : "AsAnotherUser";
                           return std::string(way) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace desktop_test
