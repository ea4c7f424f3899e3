// The map's placement operations.
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "services/messagelog.h"
#include "tests/support/cpp/test_log.h"

namespace {

// Makes a map whose grid is filled with tile 20 and whose world size is 32 units per tile, so that
// tile and world bounds agree.
MapClass SizedMap(int width, int height) {
  MapClass m;
  m.Width = (int16_t)width;
  m.Height = (int16_t)height;
  m.WorldWidth = width * 32;
  m.WorldHeight = height * 32;
  m.Tiles.assign((size_t)width * height, 20);
  return m;
}

TEST(MapIds, NextIdsFollowTheHighest) {
  MapClass m;
  EXPECT_EQ(m.GetNextObjectId(), 1);
  EXPECT_EQ(m.GetNextSpriteId(), 1);
  EXPECT_EQ(m.GetNextWaypointId(), 1);
  EXPECT_EQ(m.GetHighestWaypointId(), -1);

  m.Objects.resize(2);
  m.Objects[0].id = 3;
  m.Objects[1].id = 7;
  EXPECT_EQ(m.GetNextObjectId(), 8);
  // The next id comes from the placements present, not from a running counter: with 7 deleted the
  // highest is 3, so 4 follows and deleted ids can come back.
  m.DeleteObject(1);
  EXPECT_EQ(m.GetNextObjectId(), 4);
  // Ids of zero or below do not pull the next id under 1.
  for (int id : {0, -5}) {
    m.Objects[0].id = id;
    EXPECT_EQ(m.GetNextObjectId(), 1) << id;
  }

  m.Waypoints.resize(2);
  m.Waypoints[0].id = -4;
  m.Waypoints[1].id = -2;
  // The highest id is reported as it stands, even when negative, while the next id still starts at
  // 1. On a map without waypoints the highest is -1.
  EXPECT_EQ(m.GetHighestWaypointId(), -2);
  EXPECT_EQ(m.GetNextWaypointId(), 1);
}

TEST(MapIds, AddOperationsNumberEachKindSeparately) {
  MapClass m;
  EXPECT_EQ(m.AddObject(2, 10, 20, 64, -3), 1);
  EXPECT_EQ(m.AddObject(0, 0, 0, 0, 0), 2);
  // Sprites and waypoints start at 1 although two objects already exist: each kind looks only at
  // its own list.
  EXPECT_EQ(m.AddSprite(1, 5, 6, 128), 1);
  EXPECT_EQ(m.AddWaypoint(1, 1, false), 1);
  const ObjectPlacement& o = m.Objects[0];
  EXPECT_EQ(o.type, 2);
  EXPECT_EQ(o.x, 10);
  EXPECT_EQ(o.y, 20);
  EXPECT_EQ(o.angle, 64);
  EXPECT_EQ(o.heightOffset, -3);
  // A new object keeps the angle it was given but does not have it marked as specified, and it
  // names no waypoint (-1).
  EXPECT_FALSE(o.specifyAngle);
  EXPECT_EQ(o.waypointId, -1);
  m.AddPowerUp(4, 7, 8);
  m.AddMessageTrigger(100, 200);
  EXPECT_EQ(m.PowerUps[0].type, 4);
  const MessageTrigger& t = m.MessageTriggers[0];
  EXPECT_EQ(t.x, 100);
  EXPECT_EQ(t.width, 64);
  EXPECT_EQ(t.height, 64);
  EXPECT_EQ(t.text, "");
  m.ClearObjects();
  EXPECT_TRUE(m.Objects.empty() && m.Sprites.empty() && m.Waypoints.empty() && m.PowerUps.empty() &&
              m.MessageTriggers.empty());
}

TEST(MapIds, DuplicateTakesTheNextIdAndKeepsTheRest) {
  MapClass m;
  m.AddObject(3, 100, 200, 0, 0);
  m.AddObject(3, 0, 0, 0, 0);
  // The ids are set apart, 5 and 9, so that the copy's 10 can only come from the highest id in the
  // list and not from the copied object or the list's length.
  m.Objects[0].id = 5;
  m.Objects[0].specifyAngle = true;
  m.Objects[0].angle = 200;
  m.Objects[0].heightOffset = 12;
  m.Objects[0].waypointId = 4;
  m.Objects[1].id = 9;
  EXPECT_EQ(m.DuplicateObject(0, 32, -16), 10);
  const ObjectPlacement& d = m.Objects[2];
  EXPECT_EQ(d.id, 10);
  // The last two arguments are offsets from the original: 100 + 32 = 132 and 200 - 16 = 184.
  EXPECT_EQ(d.x, 132);
  EXPECT_EQ(d.y, 184);
  EXPECT_EQ(d.type, 3);
  EXPECT_TRUE(d.specifyAngle);
  EXPECT_EQ(d.angle, 200);
  EXPECT_EQ(d.heightOffset, 12);
  EXPECT_EQ(d.waypointId, 4);
  // the highest is the copied object itself
  m.DeleteObject(1);
  // Deleting index 1 moved the first copy, id 10, down to that index, so copying it gives 11.
  EXPECT_EQ(m.DuplicateObject(1, 0, 0), 11);
}

// A new waypoint is linked from the last one only when that is asked for and the last one has no
// link yet; a link already set is never overwritten.
TEST(MapWaypoints, AutoConnectLinksOnlyAFreeLastWaypoint) {
  struct Case {
    const char* what;
    int existing;     // waypoints before the new one
    int lastNextId;   // next id of the last of them
    bool autoConnect;
    int expectedLink; // next id of the last one afterwards
  };
  const Case cases[] = {
      {"free last", 4, -1, true, 5},
      {"already linked", 4, 2, true, 2},
      {"not asked", 4, -1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapClass m;
    for (int i = 0; i < c.existing; ++i) m.AddWaypoint(i, i, false);
    // Sets the link by hand, because the waypoints above were added without connecting.
    m.Waypoints.back().nextId = c.lastNextId;
    int id = m.AddWaypoint(50, 60, c.autoConnect);
    // The existing waypoints hold ids 1 to 4, so the new one gets 5, which is also the link
    // expected in the first case.
    EXPECT_EQ(id, c.existing + 1);
    EXPECT_EQ(m.Waypoints[c.existing - 1].nextId, c.expectedLink);
    EXPECT_EQ(m.Waypoints.back().nextId, -1);
    EXPECT_EQ(m.Waypoints.back().nextIndex, -1);
  }
  MapClass empty;
  // With no earlier waypoint there is nothing to link from, and the new one must not link to
  // itself.
  EXPECT_EQ(empty.AddWaypoint(0, 0, true), 1);
  EXPECT_EQ(empty.Waypoints[0].nextId, -1);
}

// Waypoints refer to each other by id; nextIndex is the matching position in the list, worked out
// by UpdateWaypointNumbers. Deleting repairs the ids at once but leaves the positions as they
// were.
TEST(MapWaypoints, DeletingUnlinksAndNumbersWaitForTheUpdate) {
  MapClass m;
  for (int i = 0; i < 4; ++i) m.AddWaypoint(i * 32, 0, true);  // 1 -> 2 -> 3 -> 4
  m.Waypoints[3].nextId = 2;                                    // 4 -> 2 as well
  m.UpdateWaypointNumbers();
  EXPECT_EQ(m.Waypoints[2].nextIndex, 3);
  m.DeleteWaypoint(1);  // id 2
  ASSERT_EQ(m.Waypoints.size(), 3u);
  // Both waypoints that led to id 2, ids 1 and 4, lose their link, while the link from 3 to 4
  // stays.
  EXPECT_EQ(m.Waypoints[0].nextId, -1);
  EXPECT_EQ(m.Waypoints[1].nextId, 4);
  EXPECT_EQ(m.Waypoints[2].nextId, -1);
  // Only three waypoints are left, so 3 is now past the end of the list: nextIndex must not be
  // used between a deletion and the update.
  EXPECT_EQ(m.Waypoints[1].nextIndex, 3);  // stale until the update
  m.Waypoints[0].nextId = 77;              // names no waypoint
  m.UpdateWaypointNumbers();
  EXPECT_EQ(m.Waypoints[0].nextIndex, -1);
  // Id 4 has moved from position 3 to position 2, and the update follows it there.
  EXPECT_EQ(m.Waypoints[1].nextIndex, 2);
  EXPECT_EQ(m.Waypoints[2].nextIndex, -1);
}

TEST(MapWaypoints, FindByIdIgnoresMinusOne) {
  MapClass m;
  m.AddWaypoint(0, 0, false);
  m.AddWaypoint(0, 0, false);
  // An id of -1 is planted on purpose: since -1 stands for no link, a search for it must find
  // nothing even when a waypoint carries it.
  m.Waypoints[0].id = -1;
  EXPECT_EQ(m.FindWaypointIndex(-1), -1);
  EXPECT_EQ(m.FindWaypointIndex(2), 1);
  EXPECT_EQ(m.FindWaypointIndex(3), -1);
  m.AddSprite(0, 0, 0, 0);
  m.AddSprite(0, 0, 0, 0);
  EXPECT_EQ(m.FindSpriteIndex(2), 1);
  EXPECT_EQ(m.FindSpriteIndex(-1), -1);
}

TEST(MapGrid, BoundsAndClamping) {
  MapClass m = SizedMap(10, 5);
  // IsOnMap takes tile coordinates and IsInWorld takes world units. The map is 10 x 5 tiles and so
  // 320 x 160 units: (10, 0) is past the last tile but well inside the world, and (320, 0) is
  // outside both.
  struct Case {
    int x, y;
    bool onMap, inWorld;
  };
  const Case cases[] = {
      {0, 0, true, true},     {9, 4, true, true},     {10, 0, false, true},
      {0, 5, false, true},    {-1, 0, false, false},  {319, 159, false, true},
      {320, 0, false, false}, {0, 160, false, false}, {0, -1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.IsOnMap(c.x, c.y), c.onMap) << c.x << "," << c.y;
    EXPECT_EQ(m.IsInWorld(c.x, c.y), c.inWorld) << c.x << "," << c.y;
  }
  // Clamping goes to the last valid tile and not to the size, so y = 15 becomes 4 on a map of 5
  // rows.
  int x = -3, y = 5 + 10;
  m.ClampToMap(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 4);
  x = 10;
  y = -8;
  m.ClampToMap(x, y);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 0);
}

TEST(MapGrid, SetTerrainTileStoresOnTheMapOnly) {
  MapClass m = SizedMap(4, 3);
  m.SetTerrainTile(3, 2, 1023);
  m.SetTerrainTile(1, 0, 7);
  EXPECT_EQ(m.GetTerrainTile(3, 2), 1023);
  // The grid is stored row by row, so tile (3, 2) of a map 4 wide lies at 2 * 4 + 3 = 11.
  EXPECT_EQ(m.Tiles[2 * 4 + 3], 1023);
  EXPECT_EQ(m.GetTerrainTile(1, 0), 7);
  std::vector<uint16_t> before = m.Tiles;
  // The log goes to a temporary file so that the messages can be compared. The global is set back
  // to null after the file is closed, or later messages would go to a closed file.
  MessageLogFile = tmpfile();
  ASSERT_NE(MessageLogFile, nullptr);
  for (auto xy : {std::make_pair(-1, 0), std::make_pair(4, 0), std::make_pair(0, 3)})
    m.SetTerrainTile(xy.first, xy.second, 5);
  EXPECT_EQ(m.Tiles, before);
  std::vector<std::string> lines = TestLogLines(MessageLogFile);
  fclose(MessageLogFile);
  MessageLogFile = nullptr;
  const std::vector<std::string> expected = {"SetTerrainTile: -1,0 is not on the map",
                                             "SetTerrainTile: 4,0 is not on the map",
                                             "SetTerrainTile: 0,3 is not on the map"};
  EXPECT_EQ(lines, expected);
  // a grid emptied by ClearTerrain takes nothing either
  m.ClearTerrain();
  // ClearTerrain keeps the width and height, so (0, 0) still passes a check against the size; the
  // store has to look at the grid's length too.
  m.SetTerrainTile(0, 0, 5);
  EXPECT_TRUE(m.Tiles.empty());
  EXPECT_EQ(m.Width, 4);
}

TEST(MapStartZones, DefaultsLieInARow) {
  MapClass m;
  m.SetDefaultStartZones();
  // The zones are 64 wide and start 192 apart: 64 + 192 * i, which puts the sixth at 1024.
  const int xs[MAP_START_ZONES] = {64, 256, 448, 640, 832, 1024};
  for (int i = 0; i < MAP_START_ZONES; ++i) {
    EXPECT_EQ(m.StartZones[i].x, xs[i]);
    EXPECT_EQ(m.StartZones[i].y, 128);
    EXPECT_EQ(m.StartZones[i].width, 64);
    EXPECT_EQ(m.StartZones[i].height, 64);
  }
  EXPECT_STREQ(MapStartZoneNames[0], "Single Start Zone");
  EXPECT_STREQ(MapStartZoneNames[5], "H2H 4 Start Zone");
}

TEST(MapCopies, StartWithoutTheTerrainList) {
  MapClass m = SizedMap(3, 3);
  m.Title = "copied";
  m.AddObject(1, 2, 3, 0, 0);
  m.StartZones[2].x = 999;
  // A display list has a single owner. If a copy took over the list, both maps would delete it, so
  // copying and assigning must both start with the flag off.
  m.TerrainListValid = true;  // as if built; never deleted by the copies
  m.TerrainList = 0;
  MapClass copy(m);
  EXPECT_FALSE(copy.TerrainListValid);
  EXPECT_EQ(copy.Title, "copied");
  EXPECT_EQ(copy.Objects.size(), 1u);
  EXPECT_EQ(copy.StartZones[2].x, 999);
  EXPECT_EQ(copy.Tiles, m.Tiles);
  MapClass assigned;
  assigned = m;
  EXPECT_FALSE(assigned.TerrainListValid);
  EXPECT_EQ(assigned.WorldWidth, 96);
  // Takes the pretended list away again before m is destroyed.
  m.TerrainListValid = false;
}

}  // namespace
