// On the toolkit's screen: starting a map, which objects the world drawing
// wakes, the minimap overlay and the performance panel's switches.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <string>
#include <vector>

#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/game_controls.h"
#include "gameplay/game_panel.h"
#include "gameplay/gameclass.h"
#include "gameplay/tests/game_testlog.h"
#include "tests/support/cpp/test_model.h"
#include "tests/support/cpp/test_screen.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_input.h"

namespace {

// A 4 by 3 tile map (128 by 96 units) of tile 0, one object placed on it, a
// "Player" type and a "Tank" type of side 2.
class GameDrawTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, because the OpenGL calls in SetUp, TearDown and
  // the tests need a screen.
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }

  // These tests work on the global TheGame and TheGameData, so each starts from its own small set
  // of types and its own map. Objects point into the type and class lists, which must therefore
  // not be resized while objects exist.
  void SetUp() override {
    savedData.ObjectTypes = TheGameData.ObjectTypes;
    savedData.ObjectClasses = TheGameData.ObjectClasses;
    savedSettings = TheSettings;
    TheGameData.ObjectClasses.assign(1, ObjectClass());
    TheGameData.ObjectClasses[0].name = "Still";
    TheGameData.ObjectTypes.assign(2, ObjectType());
    TheGameData.ObjectTypes[0].name = "Tank";
    TheGameData.ObjectTypes[0].side = 2;
    TheGameData.ObjectTypes[1].name = "Player";
    TheGameData.ObjectTypes[1].side = 1;
    for (ObjectType& t : TheGameData.ObjectTypes) TestSetBox(t.model, 16, 16, 16);
    // Sets the switches back to their defaults, which the panel tests rely on, since other tests
    // change them in the shared TheGame.
    TheGame.InitPerformancePanel();
    TheSettings.FirstPerson = false;

    MapClass& m = TheGame.map;
    m = MapClass();
    m.Title = "Test Ground";
    // No such file exists: StartMap has to work from the map in memory alone.
    m.FileName = "no such folder\\test.map";
    m.Width = 4;
    m.Height = 3;
    // Nothing is loaded that would work these out, so they are set by hand to match the tiles of
    // 32 units: 4 * 32 = 128 and 3 * 32 = 96.
    m.WorldWidth = 128;
    m.WorldHeight = 96;
    m.Tiles.assign(12, 0);
    ObjectPlacement p;
    p.x = 32;
    p.y = 64;
    p.type = 0;
    // With this set, the object is expected to start at exactly the angle below.
    p.specifyAngle = true;
    p.angle = 40;
    p.id = 5;
    m.Objects.push_back(p);
    m.StartZones[0].x = 64;
    m.StartZones[0].y = 32;
  }
  void TearDown() override {
    // Done while the map still holds its list; the next SetUp overwrites the whole map.
    TheGame.map.DeleteTerrainList();
    // The objects go before the type lists are restored, since they hold pointers into the lists
    // that are about to be replaced.
    TheGame.objects.clear();
    TheGame.playerObject = nullptr;
    TheGameData.ObjectTypes = savedData.ObjectTypes;
    TheGameData.ObjectClasses = savedData.ObjectClasses;
    TheSettings = savedSettings;
    // The polygon mode belongs to the OpenGL context that the tests share, so a wireframe test
    // that stops halfway would affect the next one.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  // The camera straight above the map's middle, looking down.
  void LookDown() {
    // Looking straight down, the usual up vector along y would be parallel to the view and give no
    // usable orientation. With -z as up, smaller z lies towards the top of the screen.
    TheGame.camera.SetUpVector(0, 0, -1);
    TheGame.camera.SetPosition(64, 400, 48);
    TheGame.camera.SetTarget(64, 0, 48);
    TheGame.camera.Apply();
    // Follows Apply because the frustum is taken from the camera that was just applied; a stale
    // one would decide wrongly what is in view.
    TheGame.camera.ExtractFrustum();
  }

  struct {
    std::vector<ObjectType> ObjectTypes;
    std::vector<ObjectClass> ObjectClasses;
  } savedData;
  Settings savedSettings;
  GameTestLog log;
};

