// The game object built for real: its parts after construction, the keypad
// topologies and grid placement per entry type, the digit labels, the clock
// and the level classes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "game/SavedGame.h"
#include "game/commands/CellCommands.h"
#include "tests/forms_game/game_fixture.h"

namespace {

using namespace game_test;

// Grid window rectangles of the game form's items 6 and 7.
constexpr RECT kPopupGrid{4, 4, 476, 476};
// Used for entry types 0 and 1, where the keypads stand beside the grid; types 2 to 5 give
// kPopupGrid, 472 pixels wide against this one's 396.
constexpr RECT kPanelGrid{4, 4, 400, 400};

// Names the topology by trying each dynamic_cast in turn, so the first class that matches wins; a
// null pointer gives "none" and any class not listed gives "other".
template <unsigned N>
std::string Kind(const keypad::KeypadTopology<N>* t) {
  using namespace keypad;
  if (dynamic_cast<const KeypadRightTopology<N>*>(t)) return "Right";
  if (dynamic_cast<const KeypadBottomTopology<N>*>(t)) return "Bottom";
  if (dynamic_cast<const KeypadRectangleTopology<N, 0>*>(t)) return "Rect0";
  if (dynamic_cast<const KeypadRectangleTopology<N, 1>*>(t)) return "Rect1";
  if (dynamic_cast<const KeypadRowColTopology<N, 0>*>(t)) return "RowCol0";
  if (dynamic_cast<const KeypadRowColTopology<N, 1>*>(t)) return "RowCol1";
  return t ? "other" : "none";
}

// An undoable command is recorded first so that building the game can be seen to empty the shared
// CommandHistory singleton. The remaining checks cover the defaults a new game must have: keypad
// type 0, the panel grid, the hidden clock and level 2.
template <unsigned N>
void ExpectConstructed() {
  SCOPED_TRACE("N=" + std::to_string(N));
  // A command of an earlier game that could be undone.
  CommandHistory::Instance()->Record(std::make_shared<gamecommands::SetFixedValue>(0));
  ASSERT_TRUE(CommandHistory::Instance()->CanUndo());

  // The first argument is the level; 2 is what makes the generator an Intermediate one at the last
  // check.
  auto game = std::make_shared<Game<N>>(2, nullptr);
  EXPECT_FALSE(CommandHistory::Instance()->CanUndo());
  EXPECT_FALSE(CommandHistory::Instance()->CanRedo());
  EXPECT_EQ(game->keypadType(), 0u);
  EXPECT_EQ(Kind<N>(game->keypads().value.topology.get()), "Right");
  EXPECT_EQ(Kind<N>(game->keypads().candidate.topology.get()), "Bottom");
  EXPECT_TRUE(RectOf(game->gridView()) == kPanelGrid) << ToString(RectOf(game->gridView()));
  // The grid's layout reached the keypads through the layout callback.
  const auto& grid = game->keypads().value.topology->grid;
  EXPECT_EQ(grid.right - grid.left, kPanelGrid.right - kPanelGrid.left);
  const auto& clock = game->clockView().model();
  EXPECT_TRUE(RectOf(game->clockView()) == (RECT{220, 490, 340, 538}));
  EXPECT_EQ(clock.id, 10);
  EXPECT_EQ(clock.hidden_glyph, 118u);
  EXPECT_EQ(clock.shown_glyph, 119u);
  EXPECT_FALSE(clock.shown);
  EXPECT_EQ(game->GetBoxSize(), N);
  EXPECT_EQ(game->GetDifficulty(), 2u);
  EXPECT_NE(dynamic_cast<CSudokuGeneratorIntermediate<N>*>(&game->generator()), nullptr);
  EXPECT_FALSE(game->IsAlreadySolved());
}

// Box sizes 2, 3 and 4, which are 4x4, 9x9 and 16x16 grids; GetBoxSize must report N itself.
TEST_F(GameTest, ConstructionGivesTypeZeroKeypadsThePanelGridTheClockAndAnEmptyHistory) {
  ExpectConstructed<2>();
  ExpectConstructed<3>();
  ExpectConstructed<4>();
}

TEST_F(GameTest, ALevelAboveTheHighestIsTakenAsTheHighestAndNoHistoryIsNeeded) {
  // With the history gone, the game has to build and use its solver without one.
  CommandHistory::Destroy();
  auto game = MakeGame<3>(9);
  EXPECT_EQ(game->GetDifficulty(), 5u);
  EXPECT_NE(dynamic_cast<CSudokuGeneratorSorcerer<3>*>(&game->generator()), nullptr);
  // The generator is there for the solver calls.
  game->CopyCellsToSolver();
  // 81 is every cell of a 9x9 grid, so the new game hands the solver no filled cells.
  EXPECT_EQ(game->CountEmptySolverCells(), 81u);
}

// Kept at the click, while the game that shows the button still stands: a
// new game is built before the old one goes.
TEST_F(GameTest, TheClockButtonsShownFlagPassesToTheNextGameThroughSessionMemory) {
  auto game = MakeGame<3>();
  EXPECT_FALSE(game->clockView().model().shown);  // nothing stored yet
  EXPECT_EQ(SessionMemory::Get(16), "");
  game->Activate(false);
  const RECT r = RectOf(game->clockView());
  // Centre of the clock rectangle; with the rectangle checked at construction, {220, 490, 340,
  // 538}, that is (280, 514).
  click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(game->clockView().model().shown);
  EXPECT_EQ(SessionMemory::Get(16), "1\n1\n");
  // A game built while the button is shown reads the stored text and starts shown, whatever its
  // box size.
  EXPECT_TRUE(MakeGame<2>()->clockView().model().shown);
  click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(SessionMemory::Get(16), "1\n0\n");
  EXPECT_FALSE(MakeGame<4>()->clockView().model().shown);
}

TEST_F(GameTest, SetEnteringNumbersGivesEachKeypadItsOwnTopologyAndPlacesTheGrid) {
  struct Case {
    std::uint32_t type;
    const char* value;
    const char* candidate;
    RECT grid;
  };
  // The game starts at type 0, so the first case, type 5, already changes the type.
  auto game = MakeGame<3>();
  auto& pads = game->keypads();
  // From type 5 down, so every step changes the type, ending at the type the
  // game was built with.
  for (const Case& c : {Case{5, "RowCol1", "RowCol1", kPopupGrid}, Case{4, "RowCol0", "RowCol0", kPopupGrid},
                        Case{3, "Rect0", "Rect0", kPopupGrid}, Case{2, "Rect1", "Rect1", kPopupGrid},
                        Case{1, "Bottom", "Right", kPanelGrid}, Case{0, "Right", "Bottom", kPanelGrid}}) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    const auto* oldValue = pads.value.topology.get();
    game->SetEnteringNumbers(c.type);
    EXPECT_EQ(game->keypadType(), c.type);
    // Each change builds a new topology object rather than reusing the old one, and the two
    // keypads never share one.
    EXPECT_NE(pads.value.topology.get(), oldValue);
    EXPECT_NE(pads.value.topology.get(), pads.candidate.topology.get());
    EXPECT_EQ(Kind<3>(pads.value.topology.get()), c.value);
    EXPECT_EQ(Kind<3>(pads.candidate.topology.get()), c.candidate);
    EXPECT_TRUE(RectOf(game->gridView()) == c.grid) << ToString(RectOf(game->gridView()));
    // The resize told the keypads where the grid now is.
    EXPECT_EQ(pads.candidate.topology->grid.left, c.grid.left);
    EXPECT_EQ(pads.candidate.topology->grid.right, c.grid.right);
  }
}

