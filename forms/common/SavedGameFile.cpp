/*
 * Locates the saved-game file and writes the application's game there.
 */
#include "forms/common/SavedGameFile.h"

#include "app/Paths.h"
#include "forms/common/Application.h"
#include "game/GameBase.h"

std::wstring SavedGameFileName() { return JoinPath(SettingsDirectory(), L"current_game.xml"); }

bool SaveApplicationGame() {
  Application* state = Application::Instance();
  if (state == nullptr || !state->game || state->HoldsStandInGame()) return false;
  return state->game->SaveToXML(NativePath(SavedGameFileName()));
}
