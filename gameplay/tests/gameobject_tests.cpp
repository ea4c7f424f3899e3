// The think step of game objects: sinking, wobble, targets and fire,
// waypoints and the reactions to blocked moves.
#include <gtest/gtest.h>

#include "gameplay/tests/objects_test_support.h"
#include "platform/plat_clock.h"

using Think = ObjectsTest;

static PLAT_UtcTime Noon() {
  PLAT_UtcTime t = {2024, 6, 1, 12, 0, 0, 0};
  return t;
}

TEST(ByteOf, TruncatesThenKeepsTheLowByte) {
  struct Case {
    float value;
    int byte;
  } cases[] = {{0, 0},      {255.9f, 255}, {256, 0},     {320, 64},  {-10, 246},
               {-0.5f, 0},  {-256, 0},     {1e20f, 0},   {511, 255}, {64.7f, 64}};
  for (const Case& c : cases) EXPECT_EQ(GO_ByteOf(c.value), c.byte) << c.value;
}

TEST_F(Think, DeadObjectsSinkSpinAndAreFlaggedOnTheGround) {
  int a = Spawn(TYPE_TANK, 100, 100, 10);
  GameObject& o = Obj(a);
  o.dead = true;
  o.SetBottomY(10);
  o.Think();
  EXPECT_FLOAT_EQ(o.GetBottomY(), 3);
  EXPECT_FLOAT_EQ(o.orientation.y.angle, 14);
  EXPECT_FALSE(o.removeMe);
  o.Think();
  EXPECT_FLOAT_EQ(o.GetBottomY(), 0);  // clamped, not -4
  EXPECT_FLOAT_EQ(o.orientation.y.angle, 18);
  EXPECT_FALSE(o.removeMe);
  o.Think();
  EXPECT_TRUE(o.removeMe);
  EXPECT_FLOAT_EQ(o.orientation.y.angle, 18);

  // Killed on the ground: flagged at once, without sinking or spinning.
  int b = Spawn(TYPE_TANK, 200, 100, 10);
  Obj(b).dead = true;
  Obj(b).Think();
  EXPECT_TRUE(Obj(b).removeMe);
  EXPECT_FLOAT_EQ(Obj(b).position.y, 0);
  EXPECT_FLOAT_EQ(Obj(b).orientation.y.angle, 10);
}

TEST_F(Think, SlowObjectsDoNotMoveOrReact) {
  int a = Spawn(TYPE_TANK, 100, 100, 0);
  GameObject& o = Obj(a);
  o.aiCounter = 0;
  o.speed = o.wantedSpeed = 0.9f;
  o.blockedTicks = 5;
  TheGame.RebuildObjectGrid();
  o.Think();
  EXPECT_FLOAT_EQ(o.position.x, 100);
  EXPECT_FLOAT_EQ(o.position.z, 100);
  EXPECT_EQ(o.blockedTicks, 5);  // a free move would have cleared it
}

TEST_F(Think, WobbleSwaysWithinTwoUnits) {
  int a = Spawn(TYPE_BOAT, 100, 100, 0);  // crosses water: sways even on the ground
  GameObject& o = Obj(a);
  o.speed = o.wantedSpeed = 0;
  o.wobbleCounter = 0;
  const float expected[] = {1, 2, 1.7f, 1.4f};
  for (float x : expected) {
    for (int i = 0; i < 4; ++i) o.Think();
    EXPECT_NEAR(o.wobbleX, x, 1e-5);
  }
  EXPECT_FLOAT_EQ(o.wobbleZ, 0);  // every draw was odd
}

TEST_F(Think, OnlyArmedObjectsOfASideChooseTargets) {
  struct Case {
    int type;
    bool noAttack;
    bool targets;
  } cases[] = {
      {TYPE_TANK, false, true},
      {TYPE_TANK, true, false},   // no-attack switch
      {TYPE_NEUTRAL, false, false},  // side 0
      {TYPE_DRONE, false, false},    // no weapons
  };
  for (const Case& c : cases) {
    TheGame.objects.clear();
    int a = Spawn(c.type, 50, 100, 64);
    Spawn(TYPE_GUNSHIP, 120, 100, 0);  // side 1, 70 units away
    Obj(a).noAttack = c.noAttack;
    Obj(a).aiCounter = 22;
    TheGame.RebuildObjectGrid();
    Obj(a).Think();
    EXPECT_EQ(Obj(a).hasTarget, c.targets) << "type " << c.type;
    EXPECT_EQ(Obj(a).aiCounter, c.targets ? 0 : 22) << "type " << c.type;
  }
}

