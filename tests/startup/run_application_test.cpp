// The whole program run headless, from an empty settings folder to the saved
// game and back: the first run's files, the language step, the first puzzle,
// moves and undo through the player's input, the close box, the restart that
// restores the game, a solve counted in the statistics, and the starts that
// must survive damaged or stale settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Paths.h"
#include "app/UserSettings.h"
#include "app/Users.h"
#include "base/KeptFile.h"
#include "base/SmallFile.h"
#include "forms/application/SavedGameCommands.h"
#include "forms/common/Application.h"
#include "forms/common/ApplyItemConfig.h"
#include "forms/gameobject/Game.h"
#include "forms/progress/GenerateGridCommand.h"
#include "game/grid/GridCell.h"
#include "notus/platform/ownerdrawWin32/winobj_virtual_window.h"
#include "platform/win32/Application/program_host.h"
#include "startup/RunApplication.h"
#include "tests/startup/rename_watch.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FormsHost.h"
#include "tests/support/ScopedInstalls.h"
#include "winapi/close_signals.h"

namespace startup_test {
namespace {

using forms_test::DialogScript;
using Steps = DialogScript::Steps;

// The language dialog's OK and the solved dialog's OK.
constexpr int kLanguageForm = 23;
constexpr int kLanguageOk = 3;
constexpr int kOkForm = 25;
constexpr int kOkButton = 2;
// The game form's Undo button.
constexpr int kGameForm = 16;
constexpr int kUndoButton = 3;

Application& TheApplication() { return *Application::Instance(); }
Game<3>& NineByNine() { return dynamic_cast<Game<3>&>(*TheApplication().game); }
const grid::GridCell<3>& CellOf(std::uint32_t index) { return NineByNine().gridView().model().cells[index]; }

// The player's values of the 81 cells, -1 for an empty one; and the clues.
std::vector<int> UserValues() {
  std::vector<int> values;
  for (std::uint32_t i = 0; i < 81; ++i) values.push_back(TheApplication().game->GetCellValue(i));
  return values;
}

// The cells the player may fill, in grid order.
std::vector<std::uint32_t> OpenCells() {
  std::vector<std::uint32_t> open;
  for (std::uint32_t i = 0; i < 81; ++i)
    if (CellOf(i).given == 0) open.push_back(i);
  return open;
}

// The 9x9 game as the player plays it: a click in the middle of a cell of
// the grid, then its digit key (values are 0-based, keys '1' to '9').  The
// click also opens the value keypad over the grid with the focus on one of
// its buttons, which take no digits; a second click on the cell closes it
// and leaves the focus on the grid, which takes them.
class Player {
 public:
  // The main window is made after the player: it is read at each input.
  explicit Player(const HWND& main) : m_main(main) {}

  void ClickCell(std::uint32_t index) const {
    const auto r = forms::window_ops::rect(NineByNine().gridView().display().handle());
    const int side = (r.right - r.left) / 9;
    winapi::headless::InjectClick(m_main, r.left + static_cast<int>(index % 9) * side + side / 2,
                                  r.top + static_cast<int>(index / 9) * side + side / 2);
  }
  // Clicks the cell twice; once the clicks are handled, types the value.
  Steps& Enter(Steps& steps, std::function<std::uint32_t()> cell, std::function<int()> value) const {
    return steps.Do([this, cell] { ClickCell(cell()); })
        .Then()
        .Do([this, cell] { ClickCell(cell()); })
        .Then()
        .Do([this, value] {
          const int key = '1' + value();
          winapi::headless::InjectKey(m_main, key, true);
          winapi::headless::InjectKey(m_main, key, false);
        });
  }
  Steps& ControlZ(Steps& steps) const {
    return steps.Do([this] { winapi::headless::InjectKey(m_main, VK_CONTROL, true); }).Key('Z').Do([this] {
      winapi::headless::InjectKey(m_main, VK_CONTROL, false);
    });
  }

 private:
  const HWND& m_main;
};

class RunApplicationTest : public StartupTest {
 protected:
  // Runs the program with the script's answers, the main loop's among them
  // (it is loop 1 like any start-up dialog's).  The splash's wait, which
  // comes after loopsBeforeMain dialogs, may run dry: the clock then jumps to
  // its end.  With closeWhenDone, a queue that runs dry once every answer is
  // taken is the player pressing the close box (a dialog that ends with a
  // quit cannot post one for the loop outside it); any other dry queue
  // fails the run.
  int Run(DialogScript& script, std::size_t loopsBeforeMain, bool closeWhenDone = false) {
    winapi::headless::SetIdleHook([this, &script, loopsBeforeMain, closeWhenDone] {
      if (script.Answered() == loopsBeforeMain && Application::Instance() != nullptr) return false;
      if (closeWhenDone && script.Done()) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        return true;
      }
      ADD_FAILURE() << "a message loop waits for input that its answer did not give";
      PostQuitMessage(0);
      return true;
    });
    const int result = RunApplication(desktop::Host());
    EXPECT_TRUE(script.Done()) << "answers left: a dialog did not come";
    EXPECT_EQ(Application::Instance(), nullptr);
    EXPECT_EQ(virtual_window_controller::current(), desktop->root());
    return result;
  }

