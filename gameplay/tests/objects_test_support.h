// A small world for the object tests: object classes and types with model
// sizes set by hand, a 10 by 8 tile map (320 by 256 units) with a tileset of
// land, solid and water tiles, a compiled event script so that the queue
// keeps what the game queues, and a steerable random source.
#pragma once
#include <memory>

#include "tests/support/cpp/test_scratch.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/gameclass.h"
#include "toolkit/pym_input.h"

// Classes of the fixture, by index.
enum {
  CLASS_LAND,     // kind 0, turns on the spot
  CLASS_WATER,    // kind 1
  CLASS_HOVER,    // kind 3: crosses anything
  CLASS_TURRET,   // cannot move
  CLASS_GUNSHIP,  // kind 0, fires while moving
  CLASS_COUNT,
};

// Types of the fixture, by index. Every model is 16 wide, 10 high, 16 deep
// with its bottom at y 0 unless the name says otherwise.
enum {
  TYPE_PLAYER,    // land, side 1, no weapons
  TYPE_TANK,      // land, side 2, weapon 1, range 100, speed 2
  TYPE_DRONE,     // hover, side 2, no weapons
  TYPE_TURRET,    // turret, side 1, weapon 1, range 100
  TYPE_NEUTRAL,   // land, side 0, weapon 1
  TYPE_BOAT,      // water, side 2
  TYPE_GUNSHIP,   // gunship, side 1, weapon 1, range 100
  TYPE_TALL,      // land, side 2, 20 high
  TYPE_COUNT,
};

// Tiles of the fixture's tileset.
enum {
  TILE_NUM_LAND = 0,    // land, height 0
  TILE_NUM_WALL = 1,    // solid, height 32
  TILE_NUM_WATER = 2,   // water, height -5
  TILE_NUM_EVENT = 3,   // land, height 0; has a tile event
  TILE_NUM_EVENT2 = 4,  // land, height 0; has a tile event
};

class ObjectsTest : public ::testing::Test {
 public:
  // Random draws come from here, in turn, once the list is set (then 1).
  static std::vector<int> randomValues;
  static size_t randomNext;

 protected:
  void SetUp() override;
  void TearDown() override;

  // The statements queued so far, in order.
  std::vector<std::string> Queued();
  void ClearQueue();
  // The messages logged so far, without their time stamps.
  std::vector<std::string> Log();
  bool Logged(const std::string& text);

  // Spawns an object of a fixture type with its footprint corner at (x, z),
  // facing heading, with the given ID (the next free one when 0).
  int Spawn(int type, float x, float z, float heading = 0, int id = 0);
  GameObject& Obj(int index) { return TheGame.objects[index]; }
  // Spawns the player's object and links the player to it.
  int SpawnPlayer(float x, float z);
  // A tick of the update with the objects and scripts switched on.
  void Tick();
  // Tile (tx, tz) set to a fixture tile.
  void SetTile(int tx, int tz, int tile);

  PYM_FakeInput input;
  std::string folder;

 private:
  std::unique_ptr<TestScratchFolder> scratch;
};
