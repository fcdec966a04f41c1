/*
 * Reads the held player's stored settings, lays the application's options, statistics and
 * counted-solve mark over them, and writes them back under that player's id.
 */
#include "forms/common/HeldPlayerSettings.h"

#include "app/UserSettings.h"
#include "forms/common/Application.h"

bool SaveHeldPlayerSettings() {
  const Application* state = Application::Instance();
  if (state == nullptr || !state->player) return false;
  const Application::HeldPlayer& player = *state->player;
  UserSettings settings(player.name);
  // Read first for the data file, which is carried along unread.
  LoadUserSettings(settings, player.id);
  settings.options = state->options;
  // The stored language stays while the texts could not be loaded in it.
  if (!player.unloadedLanguage.empty()) settings.options.language = player.unloadedLanguage;
  settings.statistics = state->statistics;
  settings.countedSolve = state->countedSolve;
  return SaveUserSettings(settings, player.id);
}
