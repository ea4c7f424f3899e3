// Tile textures across loads: the same unchanged file with the same theatre
// keeps the textures it made; anything else makes them again.
#include <gtest/gtest.h>
// after the test framework: the X headers define names it uses
#include <GL/gl.h>
#include <allegro.h>
#include <alleggl.h>

#include <string>
#include <vector>

#include "tests/support/cpp/test_screen.h"
#include "world/map.h"
#include "world/tests/support_files.h"
#include "world/tileset.h"

namespace {

// A tileset file whose tile i is filled with colour(i), with pure green in
// tile 0's top row for the theatre to colour.
bool WriteTileset(const std::string& path, int shade, const std::string& note) {
  Tileset set;
  set.EditorMode = true;
  set.Reset();
  for (int i = 0; i < TILESET_SIZE; ++i) {
    clear_to_color(set.Tiles[i].Bitmap, makecol(i % 200, shade, (i * 7) % 256));
    set.Tiles[i].Description = note + std::to_string(i);
  }
  hline(set.Tiles[0].Bitmap, 0, 0, 31, makecol(0, 255, 0));
  bool ok = set.SaveTileset(path.c_str());
  set.ReleaseTiles();
  return ok;
}

// Texture names the context holds, among the first 2^17.
int LiveTextureNames() {
  int live = 0;
  for (GLuint name = 1; name < (1u << 17); ++name) live += glIsTexture(name) ? 1 : 0;
  return live;
}

std::vector<unsigned> Names(const Tileset& set) {
  std::vector<unsigned> names;
  for (const Tile& t : set.Tiles) names.push_back(t.Texture.TextureName);
  return names;
}

// The texel at the image's top-left corner (textures hold rows bottom up).
std::vector<int> TopLeft(const Tile& tile) {
  std::vector<unsigned char> px(32 * 32 * 4);
  glBindTexture(GL_TEXTURE_2D, tile.Texture.TextureName);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  const unsigned char* p = &px[31 * 32 * 4];
  return {p[0], p[1], p[2]};
}

class TileTextures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestOpenScreen());
    allegro_gl_use_mipmapping(1);  // as the game runs
  }
  void SetUp() override {
    path = folder.Path("tiles.til");
    ASSERT_TRUE(WriteTileset(path, 10, "first "));
  }
  void TearDown() override { tiles.ReleaseTiles(); }

 public:
  TestFolder folder;
  std::string path;
  Tileset tiles;
};

TEST_F(TileTextures, SameFileAndTheatreKeepTheTextures) {
  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 1)) << tiles.LastError;
  const std::vector<unsigned> first = Names(tiles);
  const int minimap = tiles.Tiles[0].MinimapColour;
  const std::vector<int> noisy = TopLeft(tiles.Tiles[0]);
  EXPECT_NE(noisy, (std::vector<int>{0, 255, 0}));  // the theatre coloured it

  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 1)) << tiles.LastError;
  EXPECT_EQ(Names(tiles), first);
  EXPECT_EQ(tiles.Tiles[0].MinimapColour, minimap);
  EXPECT_EQ(TopLeft(tiles.Tiles[0]), noisy);
  EXPECT_EQ(tiles.Tiles[9].Description, "first 9");
  for (const Tile& t : tiles.Tiles) EXPECT_TRUE(glIsTexture(t.Texture.TextureName));
}

TEST_F(TileTextures, AnythingElseMakesThemAgain) {
  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 1)) << tiles.LastError;
  std::vector<unsigned> names = Names(tiles);

  struct Step {
    const char* what;
    int theatre;
    void (*change)(TileTextures& t);
  } steps[] = {
      {"another theatre", 2, nullptr},
      {"the file rewritten", 2,
       [](TileTextures& t) { ASSERT_TRUE(WriteTileset(t.path, 90, "second ")); }},
      {"the tiles released", 2, [](TileTextures& t) { t.tiles.ReleaseTiles(); }},
      {"a texture replaced", 2,
       [](TileTextures& t) {
         BITMAP* b = create_bitmap(32, 32);
         clear_to_color(b, makecol(1, 2, 3));
         t.tiles.Tiles[7].Texture.CreateFromBitmap(b);
         destroy_bitmap(b);
       }},
      {"the theatre 0", 0, nullptr},
  };
  for (const Step& s : steps) {
    if (s.change) s.change(*this);
    ASSERT_TRUE(tiles.LoadTileset(path.c_str(), s.theatre)) << s.what << ": " << tiles.LastError;
    std::vector<unsigned> now = Names(tiles);
    int same = 0;
    for (int i = 0; i < TILESET_SIZE; ++i) same += now[i] == names[i];
    EXPECT_LT(same, TILESET_SIZE) << s.what;
    for (const Tile& t : tiles.Tiles) ASSERT_TRUE(t.Texture.Loaded) << s.what;
    names = now;
  }
  // What the last loads read is the rewritten file, images and texts.
  EXPECT_EQ(tiles.Tiles[9].Description, "second 9");
  EXPECT_EQ(TopLeft(tiles.Tiles[5]), (std::vector<int>{5, 90, 35}));
  EXPECT_EQ(TopLeft(tiles.Tiles[0]), (std::vector<int>{0, 255, 0}));  // no theatre, no noise
}

// A file that fails to load leaves the kept textures and what they came from.
TEST_F(TileTextures, AFailedLoadKeepsTheTextures) {
  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 1)) << tiles.LastError;
  const std::vector<unsigned> first = Names(tiles);
  Bytes bytes = TestReadFile(path);
  TestWriteFile(folder.Path("short.til"), Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
  EXPECT_FALSE(tiles.LoadTileset(folder.Path("short.til").c_str(), 1));
  EXPECT_EQ(Names(tiles), first);
  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 1)) << tiles.LastError;
  EXPECT_EQ(Names(tiles), first);
}

// Test play: the game's map is replaced again and again by a copy of the
// editor's map that made tile textures of its own.
TEST_F(TileTextures, ReplacingTheGameMapReleasesItsTextures) {
  MapClass editor, game;
  editor.Theatre = 1;
  ASSERT_TRUE(editor.TileSet.LoadTileset(path.c_str(), 1)) << editor.TileSet.LastError;
  const std::vector<unsigned> editorNames = Names(editor.TileSet);
  std::vector<int> live;
  for (int run = 0; run < 4; ++run) {
    MapClass copy(editor);
    copy.TileSet.Reset();
    ASSERT_TRUE(copy.TileSet.LoadTileset(path.c_str(), 1)) << copy.TileSet.LastError;
    game.ReplaceWith(copy);
    live.push_back(LiveTextureNames());
  }
  for (int run = 1; run < 4; ++run) EXPECT_EQ(live[run], live[0]) << "after replacement " << run + 1;
  EXPECT_EQ(Names(editor.TileSet), editorNames);
  for (const Tile& t : editor.TileSet.Tiles) ASSERT_TRUE(glIsTexture(t.Texture.TextureName));
  for (const Tile& t : game.TileSet.Tiles) ASSERT_TRUE(glIsTexture(t.Texture.TextureName));

  // A map that takes one sharing its textures keeps them.
  MapClass same(game);
  game.ReplaceWith(same);
  for (const Tile& t : game.TileSet.Tiles) ASSERT_TRUE(glIsTexture(t.Texture.TextureName));
  EXPECT_EQ(LiveTextureNames(), live[0]);
  game.TileSet.ReleaseTiles();
  editor.TileSet.ReleaseTiles();
}

}  // namespace
