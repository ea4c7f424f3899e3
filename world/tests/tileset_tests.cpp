// The tileset and its file, in editor mode (bitmaps, no OpenGL).
#include "world/tileset.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/plat_random.h"
#include "tests/support/cpp/test_screen.h"
#include "world/tests/support_files.h"

namespace {

// Works on an editor tileset that starts out blank. The helpers build file bytes by hand, so the
// loader is tested against the layout itself and not just against what SaveTileset writes.
class TilesetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
  }
  void SetUp() override {
    // Must come before Reset, which makes bitmaps only in editor mode.
    tiles.EditorMode = true;
    tiles.Reset();
  }
  void TearDown() override {
    tiles.ReleaseTiles();
    PLAT_SetRandSource(nullptr);
  }
  // A tile painted in one colour with a band of pure green in row 0 and one
  // pixel of almost pure green.
  void Paint(int n, int colour) {
    clear_to_color(tiles.Tiles[n].Bitmap, colour);
    for (int x = 0; x < 32; ++x) putpixel(tiles.Tiles[n].Bitmap, x, 0, makecol(0, 255, 0));
    // Differs from the match colour by a single step of green. The two stay apart only where a
    // colour keeps 8 bits for each channel; a 16-bit depth would pack both into the same value.
    putpixel(tiles.Tiles[n].Bitmap, 5, 5, makecol(0, 254, 0));
  }
  // A tileset file holding n records of the given bytes after the header.
  Bytes FileWithRecords(int version, int n, const Bytes& record) {
    Bytes b;
    TestPutHeader(b, "Mub3D Tileset", version);
    for (int i = 0; i < n; ++i) b.insert(b.end(), record.begin(), record.end());
    return b;
  }
  // One record in file order: width, height, 3 bytes for each pixel, name, height, passable type.
  // The type isn't checked here, so a test can ask for one that the loader must refuse.
  Bytes PlainRecord(int type) {
    Bytes r;
    TestPutInt32(r, 32);
    TestPutInt32(r, 32);
    r.resize(r.size() + 32 * 32 * 3, 40);
    TestPutString(r, "t");
    TestPutInt16(r, 3);
    TestPutInt16(r, type);
    return r;
  }
  Tileset tiles;
  TestFolder folder;
};

TEST_F(TilesetTest, ResetGivesTheBlankTileset) {
  for (int i : {0, 20, 1023}) {
    const Tile& t = tiles.Tiles[i];
    EXPECT_EQ(t.Description, "(none)");
    EXPECT_EQ(t.Height, 0);
    EXPECT_EQ(t.PassableType, TILE_LAND);
    EXPECT_EQ(t.MinimapColour, makecol(0, 0, 0));
    ASSERT_NE(t.Bitmap, nullptr);
    EXPECT_EQ(getpixel(t.Bitmap, 31, 31), makecol(0, 0, 0));
  }
}

TEST_F(TilesetTest, SavedAndLoadedInEditorModeGivesTheSameTiles) {
  for (int i = 0; i < TILESET_SIZE; ++i) {
    // Red holds the low 8 bits of the tile number and green the high 8 of its 10 bits, so no two
    // tiles share a colour and a swapped pair is noticed.
    clear_to_color(tiles.Tiles[i].Bitmap, makecol(i & 255, (i >> 2) & 255, 7));
    // One odd pixel in a single corner shows an image that was mirrored or turned upside down,
    // which a plain tile would hide.
    putpixel(tiles.Tiles[i].Bitmap, 31, 0, makecol(1, 2, 3));
    tiles.Tiles[i].Description = "tile " + std::to_string(i);
    // The negative height checks that the sign survives the 16-bit field.
    tiles.Tiles[i].Height = (int16_t)(i % 3 == 0 ? -1024 : i);
    tiles.Tiles[i].PassableType = (uint16_t)(i % 3);
  }
  std::string path = folder.Path("set.til");
  ASSERT_TRUE(tiles.SaveTileset(path.c_str())) << tiles.LastError;
  // 36 bytes of header, then for each tile 8 for the image size, 3072 for the pixels, 2 for the
  // length of the name, the name, and 2 each for height and type. "tile 0" has 6 letters and so
  // takes 3092 bytes.
  size_t expected = 36;
  for (const Tile& t : tiles.Tiles) expected += 8 + 3072 + 2 + t.Description.size() + 2 + 2;
  EXPECT_EQ(TestReadFile(path).size(), expected);

  Tileset back;
  back.EditorMode = true;
  back.Reset();
  ASSERT_TRUE(back.LoadTileset(path.c_str(), 0)) << back.LastError;
  for (int i = 0; i < TILESET_SIZE; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.Tiles[i].Description, tiles.Tiles[i].Description);
    EXPECT_EQ(back.Tiles[i].Height, tiles.Tiles[i].Height);
    EXPECT_EQ(back.Tiles[i].PassableType, tiles.Tiles[i].PassableType);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        ASSERT_EQ(getpixel(back.Tiles[i].Bitmap, x, y), getpixel(tiles.Tiles[i].Bitmap, x, y));
  }
  // TearDown frees only the fixture's own tileset, so a tileset made inside a test is released by
  // that test.
  back.ReleaseTiles();
}