TEST_F(GameTest, SetEnteringNumbersWithTheSameTypeDoesNothingAndAnUnknownTypeThrowsKeepingTheKeypads) {
  auto game = MakeGame<3>();
  // Moving to type 3 first means the next call asks for the type already set, and that call must
  // return before any re-layout.
  game->SetEnteringNumbers(3);
  auto& pads = game->keypads();
  const auto* value = pads.value.topology.get();
  const auto* candidate = pads.candidate.topology.get();
  pads.value.laidOutCell = 7;  // a re-layout would move it to cell 0
  game->SetEnteringNumbers(3);
  EXPECT_EQ(pads.value.topology.get(), value);
  EXPECT_EQ(pads.value.laidOutCell, 7u);

  try {
    // Type 6 is stored before the throw, so keypadType reads 6 while the type-3 topologies and
    // popup grid stay; a second call with 6 then counts as no change.
    game->SetEnteringNumbers(6);
    ADD_FAILURE() << "no throw";
  } catch (const char* message) {
    EXPECT_STREQ(message, "No such type of Topology selected!");
  }
  EXPECT_EQ(game->keypadType(), 6u);
  EXPECT_EQ(pads.value.topology.get(), value);
  EXPECT_EQ(pads.candidate.topology.get(), candidate);
  EXPECT_TRUE(RectOf(game->gridView()) == kPopupGrid);
  EXPECT_NO_THROW(game->SetEnteringNumbers(6));  // stored, so the same type
}

