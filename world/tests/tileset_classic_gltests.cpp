// The classic tileset import outside editor mode: tiles become textures, and
// the mask colour is transparent in them.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <vector>

#include "tests/support/cpp/test_screen.h"
#include "world/tests/support_classic.h"
#include "world/tileset.h"

namespace {

// The texture's pixels as red, green, blue, alpha, rows as stored.
std::vector<unsigned char> TexturePixels(const PYM_Texture& t) {
  std::vector<unsigned char> rgba((size_t)t.Width * t.Height * 4);
  glBindTexture(GL_TEXTURE_2D, t.TextureName);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

TEST(ClassicTilesetTextures, MaskIndexIsTransparentAndOthersOpaque) {
  ASSERT_TRUE(TestOpenScreen());
  // Record 1700 (tile 676): the left half index 3, the right half sand.
  TestClassicTile t;
  t.kind = 2;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) t.pixels[y * 15 + x] = x < 7 ? 3 : 160;
  std::map<int, TestClassicTile> records;
  records[1700] = t;
  TestFolder folder;
  std::string path = folder.Path("classic.til");
  TestWriteFile(path, TestClassicTileset(records));

  Tileset tiles;
  ASSERT_TRUE(tiles.ImportMub1Tileset(path.c_str(), false)) << tiles.LastError;
  for (const Tile& tile : tiles.Tiles) {
    ASSERT_TRUE(tile.Texture.Loaded);
    ASSERT_EQ(tile.Bitmap, nullptr);
  }
  const PYM_Texture& texture = tiles.Tiles[676].Texture;
  ASSERT_EQ(texture.Width, 32);
  ASSERT_EQ(texture.Height, 32);
  std::vector<unsigned char> rgba = TexturePixels(texture);
  auto at = [&](int x, int y) { return &rgba[((size_t)y * 32 + x) * 4]; };
  EXPECT_EQ(at(2, 10)[3], 0) << "index 3 is transparent";
  const unsigned char* sand = at(28, 10);
  EXPECT_EQ(sand[0], 255);
  EXPECT_EQ(sand[1], 255);
  EXPECT_EQ(sand[2], 115);
  EXPECT_EQ(sand[3], 255);
  EXPECT_EQ(tiles.Tiles[676].PassableType, TILE_WATER);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  tiles.ReleaseTiles();
}

}  // namespace