// The placed objects come first and the player's object is added after them, so with one placement
// the player is at index 1 and gets ID 5 + 1 = 6.
TEST_F(GameDrawTest, StartMapSpawnsThePlayerAtTheStartZone) {
  ASSERT_TRUE(TheGame.StartMap());
  ASSERT_EQ(TheGame.objects.size(), 2u);
  const GameObject& placed = TheGame.objects[0];
  EXPECT_EQ(placed.id, 5);
  EXPECT_FLOAT_EQ(placed.position.x, 32);
  EXPECT_FLOAT_EQ(placed.position.z, 64);
  EXPECT_FLOAT_EQ(placed.orientation.y.angle, 40);

  EXPECT_EQ(TheGame.player.boundObjectId, 6);  // above every placement ID
  ASSERT_NE(TheGame.playerObject, nullptr);
  // The pointer has to be the address in the finished list, not one from before the list grew.
  EXPECT_EQ(TheGame.playerObject, &TheGame.objects[1]);
  EXPECT_TRUE(TheGame.playerObject->active);
  EXPECT_FALSE(TheGame.player.playerDead);
  EXPECT_FLOAT_EQ(TheGame.playerObject->position.x, 64);
  EXPECT_FLOAT_EQ(TheGame.playerObject->position.z, 32);

  EXPECT_EQ(TheGame.cellWidth, 8);   // 128 / 16
  EXPECT_EQ(TheGame.cellHeight, 8);  // 96 / 12
  EXPECT_TRUE(TheGame.map.TerrainListValid);
  // The minimap has one pixel for each tile, so its width is that of the map in tiles.
  EXPECT_EQ(TheGame.minimap.GetWidth(), 4);
  EXPECT_EQ(TheGame.cameraControl.targetMode, CAMERA_TARGET_PLAYER);
  std::vector<std::string> lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  // Only the last line is compared, since what StartMap logs before the title is not this test's
  // concern.
  EXPECT_EQ(lines.back(), "Test Ground");
}

// The flag is global and outlives a map. StartMap has to clear it, or the first control frame
// would quit with the level complete result.
TEST_F(GameDrawTest, AStartedMapDoesNotEndAtItsFirstFrameAfterALevelWasCompleted) {
  SC_LevelComplete = true;  // the previous map ended so
  ASSERT_TRUE(TheGame.StartMap());
  // A first frame without tick work: no script runs that could clear the flag.
  for (uint8_t& s : TheGame.PerformanceSwitches) s = 0;
  PYM_FakeInput input;
  PYM_SetFakeInput(&input);
  GameFrameState state;
  Game_ControlFrame(TheGame, state);
  // The fake lives on this function's stack, so it is unregistered before the function returns.
  PYM_SetFakeInput(nullptr);
  EXPECT_FALSE(state.quit);
}

struct WakeCase {
  const char* name;
  bool drawObjects, hidden, firstPerson, playersOwn, inView;
  bool wakes;
};