TEST_F(Think, TargetAtTheRangeMayFireOneBeyondIsChased) {
  struct Case {
    float x;  // of the enemy; the tank's centre is at x 58
    bool canFire;
    float wantedSpeed;
  } cases[] = {{150, true, 0}, {155, false, 2}};
  for (const Case& c : cases) {
    TheGame.objects.clear();
    int a = Spawn(TYPE_TANK, 50, 100, 64);  // faces +x
    Spawn(TYPE_GUNSHIP, c.x, 100, 0);
    TheGame.RebuildObjectGrid();
    GameObject& o = Obj(a);
    o.ChooseTarget();
    EXPECT_TRUE(o.hasTarget) << c.x;
    EXPECT_EQ(o.canFire, c.canFire) << c.x;
    EXPECT_FLOAT_EQ(o.wantedSpeed, c.wantedSpeed) << c.x;
    EXPECT_FLOAT_EQ(o.aimYaw, 64) << c.x;
    EXPECT_FLOAT_EQ(o.wantedOrientation.y.angle, 64) << c.x;
  }
}

TEST_F(Think, FacingAwayWithinRangeDoesNotFireYet) {
  int a = Spawn(TYPE_TANK, 50, 100, 0);  // faces -z, the enemy lies at +x
  Spawn(TYPE_GUNSHIP, 120, 100, 0);
  TheGame.RebuildObjectGrid();
  Obj(a).ChooseTarget();
  EXPECT_TRUE(Obj(a).hasTarget);
  EXPECT_FALSE(Obj(a).canFire);
  EXPECT_FLOAT_EQ(Obj(a).wantedSpeed, 0);

  // A class that fires while moving fires whichever way it faces, at speed.
  int g = Spawn(TYPE_GUNSHIP, 50, 200, 0);
  Spawn(TYPE_TANK, 120, 200, 0);
  TheGame.RebuildObjectGrid();
  Obj(g).ChooseTarget();
  EXPECT_TRUE(Obj(g).canFire);
  EXPECT_FLOAT_EQ(Obj(g).wantedSpeed, 2);
}

TEST_F(Think, HiddenCandidatesAreRejected) {
  struct Case {
    bool wall, blocker;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    TheGame.objects.clear();
    SetTile(3, 3, c.wall ? TILE_NUM_WALL : TILE_NUM_LAND);  // x 96..127, z 96..127
    int a = Spawn(TYPE_TANK, 50, 100, 64);
    Spawn(TYPE_GUNSHIP, 140, 100, 0);
    if (c.blocker) Spawn(TYPE_NEUTRAL, 100, 100, 0);
    TheGame.RebuildObjectGrid();
    Obj(a).ChooseTarget();
    EXPECT_EQ(Obj(a).hasTarget, !c.wall && !c.blocker) << c.wall << c.blocker;
    EXPECT_FLOAT_EQ(Obj(a).wantedSpeed, Obj(a).hasTarget ? 0 : 2);
  }
}

TEST_F(Think, NearestVisibleEnemyIsChosen) {
  int a = Spawn(TYPE_TANK, 100, 100, 64);
  int far = Spawn(TYPE_GUNSHIP, 180, 100, 0);  // east, 80 away
  int near = Spawn(TYPE_GUNSHIP, 100, 60, 0);  // north, 40 away
  (void)far;
  (void)near;
  TheGame.RebuildObjectGrid();
  Obj(a).ChooseTarget();
  EXPECT_TRUE(Obj(a).hasTarget);
  EXPECT_FLOAT_EQ(Obj(a).aimYaw, 0);  // towards -z
}

// The line of sight ends for a candidate straight above (vertical pitch, no
// distance across the ground) and for one at the very same place.
TEST_F(Think, LineOfSightProbeAlwaysEnds) {
  int a = Spawn(TYPE_TANK, 100, 100, 0);
  int above = Spawn(TYPE_GUNSHIP, 100, 100, 0);
  Obj(above).position.y = 40;
  TheGame.RebuildObjectGrid();
  Obj(a).ChooseTarget();
  EXPECT_TRUE(Obj(a).hasTarget);
  EXPECT_FLOAT_EQ(Obj(a).aimPitch, 64);

  Obj(above).position.y = 0;  // the same centre
  TheGame.RebuildObjectGrid();
  Obj(a).ChooseTarget();
  EXPECT_FALSE(Obj(a).hasTarget);
}

TEST_F(Think, FireEventsAreQueuedOncePerInterval) {
  PLAT_SetUtcSource(Noon);
  int a = Spawn(TYPE_TANK, 50, 100, 64, 1);
  Spawn(TYPE_GUNSHIP, 120, 100, 0, 2);
  Obj(a).aiCounter = 22;
  TheGame.RebuildObjectGrid();
  Obj(a).Think();
  Obj(a).Think();  // the same moment: the gun is not due again
  PLAT_SetUtcSource(nullptr);
  EXPECT_EQ(Queued(), std::vector<std::string>{"OnFireWeapon( 1,58,5,108,64,0,1)"});
}

TEST_F(Think, FireWhileMovingAimsByTheTargetsYaw) {
  PLAT_SetUtcSource(Noon);
  int g = Spawn(TYPE_GUNSHIP, 50, 100, 0, 3);  // faces -z
  Spawn(TYPE_TANK, 120, 100, 0, 4);
  Obj(g).aiCounter = 22;
  TheGame.RebuildObjectGrid();
  Obj(g).Think();
  PLAT_SetUtcSource(nullptr);
  EXPECT_EQ(Queued(), std::vector<std::string>{"OnFireWeapon( 1,58,5,108,64,0,3)"});
}

