// Import of the predecessor game's tilesets, in editor mode (bitmaps, no
// OpenGL), on files written from their layout.
#include <allegro.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/plat_random.h"
#include "tests/support/cpp/test_screen.h"
#include "world/tests/support_classic.h"
#include "world/tileset.h"

// Bitmap faults for this test program: while failSize is set, the next
// bitmap of that width and height cannot be made.
static int failSize = 0;

// Defining this function in the program puts it in front of Allegro's own, so bitmap requests
// reach it first. RTLD_NEXT looks up the next definition after this one, which is the library's;
// the static keeps that lookup to a single time.
extern "C" BITMAP* create_bitmap(int width, int height) {
  typedef BITMAP* (*Create)(int, int);
  static Create real = (Create)dlsym(RTLD_NEXT, "create_bitmap");
  if (failSize && width == failSize && height == failSize) {
    // Cleared before returning, so one setting fails one bitmap. A test can then read 0 here as
    // proof that the fault was met.
    failSize = 0;
    return nullptr;
  }
  return real(width, height);
}

namespace {

// The palette entries the import fixes: black, the mask colour, and those of
// the classic noise rules.
const struct {
  // Indexes into the palette with the red, green and blue expected there. Every match and base
  // index in kRules also stands in this table, so the noise tests can work with exact colours.
  int index, r, g, b;
} kFixedEntries[] = {
    {0, 0, 0, 0},        {3, 255, 0, 255},     {8, 128, 128, 128},   {18, 243, 163, 163},
    {29, 175, 71, 71},   {30, 167, 63, 63},    {63, 203, 127, 79},   {90, 171, 171, 171},
    {92, 159, 159, 159}, {93, 151, 151, 151},  {95, 139, 139, 139},  {98, 119, 119, 119},
    {113, 111, 239, 103}, {135, 139, 115, 91}, {160, 255, 255, 115}, {219, 215, 95, 11},
    {250, 255, 123, 255}, {251, 255, 3, 255},  {252, 207, 3, 207},   {253, 159, 3, 155},
};

// The classic noise rules, in the order the import adds them.
const struct {
  const char* name;
  // match and base are palette indexes, not colours. amount is a quarter of the draw range: amount
  // 4 adds 0 to 15 to each channel of the base colour.
  int match, base, amount;
} kRules[] = {
    {"floor 2", 93, 90, 4},   {"floor 1", 135, 135, 6},      {"wall 2", 252, 98, 12},
    {"sand", 160, 160, 4},    {"acid", 219, 113, 5},         {"road", 8, 95, 4},
    {"mud", 253, 63, 10},     {"floor 2 (MUB)", 250, 92, 10}, {"carpet", 251, 18, 12},
    {"brick", 30, 29, 10},
};

// The pixels are palette indexes, and one index fills the whole tile, so a test may look at any
// pixel of the scaled result. The default kind 1 gives a land tile.
TestClassicTile Filled(int index, int kind = 1, const std::string& name = "") {
  TestClassicTile t;
  t.kind = kind;
  t.name = TestBytes(name);
  for (unsigned char& p : t.pixels) p = (unsigned char)index;
  return t;
}

// The random source is a plain function, which can't carry state of its own, so the value it
// returns is kept in this global.
int fixedRand = 0;
int FixedRand() { return fixedRand; }

// Each test gets its own editor tileset and its own folder. Import writes the given bytes to one
// fixed path and reads them back from there, so a later import in the same test overwrites the
// earlier file.
class ClassicTilesetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestInstallAllegro()); }
  void SetUp() override {
    // Set before Reset, which looks at the mode to choose between making bitmaps and making
    // textures. Without it there would be no bitmaps for Pixel to read.
    tiles.EditorMode = true;
    tiles.Reset();
  }
  void TearDown() override {
    tiles.ReleaseTiles();
    // The random source is global to the program, so a test that leaves its own in place would
    // change the draws of the tests after it.
    PLAT_SetRandSource(nullptr);
  }
  bool Import(const Bytes& b, bool noise) {
    TestWriteFile(path, b);
    return tiles.ImportMub1Tileset(path.c_str(), noise);
  }
  int Pixel(int tile, int x, int y) { return getpixel(tiles.Tiles[tile].Bitmap, x, y); }
  // Imports a file that must be refused with the message, the tiles unchanged.
  void ExpectRefused(const Bytes& b, const std::string& message) {
    // Tile 5 is the tile that the refused files give a new name and image, so an import that took
    // in part of a file would show up here. The pixel checked later is the far corner of the same
    // tile.
    tiles.Tiles[5].Description = "before";
    clear_to_color(tiles.Tiles[5].Bitmap, makecol(1, 2, 3));
    size_t rules = tiles.NoiseRules.size();
    // Noise is asked for as well, so that rules appended before the refusal would change the count
    // compared below.
    EXPECT_FALSE(Import(b, true));
    EXPECT_EQ(tiles.LastError, message);
    EXPECT_EQ(tiles.Tiles[5].Description, "before");
    EXPECT_EQ(Pixel(5, 31, 31), makecol(1, 2, 3));
    EXPECT_EQ(tiles.NoiseRules.size(), rules);
  }
  Tileset tiles;
  TestFolder folder;
  std::string path = folder.Path("classic.til");
};