// An object wakes only if objects are drawn, it is not hidden, it lies in view and it is not the
// player's own seen in first person. The rows break one condition at a time, and the last two show
// that first person and ownership matter only together.
TEST_F(GameDrawTest, ObjectsWakeTheFirstTimeTheyAreDrawnInView) {
  const WakeCase cases[] = {
      {"in view", true, false, false, false, true, true},
      {"out of view", true, false, false, false, false, false},
      {"objects not drawn", false, false, false, false, true, false},
      {"hidden", true, true, false, false, true, false},
      {"player's own in first person", true, false, true, true, true, false},
      {"player's own from above", true, false, false, true, true, true},
      {"another in first person", true, false, true, false, true, true},
  };
  for (const WakeCase& c : cases) {
    // A new object starts inactive, so an active one after drawing was woken by this case.
    TheGame.objects.assign(1, GameObject());
    GameObject& o = TheGame.objects[0];
    o.id = 9;
    o.objectType = &TheGameData.ObjectTypes[0];
    o.objectClass = &TheGameData.ObjectClasses[0];
    // (60, 40) is close to the point (64, 48) that the camera looks at, while 5000 is far outside
    // the 128 by 96 map.
    o.position.x = c.inView ? 60 : 5000;
    o.position.z = c.inView ? 40 : 5000;
    o.hidden = c.hidden;
    // Ownership is decided by ID: 9 matches the object and 1 matches nothing.
    TheGame.player.boundObjectId = c.playersOwn ? 9 : 1;
    TheGame.PerformanceSwitches[GAME_SWITCH_DRAW_OBJECTS] = c.drawObjects;
    TheSettings.FirstPerson = c.firstPerson;
    LookDown();
    TheGame.DrawWorld();
    EXPECT_EQ(TheGame.objects[0].active, c.wakes) << c.name;
  }
}

