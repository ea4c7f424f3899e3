// The map editor's arithmetic: grid cycle and snapping, the save-path rule,
// scroll clamps, what lies under the mouse, start-zone resizing and the
// waypoint link mark.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <allegro.h>

#include <vector>

#include "editors/mapeditor.h"
#include "editors/mapquickview.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/tests/support_input.h"
#include "gamedata/gamedata.h"
#include "services/settings.h"

namespace {

// Sets up by hand what the editor's arithmetic reads: a map of 50 by 50 tiles, 1600 world units a
// side, under a smaller view of 32 by 22 tiles. The grid size and the game data are shared by the
// whole program, so changes to them would reach later tests.
class MapEditorLogic : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGrid = TheSettings.MapEditorGridSize;
    ed.map.Width = 50;
    ed.map.Height = 50;
    ed.map.WorldWidth = 1600;
    ed.map.WorldHeight = 1600;
    ed.visibleColumns = 32;
    ed.visibleRows = 22;
    ed.viewWidth = 32 * 32;
    ed.viewHeight = 22 * 32;
  }
  void TearDown() override {
    TheSettings.MapEditorGridSize = savedGrid;
    // Only the object types are cleared here; a test that fills the power-up or sprite types
    // clears them itself.
    TheGameData.ObjectTypes.clear();
  }
  // Sets the world position directly, without UpdateMousePosition, so the snapped position and the
  // hovered indices stay as they were.
  void MouseAt(int x, int y) {
    ed.mouseX = x;
    ed.mouseY = y;
  }
  MapEditor ed;
  int savedGrid = 0;
};

// The cases show a doubling that falls back to 0 above 64, not a walk through a fixed list: 12
// gives 24, while 33 would give 66 and so gives 0. Zero and negative sizes start again at 8.
TEST(MapEditorGrid, CycleFromAnyValue) {
  struct Case { int from, to; } cases[] = {
      {0, 8}, {-5, 8}, {-64, 8}, {8, 16}, {16, 32}, {32, 64}, {64, 0}, {100, 0}, {33, 0}, {12, 24}};
  for (const Case& c : cases) EXPECT_EQ(MapEditor::NextGridSize(c.from), c.to) << c.from;
  int g = 0;
  std::string seen;
  // Each result is assigned to g inside the expression and so feeds the next step; five steps
  // close the circle.
  for (int i = 0; i < 5; i++) seen += std::to_string(g = MapEditor::NextGridSize(g)) + " ";
  EXPECT_EQ(seen, "8 16 32 64 0 ");
}

TEST(MapEditorSave, PathWithoutAsking) {
  EXPECT_EQ(MapEditor::SavePathWithoutAsking("base\\maps\\level1.map", false), "base\\maps\\level1.map");
  EXPECT_EQ(MapEditor::SavePathWithoutAsking("base\\maps\\level1.map", true), "");
  EXPECT_EQ(MapEditor::SavePathWithoutAsking("(unsaved file)", false), "");
  EXPECT_EQ(MapEditor::SavePathWithoutAsking("(unsaved file)", true), "");
}

// With a world of 1600 the last unit is 1599. 1598 still snaps down to 49 * 32 = 1568, while 1599
// and all beyond it become 1599. Negative positions round toward zero, and a grid of 0 or -8
// leaves the position alone.
TEST_F(MapEditorLogic, SnapToGrid) {
  struct Case { int grid, x, y, sx, sy; } cases[] = {
      {32, 1598, 1598, 1568, 1568}, {32, 1599, 1600, 1599, 1599}, {32, 45, 70, 32, 64},
      {32, -45, -70, -32, -64},     {0, 45, 70, 45, 70},          {-8, 45, 70, 45, 70},
      {16, 10, 10, 0, 0},           {64, 5000, 3, 1599, 0},
  };
  for (const Case& c : cases) {
    TheSettings.MapEditorGridSize = c.grid;
    int x = c.x, y = c.y;
    ed.SnapToGrid(&x, &y);
    EXPECT_EQ(x, c.sx) << "grid " << c.grid << " x " << c.x;
    EXPECT_EQ(y, c.sy) << "grid " << c.grid << " y " << c.y;
  }
}