TEST_F(TilesetTest, MinimapColourComesFromTheImage) {
  // With the whole tile in one colour, the result doesn't depend on how the loader shrinks the
  // image to one pixel.
  clear_to_color(tiles.Tiles[3].Bitmap, makecol(10, 120, 200));
  std::string path = folder.Path("m.til");
  ASSERT_TRUE(tiles.SaveTileset(path.c_str()));
  ASSERT_TRUE(tiles.LoadTileset(path.c_str(), 0));
  EXPECT_EQ(tiles.Tiles[3].MinimapColour, makecol(10, 120, 200));
  EXPECT_EQ(tiles.Tiles[4].MinimapColour, makecol(0, 0, 0));
}

int counter = 0;
// Successive numbers make every draw tell its place in the sequence, so the test sees the order of
// the draws as well as their values.
int CountingRand() { return counter++; }

TEST_F(TilesetTest, TheatreNoiseReplacesPureGreenOnly) {
  struct Case {
    int theatre;
    int r, g, b, amount;
  };
  // Base colour and amount expected for each theatre. Theatre 9 has no rule of its own and falls
  // back to the one for grass.
  const Case cases[] = {
      {1, 83, 175, 71, 6}, {2, 191, 191, 191, 7}, {3, 195, 155, 47, 2},
      {4, 207, 131, 83, 10}, {5, 255, 143, 59, 8}, {9, 83, 175, 71, 6},
  };
  Paint(0, makecol(100, 100, 100));
  std::string path = folder.Path("n.til");
  ASSERT_TRUE(tiles.SaveTileset(path.c_str()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theatre);
    // Draws come in the order red, green, blue for each pixel in turn.
    counter = 1000;
    PLAT_SetRandSource(CountingRand);
    // Not reset first: the load itself makes the bitmaps that the tiles lack.
    Tileset t;
    t.EditorMode = true;
    ASSERT_TRUE(t.LoadTileset(path.c_str(), c.theatre)) << t.LastError;
    int range = c.amount * 4;
    for (int x = 0; x < 32; ++x) {
      // Three draws for each pixel. In theatre 1 the range is 24, so x 0 takes 1000, 1001 and
      // 1002, which leave 16, 17 and 18 and give the colour 99, 192, 89.
      int draw = 1000 + 3 * x;
      int r = std::min(255, c.r + draw % range), g = std::min(255, c.g + (draw + 1) % range),
          b = std::min(255, c.b + (draw + 2) % range);
      ASSERT_EQ(getpixel(t.Tiles[0].Bitmap, x, 0), makecol(r, g, b)) << "x " << x;
    }
    EXPECT_EQ(getpixel(t.Tiles[0].Bitmap, 5, 5), makecol(0, 254, 0));
    EXPECT_EQ(getpixel(t.Tiles[0].Bitmap, 5, 6), makecol(100, 100, 100));
    // 96 draws in all, three for each pixel of the green band. Pixels that don't match must not
    // use up a draw, in this tile or in the others.
    EXPECT_EQ(counter, 1000 + 3 * 32);
    t.ReleaseTiles();
  }
  PLAT_SetRandSource(nullptr);
  Tileset none;
  none.EditorMode = true;
  ASSERT_TRUE(none.LoadTileset(path.c_str(), 0));
  EXPECT_EQ(getpixel(none.Tiles[0].Bitmap, 7, 0), makecol(0, 255, 0));
  none.ReleaseTiles();
}

TEST_F(TilesetTest, MudAndLavaNoiseStayInRange) {
  Paint(0, makecol(1, 1, 1));
  std::string path = folder.Path("r.til");
  ASSERT_TRUE(tiles.SaveTileset(path.c_str()));
  Tileset mud, lava;
  mud.EditorMode = lava.EditorMode = true;
  ASSERT_TRUE(mud.LoadTileset(path.c_str(), 4));
  ASSERT_TRUE(lava.LoadTileset(path.c_str(), 5));
  // Mud has amount 10 and so adds 0 to 39, which gives 207 to 246 for red. Lava's red base is
  // already 255, so whatever is added must be cut back to 255.
  for (int x = 0; x < 32; ++x) {
    int m = getpixel(mud.Tiles[0].Bitmap, x, 0);
    EXPECT_TRUE(getr(m) >= 207 && getr(m) <= 246 && getg(m) >= 131 && getg(m) <= 170 &&
                getb(m) >= 83 && getb(m) <= 122);
    EXPECT_EQ(getr(getpixel(lava.Tiles[0].Bitmap, x, 0)), 255);
  }
  mud.ReleaseTiles();
  lava.ReleaseTiles();
}