  UserSettings StoredSettings(int id) const {
    UserSettings settings(L"");
    EXPECT_TRUE(LoadUserSettings(settings, id));
    return settings;
  }

  Player player{main};
};

std::string Utf16Le(const std::string& ascii) {
  std::string bytes;
  for (char c : ascii) bytes += {c, '\0'};
  return bytes;
}

TEST_F(RunApplicationTest, AFirstRunPlaysAndSavesANewPuzzleAndTheNextRunRestoresIt) {
  std::vector<int> played;
  std::string grid;
  {
    DialogScript script(main);
    script.Answer().Click(kLanguageForm, kLanguageOk);
    std::vector<std::uint32_t> open;
    Steps& game = script.Answer();
    // The deferred build of the game form comes before the first input.
    game.Then().Do([&] {
      EXPECT_EQ(TheApplication().game->GetBoxSize(), 3u);
      EXPECT_EQ(TheApplication().game->GetDifficulty(), 1u);
      open = OpenCells();
      ASSERT_GE(open.size(), 3u);
      ASSERT_LE(open.size(), 81u - 17u) << "a generated puzzle has clues";
      EXPECT_TRUE(NineByNine().gridView().display().handle().get()->visible()) << "the game form shows the game";
    });
    const auto solutionOf = [&](std::size_t n) {
      return [&, n] { return static_cast<int>(CellOf(open[n]).solution); };
    };
    const auto cell = [&](std::size_t n) { return [&, n] { return open[n]; }; };
    player.Enter(game, cell(0), solutionOf(0)).Then();
    player.Enter(game, cell(1), solutionOf(1)).Then();
    game.Do([&] {
      EXPECT_EQ(TheApplication().game->GetCellValue(open[1]), CellOf(open[1]).solution) << "the second move";
    });
    game.Click(kGameForm, kUndoButton).Then();
    player.Enter(game, cell(2), solutionOf(2)).Then();
    game.Do([&] { EXPECT_EQ(TheApplication().game->GetCellValue(open[2]), CellOf(open[2]).solution); });
    player.ControlZ(game).Then().Do([&] {
      EXPECT_EQ(TheApplication().game->GetCellValue(open[0]), CellOf(open[0]).solution) << "the first move stays";
      EXPECT_EQ(TheApplication().game->GetCellValue(open[1]), -1) << "undone by the button";
      EXPECT_EQ(TheApplication().game->GetCellValue(open[2]), -1) << "undone by Control+Z";
      played = UserValues();
      grid = TheApplication().game->GetGridString();
    });
    game.Close();
    EXPECT_EQ(Run(script, 1), 0);
    EXPECT_EQ(script.Answered(), 2u) << "the language step once, then the main loop";
  }

  EXPECT_EQ(ReadSettings("users.txt"), "1\n0\n8\n" + Utf16Le("Player 1") + "\n0");
  const UserSettings stored = StoredSettings(0);
  EXPECT_EQ(stored.options, Options{});
  EXPECT_TRUE(stored.statistics.empty());
  EXPECT_EQ(ReadSettings("UserData0.txt"), std::string(500, '\0'));
  ASSERT_EQ(std::count(played.begin(), played.end(), -1), 80) << "one value played";

  // The restart: no language step, no new puzzle, the cells as they were;
  // then the player finishes the puzzle and the solve is counted.
  DialogScript script(main);
  Steps& game = script.Answer();
  std::uint32_t last = 0;
  game.Then().Do([&] {
    EXPECT_EQ(TheApplication().game->GetGridString(), grid);
    EXPECT_EQ(UserValues(), played);
    // Everything but the last open cell, as if typed long ago.
    const std::vector<std::uint32_t> open = OpenCells();
    last = open.back();
    for (std::uint32_t i : open)
      if (i != last) TheApplication().game->SetCellValue(i, CellOf(i).solution);
  });
  player.Enter(
      game, [&] { return last; }, [&] { return static_cast<int>(CellOf(last).solution); });
  script.Answer().Click(kOkForm, kOkButton);  // "Puzzle solved"
  EXPECT_EQ(Run(script, 0, true), 0);

  const UserSettings solved = StoredSettings(0);
  ASSERT_EQ(solved.statistics.size(), 1u);
  EXPECT_EQ(solved.statistics[0].difficulty, 1);
  EXPECT_EQ(solved.statistics[0].dimantion, 1);
  EXPECT_EQ(solved.statistics[0].solved_puzzles, 1u);
}

// A 9x9 puzzle, its solution and its last open cell.
constexpr const char* kPuzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr const char* kSolution = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
constexpr std::uint32_t kLast = 78;

// Saves, as an earlier session would, the puzzle with every value but the
// last one typed.
void SaveAllButTheLastValue() {
  ASSERT_EQ(kPuzzle[kLast], '0');
  {
    Application earlier;
    earlier.SeGameSize(3, 1);
    earlier.game->SetGridFromString(kPuzzle);
    for (std::uint32_t i = 0; i < 81; ++i)
      if (kPuzzle[i] == '0' && i != kLast) earlier.game->SetCellValue(i, static_cast<std::uint8_t>(kSolution[i] - '1'));
    SerializeGameXMLCommand().Execute();
  }
  ResourceManager::Clear();
}

int TheLastValue() { return kSolution[kLast] - '1'; }

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A settings folder's regular files by name, as a kill would leave them;
// Restore makes the folder hold exactly those.
using Folder = std::map<std::filesystem::path, std::string>;

Folder Keep(const std::filesystem::path& folder) {
  Folder kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) kept[entry.path().filename()] = ReadFile(entry.path());
  return kept;
}

