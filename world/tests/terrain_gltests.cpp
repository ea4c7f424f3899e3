#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <string>

#include "services/messagelog.h"
#include "services/settings.h"
#include "services/game_switches.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_texture.h"
#include "world/lights.h"
#include "world/map.h"
#include "world/minimap.h"
#include "world/terrain.h"
#include "tests/support/cpp/test_screen.h"
#include "world/tests/support_glworld.h"

namespace {

enum { RED = 1, BLUE = 2, GREEN = 3 };

void SetSwitches(bool sides, bool texture) {
  Game_Switches.PerformanceSwitches[GAME_SWITCH_DRAW_TILE_SIDES] = sides;
  Game_Switches.PerformanceSwitches[GAME_SWITCH_TEXTURE_TERRAIN] = texture;
}

// Tile n gets a one-colour image, its minimap colour and a height.
void MakeTile(MapClass& map, int n, int r, int g, int b, int height) {
  BITMAP* image = create_bitmap(32, 32);
  clear_to_color(image, makecol(r, g, b));
  map.TileSet.Tiles[n].Texture.CreateFromBitmap(image);
  destroy_bitmap(image);
  map.TileSet.Tiles[n].MinimapColour = makecol(r, g, b);
  map.TileSet.Tiles[n].Height = (int16_t)height;
}

// 12 by 10: red to the west, blue to the east, a raised green block on each
// side of the middle.
void MakeSampleMap(MapClass& map) {
  map.Width = 12;
  map.Height = 10;
  map.WorldWidth = 12 * 32;
  map.WorldHeight = 10 * 32;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      uint16_t t = x < 6 ? RED : BLUE;
      if (y >= 4 && y <= 5 && (x == 1 || x == 2 || x == 9 || x == 10)) t = GREEN;
      map.Tiles.push_back(t);
    }
  MakeTile(map, RED, 255, 0, 0, 0);
  MakeTile(map, BLUE, 0, 0, 255, 0);
  MakeTile(map, GREEN, 0, 255, 0, 48);
}

// The game's view: straight down on the map's middle, -z up the screen.
void LookDownOnMiddle(float height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(48.0, 640.0 / 480.0, 1.0, 4000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(192, height, 160, 192, 0, 160, 0, 0, -1);
}

bool LastLogIs(const char* text) { return !MessageLines.empty() && MessageLines.back().text == text; }

}  // namespace

class TerrainDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  void SetUp() override {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
  }
};

