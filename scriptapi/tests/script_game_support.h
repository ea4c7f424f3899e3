// A game in play for the script tests: a small map of 8 by 6 tiles, a few
// definition records (object types "Player" and "Tank", items, a power-up,
// a sprite type, two projectile types) and helpers to spawn objects through
// the game's own functions.
#pragma once
#include <string>
#include <vector>

#include "gameplay/gameobject.h"
#include "model/model.h"
#include "script/tests/script_test_support.h"
#include "tests/support/cpp/test_model.h"

class ScriptGameTest : public ScriptTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Spawns an object of the type (0 "Player", 1 "Tank") with the ID.
  int Spawn(int type, float x, float z, int id, int waypointId = -1);
  // Spawns the player's object with the ID and binds the player to it.
  void SpawnPlayer(int id, float x, float z);
  // The object with the ID (a failed expectation when there is none).
  GameObject& Object(int id);
  // The queued statements, in order.
  std::vector<std::string> Queued();
};
