// The map editor's dialogs on a screen, driven by scripted input: the
// trigger text keeps 511 characters, the brush grid, and the start-zone and
// object menus.
#include <gtest/gtest.h>

#include <allegro.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/tests/support_input.h"

namespace {

// A key the menus wait on: held for a frame, released by their wait.
void Press(ScriptedInput& in, int key) {
  in.Frame([key](PYM_FakeInput& f) { f.keys[key] = true; })
      .OnRest([key](PYM_FakeInput& f) { f.keys[key] = false; })
      .Idle(1);
}

class MapEditorDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  void SetUp() override {
    ed.SetUpView();
    ed.map.Width = ed.map.Height = 100;
    ed.map.WorldWidth = ed.map.WorldHeight = 3200;
    ed.map.Tiles.assign(100 * 100, 0);
  }
  MapEditor ed;
};

TEST_F(MapEditorDialogs, TriggerTextKeeps511Characters) {
  struct Case { size_t stored; const char* typed; size_t kept; } cases[] = {
      {600, "", 511},   // offered cut to 511
      {511, "x", 511},  // a 512th character is refused
      {510, "x", 511},
      {0, "abc", 3},
  };
  for (const Case& c : cases) {
    ed.map.MessageTriggers.clear();
    ed.map.AddMessageTrigger(0, 0);
    ed.map.MessageTriggers[0].text = std::string(c.stored, 'a');
    ScriptedInput in;
    in.Type(c.typed).Idle(1).Tap(KEY_ENTER);
    ed.EditMessageTriggerText(0);
    EXPECT_EQ(ed.map.MessageTriggers[0].text.size(), c.kept) << c.stored << " + " << c.typed;
  }
  ScriptedInput cancel;
  cancel.Type("zzz").Tap(KEY_ESC);
  ed.EditMessageTriggerText(0);
  EXPECT_EQ(ed.map.MessageTriggers[0].text, "abc");
}

TEST_F(MapEditorDialogs, BrushGridClickSetsTheSize) {
  // The cell in column 3, row 2 on a 1024 by 768 screen: a 4 by 3 brush.
  const int top = PYM_FontHeight(PYM_FontStandard) + 48;
  ScriptedInput in;
  in.MoveTo(3 * 33 + 10, top + 2 * 33 + 10).Idle(1).Click(3 * 33 + 10, top + 2 * 33 + 10);
  ed.SetBrushSize();
  EXPECT_EQ(ed.brushWidth, 4);
  EXPECT_EQ(ed.brushHeight, 3);
  ScriptedInput cancel;
  cancel.Idle(1).Tap(KEY_ESC);
  ed.SetBrushSize();
  EXPECT_EQ(ed.brushWidth, 4);
  EXPECT_EQ(ed.brushHeight, 3);
}

TEST_F(MapEditorDialogs, StartZoneMenuMovesAndFinds) {
  ed.map.SetDefaultStartZones();
  // Down four times from the first row: "Move H2H 3 Start Zone to here".
  ScriptedInput in;
  in.MoveTo(400, 300).Idle(1);
  for (int i = 0; i < 4; i++) Press(in, KEY_DOWN);
  Press(in, KEY_ENTER);
  ed.StartZoneMenu(300, 500);
  EXPECT_EQ(ed.map.StartZones[4].x, 300);
  EXPECT_EQ(ed.map.StartZones[4].y, 500);

  ScriptedInput cancel;
  cancel.MoveTo(400, 300).Idle(1);
  Press(cancel, KEY_ESC);
  ed.StartZoneMenu(0, 0);
  EXPECT_EQ(ed.map.StartZones[4].x, 300);
}

TEST_F(MapEditorDialogs, ObjectMenuDuplicatesAndDeletes) {
  TheGameData.ObjectTypes.resize(1);
  TheGameData.ObjectTypes[0].model.Width = 40;
  ed.map.AddObject(0, 100, 200, 0, 0);
  ScriptedInput dup;
  dup.MoveTo(400, 300).Idle(1);
  Press(dup, KEY_DOWN);
  Press(dup, KEY_ENTER);
  ed.ObjectMenu(0);
  ASSERT_EQ(ed.map.Objects.size(), 2u);
  EXPECT_EQ(ed.map.Objects[1].x, 148);
  EXPECT_EQ(ed.map.Objects[1].y, 200);
  EXPECT_NE(ed.map.Objects[1].id, ed.map.Objects[0].id);
  ScriptedInput del;
  del.MoveTo(400, 300).Idle(1);
  Press(del, KEY_DOWN);
  Press(del, KEY_DOWN);
  Press(del, KEY_ENTER);
  ed.ObjectMenu(0);
  ASSERT_EQ(ed.map.Objects.size(), 1u);
  EXPECT_EQ(ed.map.Objects[0].x, 148);
  TheGameData.ObjectTypes.clear();
}

// A map file with every kind of item far off the map: drawing the view and
// hovering over it stays inside int (the sanitized build would stop here).
TEST_F(MapEditorDialogs, FarItemsFromAFileDrawSafely) {
  TheGameData.PowerUpTypes.resize(1);
  TheGameData.PowerUpTypes[0].name = "default";
  const int far = 2147483607;
  ed.map.SetDefaultStartZones();
  ed.map.StartZones[0] = StartZone{far, far, far, far};
  ed.map.AddWaypoint(far, -far, false);
  ed.map.AddWaypoint(-far, far, false);
  ed.map.Waypoints[0].nextId = ed.map.Waypoints[1].id;
  ed.map.AddPowerUp(0, far, far);
  ed.map.AddMessageTrigger(far, far);
  ed.map.MessageTriggers[0].width = 32767;
  const std::string path = "/tmp/mub_far_items_" + std::to_string(getpid()) + ".map";
  ASSERT_TRUE(ed.map.SaveMap(path.c_str())) << ed.map.LastError;
  ASSERT_TRUE(ed.map.LoadMap(path.c_str())) << ed.map.LastError;
  remove(path.c_str());
  ed.map.UpdateWaypointNumbers();
  EXPECT_EQ(ed.map.StartZones[0].x, 1 << 28);
  ed.SetScroll(90, 90);
  ed.mouseX = ed.mouseY = 1 << 28;
  ed.snappedX = ed.snappedY = 1 << 28;
  for (int mode : {MAPED_MODE_WAYPOINT, MAPED_MODE_POWERUP, MAPED_MODE_MESSAGE_TRIGGER}) {
    ed.editMode = mode;
    PYM_ClearAndBegin2D();
    ed.DrawMapView();
    ed.DrawHover();
    PYM_End2DAndFlip();
  }
  EXPECT_EQ(ed.GetStartZoneUnderMouse(), 0);
  TheGameData.PowerUpTypes.clear();
}

}  // namespace