TEST_F(MapEditorLogic, ScrollClamps) {
  ed.SetScroll(-3, -1);
  EXPECT_EQ(ed.scrollTileX, 0);
  EXPECT_EQ(ed.scrollTileY, 0);
  // 40 + 32 columns and 40 + 22 rows both pass the map's 50 tiles, so the scroll falls back to 18
  // and 28.
  ed.SetScroll(40, 40);
  EXPECT_EQ(ed.scrollTileX, 50 - 32);
  EXPECT_EQ(ed.scrollTileY, 50 - 22);
  EXPECT_EQ(ed.scrollX, ed.scrollTileX * 32);
  EXPECT_EQ(ed.scrollY, ed.scrollTileY * 32);

  // A map narrower than the view gets a negative scroll on that axis.
  ed.map.Width = 20;
  // Only the width has shrunk: y takes the 3 it was given, as 3 + 22 rows still fit in 50.
  ed.SetScroll(5, 3);
  EXPECT_EQ(ed.scrollTileX, 20 - 32);
  EXPECT_EQ(ed.scrollX, -12 * 32);
  EXPECT_EQ(ed.scrollTileY, 3);
}

TEST_F(MapEditorLogic, CentreOnStartZone) {
  // The larger map keeps the clamps out of the result: the expected tiles are 85 and 40, and on 50
  // tiles both would be pulled back.
  ed.map.Width = ed.map.Height = 200;
  ed.map.StartZones[2] = StartZone{3200, 1600, 64, 64};
  ed.CentreOnStartZone(2);
  EXPECT_EQ(ed.scrollTileX, (3200 - (1024 - 64) / 2) / 32);
  EXPECT_EQ(ed.scrollTileY, (1600 - (704 - 64) / 2) / 32);
}

// Object 0 covers 100 to 200 on both axes, and object 1 covers 120 to 160 by 110 to 130 inside it.
// So (130, 115) lies in both and tells which one the search prefers.
TEST_F(MapEditorLogic, EarliestItemUnderTheMouseWins) {
  TheGameData.ObjectTypes.resize(2);
  TheGameData.ObjectTypes[0].model.Width = 40;
  TheGameData.ObjectTypes[0].model.Depth = 20;
  TheGameData.ObjectTypes[1].model.Width = 100;
  TheGameData.ObjectTypes[1].model.Depth = 100;
  ed.map.Objects.resize(2);
  ed.map.Objects[0].x = 100; ed.map.Objects[0].y = 100; ed.map.Objects[0].type = 1;
  ed.map.Objects[1].x = 120; ed.map.Objects[1].y = 110; ed.map.Objects[1].type = 0;
  struct Case { int x, y, hit; } cases[] = {
      {130, 115, 0},  // both hold it: the earlier one
      {100, 100, 0},  // left and top edges are in
      {199, 199, 0},
      {200, 150, -1}, // right edge is out
      {150, 200, -1}, // bottom edge is out
      {99, 150, -1},
  };
  for (const Case& c : cases) {
    MouseAt(c.x, c.y);
    EXPECT_EQ(ed.GetObjectUnderMouse(), c.hit) << c.x << "," << c.y;
  }
  ed.map.Objects[0].type = 7;  // a type the game data does not have is never hit
  MouseAt(130, 115);
  EXPECT_EQ(ed.GetObjectUnderMouse(), 1);

  // These two keep the size a new trigger starts with, and the points rely on it: 40 has to lie
  // within the first, while 64 has to lie beyond it but still within the second.
  ed.map.MessageTriggers.resize(2);
  ed.map.MessageTriggers[0].x = 0; ed.map.MessageTriggers[0].y = 0;
  ed.map.MessageTriggers[1].x = 32; ed.map.MessageTriggers[1].y = 32;
  MouseAt(40, 40);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), 0);
  MouseAt(64, 64);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), 1);
  MouseAt(96, 96);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), -1);

  // Half sizes of 8 around 300 make a box from 292 to 308, with its right edge out.
  ed.waypointImage.HalfWidth = ed.waypointImage.HalfHeight = 8;
  ed.map.Waypoints.resize(1);
  ed.map.Waypoints[0].x = 300; ed.map.Waypoints[0].y = 300;
  MouseAt(292, 292);
  EXPECT_EQ(ed.GetWaypointUnderMouse(), 0);
  MouseAt(308, 300);
  EXPECT_EQ(ed.GetWaypointUnderMouse(), -1);
}

