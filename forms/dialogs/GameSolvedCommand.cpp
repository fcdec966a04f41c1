#include "forms/dialogs/GameSolvedCommand.h"

#include <memory>

#include "app/ResourceManager.h"
#include "app/Statistics.h"
#include "forms/common/Application.h"
#include "forms/common/SavedGameFile.h"
#include "forms/common/SolveCount.h"
#include "forms/dialogs/OkDialog.h"
#include "game/GameBase.h"

void GameSolved_Command::Execute() {
  Application* state = Application::Instance();
  if (state == nullptr) return;
  // Held for the whole command: the dialog's loop may run commands that
  // replace the application's game.
  const std::shared_ptr<GameBase> game = state->game;
  if (!game) return;
  game->MarkSolved();
  game->HideKeypads();
  game->Activate(true);

  // Counted and written before the congratulation, as shutdown writes them:
  // whatever ends the session while the dialog is up (a kill, a lost
  // display), the solve is in the player's file once, and the game that
  // comes back is the solved one.  The solved game goes first, marked as
  // not counted yet, so that a kill before the statistics are written
  // leaves the start after it a solve to count (forms/common/SolveCount.h).
  // A game that could not be saved (the file layer has told the player) is
  // not counted now: on disk it is still unsolved, and its mark goes out
  // with the next save of the game that works.
  if (state->player) {
    game->SetUncountedSolve(NewSolveMark(state->player->id));
    if (SaveApplicationGame()) SettleUncountedSolve();
  } else if (SaveApplicationGame()) {
    // Nobody's file to count in: the statistics on screen count it.
    RecordSolvedGame(state->statistics, static_cast<int>(game->GetBoxSize()), static_cast<int>(game->GetDifficulty()),
                     game->GetElapsedSeconds());
  }

  ShowOkDialog(ResourceManager::GetString(kSolvedTitleText), ResourceManager::GetString(kSolvedMessageText));
}
