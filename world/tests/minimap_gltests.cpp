#include <gtest/gtest.h>

#include <allegro.h>
#include <GL/gl.h>

#include "toolkit/pym_draw.h"
#include "world/map.h"
#include "world/minimap.h"
#include "tests/support/cpp/test_screen.h"

class MinimapTexture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
};

TEST_F(MinimapTexture, RebuildReplacesTheTexture) {
  MapClass map;
  map.Width = 200;
  map.Height = 150;
  map.Tiles.assign(200 * 150, 5);
  map.TileSet.Tiles[5].MinimapColour = makecol(0, 128, 255);
  Minimap m;
  m.Build(map);
  ASSERT_TRUE(m.Built);
  EXPECT_EQ(m.GetWidth(), 200);
  EXPECT_EQ(m.GetHeight(), 150);
  EXPECT_EQ(m.Texture.Width, 200);
  EXPECT_EQ(m.Texture.Height, 150);
  unsigned first = m.Texture.TextureName;
  EXPECT_TRUE(glIsTexture(first));

  map.Width = 20;
  map.Height = 10;
  map.Tiles.assign(200, 5);
  m.Build(map);
  ASSERT_TRUE(m.Built);
  EXPECT_EQ(m.GetWidth(), 20);
  EXPECT_EQ(m.GetHeight(), 10);
  if (m.Texture.TextureName != first) {
    EXPECT_FALSE(glIsTexture(first));
  }
  m.Texture.Release();
}

TEST_F(MinimapTexture, AFailedBuildDrawsNothing) {
  MapClass map;
  map.Width = 4;
  map.Height = 4;
  map.Tiles.assign(16, 5);
  map.TileSet.Tiles[5].MinimapColour = makecol(255, 255, 255);
  Minimap m;
  m.Build(map);
  ASSERT_TRUE(m.Built);
  unsigned old = m.Texture.TextureName;
  map.ClearTerrain();  // no tiles: no image
  m.Build(map);
  EXPECT_FALSE(m.Built);
  EXPECT_FALSE(glIsTexture(old));  // the old image was let go

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PYM_Begin2D();
  m.Draw(10, 10, 255);
  PYM_End2D(0);
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) EXPECT_EQ(TestReadPixel(x, y).Sum(), 0) << x << "," << y;
}

TEST_F(MinimapTexture, DrawnWithItsAlpha) {
  MapClass map;
  map.Width = 8;
  map.Height = 8;
  map.Tiles.assign(64, 5);
  map.TileSet.Tiles[5].MinimapColour = makecol(255, 255, 255);
  Minimap m;
  m.Build(map);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PYM_Begin2D();
  m.Draw(100, 100, 128);
  PYM_End2D(0);
  TestPixel p = TestReadPixel(103, 103);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_TRUE(glIsEnabled(GL_DITHER));
  m.Texture.Release();
}
