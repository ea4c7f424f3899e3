// The sample tileset and maps the build makes, loaded as the game loads them:
// textures on a real screen, names through the game data's lookups.
#include <gtest/gtest.h>
// after the test framework: the X headers define names it uses
#include <allegro.h>
#include <alleggl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "gamedata/gamedata.h"
#include "platform/plat_path.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_init.h"
#include "world/map.h"
#include "world/tests/support_files.h"

namespace {

std::string GameDir() {
  const char* dir = getenv("MUB_GAME_DIR");
  return dir ? dir : "";
}

class SampleDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestOpenScreen());
    ASSERT_FALSE(GameDir().empty());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    scratch = cwd;
    ASSERT_EQ(chdir(GameDir().c_str()), 0);  // where the game runs
    TheGameData.LoadData();
  }
  static void TearDownTestSuite() {
    TheGameData.UnloadData();
    if (!scratch.empty() && chdir(scratch.c_str()) != 0) perror("chdir");
    PYM_Shutdown();
  }
  static std::string scratch;
};
std::string SampleDataTest::scratch;

TEST_F(SampleDataTest, TilesetLoadsWithTexturesAndEveryKindOfTile) {
  Tileset tiles;
  ASSERT_TRUE(tiles.LoadTileset("base\\tiles\\mub3d.til", 1)) << tiles.LastError;
  int kinds[3] = {0, 0, 0};
  for (const Tile& t : tiles.Tiles) {
    ASSERT_TRUE(t.Texture.Loaded);
    EXPECT_EQ(t.Texture.Width, 32);
    EXPECT_FALSE(t.Description.empty());
    ASSERT_LE(t.PassableType, TILE_WATER);
    ++kinds[t.PassableType];
  }
  EXPECT_GT(kinds[TILE_LAND], 0);
  EXPECT_GT(kinds[TILE_SOLID], 0);
  EXPECT_GT(kinds[TILE_WATER], 0);
  const Tile& fill = tiles.Tiles[20];
  EXPECT_EQ(fill.PassableType, TILE_LAND);
  EXPECT_EQ(fill.Height, 0);
  tiles.ReleaseTiles();

  // The default fill holds pure green, which the theatre colours: its
  // minimap colour comes out differently in grass and in snow.
  Tileset grass, snow;
  grass.EditorMode = snow.EditorMode = true;
  ASSERT_TRUE(grass.LoadTileset("base\\tiles\\mub3d.til", 0));
  ASSERT_TRUE(snow.LoadTileset("base\\tiles\\mub3d.til", 2));
  int green = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) green += getpixel(grass.Tiles[20].Bitmap, x, y) == makecol(0, 255, 0);
  EXPECT_GT(green, 512);
  EXPECT_NE(grass.Tiles[20].MinimapColour, snow.Tiles[20].MinimapColour);
  grass.ReleaseTiles();
  snow.ReleaseTiles();
}

TEST_F(SampleDataTest, MapListMapsLoadAndEveryNameResolves) {
  ASSERT_EQ(TheGameData.MapList.size(), 2u);
  std::string titles[2];
  for (size_t i = 0; i < TheGameData.MapList.size(); ++i) {
    const std::string& name = TheGameData.MapList[i].map;
    SCOPED_TRACE(name);
    MapClass m;
    ASSERT_TRUE(m.InitMap(name.c_str())) << m.LastError;
    titles[i] = m.Title;
    EXPECT_FALSE(m.Title.empty());
    EXPECT_FALSE(m.Author.empty());
    EXPECT_FALSE(m.Objects.empty());
    EXPECT_FALSE(m.Sprites.empty());
    EXPECT_FALSE(m.PowerUps.empty());
    EXPECT_FALSE(m.MessageTriggers.empty());
    int solid = 0, water = 0;
    for (uint16_t t : m.Tiles) {
      solid += m.TileSet.Tiles[t].PassableType == TILE_SOLID;
      water += m.TileSet.Tiles[t].PassableType == TILE_WATER;
    }
    EXPECT_GT(solid, 0);
    EXPECT_GT(water, 0);
    m.UpdateWaypointNumbers();
    int onChains = 0;
    for (const ObjectPlacement& o : m.Objects) {
      if (o.waypointId == -1) continue;
      ++onChains;
      int w = m.FindWaypointIndex(o.waypointId);
      ASSERT_GE(w, 0);
      EXPECT_GE(m.Waypoints[w].nextIndex, 0);  // every chain goes on
    }
    EXPECT_GT(onChains, 0);
    for (const StartZone& z : m.StartZones) EXPECT_TRUE(m.IsInWorld(z.x, z.y));

    // Saved again through the loaded indices, the file comes out the same:
    // a name the lookups did not know would have turned into record 0's.
    TestFolder folder;
    std::string again = folder.Path("again.map");
    ASSERT_TRUE(m.SaveMap(again.c_str())) << m.LastError;
    EXPECT_EQ(TestReadFile(again), TestReadFile(PLAT_NativePath(name)));
    m.TileSet.ReleaseTiles();
  }
  EXPECT_NE(titles[0], titles[1]);
}

}  // namespace