// Classic numbers 0 to 599 stay as they are, and 1624 to 2047 move down by 1024, so 1624 becomes
// 600 and 2047 becomes 1023. The numbers between the two ranges, and those outside them, give -1.
// The cases sit on both sides of each boundary.
TEST(ClassicTileNumbers, ConvertToTheTilesetOrToNoTile) {
  const struct {
    int classic, tile;
  } cases[] = {
      {INT_MIN, -1}, {-1, -1},    {0, 0},      {20, 20},      {599, 599},   {600, -1},
      {1000, -1},    {1623, -1},  {1624, 600}, {2047, 1023},  {2048, -1},   {65535, -1},
  };
  for (const auto& k : cases)
    EXPECT_EQ(Tileset::ConvertClassicTileNumber(k.classic), k.tile) << k.classic;
}

TEST_F(ClassicTilesetTest, PaletteHoldsItsFixedEntriesAndNoAccidentalMatches) {
  std::set<int> fixed, matchOrMask;
  for (const auto& e : kFixedEntries) {
    EXPECT_EQ(GetClassicPaletteColour((uint8_t)e.index), makecol(e.r, e.g, e.b)) << e.index;
    fixed.insert(e.index);
  }
  // The colours that a noise rule looks for. Rules compare colours, not indexes, so another index
  // with one of these colours would get noise that was not meant for it.
  for (const auto& r : kRules) matchOrMask.insert(GetClassicPaletteColour((uint8_t)r.match));
  matchOrMask.insert(makecol(255, 0, 255));
  std::set<int> colours;
  for (int i = 0; i < 256; ++i) {
    int c = GetClassicPaletteColour((uint8_t)i);
    colours.insert(c);
    if (!fixed.count(i)) {
      // The mask colour is in the set too: an ordinary index that came out as magenta would count
      // as transparent.
      EXPECT_EQ(matchOrMask.count(c), 0u) << "index " << i;
    }
  }
  EXPECT_EQ(colours.size(), 256u);  // every index its own colour
}

