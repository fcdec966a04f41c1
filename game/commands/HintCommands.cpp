#include "game/commands/HintCommands.h"

#include <memory>
#include <vector>

#include "engine/CHintInfo.h"
#include "engine/PatternId.h"
#include "game/GameBase.h"
#include "game/commands/AutoMarks.h"
#include "game/commands/FinishedGrid.h"
#include "game/commands/Services.h"

namespace gamecommands {

namespace {

void ShowFound(std::uint32_t patternId) { Services::ShowHintDisplay(kHintText + patternId, kHintHelp + patternId); }

// No step is left on a full grid either, but that grid is finished, not
// stuck. A wrong value in it is found as the step to mend before this is
// reached; the check only keeps a grid judged wrong from ever being called
// solved.
void ShowNoneFound(GameBase& game) {
  if (IsGridFinished(game))
    Services::ShowHintDisplay(kSolvedHintText, kSolvedHintHelp);
  else
    Services::ShowHintDisplay(kNoHintText, kNoHintHelp);
}

}  // namespace

bool Hint_Step::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return false;
  if (firstRun) game->SaveCells();
  CHintInfo hint;
  const std::vector<int> before = UserValues(*game);
  if (!game->ApplyHint(hint)) {
    ShowNoneFound(*game);
    return false;
  }
  game->CopyCandidatesFromSolver();
  ReturnClearedValues(*game, before, this);
  // The step that fills the last cell finishes the grid: its clock stops,
  // and the solve is not the player's to count.
  MarkFinishedGridSolved(*game);
  game->HideKeypads();
  game->NotifyViews();
  ShowFound(hint.GetPatternId());
  if (firstRun) {
    game->CollectChangedCells(changes);
    NoteValueChanges(*game, changes, valueChanges);
  }
  firstRun = false;
  game->ClearCellMarks();
  game->ClearHint();
  // A keypad panel shows the selected cell, which the step may have filled.
  game->LayoutKeypads();
  return true;
}

void Hint_Step::Undo() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  game->RestoreCells(changes);
  game->NotifyViews();
}

void Hint::Execute() {
  const std::shared_ptr<GameBase> game = Services::CurrentGame();
  if (!game) return;
  CHintInfo hint;
  if (!game->FindHint(hint)) {
    ShowNoneFound(*game);
    return;
  }
  const std::uint32_t id = hint.GetPatternId();
  const bool single = id == PatternId::kNakedSingle || id == PatternId::kHiddenSingle;
  if (single && hint.GetItemCount() > 0) game->SelectCell(hint.GetItem(0).cell);
  game->ClearCellMarks();
  game->ShowHint(hint);
  game->HideKeypads();
  game->NotifyViews();
  ShowFound(id);
  // A keypad panel follows the selection, which a single has just moved.
  game->LayoutKeypads();
}

}  // namespace gamecommands
