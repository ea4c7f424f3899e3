// The spatial grid and its rectangle queries.
#include <gtest/gtest.h>

#include "gameplay/spatialgrid.h"
#include "gameplay/tests/objects_test_support.h"

using Grid = ObjectsTest;

// The size is the whole-number quotient, raised to 1 where that falls below it: 6400 / 16 gives
// 400, while 10 / 16 gives 0 and -32 / 12 gives -2, and both become 1.
TEST(CellSize, AtLeastOneUnit) {
  struct Case {
    int world, cells, size;
  } cases[] = {
      {6400, 16, 400}, {4800, 12, 400}, {320, 16, 20}, {32, 16, 2},
      {10, 16, 1},  // a map smaller than the grid
      {0, 12, 1},   {-32, 12, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SG_CellSize(c.world, c.cells), c.size) << c.world << " / " << c.cells;
}

// The defaults switch the extras off: max 0 sets no limit, excludeId -1 leaves nobody out. The
// result holds indices into the object list, whereas excludeId is an object's ID.
static std::vector<int> Query(int x, int z, int w, int h, int filter, int max = 0,
                              int excludeId = -1, int side = 0) {
  std::vector<int> out;
  TheGame.GetObjectsInRect(&out, x, z, w, h, filter, max, excludeId, side);
  return out;
}

TEST_F(Grid, FiltersOfTheRectangleQuery) {
  int tank = Spawn(TYPE_TANK, 20, 20, 0, 1);         // land, side 2, on the ground
  int boat = Spawn(TYPE_BOAT, 40, 20, 0, 2);         // water, side 2
  int drone = Spawn(TYPE_DRONE, 60, 20, 0, 3);       // land and water, side 2
  int flyer = Spawn(TYPE_TANK, 80, 20, 0, 4);        // land class, but flying
  int ally = Spawn(TYPE_GUNSHIP, 100, 20, 0, 5);     // side 1
  int neutral = Spawn(TYPE_NEUTRAL, 120, 20, 0, 6);  // side 0
  int sleeper = Spawn(TYPE_TANK, 140, 20, 0, 7);     // side 2, inactive
  int untargeted = Spawn(TYPE_TANK, 160, 20, 0, 8);  // side 2, no target
  // Height decides what counts as flying: at y 16 this tank drops out of filter 1 and is the one
  // object filter 2 finds, though its class is land.
  Obj(flyer).position.y = 16;
  Obj(sleeper).active = false;
  Obj(untargeted).noTarget = true;
  // Queries read the grid, so it is rebuilt once the objects have been placed and changed.
  TheGame.RebuildObjectGrid();

  // Filter 1 finds land movers on the ground, 3 those that can use water, 4 those that can use
  // both. Filter 5 finds enemies of the given side and leaves out neutral, inactive and
  // untargetable objects. ID 99 belongs to no object here; it only makes the query count as asked
  // by one. An unknown filter, 9, acts like 0.
  struct Case {
    int filter, excludeId, side;
    std::vector<int> expected;
  } cases[] = {
      {0, -1, 0, {tank, boat, drone, flyer, ally, neutral, sleeper, untargeted}},
      {1, -1, 0, {tank, drone, ally, neutral, sleeper, untargeted}},
      {2, -1, 0, {flyer}},
      {3, -1, 0, {boat, drone}},
      {4, -1, 0, {drone}},
      {5, 99, 1, {tank, boat, drone, flyer}},  // the enemies of side 1
      {5, 99, 2, {ally}},
      {5, -1, 1, {}},  // only a query on behalf of an object finds enemies
      {9, -1, 0, {tank, boat, drone, flyer, ally, neutral, sleeper, untargeted}},
      {0, 1, 0, {boat, drone, flyer, ally, neutral, sleeper, untargeted}},  // excluded ID
  };
  for (const Case& c : cases) {
    std::vector<int> got = Query(0, 0, 200, 60, c.filter, 0, c.excludeId, c.side);
    // Results come in the order the cells are visited, which is not part of what is tested, so
    // both lists are sorted.
    std::sort(got.begin(), got.end());
    std::vector<int> want = c.expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "filter " << c.filter << " side " << c.side;
  }
}

TEST_F(Grid, ObjectOnACellBoundaryIsListedOnce) {
  // Cells are 20 by 21 units: an object at x 4 with extent 16 reaches x 20,
  // the first unit of column 1.
  int a = Spawn(TYPE_TANK, 4, 4, 0, 1);
  TheGame.RebuildObjectGrid();
  int inCells = 0;
  for (const GridCell& cell : TheGame.grid)
    for (int index : cell.objects) inCells += index == a;
  EXPECT_EQ(inCells, 2);  // columns 0 and 1 of row 0 (z 4..20 stays in row 0)
  EXPECT_EQ(TheGame.grid[1].objects, std::vector<int>{a});
  // The rectangle covers both cells that list the object, so the query has to drop the second
  // find.
  std::vector<int> got = Query(0, 0, 60, 60, 0);
  EXPECT_EQ(got, std::vector<int>{a});
}

TEST_F(Grid, QueryStopsAtItsMaximumAndMissesFarObjects) {
  Spawn(TYPE_TANK, 20, 20, 0, 1);
  Spawn(TYPE_TANK, 40, 20, 0, 2);
  Spawn(TYPE_TANK, 60, 20, 0, 3);
  Spawn(TYPE_TANK, 250, 200, 0, 4);
  TheGame.RebuildObjectGrid();
  EXPECT_EQ(Query(0, 0, 100, 60, 0, 2).size(), 2u);
  EXPECT_EQ(Query(0, 0, 100, 60, 0, 0).size(), 3u);
  // The rectangle ends at x 245 and z 195, short of the object at 250 and 200, but in the same
  // cell. Sharing a cell is not enough; the footprint itself has to be touched, as the 15 by 15
  // query does.
  EXPECT_EQ(Query(240, 190, 5, 5, 0).size(), 0u);  // its cell, not touching it
  EXPECT_EQ(Query(240, 190, 15, 15, 0).size(), 1u);
}

TEST_F(Grid, HiddenObjectsAreNotRegistered) {
  int a = Spawn(TYPE_TANK, 20, 20, 0, 1);
  Obj(a).hidden = true;
  TheGame.RebuildObjectGrid();
  EXPECT_TRUE(Query(0, 0, 100, 100, 0).empty());
  CollisionResult r;
  // Four x, z corners inside the tank's footprint, so the free result can only come from the tank
  // being hidden.
  int box[8] = {22, 22, 28, 22, 28, 28, 22, 28};
  EXPECT_TRUE(TheGame.TestFootprint(box, 4, 0, 10, MOVE_LAND, -1, &r));
}

TEST_F(Grid, ObjectsOffTheMapLandInEdgeCells) {
  // Positions outside the map are held to the nearest row and column: x -500 goes to column 0 and
  // z 1e9 to the last row, so the object is still listed in a cell.
  int far = Spawn(TYPE_DRONE, -500, 1e9f, 0, 1);
  int near = Spawn(TYPE_DRONE, 310, 250, 0, 2);
  TheGame.RebuildObjectGrid();
  const GridCell& corner = TheGame.grid[(GRID_ROWS - 1) * GRID_COLUMNS + GRID_COLUMNS - 1];
  EXPECT_EQ(corner.objects, std::vector<int>{near});
  EXPECT_EQ(TheGame.grid[(GRID_ROWS - 1) * GRID_COLUMNS].objects, std::vector<int>{far});
}

TEST_F(Grid, TinyMapStillHasCells) {
  MapClass& map = TheGame.map;
  map.Width = 1;
  map.Height = 1;
  map.WorldWidth = 32;
  map.WorldHeight = 32;
  map.Tiles.assign(1, TILE_NUM_LAND);
  TheGame.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  TheGame.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);
  EXPECT_EQ(TheGame.cellWidth, 2);
  EXPECT_EQ(TheGame.cellHeight, 2);
  // Twelve rows of 2 units cover just 24 of the map's 32, and this object reaches z 24. What lies
  // beyond the last row is counted as part of it.
  int a = Spawn(TYPE_TANK, 8, 8, 0, 1);
  TheGame.RebuildObjectGrid();
  EXPECT_EQ(Query(0, 0, 31, 31, 0), std::vector<int>{a});
  // Cells of no size (a grid never set up) are read as one unit.
  TheGame.cellWidth = 0;
  TheGame.cellHeight = 0;
  TheGame.RebuildObjectGrid();
  EXPECT_EQ(Query(0, 0, 31, 31, 0), std::vector<int>{a});
}