TEST_F(GameTest, GridSymbolsRelabelBothKeypadsOfA16x16Grid) {
  // A 16x16 grid has 16 digit buttons per keypad, so each label string has 16 characters.
  auto game = MakeGame<4>();
  auto labels = [](auto& pad) {
    std::wstring text;
    for (auto& d : pad.digits) text += d->model().text;
    return text;
  };
  struct Case {
    std::uint32_t symbols;
    const wchar_t* labels;
  };
  // Symbols 0 give digits 1 to 9 followed by letters; 1 and 2 both give A to P. The order 1, 0, 2
  // makes every step a change.
  for (const Case& c : {Case{1, L"ABCDEFGHIJKLMNOP"}, Case{0, L"123456789ABCDEFG"}, Case{2, L"ABCDEFGHIJKLMNOP"}}) {
    SCOPED_TRACE(c.symbols);
    game->SetGridSymbols(c.symbols);
    EXPECT_EQ(game->gridView().model().gridSymbols, c.symbols);
    EXPECT_EQ(labels(game->keypads().value), c.labels);
    EXPECT_EQ(labels(game->keypads().candidate), c.labels);
  }
  // The grid stays where it was.
  EXPECT_TRUE(RectOf(game->gridView()) == kPanelGrid);
}

TEST_F(GameTest, TheClockCountsOnlyActiveTimeAndStopsForGoodWhenSolved) {
  auto game = MakeGame<3>();
  // The clock runs from construction, so these 5 seconds count without any Activate.
  Advance(5);
  EXPECT_EQ(game->GetElapsedSeconds(), 5u);
  game->Deactivate();
  Advance(100);
  EXPECT_EQ(game->GetElapsedSeconds(), 5u);
  game->Deactivate();  // a second pause adds nothing
  game->Activate(false);
  Advance(3);
  EXPECT_EQ(game->GetElapsedSeconds(), 8u);
  // Setting the time while running keeps the 3 seconds since the resume on top: 100 + 3 = 103.
  game->SetElapsedSeconds(100);  // running: the seconds since the resume still count
  EXPECT_EQ(game->GetElapsedSeconds(), 103u);
  Advance(1);
  EXPECT_EQ(game->GetElapsedSeconds(), 104u);

  // From here the clock is stopped for good: neither the 10 seconds before Deactivate nor
  // Activate(true) and the 10 after add anything, so 104 stays.
  game->MarkSolved();
  EXPECT_TRUE(game->IsAlreadySolved());
  Advance(10);
  game->Deactivate();
  game->Activate(true);
  Advance(10);
  EXPECT_EQ(game->GetElapsedSeconds(), 104u);
}

