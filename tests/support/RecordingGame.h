/*
 * Stands in for a game: six overrides append a line naming the call to the public calls vector,
 * and every other override either does nothing or returns a fixed answer. Code that drives a game
 * is run against it, and calls is then compared with the expected sequence. The class never clears
 * the vector, so it holds every recorded call since construction. ReturnCandidate is the only
 * recorded call that also writes its arguments, in decimal after its name.
 */
#pragma once
// A game that does nothing but note the refresh calls that the undo and redo
// steps make, in order. Every other operation is inert.

#include <string>
#include <vector>

#include "game/GameBase.h"

class RecordingGame : public GameBase {
 public:
  // Appended to in call order and never cleared here, so a check covering several steps must clear
  // it or compare only a slice.
  std::vector<std::string> calls;

  void Activate(bool) override {}
  void Deactivate() override {}
  void HideKeypads() override { calls.push_back("HideKeypads"); }
  void ResetAllCells() override {}
  void ClearAllCandidates() override {}
  void FillAllCandidates() override {}
  void RemoveWrongValues() override {}
  void ReplaceWrongValues() override {}
  void ClearAllUserValues() override {}
  void FillSolution() override {}
  // These fixed answers make callers take one branch: the solution counts as known, and no value
  // counts as wrong.
  bool IsSolutionKnown() override { return true; }
  bool HasWrongValues() override { return false; }
  // Both solution counts report undecided, whatever the grid holds.
  SolutionCount::Result CountSolutions() override { return SolutionCount::Result::kUndecided; }
  SolutionCount::Result FillCountedSolution() override { return SolutionCount::Result::kUndecided; }
  void SetSolution(std::span<const std::uint8_t>) override {}
  void SetCurrentCell(std::uint32_t) override {}
  void ClickCurrentCell() override {}
  void SetCellValue(std::uint32_t, std::uint8_t) override {}
  void ClearCellValue(std::uint32_t) override {}
  void UpdateHighlights() override { calls.push_back("UpdateHighlights"); }
  void LayoutKeypads() override { calls.push_back("LayoutKeypads"); }
  // Value input is on and every value is accepted, so callers that check before entering a value
  // go ahead.
  bool IsValueInputMode() override { return true; }
  bool AcceptsValue(std::uint32_t, std::uint32_t) override { return true; }
  void SetCandidate(std::uint32_t, std::uint32_t, bool) override {}
  bool HasCandidate(std::uint32_t, std::uint32_t) override { return false; }
  void ClearCandidates(std::uint32_t) override {}
  void SetCandidates(std::uint32_t, std::uint16_t) override {}
  // For example, ReturnCandidate(4, 7) appends "ReturnCandidate 4 7".
  void ReturnCandidate(std::uint32_t index, std::uint32_t value) override {
    calls.push_back("ReturnCandidate " + std::to_string(index) + " " + std::to_string(value));
  }
  std::uint16_t GetCandidates(std::uint32_t) override { return 0; }
  // Every cell reads as -1 and has no candidates: GetCandidates gives 0 and HasCandidate gives
  // false.
  int GetCellValue(std::uint32_t) override { return -1; }
  bool FindHint(CHintInfo&) override { return false; }
  bool ApplyHint(CHintInfo&) override { return false; }
  void ShowHint(const CHintInfo&) override {}
  void ClearHint() override { calls.push_back("ClearHint"); }
  void SaveCells() override {}
  void CollectChangedCells(std::vector<CellChange>&) override {}
  void RestoreCells(const std::vector<CellChange>&) override {}
  void CopyCellsToSolver() override {}
  void MarkGivenCells() override {}
  void CopyCandidatesFromSolver() override {}
  void CopySolutionFromSolver() override {}
  void GenerateGrid(CProgressCallback*) override {}
  void ResetSolverCandidates() override {}
  void UpdateSolverCandidates() override {}
  bool SolveTable(CProgressCallback*) override { return false; }
  std::uint32_t GetRating() override { return 0; }
  bool IsLogicallySolved() override { return false; }
  std::uint32_t CountFilledCells() override { return 0; }
  std::uint32_t GetPatternUsage(std::uint32_t) override { return 0; }
  void SetDifficulty(std::uint32_t) override {}
  void NotifyViews() override { calls.push_back("NotifyViews"); }
  std::uint32_t GetCurrentCell() override { return 0; }
  void SelectCell(std::uint32_t) override {}
  std::uint32_t GetDifficulty() override { return 0; }
  // A box size of 3 is reported, whatever grid was set.
  std::uint32_t GetBoxSize() override { return 3; }
  void SetShowGuideLines(bool) override {}
  void SetFlagMistakes(bool) override {}
  void SetAllowOnlyValidEntries(bool) override {}
  void SetEnteringNumbers(std::uint32_t) override {}
  void SetGridSymbols(std::uint32_t) override {}
  void SetOnTabClueDigits(std::uint32_t) override {}
  void SetGridPaintType(std::uint32_t) override {}
  void ClearCellMarks() override {}
  void SetGridFromBytes(std::span<const std::uint8_t>) override {}
  std::vector<std::uint8_t> GetGridBytes() override { return {}; }
  void SetGridFromString(std::string_view) override {}
  std::string GetGridString() override { return {}; }
  void LoadFromXML(std::string_view) override {}
  // Reports success without writing anything to the path.
  bool SaveToXML(const std::string&) override { return true; }
  std::uint32_t CountEmptySolverCells() override { return 0; }
  bool IsAlreadySolved() override { return false; }
  void MarkSolved() override {}
  std::uint32_t GetElapsedSeconds() override { return 0; }
  void SetElapsedSeconds(std::uint32_t) override {}
};