TEST_F(TilesetTest, BadFilesAreRefusedAndTheTilesStay) {
  Bytes cut = FileWithRecords(1, 1024, PlainRecord(TILE_WATER));
  // Only the last byte is missing, so the failure comes at tile 1023, when all the tiles before it
  // have already been read.
  cut.resize(cut.size() - 1);
  Bytes badType = FileWithRecords(1, 10, PlainRecord(TILE_SOLID));
  Bytes last = PlainRecord(7);
  // Ten good records come first, so the bad one is tile 10.
  badType.insert(badType.end(), last.begin(), last.end());
  Bytes negative;
  TestPutHeader(negative, "Mub3D Tileset", 1);
  TestPutInt32(negative, -32);
  TestPutInt32(negative, 32);
  Bytes wrongHeader;
  TestPutHeader(wrongHeader, "Mub3D Map", 1);
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;  // after the path unless it starts with '!'
  };
  std::string path = folder.Path("bad.til");
  const Case cases[] = {
      {"advanced", FileWithRecords(2, 1024, PlainRecord(0)), path + " is an advanced file version"},
      {"obsolete", FileWithRecords(0, 1024, PlainRecord(0)), path + " is an obselete file version"},
      {"other header", wrongHeader, path + " is an invalid file"},
      {"ends early", cut, "LoadTileset: " + path + " ends too early (at tile 1023)"},
      {"passable type 7", badType,
       "LoadTileset: " + path + " gives tile 10 the unknown passable type 7"},
      {"negative image size", negative,
       "LoadTileset: " + path + " holds an image of negative size (at tile 0)"},
  };
  // Reset has named the tiles "(none)" and the records would name them "t", so the first and the
  // last tile together show whether anything was taken in.
  tiles.Tiles[1023].Description = "kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWriteFile(path, c.bytes);
    EXPECT_FALSE(tiles.LoadTileset(path.c_str(), 0));
    EXPECT_EQ(tiles.LastError, c.error);
    EXPECT_EQ(tiles.Tiles[0].Description, "(none)");
    EXPECT_EQ(tiles.Tiles[1023].Description, "kept");
    EXPECT_EQ(getpixel(tiles.Tiles[0].Bitmap, 0, 0), makecol(0, 0, 0));
  }
  std::string missing = folder.Path("none.til");
  EXPECT_FALSE(tiles.LoadTileset(missing.c_str(), 0));
  EXPECT_EQ(tiles.LastError, "Unable to open " + missing);
}

TEST_F(TilesetTest, TileWithoutImageIsNotSaved) {
  std::string path = folder.Path("x.til");
  // Content that no save would write, to show that the check for images comes before the file is
  // touched.
  TestWriteFile(path, {1, 2, 3});
  BITMAP* keep = tiles.Tiles[600].Bitmap;
  tiles.Tiles[600].Bitmap = nullptr;
  EXPECT_FALSE(tiles.SaveTileset(path.c_str()));
  EXPECT_EQ(tiles.LastError, "SaveTileset: Tile 600 has no image to save");
  // Put back so that TearDown frees it.
  tiles.Tiles[600].Bitmap = keep;
  EXPECT_EQ(TestReadFile(path), (Bytes{1, 2, 3}));
}

TEST_F(TilesetTest, FailedSaveKeepsTheOldFile) {
  std::string path = folder.Path("old.til");
  Bytes old = {'o', 'l', 'd'};
  TestWriteFile(path, old);
  // The pixels alone need 1024 * 3072 bytes, over 3 million, so a limit of 100000 makes the
  // writing fail partway.
  EXPECT_FALSE(TestRunWithFileSizeLimit(100000, [&] { return tiles.SaveTileset(path.c_str()); }));
  EXPECT_EQ(tiles.LastError, "Unable to write " + path);
  EXPECT_EQ(TestReadFile(path), old);
  // A single entry means that the failed save left no partly written file beside the old one.
  EXPECT_EQ(folder.Entries().size(), 1u);

  ASSERT_EQ(chmod(folder.dir.c_str(), 0555), 0);
  EXPECT_FALSE(TestRunWithoutWriteOverride([&] {
    bool ok = tiles.SaveTileset(path.c_str());
    // False only when the save failed and the message is the expected one, so the one EXPECT_FALSE
    // covers both.
    return ok || tiles.LastError != "Unable to create " + path + " (the folder is read-only)";
  }));
  // Made writable again, since entries can't be removed from a read-only folder.
  chmod(folder.dir.c_str(), 0755);
  EXPECT_EQ(TestReadFile(path), old);
  EXPECT_EQ(folder.Entries().size(), 1u);
}

}  // namespace
