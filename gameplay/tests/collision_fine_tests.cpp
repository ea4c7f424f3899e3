// During a tick's think pass the footprint test finds the objects near a
// footprint through small buckets; it must answer exactly as the walk over
// the 16 by 12 grid does: the same code, and the same first blocker.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/collision.h"
#include "gameplay/tests/objects_test_support.h"

namespace {

unsigned seed = 99;
int Next(int n) {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) % (unsigned)n);
}

using FineBuckets = ObjectsTest;

TEST_F(FineBuckets, FootprintTestsAnswerAsTheGridWalk) {
  GameClass& game = TheGame;
  MapClass& map = game.map;
  map.Width = 40;
  map.Height = 30;
  map.WorldWidth = 40 * MAP_TILE_SIZE;
  map.WorldHeight = 30 * MAP_TILE_SIZE;
  map.Tiles.assign(40 * 30, TILE_NUM_LAND);
  game.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  game.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);
  // A crowd of every fixture type, some overlapping, some past the edge,
  // some sunk, at every heading.
  const int types[] = {TYPE_TANK, TYPE_DRONE, TYPE_BOAT, TYPE_TALL, TYPE_GUNSHIP, TYPE_TURRET};
  for (int i = 0; i < 500; ++i) {
    int index = Spawn(types[i % 6], (float)(Next(map.WorldWidth + 40) - 20) + Next(4) * 0.25f,
                      (float)(Next(map.WorldHeight + 40) - 20), (float)Next(256), i + 1);
    ASSERT_GE(index, 0);
    if (i % 17 == 0) Obj(index).position.y = -12;
  }
  game.RebuildObjectGrid();
  game.BeginThinkPass();
  ASSERT_TRUE(game.fineGrid.ready);

  int hits = 0, hitsWithRivals = 0;
  for (int trial = 0; trial < 6000; ++trial) {
    // Now and then an object thinks and moves without its summary renewed,
    // as during its own think step; then the pass renews it.
    if (trial % 50 == 0) {
      if (game.thinkingIndex >= 0) game.RefreshSummary(game.thinkingIndex);
      game.thinkingIndex = Next((int)game.objects.size());
      GameObject& o = Obj(game.thinkingIndex);
      o.position.x += (float)(Next(41) - 20);
      o.position.z += (float)(Next(41) - 20);
      o.orientation.y = (float)Next(256);
    }
    int x = Next(map.WorldWidth), z = Next(map.WorldHeight);
    int w = 1 + Next(40), d = 1 + Next(40);
    int corners[8] = {x, z, x + w, z + Next(5), x + w - Next(5), z + d, x + Next(3), z + d};
    const int count = trial % 3 == 0 ? 3 : 4;
    const int kind = trial % 5;  // every movement kind
    const float yLow = (float)(Next(30) - 10), yHigh = yLow + (float)Next(20);
    const int exclude = trial % 4 == 0 ? -1 : 1 + Next(500);

    CollisionResult fast, walk;
    const bool fastFree = game.TestFootprint(corners, count, yLow, yHigh, kind, exclude, &fast);
    game.fineGrid.ready = false;
    const bool walkFree = game.TestFootprint(corners, count, yLow, yHigh, kind, exclude, &walk);
    game.fineGrid.ready = true;
    ASSERT_EQ(fastFree, walkFree) << trial;
    ASSERT_EQ(fast.code, walk.code) << trial;
    ASSERT_EQ(fast.hitIndex, walk.hitIndex) << trial;
    ASSERT_EQ(fast.hitId, walk.hitId) << trial;
    if (walk.code == COLLISION_OBJECT) {
      ++hits;
      // Was another object blocking too? Then the order decided.
      std::vector<int> near;
      game.GetObjectsInRect(&near, x - 20, z - 20, w + 40, d + 40, 0, 0, exclude, 0);
      hitsWithRivals += near.size() > 1;
    }
  }
  game.EndThinkPass();
  EXPECT_GT(hits, 500);
  EXPECT_GT(hitsWithRivals, 200);
}

// The rectangle queries of the pass list the same objects in the same order.
TEST_F(FineBuckets, RectangleQueriesAnswerAsTheGridWalk) {
  GameClass& game = TheGame;
  MapClass& map = game.map;
  map.Width = 40;
  map.Height = 30;
  map.WorldWidth = 40 * MAP_TILE_SIZE;
  map.WorldHeight = 30 * MAP_TILE_SIZE;
  map.Tiles.assign(40 * 30, TILE_NUM_LAND);
  game.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  game.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);
  const int types[] = {TYPE_TANK, TYPE_DRONE, TYPE_BOAT, TYPE_TALL, TYPE_GUNSHIP, TYPE_TURRET};
  for (int i = 0; i < 400; ++i) {
    int index = Spawn(types[i % 6], (float)(Next(map.WorldWidth + 40) - 20),
                      (float)(Next(map.WorldHeight + 40) - 20), (float)Next(256), i + 1);
    ASSERT_GE(index, 0);
    Obj(index).position.y = (float)(i % 5 == 0 ? 20 : 0);
    Obj(index).noTarget = i % 7 == 0;
    Obj(index).active = i % 9 != 0;
  }
  game.RebuildObjectGrid();
  game.BeginThinkPass();
  ASSERT_TRUE(game.fineGrid.ready);
  size_t listed = 0, multi = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    if (trial % 40 == 0) {
      if (game.thinkingIndex >= 0) game.RefreshSummary(game.thinkingIndex);
      game.thinkingIndex = Next((int)game.objects.size());
      Obj(game.thinkingIndex).position.x += (float)(Next(61) - 30);
    }
    int side = 1 + Next(400);
    int x = Next(map.WorldWidth) - side / 2, z = Next(map.WorldHeight) - side / 2;
    const int filter = Next(7), max = trial % 3 == 0 ? 1 + Next(6) : 0;
    const int exclude = trial % 2 ? -1 : 1 + Next(400), ofSide = 1 + Next(2);
    std::vector<int> fast, walk;
    game.GetObjectsInRect(&fast, x, z, side, side, filter, max, exclude, ofSide);
    game.fineGrid.ready = false;
    game.GetObjectsInRect(&walk, x, z, side, side, filter, max, exclude, ofSide);
    game.fineGrid.ready = true;
    ASSERT_EQ(fast, walk) << trial;
    listed += walk.size();
    multi += walk.size() > 1;
  }
  game.EndThinkPass();
  EXPECT_GT(listed, 5000u);
  EXPECT_GT(multi, 1000u);
}

}  // namespace