TEST_F(TerrainDrawing, SampleMapFromAboveUnderTheGameLights) {
  MapClass map;
  MakeSampleMap(map);
  SetSwitches(true, true);
  TheSettings.EnableLighting = true;
  MessageLines.clear();
  Terrain_Build(map);
  ASSERT_TRUE(map.TerrainListValid);
  EXPECT_TRUE(LastLogIs("Rebuilt terrain"));
  // Rows 0-3 and 6-9: a red run and a blue run each (16); rows 4-5: six
  // runs each (12); the two blocks: 8 walls each.
  EXPECT_EQ(map.PolygonCount, 16 + 12 + 16);

  LookDownOnMiddle(400);
  Lights lights;
  lights.SetGameLights();
  Terrain_Draw(map);
  lights.Disable();

  struct Spot {
    const char* name;
    float x, y, z;
    int tile;
  } spots[] = {
      {"red ground", 3 * 32 + 16, 0, 1 * 32 + 16, RED},
      {"red ground, south", 4 * 32 + 16, 0, 8 * 32 + 16, RED},
      {"blue ground", 8 * 32 + 16, 0, 2 * 32 + 16, BLUE},
      {"blue ground, south", 7 * 32 + 16, 0, 9 * 32 + 16, BLUE},
      {"west block's top", 2 * 32, 48, 5 * 32, GREEN},
      {"east block's top", 10 * 32, 48, 5 * 32, GREEN},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    int sx, sy;
    WorldProject(s.x, s.y, s.z, &sx, &sy);
    ASSERT_TRUE(sx >= 0 && sx < 640 && sy >= 0 && sy < 480);
    TestPixel p = TestReadPixel(sx, sy);
    int own = s.tile == RED ? p.r : s.tile == GREEN ? p.g : p.b;
    EXPECT_GT(own, 60) << p.r << "," << p.g << "," << p.b;
    EXPECT_GT(own, 3 * (p.Sum() - own) + 20) << p.r << "," << p.g << "," << p.b;
  }

  // The west block shows its east wall (turned from light 0), the east block
  // its west wall (facing it); both are green.
  int ex, ey, wx, wy;
  WorldProject(3 * 32, 24, 5 * 32, &ex, &ey);
  WorldProject(9 * 32, 24, 5 * 32, &wx, &wy);
  TestPixel shaded = TestReadPixel(ex, ey), lit = TestReadPixel(wx, wy);
  EXPECT_GT(shaded.g, 20);
  EXPECT_EQ(shaded.r + shaded.b, 0);
  EXPECT_GT(lit.g, shaded.g + 30) << "lit " << lit.g << " shaded " << shaded.g;
  // Nothing but the block stands there: the wall is no ground seen through.
  TestPixel top;
  int tx, ty;
  WorldProject(2 * 32, 48, 5 * 32, &tx, &ty);
  top = TestReadPixel(tx, ty);
  EXPECT_GT(top.g, shaded.g);

  // The minimap in the top right corner, one pixel per tile.
  Minimap minimap;
  minimap.Build(map);
  ASSERT_TRUE(minimap.Built);
  EXPECT_EQ(minimap.GetWidth(), 12);
  EXPECT_EQ(minimap.GetHeight(), 10);
  PYM_Begin2D();
  minimap.Draw(620, 8, 255);
  PYM_End2D(0);
  int wrong = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      TestPixel p = TestReadPixel(620 + x, 8 + y);
      int c = map.TileSet.Tiles[map.GetTerrainTile(x, y)].MinimapColour;
      if (p.r != getr(c) || p.g != getg(c) || p.b != getb(c)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  minimap.Texture.Release();
  allegro_gl_flip();
}

TEST_F(TerrainDrawing, WithoutWallsTheBlocksHaveNoSides) {
  MapClass map;
  MakeSampleMap(map);
  SetSwitches(false, true);
  Terrain_Build(map);
  EXPECT_EQ(map.PolygonCount, 16 + 12);
  LookDownOnMiddle(400);
  Terrain_Draw(map);
  // Where the east wall was, the view passes under the raised top into the
  // clear colour.
  int ex, ey;
  WorldProject(3 * 32, 24, 5 * 32, &ex, &ey);
  EXPECT_EQ(TestReadPixel(ex, ey).Sum(), 0);
  WorldProject(3 * 32, 0, 5 * 32 + 40, &ex, &ey);
  EXPECT_GT(TestReadPixel(ex, ey).r, 60);  // the ground beside it is there
}

TEST_F(TerrainDrawing, TexturesBoundByTheList) {
  MapClass map;
  MakeSampleMap(map);
  SetSwitches(true, true);
  Terrain_Build(map);
  glBindTexture(GL_TEXTURE_2D, 0);
  Terrain_Draw(map);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  // The batches run in tile order; the last is the green tile's.
  EXPECT_EQ((unsigned)bound, map.TileSet.Tiles[GREEN].Texture.TextureName);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

  // A tileset that never loaded has no texture names: the default is bound.
  MapClass bare;
  bare.Width = 3;
  bare.Height = 1;
  bare.Tiles = {4, 5, 4};
  Terrain_Build(bare);
  glBindTexture(GL_TEXTURE_2D, 0);
  Terrain_Draw(bare);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ((unsigned)bound, PYM_GetDefaultTexture().TextureName);
  EXPECT_NE(bound, 0);

  // Untextured: nothing bound or enabled by the list.
  SetSwitches(true, false);
  Terrain_Build(map);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  Terrain_Draw(map);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  for (int n : {RED, BLUE, GREEN}) map.TileSet.Tiles[n].Texture.Release();
}

TEST_F(TerrainDrawing, ListLifecycle) {
  MapClass map;
  map.Width = 4;
  map.Height = 3;
  map.Tiles.assign(12, 7);
  SetSwitches(true, true);
  Terrain_Build(map);
  ASSERT_TRUE(map.TerrainListValid);
  EXPECT_EQ(map.PolygonCount, 1);  // one tile everywhere: one quad
  GLuint first = map.TerrainList;
  EXPECT_TRUE(glIsList(first));

  // A rebuild replaces the list.
  map.SetTerrainTile(0, 0, 8);
  Terrain_Build(map);
  EXPECT_EQ(map.PolygonCount, 3);
  EXPECT_TRUE(glIsList(map.TerrainList));
  if (map.TerrainList != first) {
    EXPECT_FALSE(glIsList(first));
  }

  // A copy has no list until it builds its own.
  MapClass copy(map);
  EXPECT_FALSE(copy.TerrainListValid);
  Terrain_Draw(copy);  // draws nothing, no error
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // An empty grid: a valid list of nothing, and the log line.
  MapClass empty;
  MessageLines.clear();
  Terrain_Build(empty);
  EXPECT_TRUE(empty.TerrainListValid);
  EXPECT_EQ(empty.PolygonCount, 0);
  EXPECT_TRUE(LastLogIs("Rebuilt terrain"));

  map.DeleteTerrainList();
  EXPECT_FALSE(map.TerrainListValid);
  Terrain_Draw(map);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
