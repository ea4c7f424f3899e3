// Moves with collision and footprint tests against the fixture's map.
#include <gtest/gtest.h>

#include "gameplay/collision.h"
#include "gameplay/tests/objects_test_support.h"

using Collision = ObjectsTest;

TEST(TileAllows, ByKindPassabilityAndHeight) {
  struct Case {
    int kind, passability, height;
    float yLow, yHigh;
    bool allowed;
  } cases[] = {
      {MOVE_LAND, TILE_LAND, 0, 0, 10, true},
      {MOVE_LAND, TILE_WATER, -5, 0, 10, false},
      {MOVE_LAND, TILE_SOLID, 32, 0, 10, false},
      {MOVE_WATER, TILE_WATER, -5, 0, 10, true},
      {MOVE_WATER, TILE_LAND, 0, 0, 10, false},
      {MOVE_LAND_OR_WATER, TILE_LAND, 0, 0, 10, true},
      {MOVE_LAND_OR_WATER, TILE_WATER, 0, 0, 10, true},
      {MOVE_LAND_OR_WATER, TILE_SOLID, 0, 0, 10, false},
      {MOVE_ANYTHING, TILE_SOLID, 32, 0, 10, true},
      // Height probes: a tile fills 0..height.
      {MOVE_HEIGHT, TILE_SOLID, 32, 5, 10, false},
      {MOVE_HEIGHT, TILE_LAND, 0, 5, 10, true},
      {MOVE_HEIGHT, TILE_SOLID, 32, 33, 40, true},
      {MOVE_HEIGHT, TILE_WATER, -5, -1, 3, false},  // spans y 0
      {MOVE_HEIGHT, TILE_WATER, -5, 5, 10, true},
      {MOVE_HEIGHT, TILE_WATER, -5, -4, -2, false},  // inside the water
      {MOVE_HEIGHT, TILE_LAND, 0, 0, 4, false},      // touching counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(COL_TileAllows(c.kind, c.passability, c.height, c.yLow, c.yHigh), c.allowed)
        << "kind " << c.kind << " passability " << c.passability << " height " << c.height
        << " y " << c.yLow << ".." << c.yHigh;
}

TEST_F(Collision, MoveBlockedAtSecondStepReturnsStepsDone) {
  SetTile(3, 1, TILE_NUM_WALL);  // z 32..63 under x 96..127
  Vector3 p;
  p.x = 100;
  p.z = 65;
  CollisionResult r;
  // Heading 0 moves towards -z: z 64 is free, z 63 is in the wall.
  int done = TheGame.MoveWithCollision(&p, 16, 10, 16, 0, 0, 0, 3, MOVE_LAND, -1, -1, &r);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(r.code, COLLISION_TERRAIN);
  EXPECT_FLOAT_EQ(p.z, 64);
  EXPECT_FLOAT_EQ(p.x, 100);

  p.z = 150;
  done = TheGame.MoveWithCollision(&p, 16, 10, 16, 0, 0, 0, 3, MOVE_LAND, -1, -1, &r);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(r.code, COLLISION_FREE);
  EXPECT_FLOAT_EQ(p.z, 147);
}

TEST_F(Collision, NegativeStepsMoveBackwardsTestingTheBackThird) {
  SetTile(3, 3, TILE_NUM_WALL);  // behind: z 96..127
  Vector3 p;
  p.x = 100;
  p.z = 79;  // back edge at 95
  CollisionResult r;
  int done = TheGame.MoveWithCollision(&p, 16, 10, 16, 0, 0, 0, -2, MOVE_LAND, -1, -1, &r);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(r.code, COLLISION_TERRAIN);
  EXPECT_FLOAT_EQ(p.z, 79);

  // A wall ahead does not stop a move backwards.
  SetTile(3, 3, TILE_NUM_LAND);
  SetTile(3, 1, TILE_NUM_WALL);
  p.z = 64;
  done = TheGame.MoveWithCollision(&p, 16, 10, 16, 0, 0, 0, -2, MOVE_LAND, -1, -1, &r);
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(p.z, 66);
}

TEST_F(Collision, NoStepsLeavesResultAlone) {
  Vector3 p;
  p.x = 100;
  p.z = 100;
  CollisionResult r;
  r.code = -1;
  EXPECT_EQ(TheGame.MoveWithCollision(&p, 16, 10, 16, 0, 0, 0, 0, MOVE_LAND, -1, -1, &r), 0);
  EXPECT_EQ(r.code, -1);
}

// The move direction relative to the heading is brought into range before
// the leading edge is chosen: an object facing -x (192) that moves towards
// -z tests its -z side, and a wall under only part of that side stops it.
TEST_F(Collision, SidewaysMoveTestsTheEdgeItMovesTowards) {
  SetTile(3, 1, TILE_NUM_WALL);  // x 96..127, z 32..63; x 64..95 stays land
  struct Case {
    float heading, direction;
  } cases[] = {{192, 0}, {64, 0}, {0, 0}, {128, 0}};
  for (const Case& c : cases) {
    Vector3 p;
    p.x = 90;  // spans x 90..106: only its +x part is over the wall
    p.z = 66;
    CollisionResult r;
    int done = TheGame.MoveWithCollision(&p, 16, 10, 16, c.heading, c.direction, 0, 5, MOVE_LAND,
                                         -1, -1, &r);
    EXPECT_LT(done, 5) << "heading " << c.heading;
    EXPECT_EQ(r.code, COLLISION_TERRAIN) << "heading " << c.heading;
  }
}

TEST(LeadingFootprint, RelativeDirectionWrapsIntoRange) {
  // At heading 0 the four thirds are easy to read; the same relative
  // direction reached through a wrap gives the same third.
  struct Case {
    float heading, direction;
    int minX, maxX, minZ, maxZ;  // the box of the corners at heading 0
  } cases[] = {
      {0, 0, 0, 30, 0, 10},     // front: low z
      {0, 64, 20, 30, 0, 30},   // right: high x
      {0, 128, 0, 30, 20, 30},  // back: high z
      {0, 192, 0, 10, 0, 30},   // left: low x
      {0, -64, 0, 10, 0, 30},   // -64 is 192: left
      {0, 320, 20, 30, 0, 30},  // 320 is 64: right
  };
  for (const Case& c : cases) {
    int corners[8];
    COL_LeadingFootprint(0, 0, 30, 30, c.heading, c.direction, corners);
    int minX = corners[0], maxX = corners[0], minZ = corners[1], maxZ = corners[1];
    for (int i = 1; i < 4; ++i) {
      minX = std::min(minX, corners[i * 2]);
      maxX = std::max(maxX, corners[i * 2]);
      minZ = std::min(minZ, corners[i * 2 + 1]);
      maxZ = std::max(maxZ, corners[i * 2 + 1]);
    }
    EXPECT_EQ(minX, c.minX) << "direction " << c.direction;
    EXPECT_EQ(maxX, c.maxX) << "direction " << c.direction;
    EXPECT_EQ(minZ, c.minZ) << "direction " << c.direction;
    EXPECT_EQ(maxZ, c.maxZ) << "direction " << c.direction;
  }
}

TEST_F(Collision, LeavingTheWorldStopsAllButObjectsThatCrossAnything) {
  Vector3 p;
  p.x = 2;
  p.z = 100;
  CollisionResult r;
  // Heading 192 faces -x.
  int done = TheGame.MoveWithCollision(&p, 16, 10, 16, 192, 192, 0, 5, MOVE_LAND, -1, -1, &r);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(r.code, COLLISION_OFF_MAP);
  EXPECT_FLOAT_EQ(p.x, 0);

  p.x = 2;
  done = TheGame.MoveWithCollision(&p, 16, 10, 16, 192, 192, 0, 5, MOVE_ANYTHING, -1, -1, &r);
  EXPECT_EQ(done, 5);
  EXPECT_FLOAT_EQ(p.x, -3);
}

TEST_F(Collision, HeightProbesAgainstTiles) {
  SetTile(1, 1, TILE_NUM_WALL);
  SetTile(2, 1, TILE_NUM_WATER);
  struct Case {
    int tx;
    float yLow, yHigh;
    int code;
  } cases[] = {
      {1, 5, 10, COLLISION_TERRAIN},  // wall 32 high
      {0, 5, 10, COLLISION_FREE},     // land of height 0
      {2, -1, 3, COLLISION_TERRAIN},  // water 0..-5 spanned at y 0
      {2, 5, 10, COLLISION_FREE},
      {1, 40, 48, COLLISION_FREE},  // over the wall
  };
  for (const Case& c : cases) {
    int x = c.tx * 32 + 10, z = 40;
    int tri[6] = {x, z, x + 8, z + 8, x, z + 8};
    CollisionResult r;
    bool free = TheGame.TestFootprint(tri, 3, c.yLow, c.yHigh, MOVE_HEIGHT, -1, &r);
    EXPECT_EQ(r.code, c.code) << "tile column " << c.tx << " y " << c.yLow;
    EXPECT_EQ(free, c.code == COLLISION_FREE);
  }
}

TEST_F(Collision, ObjectsBlockByFootprintAndHeight) {
  int tank = Spawn(TYPE_TANK, 100, 100, 0, 7);
  int drone = Spawn(TYPE_DRONE, 200, 100, 0, 8);
  TheGame.RebuildObjectGrid();
  struct Case {
    int x, z;
    float yLow, yHigh;
    int kind, excludeId;
    int code, hitId, hitIndex;
  } cases[] = {
      {104, 104, 0, 10, MOVE_LAND, -1, COLLISION_OBJECT, 7, tank},
      {104, 104, 0, 10, MOVE_LAND, 7, COLLISION_FREE, -1, -1},    // itself
      {104, 104, 11, 20, MOVE_LAND, -1, COLLISION_FREE, -1, -1},  // above it
      {130, 104, 0, 10, MOVE_LAND, -1, COLLISION_FREE, -1, -1},   // beside it
      // An object that crosses anything never blocks movers, but stops probes.
      {204, 104, 0, 10, MOVE_LAND, -1, COLLISION_FREE, -1, -1},
      {204, 104, 1, 10, MOVE_HEIGHT, -1, COLLISION_OBJECT, 8, drone},
      {204, 104, 0, 10, MOVE_HEIGHT, -1, COLLISION_TERRAIN, -1, -1},  // touches the ground
  };
  for (const Case& c : cases) {
    int box[8] = {c.x, c.z, c.x + 6, c.z, c.x + 6, c.z + 6, c.x, c.z + 6};
    CollisionResult r;
    TheGame.TestFootprint(box, 4, c.yLow, c.yHigh, c.kind, c.excludeId, &r);
    EXPECT_EQ(r.code, c.code) << "at " << c.x << "," << c.z << " kind " << c.kind;
    EXPECT_EQ(r.hitId, c.hitId) << "at " << c.x << "," << c.z;
    EXPECT_EQ(r.hitIndex, c.hitIndex) << "at " << c.x << "," << c.z;
  }
}

TEST_F(Collision, MoverStopsAtAnotherObject) {
  Spawn(TYPE_TANK, 100, 60, 0, 7);  // z 60..76
  int mover = Spawn(TYPE_TANK, 100, 80, 0, 9);
  TheGame.RebuildObjectGrid();
  GameObject& o = Obj(mover);
  CollisionResult r;
  int done = TheGame.MoveWithCollision(&o.position, 16, 10, 16, 0, 0, 0, 6, MOVE_LAND, 9, 9, &r);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(r.code, COLLISION_OBJECT);
  EXPECT_EQ(r.hitId, 7);
  EXPECT_FLOAT_EQ(o.position.z, 77);
}
