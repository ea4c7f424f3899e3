/*
 * Checks the minimap's texture on a real GL screen: building it, building it again, updating part
 * of it and drawing it. The tests fill a MapClass by hand, give tiles a MinimapColour, call Build
 * and then look at the texture or at pixels read back. Drawing goes between PYM_Begin2D and
 * PYM_End2D after a clear to black, so a pixel left undrawn sums to 0. A test that ends with a
 * texture releases it itself.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <GL/gl.h>

#include <vector>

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
  // GL may give the new texture the name just freed, so the old name can be tested as gone only
  // when the two differ.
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
  // The 4 by 4 picture would cover 10 to 13; the scan adds two pixels on each side.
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
  // White at alpha 128 over black comes to about 128; the tolerance of 2 leaves room for rounding.
  TestPixel p = TestReadPixel(103, 103);
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_TRUE(glIsEnabled(GL_DITHER));
  m.Texture.Release();
}

// Painting renews only the painted tiles; the picture is the one a full
// build gives, mask colour and all.
TEST_F(MinimapTexture, UpdateDrawsWhatABuildDraws) {
  MapClass map;
  map.Width = 40;
  map.Height = 30;
  map.Tiles.assign(40 * 30, 5);
  map.TileSet.Tiles[5].MinimapColour = makecol(0, 128, 255);
  map.TileSet.Tiles[6].MinimapColour = makecol(250, 20, 10);
  map.TileSet.Tiles[7].MinimapColour = bitmap_mask_color(screen);
  Minimap updated, built;
  updated.Build(map);
  for (int y = 3; y < 9; ++y)
    for (int x = 36; x < 40; ++x) map.Tiles[y * 40 + x] = (uint16_t)(x % 2 ? 6 : 7);
  map.Tiles[0] = 6;
  updated.Update(map, 36, 3, 10, 6);  // runs past the right edge: clipped
  // Covers -2 to 0 both ways, so clipping leaves only tile 0.
  updated.Update(map, -2, -2, 3, 3);
  built.Build(map);
  // Returns 34 rows of 44 sums: the 40 by 30 picture and a two-pixel border, where a stray edge
  // would show.
  auto picture = [](Minimap& m) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PYM_Begin2D();
    m.Draw(20, 20, 255);
    PYM_End2D(0);
    std::vector<int> sums;
    for (int y = 18; y < 52; ++y)
      for (int x = 18; x < 62; ++x) sums.push_back(TestReadPixel(x, y).Sum());
    return sums;
  };
  const std::vector<int> a = picture(updated), b = picture(built);
  ASSERT_EQ(a.size(), b.size());
  // The sums run row by row: index 90 is 2 rows of 44 and 2 more, pixel 20,20.
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i], b[i]) << "pixel " << (18 + (int)i % 44) << "," << (18 + (int)i / 44);
  EXPECT_NE(TestReadPixel(20, 20).Sum(), TestReadPixel(21, 20).Sum());  // tile 0 was painted
  updated.Texture.Release();
  built.Texture.Release();
}
