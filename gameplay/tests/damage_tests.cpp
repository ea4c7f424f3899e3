// Area damage, god mode and the deaths of objects with their events.
#include <gtest/gtest.h>

#include "gameplay/tests/objects_test_support.h"

using Damage = ObjectsTest;

// Hits are not held at 0: 10 damage on 5 leaves -5, and negative damage heals, so -10 turns 5 into
// 15. An object dies when its hits reach 0 or less.
TEST_F(Damage, HitPointsFlashAndDeath) {
  struct Case {
    bool player, godMode, indestructible;
    int hitsBefore, damage;
    int hitsAfter, flash;
    bool dead;
  } cases[] = {
      {true, false, false, 50, 0, 50, 0, false},   // no damage, no flash
      {true, false, false, 50, 10, 40, 30, false},
      {true, true, false, 50, 10, 50, 0, false},   // god mode blocks it
      {false, true, false, 50, 10, 40, 0, false},  // only for the player
      {false, false, true, 50, 10, 50, 0, false},
      {false, false, false, 10, 10, 0, 0, true},   // exactly 0 kills
      {true, false, false, 5, 10, -5, 30, true},
      {false, false, false, 5, -10, 15, 0, false},  // healing
  };
  for (const Case& c : cases) {
    TheGame.objects.clear();
    TheGame.damageFlash = 0;
    TheGame.player.playerDead = false;
    int a = c.player ? SpawnPlayer(100, 100) : Spawn(TYPE_TANK, 100, 100);
    // An earlier player case may have left its binding behind; -1 keeps this tank from being taken
    // for the player, who alone gets god mode and the flash.
    if (!c.player) TheGame.player.boundObjectId = -1;
    TheGame.godMode = c.godMode;
    Obj(a).indestructible = c.indestructible;
    Obj(a).hits = c.hitsBefore;
    TheGame.RebuildObjectGrid();
    // The tank covers 100 to 116 on both axes, so the blast sits at its middle. The final -1 names
    // no owner to spare.
    TheGame.ApplyDamageToArea(108, 5, 108, 10, c.damage, -1);
    EXPECT_EQ(Obj(a).hits, c.hitsAfter) << "player " << c.player << " damage " << c.damage;
    EXPECT_EQ(TheGame.damageFlash, c.flash) << "player " << c.player << " damage " << c.damage;
    EXPECT_EQ(Obj(a).dead, c.dead) << "player " << c.player << " damage " << c.damage;
    EXPECT_EQ(TheGame.player.playerDead, c.player && c.dead);
  }
}

TEST_F(Damage, TheBlastReachesOnlyWhatItTouches) {
  int owner = Spawn(TYPE_TANK, 100, 100, 0, 1);
  int tall = Spawn(TYPE_TALL, 110, 110, 0, 2);     // 20 high
  int farAway = Spawn(TYPE_TANK, 200, 100, 0, 3);  // outside the square
  TheGame.RebuildObjectGrid();
  // At height 100 with radius 10 nothing on the ground is hurt.
  TheGame.ApplyDamageToArea(115, 100, 115, 10, 5, -1);
  EXPECT_EQ(Obj(tall).hits, 50);
  EXPECT_EQ(Obj(owner).hits, 50);
  // Lower down it hurts all but its owner.
  TheGame.ApplyDamageToArea(115, 20, 115, 10, 5, 1);
  // Radius 10 around height 20 reaches down to 10, inside the tall object's 0 to 20. The tank with
  // id 1 is spared as the owner.
  EXPECT_EQ(Obj(tall).hits, 45);
  EXPECT_EQ(Obj(owner).hits, 50);
  EXPECT_EQ(Obj(farAway).hits, 50);
}

TEST_F(Damage, DeathEventsAreQueuedOnce) {
  int a = Spawn(TYPE_TANK, 100, 60, 0, 5);
  int b = Spawn(TYPE_BOAT, 130, 60, 0, 6);  // no OnObjectDie_6 in the script
  Obj(b).position.y = 2.5f;
  TheGame.RebuildObjectGrid();
  TheGame.ApplyDamageToArea(125, 5, 68, 20, 60, -1);  // kills both
  TheGame.KillObject(a);                               // a second kill
  TheGame.ApplyDamageToArea(125, 5, 68, 20, 60, -1);
  // No object has this index, so the call must do nothing.
  TheGame.KillObject(99);
  // Each object queues its type event once, with type, id and position in whole numbers, so the
  // height 2.5 becomes 2. The event by id follows just for object 5, whose function the script
  // defines.
  EXPECT_EQ(Queued(), (std::vector<std::string>{
                          "OnObjectTypeDie( 1, 5, 100, 0, 60);",
                          "OnObjectDie_5();",
                          "OnObjectTypeDie( 5, 6, 130, 2, 60);",
                      }));
  EXPECT_TRUE(Obj(a).dead);
  EXPECT_TRUE(Obj(b).dead);
}

TEST_F(Damage, ExtremeDamageStaysInRange) {
  int a = Spawn(TYPE_TANK, 100, 100);
  TheGame.RebuildObjectGrid();
  Obj(a).hits = -100;
  TheGame.ApplyDamageToArea(108, 5, 108, 10, INT32_MAX, -1);
  // -100 minus INT32_MAX lies 99 below the lowest int32, so the result must stop at the limit and
  // not wrap to a positive count.
  EXPECT_EQ(Obj(a).hits, INT32_MIN);
  Obj(a).hits = 100;
  TheGame.ApplyDamageToArea(108, 5, 108, 10, INT32_MIN, -1);
  // Subtracting INT32_MIN adds 2147483648, which with 100 hits passes the upper limit.
  EXPECT_EQ(Obj(a).hits, INT32_MAX);
}