// Items without a size: a power-up type with no model, a trigger of width 0,
// an object or sprite type of no size, a waypoint without its image. Each
// lies at (200, 300) and is hit within 8 units of it.
TEST_F(MapEditorLogic, ItemsWithoutASizeAreStillHit) {
  TheGameData.ObjectTypes.resize(1);
  TheGameData.PowerUpTypes.resize(1);
  TheGameData.SpriteTypes.resize(1);
  ed.map.AddObject(0, 200, 300, 0, 0);
  ed.map.AddPowerUp(0, 200, 300);
  ed.map.AddSprite(0, 200, 300, 0);
  ed.map.AddWaypoint(200, 300, false);
  ed.map.AddMessageTrigger(200, 300);
  ed.map.MessageTriggers[0].width = 0;
  ed.map.MessageTriggers[0].height = 0;
  // Pointers to members let one table of points run against all five searches.
  struct Kind { const char* name; int (MapEditor::*under)() const; } kinds[] = {
      {"object", &MapEditor::GetObjectUnderMouse},
      {"power-up", &MapEditor::GetPowerUpUnderMouse},
      {"sprite", &MapEditor::GetSpriteUnderMouse},
      {"waypoint", &MapEditor::GetWaypointUnderMouse},
      {"message trigger", &MapEditor::GetMessageTriggerUnderMouse},
  };
  // A size of 0 is widened to 16 about the item's position, which gives 192 to 208 across and 292
  // to 308 down. The first value on each axis is in and the last is out.
  struct Case { int x, y, hit; } cases[] = {
      {200, 300, 0}, {192, 292, 0}, {207, 307, 0}, {208, 300, -1}, {200, 308, -1}, {191, 300, -1}};
  for (const Kind& k : kinds) {
    for (const Case& c : cases) {
      MouseAt(c.x, c.y);
      EXPECT_EQ((ed.*k.under)(), c.hit) << k.name << " at " << c.x << "," << c.y;
    }
  }
  // A narrow item's box keeps its middle; a negative size counts as its extent.
  ed.map.MessageTriggers[0].width = 10;
  MouseAt(212, 300);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), 0);
  MouseAt(213, 300);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), -1);
  // The width of -40 reaches left from 200 to 160, so 170 lies inside; the height of 40 covers 300
  // to 340.
  ed.map.MessageTriggers[0].width = -40;
  ed.map.MessageTriggers[0].height = 40;
  MouseAt(170, 320);
  EXPECT_EQ(ed.GetMessageTriggerUnderMouse(), 0);

  // So the power-up with no model can be dragged away.
  ed.editMode = MAPED_MODE_POWERUP;
  // Without a grid, BeginDrag leaves the item's position alone. TearDown puts the old size back.
  TheSettings.MapEditorGridSize = 0;
  ScriptedInput in;
  in.fake.mouseButtons = 1;
  MouseAt(201, 301);
  // HandleMouse reads the hovered index and does not look for it, so the test has to set it first.
  ed.hoveredPowerUp = ed.GetPowerUpUnderMouse();
  ed.HandleMouse();
  EXPECT_TRUE(ed.dragging);
  // Still one power-up: the press took hold of the item and did not add another.
  EXPECT_EQ(ed.map.PowerUps.size(), 1u);
  TheGameData.PowerUpTypes.clear();
  TheGameData.SpriteTypes.clear();
}