TEST_F(ClassicTilesetTest, RecordsBecomeTheirTiles) {
  std::map<int, TestClassicTile> records;
  records[0] = Filled(160, 1, "first");
  records[599] = Filled(160, 1, "five nine nine");
  records[1624] = Filled(160, 1, "one six two four");
  records[2047] = Filled(160, 1, "last");
  // These records lie in the range that has no tile. They carry a name of their own so that the
  // loop below can look for it in every tile.
  for (int n : {600, 1000, 1623}) records[n] = Filled(8, 2, "skipped");
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  EXPECT_EQ(tiles.Tiles[0].Description, "first");
  EXPECT_EQ(tiles.Tiles[599].Description, "five nine nine");
  EXPECT_EQ(tiles.Tiles[600].Description, "one six two four");
  EXPECT_EQ(tiles.Tiles[1023].Description, "last");
  for (const Tile& t : tiles.Tiles) EXPECT_NE(t.Description, "skipped");
  // A record of zeros: no name, solid, black.
  EXPECT_EQ(tiles.Tiles[300].Description, "");
  EXPECT_EQ(tiles.Tiles[300].PassableType, TILE_SOLID);
  EXPECT_EQ(Pixel(300, 16, 16), makecol(0, 0, 0));
  EXPECT_EQ(Pixel(599, 16, 16), makecol(255, 255, 115));
}

TEST_F(ClassicTilesetTest, KindGivesTypeAndHeight) {
  const struct {
    int kind, type, height;
  } cases[] = {
      {0, TILE_SOLID, 32}, {2, TILE_WATER, -5}, {1, TILE_LAND, 0},
      {-1, TILE_LAND, 0},  {3, TILE_LAND, 0},   {127, TILE_LAND, 0},
  };
  std::map<int, TestClassicTile> records;
  for (int i = 0; i < 6; ++i) records[10 + i] = Filled(1, cases[i].kind);
  // Preset to a value that no case expects, so a height of 0 must have been written by the import
  // and can't be left over from Reset.
  for (Tile& t : tiles.Tiles) t.Height = 99;
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tiles.Tiles[10 + i].PassableType, cases[i].type) << "kind " << cases[i].kind;
    EXPECT_EQ(tiles.Tiles[10 + i].Height, cases[i].height) << "kind " << cases[i].kind;
  }
}

TEST_F(ClassicTilesetTest, NamesStopAtTheirNulOrTheFieldsEnd) {
  std::map<int, TestClassicTile> records;
  // The length 12 is given because the text holds a NUL: 5 letters, the NUL and 6 more. Without it
  // the string would end at "Grass" and the bytes after the NUL would not be tested.
  records[1] = Filled(1, 1, std::string("Grass\0hidden", 12));
  // Twenty letters fill the name field and leave no room for a NUL, so the reader has to stop by
  // the length of the field.
  records[2] = Filled(1, 1, std::string(20, 'N'));
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  EXPECT_EQ(tiles.Tiles[1].Description, "Grass");
  EXPECT_EQ(tiles.Tiles[2].Description, std::string(20, 'N'));
}

TEST_F(ClassicTilesetTest, MinimapColourIsZero) {
  // A colour other than 0 in all tiles first, so the zeros below must come from the import, also
  // for the tiles whose records hold nothing but zeros.
  for (Tile& t : tiles.Tiles) t.MinimapColour = makecol(10, 20, 30);
  std::map<int, TestClassicTile> records;
  records[7] = Filled(160);
  ASSERT_TRUE(Import(TestClassicTileset(records), true)) << tiles.LastError;
  for (int i : {0, 7, 600, 1023}) EXPECT_EQ(tiles.Tiles[i].MinimapColour, 0) << i;
}

TEST_F(ClassicTilesetTest, PixelsAreScaledFrom15To32) {
  // Every source pixel its own palette index; the corners black and magenta.
  TestClassicTile t;
  // This gives the values 5 to 229, which leaves 0 and 3 free for the two corners set next, so all
  // 225 indexes differ and a misplaced pixel is noticed.
  for (int i = 0; i < 225; ++i) t.pixels[i] = (unsigned char)(i + 5);
  t.pixels[0] = 0;
  t.pixels[14] = 3;
  std::map<int, TestClassicTile> records;
  records[42] = t;
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  EXPECT_EQ(Pixel(42, 0, 0), makecol(0, 0, 0));
  EXPECT_EQ(Pixel(42, 31, 0), makecol(255, 0, 255));
  std::set<int> seen;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Integer division rounds down: x 0 to 2 read source column 0, x 3 reads column 1 (45 / 32),
      // and x 31 reads column 14 (465 / 32).
      int sx = x * 15 / 32, sy = y * 15 / 32;
      ASSERT_EQ(Pixel(42, x, y), GetClassicPaletteColour(t.pixels[sy * 15 + sx]))
          << x << "," << y;
      seen.insert(sy * 15 + sx);
    }
  }
  EXPECT_EQ(seen.size(), 225u);  // no source pixel is lost
}

