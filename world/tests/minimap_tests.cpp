/*
 * Checks the minimap without drawing to a screen: the bitmap Minimap_MakeImage gives for a map,
 * and a Minimap with nothing to show. Allegro is set up once for the suite. The caller destroys
 * the bitmap it gets; a map without tiles gives null instead.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>

#include "tests/support/cpp/test_screen.h"
#include "world/map.h"
#include "world/minimap.h"

class MinimapImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
  }
};

TEST_F(MinimapImage, OnePixelPerTileInItsColour) {
  MapClass map;
  map.Width = 200;
  map.Height = 150;
  // Rows are stored one after another. Weighting x and y differently makes swapped axes show: cell
  // 1,0 holds 7 and cell 0,1 holds 13.
  for (int y = 0; y < map.Height; ++y)
    for (int x = 0; x < map.Width; ++x) map.Tiles.push_back((uint16_t)((x * 7 + y * 13) % 1024));
  // Red and blue repeat after 256 tiles but green tells them apart: tile 256 has green 64 where
  // tile 0 has 0.
  for (int t = 0; t < TILESET_SIZE; ++t)
    map.TileSet.Tiles[t].MinimapColour = makecol(t & 255, (t >> 2) & 255, 255 - (t & 255));
  BITMAP* image = Minimap_MakeImage(map);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 200);
  EXPECT_EQ(image->h, 150);
  // A count, so that a wrong picture gives one failure and not up to 30000.
  int wrong = 0;
  for (int y = 0; y < map.Height; ++y)
    for (int x = 0; x < map.Width; ++x)
      if (getpixel(image, x, y) != map.TileSet.Tiles[map.GetTerrainTile(x, y)].MinimapColour)
        ++wrong;
  EXPECT_EQ(wrong, 0);
  destroy_bitmap(image);
}

TEST_F(MinimapImage, NoImageWithoutTiles) {
  MapClass empty;
  EXPECT_EQ(Minimap_MakeImage(empty), nullptr);
  MapClass cleared;
  cleared.Width = 4;
  cleared.Height = 4;
  cleared.Tiles.assign(16, 1);
  cleared.ClearTerrain();  // the size stays, the grid is gone
  EXPECT_EQ(Minimap_MakeImage(cleared), nullptr);
}

TEST_F(MinimapImage, TileNumbersBeyondTheTilesetAreBlack) {
  MapClass map;
  map.Width = 2;
  map.Height = 1;
  map.Tiles = {3, 4000};
  map.TileSet.Tiles[3].MinimapColour = makecol(10, 200, 30);
  BITMAP* image = Minimap_MakeImage(map);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(getpixel(image, 0, 0), makecol(10, 200, 30));
  EXPECT_EQ(getpixel(image, 1, 0), makecol(0, 0, 0));
  destroy_bitmap(image);
}

TEST_F(MinimapImage, NothingBeforeTheFirstBuild) {
  Minimap m;
  EXPECT_FALSE(m.Built);
  EXPECT_EQ(m.GetWidth(), 0);
  EXPECT_EQ(m.GetHeight(), 0);
  m.Draw(0, 0, 255);  // no screen needed: it draws nothing
  // A build from a map without tiles leaves it unbuilt.
  MapClass empty;
  m.Build(empty);
  EXPECT_FALSE(m.Built);
}
