#include "forms/common/SolveCount.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "app/Statistics.h"
#include "app/UserSettings.h"
#include "app/Users.h"
#include "forms/common/Application.h"
#include "forms/common/HeldPlayerSettings.h"
#include "forms/common/SavedGameFile.h"
#include "game/GameBase.h"
#include "game/commands/FinishedGrid.h"

namespace {

// The player's id before the ':'; nothing for a mark that names none (a
// hand edit).
std::optional<int> PlayerOfMark(const std::string& mark) {
  const std::size_t colon = mark.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(mark.data(), mark.data() + colon, id);
  if (error != std::errc() || end != mark.data() + colon || id < 0) return std::nullopt;
  return id;
}

void CountIn(std::vector<StatisticRecord>& statistics, GameBase& game) {
  RecordSolvedGame(statistics, static_cast<int>(game.GetBoxSize()), static_cast<int>(game.GetDifficulty()),
                   game.GetElapsedSeconds());
}

// True once the player's statistics on disk hold the solve, or there is no
// such player to hold it.
bool CountUnder(int id, const std::string& mark, GameBase& game) {
  Application& state = *Application::Instance();
  if (state.player && state.player->id == id) {
    if (state.countedSolve != mark) {
      CountIn(state.statistics, game);
      state.countedSolve = mark;
    }
    return SaveHeldPlayerSettings();
  }
  data_objects::users users;
  LoadUsers(users);
  for (const auto& player : users.players) {
    if (player->id != id) continue;
    UserSettings settings(player->name);
    // Unreadable statistics would be written over with this one solve: the
    // mark waits for a start that can read them.
    if (!LoadUserSettings(settings, id)) return false;
    if (settings.countedSolve == mark) return true;
    CountIn(settings.statistics, game);
    settings.countedSolve = mark;
    return SaveUserSettings(settings, id);
  }
  return true;
}

// The application's game while it carries a solve not counted yet.
std::shared_ptr<GameBase> GameWithUncountedSolve() {
  Application* state = Application::Instance();
  if (state == nullptr || !state->game || state->game->UncountedSolve().empty()) return nullptr;
  return state->game;
}

}  // namespace

std::string NewSolveMark(int playerId) {
  // Unlike rand(), which the puzzles draw from and whose seed is the start
  // time, two solves never share a mark.
  std::random_device source;
  const std::uint64_t token = (std::uint64_t{source()} << 32) ^ source();
  char text[48];
  std::snprintf(text, sizeof text, "%d:%016llx", playerId, static_cast<unsigned long long>(token));
  return text;
}

void SettleUncountedSolve() {
  // Held: the writes below keep the game they were about.
  const std::shared_ptr<GameBase> game = GameWithUncountedSolve();
  if (!game) return;
  const std::string mark = game->UncountedSolve();
  if (const std::optional<int> player = PlayerOfMark(mark); player && !CountUnder(*player, mark, *game)) return;
  game->SetUncountedSolve({});
  SaveApplicationGame();
}

void SettleOutgoingGamesSolve() {
  const std::shared_ptr<GameBase> game = GameWithUncountedSolve();
  if (!game) return;
  const std::string mark = game->UncountedSolve();
  if (SaveApplicationGame()) {
    SettleUncountedSolve();
    return;
  }
  // The game goes without ever reaching disk solved: its solve is counted
  // now or never, and a copy of it that comes back later finds the mark in
  // the statistics.
  if (const std::optional<int> player = PlayerOfMark(mark)) CountUnder(*player, mark, *game);
  game->SetUncountedSolve({});
}

void SettleRestoredGamesSolve() {
  Application* state = Application::Instance();
  if (state == nullptr || !state->game) return;
  if (!state->game->IsAlreadySolved()) {
    state->game->SetUncountedSolve({});
    // A grid saved full and right but not solved (an earlier version saved
    // a grid finished by a hint or Solve so) is finished: its clock stays
    // stopped, and nothing is counted.
    gamecommands::MarkFinishedGridSolved(*state->game);
    return;
  }
  SettleUncountedSolve();
}