TEST_F(GameTest, ARestoredGameKeepsItsTimeAndResumesOnlyWhenNotSolved) {
  const std::string path = (folders.root / "settings" / "current_game.xml").string();
  for (const bool solved : {true, false}) {
    SCOPED_TRACE(solved);
    {
      // Level 4 here against level 1 for the restored game, so the level read back can be told
      // apart from the one built with.
      auto saved = MakeGame<3>(4);
      // Every third cell is filled, among them cell 3, which the byte check reads back.
      FillGrid(*saved, [](std::uint32_t i) { return i % 3 == 0; });
      saved->SetElapsedSeconds(40);
      saved->Deactivate();
      if (solved) saved->MarkSolved();
      saved->SaveToXML(path);
    }
    // As the application restores: a new game, deactivated, then read.
    auto restored = MakeGame<3>(1);
    restored->Deactivate();
    // Time passed while deactivated is not counted, so the restored game still reads the saved 40.
    Advance(7);
    restored->LoadFromXML(ReadSavedGameText(path).value_or(""));
    EXPECT_EQ(restored->IsAlreadySolved(), solved);
    EXPECT_EQ(restored->GetDifficulty(), 4u);
    // The generator stays of the class the game was built with.
    EXPECT_NE(dynamic_cast<CSudokuGeneratorBeginner<3>*>(&restored->generator()), nullptr);
    // The grid byte for a filled cell is its solution value plus one.
    EXPECT_EQ(restored->GetGridBytes()[3], SolutionAt<3>(3) + 1);
    EXPECT_EQ(restored->GetElapsedSeconds(), 40u);
    restored->Activate(false);
    Advance(6);
    EXPECT_EQ(restored->GetElapsedSeconds(), solved ? 40u : 46u);
  }
}

TEST_F(GameTest, SetDifficultyPicksTheLevelClassAndIgnoresUnknownLevels) {
  auto game = MakeGame<3>(3);
  struct Case {
    std::uint32_t level;
    const std::type_info& type;
  };
  for (const Case& c : {Case{0, typeid(CSudokuGeneratorBeginner<3>)}, Case{1, typeid(CSudokuGeneratorBeginner<3>)},
                        Case{2, typeid(CSudokuGeneratorIntermediate<3>)}, Case{3, typeid(CSudokuGeneratorAdvanced<3>)},
                        Case{4, typeid(CSudokuGeneratorMaster<3>)}, Case{5, typeid(CSudokuGeneratorSorcerer<3>)}}) {
    SCOPED_TRACE(c.level);
    const auto* before = &game->generator();
    // SetDifficulty replaces the generator but leaves the game's stored level at 3; levels 0 and 1
    // both give the Beginner class.
    game->SetDifficulty(c.level);
    EXPECT_NE(&game->generator(), before);  // a new object each time
    EXPECT_EQ(typeid(game->generator()), c.type);
    EXPECT_EQ(game->GetDifficulty(), 3u);
  }
  const auto* before = &game->generator();
  // Level 6 matches no class, so the existing generator object is kept.
  game->SetDifficulty(6);
  EXPECT_EQ(&game->generator(), before);
}

TEST_F(GameTest, PatternUsageOfAnUnknownIdIsZero) {
  auto game = MakeGame<3>();
  FillGrid(*game, [](std::uint32_t i) { return i % 2 == 0; });
  game->CopyCellsToSolver();
  // Half the cells are filled, so the solver must find techniques to finish; ids 16 and 0xFFFFFFFF
  // lie outside the patterns it counts and read as zero.
  ASSERT_TRUE(game->SolveTable(nullptr));
  EXPECT_GT(game->GetPatternUsage(2) + game->GetPatternUsage(3), 0u);
  EXPECT_EQ(game->GetPatternUsage(16), 0u);
  EXPECT_EQ(game->GetPatternUsage(0xFFFFFFFF), 0u);
}