TEST_F(Grid, PowerUpsAreFoundWhereTheyBob) {
  GameClass& game = TheGame;
  for (int i = 0; i < 2; ++i) {
    game.powerUps.emplace_back();
    PowerUpObject& p = game.powerUps.back();
    p.powerUpType = &TheGameData.PowerUpTypes[0];  // 10 by 10
    p.position.x = 100.0f + i * 100;
    p.position.z = 100;
  }
  game.powerUps[0].bobX = 4;  // its footprint is x 104..114
  // The grid holds places as they were when it was built, so it is rebuilt after the bobbing
  // changes.
  game.RebuildPowerUpGrid();
  std::vector<int> out;
  game.GetPowerUpsInRect(&out, 90, 90, 12, 12);  // up to 102: misses it
  EXPECT_TRUE(out.empty());
  game.GetPowerUpsInRect(&out, 90, 90, 14, 12);  // up to 104: touches it
  EXPECT_EQ(out, std::vector<int>{0});
  // The same vector is used again and index 0 does not appear twice, so the query does not add to
  // what an earlier one left there.
  game.GetPowerUpsInRect(&out, 0, 0, 319, 255);
  EXPECT_EQ(out, (std::vector<int>{0, 1}));
}

// The height test allows 6 units beyond the object at both ends: with y 0 to 10, heights -6 and 16
// still pick it, -7 and 17 do not. An x of 1e30 does not fit an int, so it must be dealt with
// before it is turned into a column.
TEST_F(Grid, PickingAPointByHeight) {
  int a = Spawn(TYPE_TANK, 100, 100, 0, 1);  // y 0..10
  TheGame.RebuildObjectGrid();
  struct Case {
    float x, y, z;
    int index;
  } cases[] = {
      {108, 5, 108, a}, {108, -6, 108, a}, {108, 16, 108, a}, {108, 17, 108, -1},
      {108, -7, 108, -1}, {150, 5, 150, -1}, {1e30f, 5, 108, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SG_PickObjectAt(TheGame, c.x, c.y, c.z), c.index) << c.x << "," << c.y;
}