TEST_F(ClassicTilesetTest, EachImportAppendsTheTenRulesInOrder) {
  std::map<int, TestClassicTile> none;
  // The rules are appended even when noise is off; the flag decides only whether they are applied
  // to the images.
  ASSERT_TRUE(Import(TestClassicTileset(none), false)) << tiles.LastError;
  ASSERT_EQ(tiles.GetNoiseRuleCount(), 10);
  ASSERT_TRUE(Import(TestClassicTileset(none), true)) << tiles.LastError;
  ASSERT_EQ(tiles.GetNoiseRuleCount(), 20);
  for (int i = 0; i < 20; ++i) {
    const NoiseRule& rule = tiles.NoiseRules[i];
    // The second import adds the same ten again without removing the first ones, so rule 10 is
    // expected to equal rule 0.
    const auto& k = kRules[i % 10];
    EXPECT_EQ(rule.Name, k.name);
    EXPECT_EQ(rule.MatchColour, GetClassicPaletteColour((uint8_t)k.match)) << k.name;
    EXPECT_EQ(rule.BaseColour, GetClassicPaletteColour((uint8_t)k.base)) << k.name;
    EXPECT_EQ(rule.Amount, k.amount) << k.name;
  }
}

TEST_F(ClassicTilesetTest, NoiseColoursSandPixels) {
  std::map<int, TestClassicTile> records;
  records[5] = Filled(160);
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  EXPECT_EQ(Pixel(5, 3, 3), makecol(255, 255, 115));  // noise off
  // The sand rule has amount 4 and so draws 0 to 15. Red and green start at 255 and are held
  // there, while blue runs from 115 to 130. The list holds the rule twice by now, but a pixel that
  // still matches is drawn again from the same base, so the bounds stay the same.
  ASSERT_TRUE(Import(TestClassicTileset(records), true)) << tiles.LastError;
  std::set<int> blues;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      int c = Pixel(5, x, y);
      ASSERT_EQ(getr(c), 255);
      ASSERT_EQ(getg(c), 255);
      ASSERT_GE(getb(c), 115);
      ASSERT_LE(getb(c), 130);
      blues.insert(getb(c));
    }
  }
  // More than one blue shows that each pixel gets its own draw instead of one draw for the whole
  // tile.
  EXPECT_GT(blues.size(), 1u);
}

TEST_F(ClassicTilesetTest, RulesApplyInListOrderAndAccumulate) {
  // With every draw 12 the road rule turns grey 128 into 151, the match
  // colour of floor 2. Floor 2 comes first, so one import leaves 151; the
  // second import's list holds floor 2 again after road, which makes it 183.
  fixedRand = 12;
  // Both rules have amount 4, a range of 16, so a draw of 12 stays 12. Road gives 139 + 12 = 151,
  // and floor 2 gives 171 + 12 = 183.
  PLAT_SetRandSource(FixedRand);
  std::map<int, TestClassicTile> records;
  records[9] = Filled(8);
  ASSERT_TRUE(Import(TestClassicTileset(records), true)) << tiles.LastError;
  EXPECT_EQ(Pixel(9, 10, 10), makecol(151, 151, 151));
  ASSERT_TRUE(Import(TestClassicTileset(records), true)) << tiles.LastError;
  EXPECT_EQ(Pixel(9, 10, 10), makecol(183, 183, 183));
}