void Restore(const std::filesystem::path& folder, const Folder& kept) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  for (const auto& [name, bytes] : kept) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Solves counted in a player's settings, over every level and size.
std::uint32_t SolvesCounted(const UserSettings& settings) {
  std::uint32_t solves = 0;
  for (const StatisticRecord& record : settings.statistics) solves += record.solved_puzzles;
  return solves;
}

// Types the last value of the game SaveAllButTheLastValue saved and closes
// the congratulation, keeping the settings folder as it is after each
// rename from the last value to the dialog: each is a moment a kill could
// leave it so.
std::vector<Folder> SolveKeepingEachRename(HWND main, const std::filesystem::path& settings, const Player& player,
                                           const std::function<int(DialogScript&)>& run) {
  std::vector<Folder> moments;
  DialogScript script(main);
  Steps& solving =
      script.Answer().Then().Do([&] { WatchRenames([&](const char*) { moments.push_back(Keep(settings)); }); });
  player.Enter(
      solving, [] { return kLast; }, TheLastValue);
  script
      .Answer()  // "Puzzle solved"
      .Do([] { WatchRenames(nullptr); })
      .Click(kOkForm, kOkButton);
  EXPECT_EQ(run(script), 0);
  WatchRenames(nullptr);
  return moments;
}

// A program killed (or its power cut) while the congratulation is up ends
// with the settings folder as it is then.  The solved game is on disk by
// then, with the solve in the statistics, so the restart shows the solved
// game, and typing its last value again counts nothing.  A game saved with
// its last cell empty would count the solve a second time.
TEST_F(RunApplicationTest, AGameKilledDuringTheCongratulationComesBackSolvedAndCountsOnce) {
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  SaveAllButTheLastValue();

  std::string gameAtKill;
  std::string settingsAtKill;
  {
    DialogScript script(main);
    player.Enter(
        script.Answer().Then(), [] { return kLast; }, TheLastValue);
    script
        .Answer()  // "Puzzle solved"
        .Do([&] {
          gameAtKill = ReadSettings("current_game.xml");
          settingsAtKill = ReadSettings("UserSettings0.xml");
        })
        .Click(kOkForm, kOkButton);
    EXPECT_EQ(Run(script, 0, true), 0);
  }
  EXPECT_NE(gameAtKill.find("game_already_solved=\"true\""), std::string::npos);
  EXPECT_TRUE(gameAtKill == ReadSettings("current_game.xml")) << "not the game shutdown writes";
  EXPECT_TRUE(settingsAtKill == ReadSettings("UserSettings0.xml")) << "not the settings shutdown writes";

  WriteSettings("current_game.xml", gameAtKill);
  WriteSettings("UserSettings0.xml", settingsAtKill);
  DialogScript script(main);
  Steps& restarted = script.Answer();
  restarted.Then().Do([] {
    EXPECT_TRUE(TheApplication().game->IsAlreadySolved());
    EXPECT_EQ(TheApplication().game->CountFilledCells(), 81u);
  });
  player.Enter(
      restarted, [] { return kLast; }, TheLastValue);
  EXPECT_EQ(Run(script, 0, true), 0);

  const UserSettings stored = StoredSettings(0);
  ASSERT_EQ(stored.statistics.size(), 1u);
  EXPECT_EQ(stored.statistics[0].solved_puzzles, 1u);
}

