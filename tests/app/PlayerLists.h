/*
 * Converts between the users structure and plain (name, id) lists, so a test can build a list to
 * save and compare what a load returns against it.
 */
#pragma once
// Player lists as the tests write them: (name, id) pairs in file order.
#include "app/Users.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Players = std::vector<std::pair<std::wstring, int>>;

// Keeps the players' order, so a comparison also checks that order.
inline Players PlayersOf(const data_objects::users& users) {
  Players players;
  for (const auto& player : users.players) players.emplace_back(player->name, player->id);
  return players;
}

inline data_objects::users MakeUsers(const Players& players, int nextId, int currentId) {
  data_objects::users users;
  for (const auto& [name, id] : players) {
    users.players.push_back(std::make_shared<data_objects::users::item_type>(data_objects::users::item_type{name, id}));
  }
  // Stored as given, with no check against the players' ids.
  users.nextId = nextId;
  users.currentId = currentId;
  return users;
}