// The lengths tried include one inside record 5: 1052 bytes before the first record, 5 whole
// records of 276 bytes and 100 bytes more, 2532 in all. Five good records come before the break,
// so the file has to be read to its end before any tile changes.
TEST_F(ClassicTilesetTest, RefusedFilesLeaveTheTilesetAndSayWhy) {
  std::map<int, TestClassicTile> records;
  records[5] = Filled(160, 0, "new");
  Bytes good = TestClassicTileset(records);
  const std::string invalid = "Not a valid Mub 1 tileset file";
  // Any byte of the identification, its NUL included.
  for (int at : {0, 4, 11, 20, 21}) {
    Bytes b = good;
    // Flipping one bit always changes the byte, whatever it held. For the closing NUL it gives
    // 0x40.
    b[at] ^= 0x40;
    ExpectRefused(b, invalid);
  }
  for (int version : {0, 2, 255}) ExpectRefused(TestClassicTileset(records, version),
                                                "Incorrect Mub 1 tileset version");
  // Shorter than its layout anywhere.
  for (size_t length : {(size_t)0, (size_t)21, (size_t)1051, (size_t)1052,
                        (size_t)1052 + 5 * 276 + 100, good.size() - 1})
    ExpectRefused(Bytes(good.begin(), good.begin() + (long)length), invalid);
  // Bytes after the layout are not read.
  Bytes longer = good;
  longer.resize(good.size() + 10, 7);
  ASSERT_TRUE(Import(longer, false)) << tiles.LastError;
  // The same records are accepted here, so the refusals above come from the changed bytes and not
  // from the records.
  EXPECT_EQ(tiles.Tiles[5].Description, "new");
}

TEST_F(ClassicTilesetTest, WorkBitmapsThatCannotBeMadeAreReported) {
  std::map<int, TestClassicTile> records;
  records[5] = Filled(160, 0, "new");
  Bytes b = TestClassicTileset(records);
  // The size of a classic tile. The fault is set only now, after SetUp, because Reset makes
  // bitmaps as well and a size of 32 would be used up there.
  failSize = 15;
  ExpectRefused(b, "ImportMub1Tileset: Unable to create temp Mub 1 tile bitmap");
  EXPECT_EQ(failSize, 0);  // the fault was met
  failSize = 32;
  ExpectRefused(b, "ImportMub1Tileset: Unable to create temp tile bitmap");
  EXPECT_EQ(failSize, 0);
}

TEST_F(ClassicTilesetTest, FilesThatCannotBeOpenedAreReported) {
  std::string missing = folder.Path("none.til");
  tiles.Tiles[0].Description = "before";
  EXPECT_FALSE(tiles.ImportMub1Tileset(missing.c_str(), true));
  EXPECT_EQ(tiles.LastError, "ImportMub1Tileset: Unable to open " + missing);
  // A folder opens on Linux but reads nothing.
  EXPECT_FALSE(tiles.ImportMub1Tileset(folder.dir.c_str(), true));
  // The open succeeds, so the error is the one for a file that is too short and not the one for a
  // file that can't be opened.
  EXPECT_EQ(tiles.LastError, "Not a valid Mub 1 tileset file");
  EXPECT_EQ(tiles.Tiles[0].Description, "before");
  EXPECT_EQ(tiles.GetNoiseRuleCount(), 0);
}

TEST_F(ClassicTilesetTest, ImportKeepsTheTilesBitmaps) {
  // The editor's tiles are drawn into, not replaced: the tiles' bitmaps stay
  // the same objects (and none is leaked).
  BITMAP* before = tiles.Tiles[100].Bitmap;
  std::map<int, TestClassicTile> records;
  records[100] = Filled(30);
  ASSERT_TRUE(Import(TestClassicTileset(records), false)) << tiles.LastError;
  EXPECT_EQ(tiles.Tiles[100].Bitmap, before);
  // Index 30 is also the colour that the brick rule matches; it comes through unchanged because
  // noise is off.
  EXPECT_EQ(Pixel(100, 0, 0), makecol(167, 63, 63));
}

}  // namespace