// The solve's files are written one after the other, and a kill can come
// between any two of them.  The settings folder is kept as it is after each
// file the solve writes; a program started again on each of them, whose
// player types the last value once more, has counted the solve at most once.
TEST_F(RunApplicationTest, AKillBetweenTheSolvesWritesNeverCountsItTwice) {
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  SaveAllButTheLastValue();
  const std::filesystem::path settings = folders.root / "settings";

  const std::vector<Folder> moments =
      SolveKeepingEachRename(main, settings, player, [this](DialogScript& script) { return Run(script, 0, true); });
  ASSERT_GE(moments.size(), 2u) << "the solved game and the statistics";
  EXPECT_EQ(SolvesCounted(StoredSettings(0)), 1u) << "the session that was not killed";

  for (std::size_t m = 0; m < moments.size(); ++m) {
    SCOPED_TRACE("killed after write " + std::to_string(m + 1) + " of " + std::to_string(moments.size()));
    Restore(settings, moments[m]);
    DialogScript script(main);
    Steps& restarted = script.Answer();
    player.Enter(
        restarted.Then(), [] { return kLast; }, TheLastValue);
    // A game that came back unsolved is solved again and congratulated.
    // The game that comes back is the one its copy proves (the copy is
    // written first), or the file's when there is no copy yet.
    const auto copy = moments[m].find("current_game.xml.backup");
    const auto file = moments[m].find("current_game.xml");
    const std::optional<std::string> game = copy != moments[m].end()   ? ProvenCopyBytes(copy->second)
                                            : file != moments[m].end() ? std::optional<std::string>(file->second)
                                                                       : std::nullopt;
    if (game && game->find("game_already_solved=\"true\"") == std::string::npos)
      script.Answer().Click(kOkForm, kOkButton);
    EXPECT_EQ(Run(script, 0, true), 0);
    EXPECT_LE(SolvesCounted(StoredSettings(0)), 1u);
  }
}

// The solved game cannot be saved (its file refuses the write, as a full
// disk or a read-only file would): the solve is not counted, and the player
// is told.  The folder then holds the game before its last cell; a session
// killed during the congratulation and started again on it counts the solve
// once when the player types that cell again, never twice.
TEST_F(RunApplicationTest, ASolveWhoseGameCannotBeSavedCountsNothingAndIsReported) {
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  SaveAllButTheLastValue();
  const std::filesystem::path settings = folders.root / "settings";
  const std::string unsolved = ReadSettings("current_game.xml");
  std::vector<std::string> reported;
  const auto reporter = SetReplaceFailureReporter([&](const std::string& folder) { reported.push_back(folder); });

  Folder atKill;
  {
    DialogScript script(main);
    Steps& solving = script.Answer().Then().Do([] { FailRenamesOnto("current_game.xml"); });
    player.Enter(
        solving, [] { return kLast; }, TheLastValue);
    script
        .Answer()  // "Puzzle solved"
        .Do([&] {
          FailRenamesOnto({});
          atKill = Keep(settings);
        })
        .Click(kOkForm, kOkButton);
    EXPECT_EQ(Run(script, 0, true), 0);
    FailRenamesOnto({});
  }
  SetReplaceFailureReporter(reporter);
  EXPECT_EQ(reported, std::vector<std::string>{NativePath(SettingsDirectory())}) << "the failed save is told";
  EXPECT_EQ(atKill.at("current_game.xml"), unsolved);
  EXPECT_EQ(SolvesCounted(StoredSettings(0)), 0u) << "a solve whose game was not saved";

  Restore(settings, atKill);
  DialogScript script(main);
  Steps& restarted = script.Answer();
  restarted.Then().Do([] { EXPECT_FALSE(TheApplication().game->IsAlreadySolved()); });
  player.Enter(
      restarted, [] { return kLast; }, TheLastValue);
  script.Answer().Click(kOkForm, kOkButton);
  EXPECT_EQ(Run(script, 0, true), 0);
  EXPECT_EQ(SolvesCounted(StoredSettings(0)), 1u);
}

// A kill may come at any write of the solve.  The settings folder as each
// rename of the solve left it is started again: the game comes back solved
// and its solve is counted exactly once, never lost, and a further start
// counts nothing more.
TEST_F(RunApplicationTest, AKillAtEveryWriteOfASolveCountsItExactlyOnce) {
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  SaveAllButTheLastValue();
  const std::filesystem::path settings = folders.root / "settings";

  const std::vector<Folder> moments =
      SolveKeepingEachRename(main, settings, player, [this](DialogScript& script) { return Run(script, 0, true); });
  ASSERT_GE(moments.size(), 8u) << "the marked game, the statistics, the data block and the game again, each "
                                   "with its copy";

  for (std::size_t m = 0; m < moments.size(); ++m) {
    SCOPED_TRACE("killed after rename " + std::to_string(m + 1) + " of " + std::to_string(moments.size()));
    Restore(settings, moments[m]);
    for (const char* start : {"the start after the kill", "the start after that"}) {
      SCOPED_TRACE(start);
      bool solved = false;
      DialogScript script(main);
      script.Answer().Then().Do([&] { solved = TheApplication().game->IsAlreadySolved(); });
      EXPECT_EQ(Run(script, 0, true), 0);
      EXPECT_TRUE(solved);
      EXPECT_EQ(SolvesCounted(StoredSettings(0)), 1u);
    }
  }
}

// Types the last value of the game SaveAllButTheLastValue saved with the
// renames onto refusing failing from then on, until the congratulation when
// untilTheDialog, and closes the congratulation.  The main loop's answer, for
// steps after the solve.
Steps& SolveRefusingWrites(DialogScript& script, const Player& player, const char* refusing, bool untilTheDialog) {
  Steps& solving = script.Answer().Then().Do([refusing] { FailRenamesOnto(refusing); });
  player.Enter(
      solving, [] { return kLast; }, TheLastValue);
  script
      .Answer()  // "Puzzle solved"
      .Do([untilTheDialog] {
        if (untilTheDialog) FailRenamesOnto({});
      })
      .Click(kOkForm, kOkButton);
  return solving;
}

