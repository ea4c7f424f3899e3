// The game update: what runs every frame, what waits for a tick, removals,
// the switches and the player's link.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gameplay/tests/objects_test_support.h"
#include "script/scriptqueue.h"

using Update = ObjectsTest;

TEST_F(Update, SunkObjectsAreRemovedHighestIndexFirst) {
  // With scripts off the queued events stay in the queue, where Queued can read them.
  TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = 0;
  int a = Spawn(TYPE_TANK, 100, 60, 0, 5);
  int keep = Spawn(TYPE_TANK, 200, 60, 0, 6);
  int b = Spawn(TYPE_BOAT, 40, 140, 32, 7);
  Obj(a).dead = true;
  Obj(b).dead = true;
  Tick();
  // The boat at index 2 goes before the tank at index 0, as the order of the events below shows;
  // erasing from the top leaves the lower indices valid.
  ASSERT_EQ(TheGame.objects.size(), 1u);
  EXPECT_EQ(TheGame.objects[0].id, 6);
  (void)keep;
  // The arguments are type, position, heading and centre. With boxes 16 by 10 by 16 the tank at
  // 100, 0, 60 has its centre at 108, 5, 68.
  EXPECT_EQ(Queued(), (std::vector<std::string>{
                          "OnObjectTypeRemoved( 5, 40, 0, 140, 32, 48, 5, 148);",
                          "OnObjectTypeRemoved( 1, 100, 0, 60, 0, 108, 5, 68);",
                      }));
  // The grid was rebuilt after the erasures: it holds only valid indices.
  std::vector<int> found;
  // The survivor was at index 1 before the tick, so a stale grid would not give 0.
  TheGame.GetObjectsInRect(&found, 0, 0, 319, 255, 0, 0, -1, 0);
  EXPECT_EQ(found, std::vector<int>{0});
}

// A visible tank would have moved to z 98, and a visible dead one would have been removed; hidden,
// both stay as they are and queue nothing.
TEST_F(Update, HiddenObjectsDoNotThink) {
  TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = 0;
  int a = Spawn(TYPE_TANK, 100, 100, 0, 1);
  int b = Spawn(TYPE_TANK, 200, 100, 0, 2);
  Obj(a).hidden = true;
  Obj(b).hidden = true;
  Obj(b).dead = true;
  Tick();
  EXPECT_EQ(TheGame.objects.size(), 2u);
  EXPECT_FLOAT_EQ(Obj(a).position.z, 100);
  EXPECT_FALSE(Obj(b).removeMe);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(Update, PlayerLinkFollowsErasuresAndClearsWithThePlayer) {
  int before = Spawn(TYPE_TANK, 10, 10, 0, 1);
  int p = SpawnPlayer(100, 100);
  Spawn(TYPE_TANK, 200, 10, 0, 3);
  // Erasing index 0 moves the player from index 1 to 0, so the old index and pointer would both be
  // wrong without a new lookup.
  Obj(before).dead = true;
  Tick();
  ASSERT_NE(TheGame.playerObject, nullptr);
  EXPECT_EQ(TheGame.player.objectIndex, p - 1);
  EXPECT_EQ(TheGame.playerObject, &TheGame.objects[p - 1]);
  EXPECT_EQ(TheGame.playerObject->id, TheGame.player.boundObjectId);

  TheGame.playerObject->dead = true;
  Tick();
  EXPECT_EQ(TheGame.playerObject, nullptr);
  EXPECT_EQ(TheGame.player.objectIndex, -1);
}

TEST_F(Update, SwitchesGateObjectsAndScripts) {
  struct Case {
    bool objectsOn, scriptOn;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    TheGame.objects.clear();
    TheGame.projectiles.clear();
    ClearQueue();
    TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_OBJECTS] = c.objectsOn;
    TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = c.scriptOn;
    int mover = Spawn(TYPE_TANK, 100, 100, 0, 1);
    int sunk = Spawn(TYPE_TANK, 200, 100, 0, 2);
    Obj(sunk).dead = true;
    // Projectiles run whatever the switches: finished ones go.
    TheGame.projectiles.resize(3);
    TheGame.projectiles[0].finished = true;
    TheGame.projectiles[2].finished = true;
    // Valid only until Tick, which erases the finished shots on either side and moves this one to
    // index 0.
    ProjectileObject& flying = TheGame.projectiles[1];
    flying.ownerId = 42;
    flying.position.x = flying.position.z = 150;
    flying.position.y = 5;
    flying.range = 1000;
    // With objects on, the sunk tank's removal event joins this statement, so two wait while
    // scripts are off; with objects off, only this one does.
    SC_AddScriptToQueue("OnObjectDie_5();", false);
    Tick();
    EXPECT_EQ(TheGame.objects.size(), c.objectsOn ? 1u : 2u);
    // Speed 2 at heading 0 takes z from 100 to 98 in one tick.
    EXPECT_FLOAT_EQ(Obj(mover).position.z, c.objectsOn ? 98 : 100);
    ASSERT_EQ(TheGame.projectiles.size(), 1u);
    EXPECT_EQ(TheGame.projectiles[0].ownerId, 42);
    // The removal event, if any, and the statement queued before: run and
    // gone while scripts run, waiting otherwise.
    EXPECT_EQ(TheScriptQueue.count, c.scriptOn ? 0 : (c.objectsOn ? 2 : 1));
  }
}

TEST_F(Update, WithoutATickOnlyTheFlashAndTheClocksRun) {
  struct Case {
    bool tickDue, holdP;
    bool ticked;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  // The flash fades by one per call in all three cases, but the tank moves only when a tick is due
  // and P is not held.
  for (const Case& c : cases) {
    TheGame.objects.clear();
    int a = Spawn(TYPE_TANK, 100, 100, 0, 1);
    TheGame.damageFlash = 30;
    input.keys[KEY_P] = c.holdP;
    TheGame.tickDue = c.tickDue;
    // Called directly because the Tick helper would set tickDue to 1.
    TheGame.Update();
    EXPECT_EQ(TheGame.damageFlash, 29);
    EXPECT_FLOAT_EQ(Obj(a).position.z, c.ticked ? 98 : 100) << c.tickDue << c.holdP;
  }
  input.keys[KEY_P] = false;
  // A flash already at 0 must stay there and not count down to -1.
  TheGame.damageFlash = 0;
  TheGame.tickDue = 0;
  TheGame.Update();
  EXPECT_EQ(TheGame.damageFlash, 0);
}