// Three power-ups stacked: one right click, held for several frames, takes
// the top one only, and only once the button is up.
TEST_F(MapEditorLogic, RightClickDeletesOnePowerUp) {
  TheGameData.PowerUpTypes.resize(1);
  TheGameData.PowerUpTypes[0].model.Depth = 20;
  TheGameData.PowerUpTypes[0].model.Height = 20;
  for (int i = 0; i < 3; i++) ed.map.AddPowerUp(0, 100, 100);
  // Deleting the first leaves x values of 100 and 104. Had the last one gone, the second would
  // read 100.
  ed.map.PowerUps[2].x = 104;  // the last one tells which was deleted
  ed.editMode = MAPED_MODE_POWERUP;
  MouseAt(110, 110);
  size_t leftAtRelease = 0;
  ScriptedInput in;
  // The button goes up only inside the wait for its release. The count taken there has to be 3
  // still, which shows that the wait comes before the deletion.
  in.Frame([](PYM_FakeInput& f) { f.mouseButtons = 2; })
      .OnRest([&](PYM_FakeInput& f) {
        leftAtRelease = ed.map.PowerUps.size();
        f.mouseButtons = 0;
      })
      .Idle(4);
  // One frame with the button pressed and four idle ones. The hover test runs again in each, so a
  // button still seen as down would find the next power-up in the stack.
  for (int frame = 0; frame < 5; frame++) {
    in.StepFrame();
    ed.hoveredPowerUp = ed.GetPowerUpUnderMouse();
    ed.HandleMouse();
  }
  EXPECT_EQ(leftAtRelease, 3u);
  ASSERT_EQ(ed.map.PowerUps.size(), 2u);
  EXPECT_EQ(ed.map.PowerUps[1].x, 104);
  TheGameData.PowerUpTypes.clear();
}

TEST_F(MapEditorLogic, StartZonesIncludeEveryEdge) {
  // Moves every zone away from the tested points, so that only zones 1 and 4 can be hit.
  for (StartZone& z : ed.map.StartZones) z = StartZone{-1000, -1000, 32, 32};
  ed.map.StartZones[1] = StartZone{64, 64, 64, 32};
  ed.map.StartZones[4] = StartZone{64, 64, 32, 32};
  // Zone 1 covers 64 to 128 by 64 to 96 with every edge in, so 128 hits and 129 does not. (96, 96)
  // is a corner of zone 4 too, and the lower number wins.
  struct Case { int x, y, zone; } cases[] = {
      {64, 64, 1}, {128, 96, 1}, {129, 96, -1}, {128, 97, -1}, {63, 64, -1}, {96, 96, 1}};
  for (const Case& c : cases) {
    MouseAt(c.x, c.y);
    EXPECT_EQ(ed.GetStartZoneUnderMouse(), c.zone) << c.x << "," << c.y;
  }
}

TEST_F(MapEditorLogic, StartZoneResizeKeepsMoreThan32) {
  StartZone& z = ed.map.StartZones[0];
  z = StartZone{100, 100, 64, 64};
  // The edge comes first and the zone second: the right edge of zone 0.
  MapEditorZoneResize = StartZoneResizeState{1, 0};
  MouseAt(200, 150);
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.width, 100);
  // 133 is the first position more than 32 beyond the zone's x of 100.
  MouseAt(133, 150);
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.width, 33);
  MouseAt(132, 150);  // 32 across would be too small: unchanged
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.width, 33);
  MouseAt(50, 150);
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.width, 33);
  EXPECT_EQ(z.height, 64);

  // Edge 2 follows the mouse down only: y 300 gives a height of 200, and x 500 leaves the width at
  // 33.
  MapEditorZoneResize = StartZoneResizeState{2, 0};
  MouseAt(500, 300);
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.height, 200);
  EXPECT_EQ(z.width, 33);
  ed.ResizeStartZone(0);  // every button up ends the resize
  EXPECT_EQ(MapEditorZoneResize.resizeEdge, 0);
  MouseAt(500, 400);
  // A button pressed again does not resume the resize, since the edge is 0 until HandleStartZones
  // sets it.
  ed.ResizeStartZone(1);
  EXPECT_EQ(z.height, 200);
}

TEST(MapEditorWaypoints, LinkMarkStands24UnitsBeforeTheNext) {
  struct Case { int x, y, nx, ny; } cases[] = {
      {0, 0, 100, 0}, {0, 0, 0, 100}, {500, 500, 100, 100}, {10, 300, 10, 20}};
  for (const Case& c : cases) {
    Waypoint w, next;
    w.x = c.x; w.y = c.y;
    next.x = c.nx; next.y = c.ny;
    float mx, my;
    MapEditor_LinkMarkPosition(w, next, &mx, &my);
    // The distance of 24 alone would also accept a mark beyond the next waypoint. From 0 to 100
    // the mark may stand at 76 but not at 124, which is more than 100.5 away.
    EXPECT_NEAR(std::hypot(mx - c.nx, my - c.ny), 24.0, 0.01);
    // On the side of this waypoint: closer to it than the next one is.
    EXPECT_LT(std::hypot(mx - c.x, my - c.y), std::hypot((float)(c.nx - c.x), (float)(c.ny - c.y)) + 0.5f);
  }
}



