// Spawning objects, projectiles and power-ups, object IDs and the player's
// link to its object.
#include <gtest/gtest.h>

#include "gameplay/tests/objects_test_support.h"

using Spawning = ObjectsTest;

// The next ID is one above the highest in use, wherever it stands in the list: 3, 7, 5 gives 8.
// With no positive ID, or no objects at all, numbering starts at 1.
TEST_F(Spawning, NextObjectId) {
  struct Case {
    std::vector<int> ids;
    int next;
  } cases[] = {{{3, 7, 5}, 8}, {{0, -2}, 1}, {{}, 1}, {{1}, 2}};
  for (const Case& c : cases) {
    TheGame.objects.clear();
    // Spawn takes ID 0 as a request to pick one, so the wanted ID is written over the object
    // afterwards.
    for (int id : c.ids) Obj(Spawn(TYPE_TANK, 10, 10, 0, 1)).id = id;
    EXPECT_EQ(TheGame.GetNextObjectId(), c.next);
  }
}

TEST_F(Spawning, FindObjectIndexTakesTheFirst) {
  Spawn(TYPE_TANK, 10, 10, 0, 4);
  Spawn(TYPE_TANK, 30, 10, 0, 6);
  Spawn(TYPE_TANK, 50, 10, 0, 6);
  // Two objects share ID 6, at indices 1 and 2; the lower index wins, and an ID nobody has gives
  // -1.
  EXPECT_EQ(TheGame.FindObjectIndex(6), 1);
  EXPECT_EQ(TheGame.FindObjectIndex(4), 0);
  EXPECT_EQ(TheGame.FindObjectIndex(5), -1);
}

TEST_F(Spawning, MovingAndStationaryObjects) {
  TheGameData.ObjectClasses[CLASS_HOVER].height = 20;
  TheGameData.ObjectTypes[TYPE_DRONE].model.BoxMin.y = -3;
  // This first waypoint gets ID 1, which the drone's spawn below turns into waypoint index 0.
  TheGame.map.AddWaypoint(50, 50, false);
  GameClass& game = TheGame;

  int a = game.SpawnObject(TYPE_DRONE, 12.5f, 40, 40, 5, 1, false, 11);
  ASSERT_EQ(a, 0);
  GameObject& o = game.objects[a];
  EXPECT_EQ(o.id, 11);
  EXPECT_EQ(o.typeIndex, TYPE_DRONE);
  EXPECT_EQ(o.objectType, &TheGameData.ObjectTypes[TYPE_DRONE]);
  EXPECT_EQ(o.objectClass, &TheGameData.ObjectClasses[CLASS_HOVER]);
  EXPECT_FLOAT_EQ(o.position.x, 12.5f);
  EXPECT_FLOAT_EQ(o.position.z, 40);
  EXPECT_FLOAT_EQ(o.GetBottomY(), 25);  // class height + offset
  // The bottom sits at 20 + 5 = 25 and the model's box starts 3 below the position, so y must be
  // 25 + 3 = 28.
  EXPECT_FLOAT_EQ(o.position.y, 28);
  EXPECT_FLOAT_EQ(o.orientation.y.angle, 40);
  EXPECT_FLOAT_EQ(o.wantedOrientation.y.angle, 40);
  EXPECT_EQ(o.maxSpeed, 2);
  EXPECT_FLOAT_EQ(o.speed, 2);
  EXPECT_FLOAT_EQ(o.wantedSpeed, 2);
  EXPECT_EQ(o.hits, 50);
  EXPECT_EQ(o.waypointIndex, 0);
  EXPECT_TRUE(o.active);
  EXPECT_EQ(o.moveDirection, -1);
  EXPECT_FALSE(o.dead);

  // Passing true makes the object stationary: the tank's type speed of 2 becomes a maxSpeed of 0.
  // The list may move here, so the reference o must not be used after this call.
  int b = game.SpawnObject(TYPE_TANK, 0, 0, 40, 0, 77, true, 12);
  GameObject& s = game.objects[b];
  EXPECT_FLOAT_EQ(s.orientation.y.angle, 0);  // the angle is not used
  EXPECT_EQ(s.maxSpeed, 0);
  EXPECT_FLOAT_EQ(s.speed, 0);
  EXPECT_FLOAT_EQ(s.wantedSpeed, 0);
  EXPECT_EQ(s.waypointIndex, -1);  // no waypoint has ID 77
  EXPECT_FALSE(s.active);
}