TEST_F(GameTest, DeactivateHidesEverythingAndActivateShowsThePanelsOnly) {
  // Type 0 keeps the keypads as panels; type 2 makes them popups, which Activate does not open.
  for (const std::uint32_t type : {0u, 2u}) {
    SCOPED_TRACE(type);
    auto game = MakeGame<3>();
    game->SetEnteringNumbers(type);
    auto& pads = game->keypads();
    game->Deactivate();
    EXPECT_FALSE(game->gridView().display().handle().get()->visible());
    EXPECT_FALSE(game->clockView().display().handle().get()->visible());
    EXPECT_FALSE(Visible(pads.value.digits[0]));
    EXPECT_FALSE(Visible(pads.candidate.x));
    game->Activate(false);
    EXPECT_TRUE(game->gridView().display().handle().get()->visible());
    EXPECT_TRUE(game->clockView().display().handle().get()->visible());
    EXPECT_EQ(Visible(pads.value.digits[0]), type == 0);
    EXPECT_EQ(Visible(pads.candidate.digits[8]), type == 0);
    // Value mode: only the value keypad's "s" on the shared corner.
    EXPECT_EQ(Visible(pads.value.s), type == 0);
    // The candidate keypad's "s" is hidden even with panels, since the value keypad's "s" takes
    // the shared corner in value mode.
    EXPECT_FALSE(Visible(pads.candidate.s));
  }
}

TEST_F(GameTest, SwitchingOnlyValidEntriesOffEnablesEveryValueDigitAtOnce) {
  auto game = MakeGame<3>();
  // Cell 0 gets the marks of mask 0b101, which the value keypad's digits follow once only valid
  // entries are allowed and the keypads are laid out for that cell.
  game->SetCandidates(0, 0b101);
  game->SetAllowOnlyValidEntries(true);
  game->SelectCell(0);
  game->LayoutKeypads();
  auto& digits = game->keypads().value.digits;
  EXPECT_TRUE(digits[0]->model().active);
  EXPECT_FALSE(digits[1]->model().active);
  // Turning the rule off enables every digit without a layout; turning it back on waits for the
  // next LayoutKeypads.
  game->SetAllowOnlyValidEntries(false);
  for (auto& d : digits) EXPECT_TRUE(d->model().active);
  // On again: nothing changes before the next update of the keypad.
  game->SetAllowOnlyValidEntries(true);
  EXPECT_TRUE(digits[1]->model().active);
  game->LayoutKeypads();
  EXPECT_FALSE(digits[1]->model().active);
}

TEST_F(GameTest, ClickingACellTogglesOnlyPopups) {
  auto game = MakeGame<3>();
  FillGrid(*game, [](std::uint32_t i) { return i == 5; });
  auto& pads = game->keypads();
  // Selecting the cell and laying out the keypads before the click, as a click on the grid would.
  auto clickCell = [&](std::uint32_t cell) {
    game->SetCurrentCell(cell);
    game->LayoutKeypads();
    game->ClickCurrentCell();
  };
  clickCell(1);
  // Under type 0 the keypads are panels, so HideKeypads leaves them shown.
  game->HideKeypads();
  EXPECT_TRUE(Visible(pads.value.digits[0]));  // panels stay
  // Type 3 makes popups; the deactivate and activate pair leaves them closed before the first
  // click opens one.
  game->SetEnteringNumbers(3);
  game->Deactivate();
  game->Activate(false);
  clickCell(1);
  EXPECT_TRUE(Visible(pads.value.digits[0]));
  clickCell(2);  // another cell keeps it open
  EXPECT_TRUE(Visible(pads.value.digits[0]));
  clickCell(2);  // the same cell again closes it
  EXPECT_FALSE(Visible(pads.value.digits[0]));
  clickCell(2);
  // Cell 5 is the one clue FillGrid set, and clicking it closes the open popup.
  clickCell(5);  // a clue closes it
  EXPECT_FALSE(Visible(pads.value.digits[0]));
  // Candidate mode: no popup where the solution is unknown.
  pads.valueMode = 0;
  game->gridView().model().cells[7].solution = grid::kUnknownSolution;
  clickCell(7);
  EXPECT_FALSE(Visible(pads.candidate.digits[0]));
  clickCell(8);
  EXPECT_TRUE(Visible(pads.candidate.digits[0]));
}

}  // namespace
