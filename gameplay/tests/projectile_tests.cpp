/*
 * Checks how shots travel and end, by spawning them into a small map with a wall and crates and
 * running game updates one at a time. Bullets and lasers have their end point worked out as soon
 * as they spawn and go on a fixed tick, while models such as rockets last until something stops
 * them or their range runs out. The outcome is read from the script queue, where a hit leaves one
 * OnProjectileHit event and a miss leaves none. The table cases share one game, so the queue and
 * the projectile list are cleared before each case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/tests/player_fixture.h"
#include "toolkit/pym_input.h"

using namespace fixture;

namespace {

// The player's object (ID 1) has its footprint at (40, 140); shots start
// at height 10 in the middle of the map's open ground, the wall at x 256.
class Projectiles : public PlayerGame {
 protected:
  PYM_FakeInput fake;
  void SetUp() override {
    PlayerGame::SetUp();
    PYM_SetFakeInput(&fake);
    SpawnPlayer(40, 140, 64);
    game.tickDue = 1;
  }
  void TearDown() override {
    // The input code was given a pointer to a member of this fixture, so it is taken back before
    // the fixture is destroyed.
    PYM_SetFakeInput(nullptr);
    PlayerGame::TearDown();
  }
  // Runs update ticks until the projectiles are gone (at most limit); the
  // number of ticks it took.
  int RunUntilGone(int limit = 200) {
    // The list is checked after each update, so a shot that goes in the very first one gives 1,
    // not 0.
    for (int tick = 1; tick <= limit; ++tick) {
      game.Update();
      if (game.projectiles.empty()) return tick;
    }
    // Still there after the limit: -1 makes the test fail where an open loop would hang.
    return -1;
  }
  static std::string HitText(int type, float x, float y, float z, float swivel, int owner) {
    char text[256];
    // Compared with the event character by character, so the spacing and the whole-number rounding
    // have to match the game's own text.
    snprintf(text, sizeof text, "OnProjectileHit( %d, %.0f, %.0f, %.0f, %.0f, %d);", type, x, y, z,
             swivel, owner);
    return text;
  }
};

TEST_F(Projectiles, BulletsAndLasersHitOnTheirFifthTick) {
  const int crate = Spawn(TYPE_CRATE, 150, 140);  // x 150 to 170 across the line
  const int crateId = game.objects[crate].id;
  struct Case {
    const char* what;
    int type;
    float swivel;
    int range;
    int owner;
    float z;
    // Half-open span, endFrom included and endTo not. A range of 40 from x 60 ends near 100, hence
    // 95 to 115 for the shot that falls short of the crate at 150.
    float endFrom, endTo;  // where the line must end along x
    bool hit;
  } cases[] = {
      {"bullet at the wall", SHOT_BULLET, 64, 400, 1, 100, 240, 256, true},
      {"laser at the wall", SHOT_LASER, 64, 400, 1, 100, 240, 256, true},
      {"bullet at the crate", SHOT_BULLET, 64, 400, 1, 146, 140, 150, true},
      {"the crate's own bullet", SHOT_BULLET, 64, 400, crateId, 146, 240, 256, true},
      {"bullet short of the crate", SHOT_BULLET, 64, 40, 1, 146, 95, 115, false},
      {"bullet off the map", SHOT_BULLET, 192, 400, 1, 146, -6, 6, false},
  };
  for (const Case& c : cases) {
    SC_ClearScriptQueue();
    game.projectiles.clear();
    // The shot starts at x 60, on the edge of the player's object (x 40 to 60). That object is the
    // owner in the other cases; here the crate is, so the player's object is hidden to keep it
    // from stopping the shot.
    if (c.owner == crateId) game.objects[player.objectIndex].hidden = true;
    SpawnProjectile(c.type, 60, 10, c.z, c.swivel, 0, c.range, c.owner);
    ASSERT_EQ(game.projectiles.size(), 1u) << c.what;
    // A copy, because the projectile is removed on the fifth tick and its end point is needed
    // after that for the expected event.
    const ProjectileObject shot = game.projectiles[0];
    EXPECT_GE(shot.traceEnd.x, c.endFrom) << c.what;
    EXPECT_LT(shot.traceEnd.x, c.endTo) << c.what;
    EXPECT_NEAR(shot.traceEnd.z, c.z, 0.01) << c.what;
    // Four updates must change nothing that shows: the shot is still listed and no event is
    // queued, even though its end point is already known.
    for (int tick = 1; tick <= 4; ++tick) game.Update();
    EXPECT_EQ(game.projectiles.size(), 1u) << c.what;
    EXPECT_TRUE(Events().empty()) << c.what;
    game.Update();
    EXPECT_TRUE(game.projectiles.empty()) << c.what;
    if (c.hit)
      EXPECT_EQ(Events(), (std::vector<std::string>{HitText(c.type, shot.traceEnd.x + 7, 10, c.z,
                                                           c.swivel, c.owner)}))
          << c.what;
    else
      EXPECT_TRUE(Events().empty()) << c.what;
    game.objects[player.objectIndex].hidden = false;
  }
}

TEST_F(Projectiles, ModelsFlyUntilStoppedOrOutOfRange) {
  // Shots at z 206 meet this crate, those at z 146 or z 50 pass clear of it.
  Spawn(TYPE_CRATE, 150, 200);  // x 150 to 170, z 200 to 220
  struct Case {
    const char* what;
    int type;
    float x, z, swivel;
    int range, owner;
    // A spark with range 120 lasts 30 ticks, so it uses 4 units of range per tick. The still model
    // does not move, yet range 10 is used up in 10 ticks, one per tick, so it cannot stay for
    // ever.
    int ticks;             // until it is gone; 0: only checked to end
    bool hit;
    float hitFrom, hitTo;  // the event's x
  } cases[] = {
      {"rocket at the wall", SHOT_ROCKET, 200, 146, 64, 400, 1, 0, true, 256, 262},
      {"rocket at the crate", SHOT_ROCKET, 100, 206, 64, 400, 1, 0, true, 148, 154},
      {"rocket with range 10", SHOT_ROCKET, 100, 50, 128, 10, 1, 3, false, 0, 0},
      {"rocket off the map", SHOT_ROCKET, 20, 50, 192, 400, 1, 0, false, 0, 0},
      {"fraction of a unit", SHOT_FRACTION, 100, 50, 128, 400, 1, 1, true, 102, 102},
      {"slower than a unit", SHOT_SLOW, 100, 50, 128, 400, 1, 1, true, 102, 102},
      {"still", SHOT_STILL, 100, 50, 128, 10, 1, 10, false, 0, 0},
      {"spark through the wall", SHOT_SPARK, 200, 146, 64, 120, 1, 30, false, 0, 0},
      {"spark through the crate", SHOT_SPARK, 100, 206, 64, 120, 1, 30, false, 0, 0},
  };
  for (const Case& c : cases) {
    SC_ClearScriptQueue();
    game.projectiles.clear();
    SpawnProjectile(c.type, c.x, 10, c.z, c.swivel, 0, c.range, c.owner);
    ASSERT_EQ(game.projectiles.size(), 1u) << c.what;
    int ticks = RunUntilGone();
    ASSERT_NE(ticks, -1) << c.what;
    if (c.ticks) {
      EXPECT_EQ(ticks, c.ticks) << c.what;
    }
    std::vector<std::string> events = Events();
    if (!c.hit) {
      EXPECT_TRUE(events.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(events.size(), 1u) << c.what;
    int type = -1, owner = -1;
    float x = 0, y = 0, z = 0, swivel = 0;
    // All six fields must be read, otherwise the checks below would compare the starting values
    // set above.
    ASSERT_EQ(sscanf(events[0].c_str(), "OnProjectileHit( %d, %f, %f, %f, %f, %d);", &type, &x, &y,
                     &z, &swivel, &owner),
              6)
        << events[0];
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_GE(x, c.hitFrom) << c.what;
    EXPECT_LE(x, c.hitTo) << c.what;
    EXPECT_EQ(y, 12) << c.what;  // the model's centre
    EXPECT_EQ(swivel, c.swivel) << c.what;
    EXPECT_EQ(owner, c.owner) << c.what;
  }
}

// The same line of fire would meet the crate at x 150 if the rocket belonged to anyone else. Owned
// by the crate, it flies on to the wall at x 256.
TEST_F(Projectiles, ARocketPassesItsOwner) {
  const int crate = Spawn(TYPE_CRATE, 150, 140);
  SpawnProjectile(SHOT_ROCKET, 100, 10, 146, 64, 0, 400, game.objects[crate].id);
  ASSERT_NE(RunUntilGone(), -1);
  ASSERT_EQ(Events().size(), 1u);
  float x = 0;
  ASSERT_EQ(sscanf(Events()[0].c_str(), "OnProjectileHit( %*d, %f", &x), 1);
  EXPECT_GE(x, 256);  // at the wall, not the crate
}

TEST_F(Projectiles, ATypeThatIsGoneEndsWithoutAnEvent) {
  ProjectileObject p;
  // An index that names no type, put straight into the list because SpawnProjectile refuses such a
  // type. The range of 100 is far from used up, so the end on the first tick comes from the type
  // alone.
  p.typeIndex = 40;
  p.range = 100;
  game.projectiles.push_back(p);
  EXPECT_EQ(RunUntilGone(), 1);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(p.Trace(), COLLISION_FREE);
}

TEST_F(Projectiles, SpawningRefusesAnUnknownTypeAndMoreThan2049) {
  SpawnProjectile(-1, 60, 10, 146, 64, 0, 100, 1);
  EXPECT_TRUE(game.projectiles.empty());
  EXPECT_EQ(LastLogLine(), "SpawnProjectile: Invalid projectile type");

  // With 2048 in the list one more is still accepted, which makes 2049; the next is refused and
  // logged. No update runs in between, so none of them can expire and free a place.
  game.projectiles.resize(2048);
  for (ProjectileObject& p : game.projectiles) p.typeIndex = SHOT_STILL;
  SpawnProjectile(SHOT_BULLET, 60, 10, 146, 64, 0, 100, 1);
  EXPECT_EQ(game.projectiles.size(), 2049u);
  SpawnProjectile(SHOT_BULLET, 60, 10, 146, 64, 0, 100, 1);
  EXPECT_EQ(game.projectiles.size(), 2049u);
  EXPECT_EQ(LastLogLine(), "SpawnProjectile: Cannot add more projectiles");
}

}  // namespace