// Cells are 33 pixels a side and the size is the cell's number plus one: x 109 is in column 3, so
// the width is 4. The last pixel of the grid still gives 31 by 21; one pixel further in either
// direction is outside.
TEST_F(MapEditorLogic, BrushSizeFromTheMouse) {
  ed.brushGridColumns = 31;
  ed.brushGridRows = 21;
  const int top = PYM_FontHeight(PYM_FontStandard) + 48;  // just below the dialog's toolbar
  struct Case { int x, y; bool in; int w, h; } cases[] = {
      {3 * 33 + 10, top + 2 * 33 + 10, true, 4, 3},
      {0, top, true, 1, 1},
      {31 * 33 - 1, top + 21 * 33 - 1, true, 31, 21},
      {31 * 33, top, false, 0, 0},
      {10, top - 1, false, 0, 0},
      {10, top + 21 * 33, false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    const bool in = ed.BrushSizeAt(c.x, c.y, &w, &h);
    EXPECT_EQ(in, c.in) << c.x << "," << c.y;
    // The size is compared only for a point inside the grid.
    if (in) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}


// The last case shows that an object type without a width puts the copy exactly on the original.
TEST(MapEditorDialogs, DuplicateGoesOnePointTwoWidthsRight) {
  EXPECT_EQ(MapEditor::DuplicateOffset(40.0f), 48);
  EXPECT_EQ(MapEditor::DuplicateOffset(33.0f), 39);  // 39.6 truncated
  EXPECT_EQ(MapEditor::DuplicateOffset(0.0f), 0);
}

TEST(MapEditorPickers, ObjectTypesWithoutProjectionsAreLeftOut) {
  // Allegro has to be installed before a bitmap can be created.
  ASSERT_TRUE(TestInstallAllegro());
  BITMAP* view = create_bitmap_ex(8, 4, 4);
  ASSERT_NE(view, nullptr);
  TheGameData.ObjectTypes.resize(3);
  TheGameData.ObjectTypes[0].model.TopView = nullptr;  // A: no projections
  TheGameData.ObjectTypes[1].model.TopView = view;
  TheGameData.ObjectTypes[2].model.TopView = view;
  // The result holds indices into ObjectTypes, not positions in the picker, so the first entry is
  // 1.
  EXPECT_EQ(MapEditor_PickableObjectTypes(), (std::vector<int>{1, 2}));
  // Both types share one bitmap, which the test destroys itself, so their pointers are dropped
  // first.
  for (ObjectType& t : TheGameData.ObjectTypes) t.model.TopView = nullptr;
  TheGameData.ObjectTypes.clear();
  destroy_bitmap(view);
}

TEST(MapEditorQuickView, KeysStep24UnitsATick) {
  MapQuickView v;
  v.position.x = 100;
  v.position.y = 1000;
  v.position.z = 200;
  // Up lowers z from 200 to 176 and Z lowers the height from 1000 to 976.
  v.Step(true, false, false, false, true, false);  // Up and Z together
  EXPECT_EQ(v.position.z, 176);
  EXPECT_EQ(v.position.y, 976);
  EXPECT_EQ(v.position.x, 100);
  v.Step(false, true, true, false, false, true);
  EXPECT_EQ(v.position.z, 200);
  EXPECT_EQ(v.position.x, 76);
  EXPECT_EQ(v.position.y, 1000);
  // Step tests each key on its own, so opposite keys both apply and add up to nothing.
  v.Step(true, true, true, true, true, true);  // opposite keys cancel
  EXPECT_EQ(v.position.x, 76);
  EXPECT_EQ(v.position.y, 1000);
  EXPECT_EQ(v.position.z, 200);
}

}  // namespace