TEST_F(Think, IsAtWaypointUsesAHalfOpenSquare) {
  TheGame.map.AddWaypoint(100, 100, false);
  struct Case {
    float cx, cz;
    bool at;
  } cases[] = {{92, 92, true},   {107.9f, 107.9f, true}, {108, 100, false},
               {100, 108, false}, {91.9f, 100, false},    {100, 100, true}};
  int a = Spawn(TYPE_TANK, 0, 0, 0);
  for (const Case& c : cases) {
    Obj(a).position.x = c.cx - 8;
    Obj(a).position.z = c.cz - 8;
    EXPECT_EQ(Obj(a).IsAtWaypoint(0), c.at) << c.cx << "," << c.cz;
  }
  EXPECT_FALSE(Obj(a).IsAtWaypoint(1));  // no such waypoint
}

TEST_F(Think, WaypointChainIsFollowedToItsEnd) {
  MapClass& map = TheGame.map;
  int w1 = map.AddWaypoint(108, 108, true);
  int w2 = map.AddWaypoint(108, 208, true);
  ASSERT_EQ(w1, 1);
  ASSERT_EQ(w2, 2);
  int a = Spawn(TYPE_TANK, 100, 100, 0, 9);  // its centre on waypoint 1
  GameObject& o = Obj(a);
  o.aiCounter = 0;
  o.active = false;
  o.BindToWaypoint(w1);
  EXPECT_TRUE(o.active);
  EXPECT_EQ(o.waypointIndex, 0);
  TheGame.RebuildObjectGrid();
  o.Think();
  EXPECT_EQ(o.waypointIndex, 1);
  // This class turns at once: it faces the next waypoint (+z) on the next tick.
  o.Think();
  EXPECT_FLOAT_EQ(o.orientation.y.angle, 128);

  o.position.x = 100;
  o.position.z = 200;
  randomValues = {200, 77};  // the end of the chain: one chance in 200 of a new heading
  o.Think();
  EXPECT_EQ(o.waypointIndex, -1);
  EXPECT_FLOAT_EQ(o.wantedOrientation.y.angle, 77);
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{"OnWaypointReached_1(9);", "OnWaypointReached_2(9);"}));

  o.BindToWaypoint(-1);
  EXPECT_EQ(o.waypointIndex, -1);
  o.BindToWaypoint(55);
  EXPECT_EQ(o.waypointIndex, -1);
}

TEST_F(Think, ReactionsToBlockedMoves) {
  SetTile(3, 2, TILE_NUM_WALL);  // x 96..127, z 64..95
  struct Case {
    int type;
    float x, z, heading;
    int16_t blockedBefore, blockedAfter;
    float wantedAfter;  // -1: the heading to the map centre
    float headingAfter;
  } cases[] = {
      // Off the map: turn about, the heading left out of range.
      {TYPE_TANK, 1, 100, 192, 3, 0, 320, 320},
      // Against a wall, newly blocked: a random heading (the steered 1).
      {TYPE_TANK, 100, 97, 0, 0, 1, 1, 0},
      // Free: the count clears.
      {TYPE_TANK, 100, 150, 0, 4, 0, 0, 0},
      // Crossing anything and off the map: back towards the centre.
      {TYPE_DRONE, 1, 100, 192, 2, 0, -1, 192},
  };
  for (const Case& c : cases) {
    TheGame.objects.clear();
    int a = Spawn(c.type, c.x, c.z, c.heading);
    GameObject& o = Obj(a);
    o.aiCounter = 0;
    o.blockedTicks = c.blockedBefore;
    TheGame.RebuildObjectGrid();
    o.Think();
    EXPECT_EQ(o.blockedTicks, c.blockedAfter) << "type " << c.type << " at " << c.x;
    if (c.wantedAfter < 0) {
      EXPECT_TRUE(o.headingToCentre);
      EXPECT_FLOAT_EQ(o.wantedOrientation.y.angle,
                      PYM_GetAngle(o.GetCentreX(), o.GetCentreZ(), 160, 128));
    } else {
      EXPECT_FLOAT_EQ(o.wantedOrientation.y.angle, c.wantedAfter) << "at " << c.x;
      EXPECT_FLOAT_EQ(o.orientation.y.angle, c.headingAfter) << "at " << c.x;
    }
  }
}

TEST_F(Think, ObjectsThatCannotMoveOnlySway) {
  int a = Spawn(TYPE_TURRET, 100, 100, 0);
  Spawn(TYPE_TANK, 150, 100, 0);
  Obj(a).aiCounter = 22;
  Obj(a).position.y = 5;
  TheGame.RebuildObjectGrid();
  Obj(a).Think();
  EXPECT_EQ(Obj(a).aiCounter, 22);
  EXPECT_FALSE(Obj(a).hasTarget);
  EXPECT_EQ(Obj(a).wobbleCounter, 2);  // 1 from the steered spawn, one more
}