// A spawn needs a type inside the type list and a class inside the class list. SetUp makes eight
// types, so TYPE_COUNT is the first index past the end. A refusal returns -1, logs the reason and
// adds nothing.
TEST_F(Spawning, TypesOutsideTheListsAreRefused) {
  TheGameData.ObjectTypes[TYPE_BOAT].Class = 42;
  struct Case {
    int type;
    const char* message;
  } cases[] = {
      {-1, "SpawnObject: -1 is not an object type"},
      {TYPE_COUNT, "SpawnObject: 8 is not an object type"},
      {TYPE_BOAT, "SpawnObject: Object type 5 has no object class 42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TheGame.SpawnObject(c.type, 0, 0, 0, 0, -1, false, 1), -1);
    EXPECT_TRUE(Logged(c.message)) << c.message;
  }
  EXPECT_TRUE(TheGame.objects.empty());
}

// The player's link stays valid however far the object list grows.
TEST_F(Spawning, PlayerLinkSurvivesSpawnsThatMoveTheList) {
  Spawn(TYPE_TANK, 10, 10);
  TheGame.objects.shrink_to_fit();
  int p = SpawnPlayer(100, 100);  // this spawn moves the list already
  // Taken after the player is linked, so a difference later proves the list moved while the link
  // existed. Without such a move the pointer checks would pass even if nothing kept the link up to
  // date.
  const GameObject* before = TheGame.objects.data();
  for (int i = 0; i < 300; ++i) Spawn(TYPE_TANK, 10, 10);
  ASSERT_NE(TheGame.objects.data(), before);  // the list did move
  ASSERT_NE(TheGame.playerObject, nullptr);
  EXPECT_EQ(TheGame.playerObject, &TheGame.objects[p]);
  EXPECT_EQ(TheGame.playerObject->id, TheGame.player.boundObjectId);
}

TEST_F(Spawning, PlayerLinkMirrorsHitPoints) {
  int p = SpawnPlayer(100, 100);
  Obj(p).hits = 37;
  TheGame.UpdatePlayerLink();
  EXPECT_EQ(TheGame.player.objectIndex, p);
  EXPECT_EQ(TheGame.player.itemCounts[1], 37);
  // SetUp gave this item a max of 1; by now it holds 50, the hp of the player's type.
  EXPECT_EQ(TheGameData.ItemTypes[1].max, 50);

  // Clearing the list leaves playerObject pointing at a destroyed object until UpdatePlayerLink
  // runs.
  TheGame.objects.clear();
  TheGame.UpdatePlayerLink();
  EXPECT_EQ(TheGame.playerObject, nullptr);
  EXPECT_EQ(TheGame.player.objectIndex, -1);
}

TEST_F(Spawning, ProjectilesAreCountedAndCentred) {
  SpawnProjectile(-1, 0, 0, 0, 0, 0, 100, 1);
  EXPECT_TRUE(Logged("SpawnProjectile: Invalid projectile type"));
  SpawnProjectile(5, 0, 0, 0, 0, 0, 100, 1);  // no such type
  EXPECT_TRUE(TheGame.projectiles.empty());

  // With a loaded model the given point is the shot's centre and the stored position its corner: x
  // is 50 - 3 = 47 and z is 60 - 4 = 56, while y stays 7.
  Model& m = TheGameData.ProjectileTypes[0].model;
  m.Loaded = true;
  m.HalfWidth = 3;
  m.HalfDepth = 4;
  SpawnProjectile(0, 50, 7, 60, 64, 10, 300, 9);
  // No real model stands behind the flag, so it is put back as soon as the spawn has used it.
  m.Loaded = false;
  ASSERT_EQ(TheGame.projectiles.size(), 1u);
  const ProjectileObject& shot = TheGame.projectiles[0];
  EXPECT_FLOAT_EQ(shot.position.x, 47);
  EXPECT_FLOAT_EQ(shot.position.y, 7);
  EXPECT_FLOAT_EQ(shot.position.z, 56);
  EXPECT_FLOAT_EQ(shot.orientation.y.angle, 64);
  EXPECT_FLOAT_EQ(shot.orientation.x.angle, 10);
  EXPECT_FLOAT_EQ(shot.range, 300);
  EXPECT_EQ(shot.ownerId, 9);
  EXPECT_EQ(shot.lifetime, 5);
  EXPECT_FALSE(shot.finished);

  // 2048 live: one more is taken; 2049 live: refused.
  TheGame.projectiles.resize(2048);
  SpawnProjectile(0, 0, 0, 0, 0, 0, 100, 1);
  EXPECT_EQ(TheGame.projectiles.size(), 2049u);
  // Logged searches the whole log of the test, so the message's absence has to be checked before
  // the refused spawn writes it.
  EXPECT_FALSE(Logged("SpawnProjectile: Cannot add more projectiles"));
  SpawnProjectile(0, 0, 0, 0, 0, 0, 100, 1);
  EXPECT_EQ(TheGame.projectiles.size(), 2049u);
  EXPECT_TRUE(Logged("SpawnProjectile: Cannot add more projectiles"));
}

TEST_F(Spawning, PowerUpsOfUnknownTypesAreRefused) {
  TheGame.SpawnPowerUp(10, 10, 0);
  TheGame.SpawnPowerUp(10, 10, 3);
  TheGame.SpawnPowerUp(10, 10, -1);
  EXPECT_EQ(TheGame.powerUps.size(), 1u);
  EXPECT_TRUE(Logged("SpawnPowerUp: 3 is not a power-up type"));
  EXPECT_TRUE(Logged("SpawnPowerUp: -1 is not a power-up type"));
  // Indices outside the list are ignored: neither 5 nor -1 takes away the only power-up, which
  // index 0 then does.
  TheGame.RemovePowerUp(5);
  TheGame.RemovePowerUp(-1);
  EXPECT_EQ(TheGame.powerUps.size(), 1u);
  TheGame.RemovePowerUp(0);
  EXPECT_TRUE(TheGame.powerUps.empty());
}