// The colour of a screen pixel (y down) in the back buffer.
int PixelAt(int x, int y) {
  unsigned char rgb[3] = {0, 0, 0};
  glReadBuffer(GL_BACK);
  // OpenGL counts rows from the bottom, so y is flipped: on a screen 480 high, y = 3 is read from
  // row 476.
  glReadPixels(x, SCREEN_H - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  // Packed with makecol so that it can be compared directly with the PYM colour constants.
  return makecol(rgb[0], rgb[1], rgb[2]);
}

TEST_F(GameDrawTest, MinimapShowsOneDotPerObjectInItsSideColour) {
  TheGame.minimap.Build(TheGame.map);
  TheGame.objects.assign(2, GameObject());
  TheGame.objects[0].objectType = &TheGameData.ObjectTypes[0];  // side 2: red
  TheGame.objects[0].position.x = 96;                           // tile 3
  TheGame.objects[0].position.z = 32;                           // tile 1
  TheGame.objects[1].objectType = &TheGameData.ObjectTypes[1];  // side 1: green
  TheGame.objects[1].hidden = true;                             // keeps its dot
  // The map is 4 pixels wide and stands 2 pixels off the right edge of the screen; its first row
  // is y = 2. Tile (3, 1) is thus at (x + 3, 3), and tile (0, 0), where the second object stands
  // by default, at (x, 2).
  const int x = SCREEN_W - 4 - 2;  // the minimap's left edge

  auto draw = [](int mode) {
    TheGame.minimapMode = mode;
    // The black background gives the transparent mode a known colour to blend with.
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_Begin2D();
    TheGame.DrawMinimap();
    PYM_End2D(0);
  };
  draw(1);  // opaque
  EXPECT_EQ(PixelAt(x + 3, 3), PYM_ColourRed);
  EXPECT_EQ(PixelAt(x, 2), PYM_ColourGreen);
  EXPECT_EQ(PixelAt(x - 1, 1), PYM_ColourYellow);  // the frame

  draw(2);  // transparent: everything lets some of the black through
  EXPECT_LT(getr(PixelAt(x + 3, 3)), 255);
  // Above 128 the dot still gives more than half of the colour, so it stays readable over the
  // background.
  EXPECT_GT(getr(PixelAt(x + 3, 3)), 128);
  EXPECT_LT(getg(PixelAt(x, 2)), getg(PYM_ColourGreen));

  draw(0);
  EXPECT_EQ(PixelAt(x - 1, 1), makecol(0, 0, 0));
  EXPECT_EQ(PixelAt(x + 3, 3), makecol(0, 0, 0));
}

// Clicks the panel row with the label, through the fake input.
void ReleaseMouse(PYM_FakeInput* fake) { fake->mouseButtons = 0; }

// Plays one full click on a row. The fake reports the button as down until the panel code rests,
// and then the hook releases it; without the hook a wait for the release would not end.
void ClickPanelRow(const char* label) {
  PropertyPanel& panel = TheGame.performancePanel;
  std::vector<int> rowY;
  // Gives the y of each row under the same index as panel.rows, so the click follows the layout
  // and not fixed positions.
  panel.LayoutRows(&rowY);
  int row = -1;
  for (size_t i = 0; i < panel.rows.size(); ++i)
    if (panel.rows[i].label == label) row = (int)i;
  // A failed assertion leaves only this helper, not the test that called it; the checks after the
  // call still run.
  ASSERT_NE(row, -1) << label;
  PYM_FakeInput input;
  input.mouseX = panel.x + 20;
  input.mouseY = rowY[row] + 3;
  input.mouseButtons = 1;
  input.onRest = &ReleaseMouse;
  PYM_SetFakeInput(&input);
  PYM_ClearScreen(PYM_ColourBlack);
  PYM_Begin2D();
  Game_UpdatePerformancePanel(TheGame);
  PYM_End2D(0);
  PYM_SetFakeInput(nullptr);
}

TEST_F(GameDrawTest, PanelHasTheTwelveSwitchesWithTheirDefaults) {
  const char* const labels[] = {"Show FPS",        "Draw Objects",       "Draw Terrain",
                                "Draw Tile Tops",  "Draw Tile Sides",    "Draw HUD",
                                "Texture Terrain", "Lighting",           "Flat Shaded Models",
                                "Wireframe",       "Process Objects",    "Process Script"};
  const PropertyPanel& panel = TheGame.performancePanel;
  EXPECT_EQ(panel.title, "Performance Panel (F8 to toggle)");
  ASSERT_EQ(panel.rows.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(panel.rows[i].label, labels[i]);
  // Indexed by switch number, which is not the row order: Wireframe is row 9 and entry 9 is 1, yet
  // the click test below finds Wireframe off at first.
  const uint8_t defaults[GAME_SWITCH_COUNT] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  for (int i = 0; i < GAME_SWITCH_COUNT; ++i)
    EXPECT_EQ(TheGame.PerformanceSwitches[i], defaults[i]) << i;
  EXPECT_EQ(TheGame.minimapMode, 0);
  EXPECT_FALSE(TheGame.panelShown);
}

TEST_F(GameDrawTest, PanelClicksToggleSwitchesAndTakeEffect) {
  // Without a terrain list at the start, the valid list found after the Draw Tile Sides click must
  // come from that click's rebuild.
  TheGame.map.DeleteTerrainList();
  ClickPanelRow("Wireframe");
  EXPECT_EQ(TheGame.PerformanceSwitches[GAME_SWITCH_WIREFRAME], 1);
  // OpenGL returns two values here, for front and back faces, so a single variable would be
  // overrun.
  GLint mode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  ClickPanelRow("Wireframe");
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);

  ClickPanelRow("Flat Shaded Models");
  GLint shade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_FLAT);
  // Smooth shading is expected for a setting that does not ask for flat models itself.
  TheSettings.FlatShaded = false;
  ClickPanelRow("Flat Shaded Models");
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_SMOOTH);

  // A terrain switch rebuilds the terrain; the others only flip.
  log.Clear();
  ClickPanelRow("Draw Tile Sides");
  EXPECT_EQ(TheGame.PerformanceSwitches[GAME_SWITCH_DRAW_TILE_SIDES], 0);
  EXPECT_TRUE(TheGame.map.TerrainListValid);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Rebuilt terrain"});
  log.Clear();
  ClickPanelRow("Draw Terrain");
  EXPECT_EQ(TheGame.PerformanceSwitches[GAME_SWITCH_DRAW_TERRAIN], 0);
  // Cleared just before the click, the log would show a rebuild if this switch caused one.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