// The tables of failed writes of a solve: every case starts from the game
// SaveAllButTheLastValue saved, and the failed saves are told to nobody
// (put back however the test ends).
class FailedSolveWriteTest : public RunApplicationTest {
 protected:
  void SetUp() override {
    RunApplicationTest::SetUp();
    ASSERT_TRUE(folders.LoadLayouts());  // no language step
    SaveAllButTheLastValue();
    before = Keep(settings);
    installed.Install(&SetReplaceFailureReporter, [](const std::string&) {});
  }

  // A session on the saved game that types its last value as
  // SolveRefusingWrites does, then runs `after` in the main loop, and ends
  // at the close box with every rename working again.
  void RunSolveRefusingWrites(const char* refusing, bool untilTheDialog, const std::function<void()>& after = {}) {
    Restore(settings, before);
    DialogScript script(main);
    Steps& solving = SolveRefusingWrites(script, player, refusing, untilTheDialog);
    if (after) solving.Then().Do(after);
    EXPECT_EQ(Run(script, 0, true), 0);
    FailRenamesOnto({});
  }

  const std::filesystem::path settings = folders.root / "settings";
  Folder before;
};

// A write of the solve that fails (a full disk, a read-only file): by the
// start after the session, the game is either unsolved with the solve not
// counted, or solved with it counted once; never solved and uncounted.
TEST_F(FailedSolveWriteTest, AFailedWriteOfASolveNeverLeavesItSolvedAndUncounted) {
  struct Case {
    const char* name;
    const char* refusing;  // the file whose renames fail
    bool untilTheDialog;   // or for the rest of the session
    bool solved;           // after the start that follows
  };
  const Case cases[] = {
      {"the statistics refuse every write", "UserSettings0.xml", false, true},
      {"the game refuses its write at the solve only", "current_game.xml", true, true},
      {"the game refuses every write", "current_game.xml", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSolveRefusingWrites(c.refusing, c.untilTheDialog);
    bool solved = !c.solved;
    DialogScript script(main);
    script.Answer().Then().Do([&] { solved = TheApplication().game->IsAlreadySolved(); });
    EXPECT_EQ(Run(script, 0, true), 0);
    EXPECT_EQ(solved, c.solved);
    EXPECT_EQ(SolvesCounted(StoredSettings(0)), c.solved ? 1u : 0u);
  }
}

// A solve whose game could not be written at the congratulation keeps its
// mark in memory only.  A new puzzle or an opened one that takes the game's
// place must not take the solve with it: it is counted once, whether the
// solved game can be written by then or not.
TEST_F(FailedSolveWriteTest, AnotherPuzzleAfterAFailedWriteOfASolveStillCountsItOnce) {
  struct Case {
    const char* name;
    bool newGame;           // or an opened puzzle
    bool refusingToTheEnd;  // the game's writes, or only while the last value is typed
  };
  const Case cases[] = {
      {"an opened puzzle, the game written by then", false, false},
      {"a new puzzle, the game written by then", true, false},
      {"an opened puzzle, the game never written", false, true},
      {"a new puzzle, the game never written", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunSolveRefusingWrites("current_game.xml", !c.refusingToTheEnd, [&] {
      if (c.newGame) {
        GenerateGrid_Command(2, 1).Execute();
      } else {  // as an opened file does
        TheApplication().SeGameSize(2, 1);
        TheApplication().game->SetGridFromString("1000000000000000");
      }
      FailRenamesOnto({});
    });
    EXPECT_TRUE(ReadSettings("current_game.xml").starts_with("<grid size=\"2\"")) << "the other puzzle was saved";
    EXPECT_EQ(SolvesCounted(StoredSettings(0)), 1u) << "at the end of the session";
    DialogScript script(main);
    script.Answer().Then().Do([] {});
    EXPECT_EQ(Run(script, 0, true), 0);
    EXPECT_EQ(SolvesCounted(StoredSettings(0)), 1u) << "after the start that follows";
  }
}

// Saves, as an earlier session would, the whole puzzle solved or with its
// last value missing, with that mark of a solve not counted yet.
void SaveGameMarked(bool solved, const std::string& mark) {
  {
    Application earlier;
    earlier.SeGameSize(3, 1);
    earlier.game->SetGridFromString(kPuzzle);
    for (std::uint32_t i = 0; i < 81; ++i)
      if (kPuzzle[i] == '0' && (solved || i != kLast))
        earlier.game->SetCellValue(i, static_cast<std::uint8_t>(kSolution[i] - '1'));
    if (solved) earlier.game->MarkSolved();
    earlier.game->SetUncountedSolve(mark);
    SerializeGameXMLCommand().Execute();
  }
  ResourceManager::Clear();
}

// What a start does with the solve of the game it restores, by the game's
// mark: the solve is counted once, under the player the mark names whoever
// plays now, unless that player's statistics name the mark already.  A
// solved game that an earlier version saved carries no mark and was
// counted then; a game that is not solved has no solve to count.
TEST_F(RunApplicationTest, AStartCountsTheRestoredGamesUncountedSolveOnceUnderItsPlayer) {
  struct Case {
    const char* name;
    bool solved;
    std::string mark;
    std::string annCounted;  // the mark in Ann's statistics
    std::uint32_t annSolves;
  };
  const Case cases[] = {
      {"Ann's solve, not in her statistics", true, "0:5a17", "", 1},
      {"Ann's solve, her statistics counted an earlier one", true, "0:5a17", "0:0ff1", 1},
      {"Ann's solve, in her statistics", true, "0:5a17", "0:5a17", 0},
      {"a solved game an earlier version saved", true, "", "", 0},
      {"a mark on a game that is not solved", false, "0:5a17", "", 0},
      {"the solve of a player no longer listed", true, "7:5a17", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(folders.LoadLayouts());  // no language step; the earlier session's game
    data_objects::users users;
    AddUser(users, L"Ann");
    AddUser(users, L"Bob");
    users.currentId = 1;  // Bob plays now
    WriteSettings("users.txt", SerializeUsers(users));
    UserSettings ann(L"Ann");
    ann.countedSolve = c.annCounted;
    ASSERT_TRUE(SaveUserSettings(ann, 0));
    ASSERT_TRUE(SaveUserSettings(UserSettings(L"Bob"), 1));
    SaveGameMarked(c.solved, c.mark);

    for (const char* start : {"the first start", "the start after it"}) {
      SCOPED_TRACE(start);
      DialogScript script(main);
      script.Answer().Then().Do([] {});
      EXPECT_EQ(Run(script, 0, true), 0);
      EXPECT_EQ(SolvesCounted(StoredSettings(0)), c.annSolves);
      EXPECT_EQ(SolvesCounted(StoredSettings(1)), 0u) << "not whoever plays now";
      const std::string game = ReadSettings("current_game.xml");
      EXPECT_EQ(game.find("uncounted_solve"), std::string::npos) << game;
      EXPECT_EQ(game.find("game_already_solved=\"true\"") != std::string::npos, c.solved) << game;
    }
  }
}

// A grid that Hint step finishes is finished, but not by the player: its
// clock stops at once and stays stopped through an undo, the player's own
// entry of the cell the undo emptied, the close and every start after it,
// and no congratulation comes and no statistics count it, then or at a
// start.  A game an earlier version saved so, full and unsolved, comes back
// finished alike.
TEST_F(RunApplicationTest, AGridFinishedByHintStepStopsItsClockForGoodAndCountsNothing) {
  constexpr int kHintStepButton = 1;
  const auto unmoved = [](std::uint32_t seconds) {
    EXPECT_EQ(TheApplication().game->GetElapsedSeconds(), seconds);
    winapi::headless::AdvanceTickCount(8000);
    EXPECT_EQ(TheApplication().game->GetElapsedSeconds(), seconds) << "8 s later";
  };
  const auto startTwice = [&](std::uint32_t seconds) {
    for (const char* start : {"the start after it", "the start after that"}) {
      SCOPED_TRACE(start);
      DialogScript script(main);
      script.Answer().Then().Do([&] {
        EXPECT_TRUE(TheApplication().game->IsAlreadySolved());
        EXPECT_EQ(TheApplication().game->CountFilledCells(), 81u);
        unmoved(seconds);
      });
      EXPECT_EQ(Run(script, 0, true), 0);
      EXPECT_EQ(SolvesCounted(StoredSettings(0)), 0u);
      const std::string game = ReadSettings("current_game.xml");
      EXPECT_NE(game.find("game_already_solved=\"true\""), std::string::npos) << game;
      EXPECT_EQ(game.find("uncounted_solve"), std::string::npos) << game;
    }
  };
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  {
    SCOPED_TRACE("the last cell filled by Hint step");
    SaveAllButTheLastValue();
    std::uint32_t stopped = 0;
    DialogScript script(main);
    Steps& playing = script.Answer();
    // The last cell without marks, as a player who keeps none has it: the
    // first hint step places its value.
    playing.Then()
        .Do([] {
          TheApplication().game->ClearCandidates(kLast);
          winapi::headless::AdvanceTickCount(5000);
        })
        .Click(kGameForm, kHintStepButton);
    playing.Then().Do([&] {
      ASSERT_EQ(TheApplication().game->GetCellValue(kLast), TheLastValue()) << "the hint's single";
      stopped = TheApplication().game->GetElapsedSeconds();
      EXPECT_GE(stopped, 5u) << "the time played counts up to the hint";
      unmoved(stopped);
    });
    playing.Click(kGameForm, kUndoButton).Then().Do([&] {
      EXPECT_EQ(TheApplication().game->GetCellValue(kLast), -1);
      unmoved(stopped);
    });
    // The congratulation would be a dialog without an answer.
    player.Enter(
        playing, [] { return kLast; }, TheLastValue);
    playing.Then().Do([&] {
      EXPECT_EQ(TheApplication().game->GetCellValue(kLast), TheLastValue());
      unmoved(stopped);
    });
    EXPECT_EQ(Run(script, 0, true), 0);
    EXPECT_EQ(SolvesCounted(StoredSettings(0)), 0u);
    startTwice(stopped);
  }
  {
    SCOPED_TRACE("a full grid saved unsolved");
    ASSERT_TRUE(folders.LoadLayouts());  // the earlier session's game
    {
      Application earlier;
      earlier.SeGameSize(3, 1);
      earlier.game->SetGridFromString(kPuzzle);
      for (std::uint32_t i = 0; i < 81; ++i)
        if (kPuzzle[i] == '0') earlier.game->SetCellValue(i, static_cast<std::uint8_t>(kSolution[i] - '1'));
      earlier.game->SetElapsedSeconds(30);
      SerializeGameXMLCommand().Execute();
    }
    ResourceManager::Clear();
    ASSERT_NE(ReadSettings("current_game.xml").find("game_already_solved=\"false\""), std::string::npos);
    startTwice(30);
  }
}

// The main loop is left by an exception (a fault in some handler): the
// options and the game of the session are saved all the same, and the
// exception still reaches the host.
TEST_F(RunApplicationTest, AnExceptionLeavingTheMainLoopStillSavesTheGame) {
  DialogScript script(main);
  script.Answer().Click(kLanguageForm, kLanguageOk);
  std::uint32_t cell = 0;
  int value = 0;
  script.Answer().Then().Do([&] {
    cell = OpenCells().front();
    value = CellOf(cell).solution;
    TheApplication().game->SetCellValue(cell, static_cast<std::uint8_t>(value));
    TheApplication().options.showGuideLines = true;
    throw std::runtime_error("a handler failed");
  });
  // The splash's wait is the only one.
  winapi::headless::SetIdleHook([&script] {
    EXPECT_EQ(script.Answered(), 1u);
    return false;
  });
  EXPECT_THROW(RunApplication(desktop::Host()), std::runtime_error);
  EXPECT_EQ(Application::Instance(), nullptr);

  EXPECT_TRUE(StoredSettings(0).options.showGuideLines);
  const std::string saved = ReadSettings("current_game.xml");
  EXPECT_NE(saved.find("user_value=\"" + std::to_string(value) + "\""), std::string::npos) << saved;
}

// Settings that would have stopped every start: a current player id that
// names no player, a language the resource file no longer has, and a saved
// game that cannot be read.  The run goes on with the first player, English
// and a new puzzle, and the corrections are saved.
TEST_F(RunApplicationTest, StaleOrDamagedSettingsFallBackAndAreCorrected) {
  ASSERT_TRUE(folders.LoadLayouts());  // writes the cached copy: no language step
  ResourceManager::Clear();
  data_objects::users users;
  AddUser(users, L"Ann");
  AddUser(users, L"Bob");
  users.currentId = 7;
  WriteSettings("users.txt", SerializeUsers(users));
  UserSettings bob(L"Bob");
  bob.options.language = L"xx";
  bob.options.flagMistakes = false;
  ASSERT_TRUE(SaveUserSettings(bob, 0));  // Ann's id
  WriteSettings("current_game.xml", "<grid size=\"3\" difficulty=\"2\"><row><cell");

  DialogScript script(main);
  script.Answer()
      .Then()
      .Do([] {
        EXPECT_EQ(TheApplication().options.language, L"en");
        EXPECT_FALSE(TheApplication().options.flagMistakes) << "the first player's own settings";
        EXPECT_EQ(ResourceManager::GetItemConfig(kOkForm, kOkButton).text, L"OK");
        EXPECT_EQ(TheApplication().game->GetDifficulty(), 1u) << "a new beginner puzzle";
        EXPECT_GE(TheApplication().game->CountFilledCells(), 17u);
      })
      .Close();
  EXPECT_EQ(Run(script, 0), 0);

  data_objects::users after = ParseUsers(ReadSettings("users.txt")).value();
  EXPECT_EQ(after.currentId, 0);
  EXPECT_EQ(after.players.size(), 2u);
  EXPECT_EQ(StoredSettings(0).options.language, L"en");
  EXPECT_NE(ReadSettings("current_game.xml").find("difficulty=\"1\""), std::string::npos);
}

// Files damaged between two runs (a disk fault, an interrupted copy): one
// byte of the player list, the current player's settings and the saved game
// cut short.  The start goes on from the copies the earlier runs left: the
// same players with their ids, the player's own options and statistics and
// the game in progress; the damaged bytes are kept aside and every file is
// whole again.
TEST_F(RunApplicationTest, AStartAfterDamageGoesOnFromTheCopies) {
  ASSERT_TRUE(folders.LoadLayouts());  // no language step
  data_objects::users users;
  users.nextId = 13;
  for (const wchar_t* name : {L"Zoe", L"Ann", L"Bob"}) ASSERT_TRUE(AddUser(users, name));
  SelectUserByName(users, L"Ann");
  ASSERT_TRUE(SaveUsers(users));
  UserSettings ann(L"Ann");
  ann.options.flagMistakes = false;
  ann.statistics.push_back(StatisticRecord{1, 1, 700, 7, 60, 140, 100});
  ASSERT_TRUE(SaveUserSettings(ann, 14));
  const std::string puzzle = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
  {
    Application earlier;
    earlier.SeGameSize(3, 2);
    earlier.game->SetGridFromString(puzzle);
    SerializeGameXMLCommand().Execute();
  }
  ResourceManager::Clear();
  const std::string list = ReadSettings("users.txt");
  const std::string settings = ReadSettings("UserSettings14.xml");
  const std::string game = ReadSettings("current_game.xml");
  std::string damagedList = list;
  damagedList[damagedList.rfind("\n3\nB") + 1] = 'x';  // Bob's length line
  WriteSettings("users.txt", damagedList);
  WriteSettings("UserSettings14.xml", settings.substr(0, settings.size() / 2));
  WriteSettings("current_game.xml", game.substr(0, game.size() / 2));

  DialogScript script(main);
  script.Answer()
      .Then()
      .Do([&] {
        ASSERT_TRUE(TheApplication().player);
        EXPECT_EQ(TheApplication().player->id, 14);
        EXPECT_FALSE(TheApplication().options.flagMistakes);
        ASSERT_EQ(TheApplication().statistics.size(), 1u);
        EXPECT_EQ(TheApplication().statistics[0].solved_puzzles, 7u);
        EXPECT_EQ(TheApplication().game->GetGridString(), puzzle);
        EXPECT_EQ(TheApplication().game->GetDifficulty(), 2u);
      })
      .Close();
  EXPECT_EQ(Run(script, 0), 0);

  EXPECT_EQ(ReadSettings("users.txt"), list);
  EXPECT_EQ(ReadSettings("users.txt.damaged"), damagedList);
  EXPECT_EQ(ReadSettings("UserSettings14.xml"), settings);
  EXPECT_EQ(ReadSettings("UserSettings14.xml.damaged"), settings.substr(0, settings.size() / 2));
  EXPECT_EQ(ReadSettings("current_game.xml.damaged"), game.substr(0, game.size() / 2));
  EXPECT_NE(ReadSettings("current_game.xml").find("difficulty=\"2\""), std::string::npos);
}

// The close box during the splash ends the program: the wait takes the
// quit, and posts it again for the main loop.
TEST_F(RunApplicationTest, AClosedWindowDuringTheSplashEndsTheRun) {
  ASSERT_TRUE(folders.LoadLayouts());
  ResourceManager::Clear();
  DialogScript script(main);
  script.Answer();  // the main loop: no input of the player's
  bool closed = false;
  winapi::headless::SetIdleHook([&] {
    if (closed) {
      ADD_FAILURE() << "the main loop waits for input";
      PostQuitMessage(0);
      return true;
    }
    closed = true;
    PostMessageW(main, WM_CLOSE, 0, 0);
    return true;
  });
  EXPECT_EQ(RunApplication(desktop::Host()), 0);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(GetTickCount(), kStartTicks) << "the splash was not waited out";
  EXPECT_FALSE(ReadSettings("current_game.xml").empty()) << "the new game is saved";
}

// A logout while the player waits for a new 16x16 Sorcerer puzzle: the
// request ends the generation, which is dropped, and the shutdown writes the
// game the player had, not a half-made one.
TEST_F(RunApplicationTest, ATerminationRequestWhileANewGameIsMadeKeepsThePlayersGame) {
  ASSERT_TRUE(folders.LoadLayouts());
  {
    Application earlier;
    earlier.SeGameSize(2, 2);
    earlier.game->SetGridFromString("1000000000000000");
    earlier.game->SetCellValue(5, 2);
    SerializeGameXMLCommand().Execute();
  }
  ResourceManager::Clear();
  const std::string saved = ReadSettings("current_game.xml");
  const std::string cells = saved.substr(saved.find("<row>"));
  ASSERT_NE(cells.find("user_value=\"2\""), std::string::npos) << saved;

  DialogScript script(main);
  script.Answer().Then().Do([] {
    ASSERT_EQ(TheApplication().game->GetBoxSize(), 2u) << "the saved game restored";
    winapi::EndEveryMessageLoop(0);
    GenerateGrid_Command(4, 5).Execute();
  });
  EXPECT_EQ(Run(script, 0), 0);

  const std::string after = ReadSettings("current_game.xml");
  EXPECT_TRUE(after.starts_with("<grid size=\"2\"")) << after.substr(0, 80);
  EXPECT_EQ(after.substr(after.find("<row>")), cells);
}

TEST_F(RunApplicationTest, ASecondApplicationIsRefusedBeforeAnythingOfItIsMade) {
  ASSERT_TRUE(folders.LoadLayouts());
  Application first;
  try {
    RunApplication(desktop::Host());
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Only one domain is possible.");
  }
  EXPECT_EQ(Application::Instance(), &first);
}

}  // namespace
}  // namespace startup_test
