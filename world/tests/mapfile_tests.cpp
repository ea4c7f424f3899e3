// Map files: saving, loading all versions, refusing bad ones, safe saving.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "gamedata/gamedata.h"
#include "tests/support/cpp/test_screen.h"
#include "world/map.h"
#include "world/tests/support_files.h"

namespace {

// Game data with just the names the maps refer to.
void SetUpNames() {
  // The lists are global and cleared first, so a name's position here is its type number: "Tank"
  // is object type 1, "effects\fire.ini" sprite type 2 and "Ammo" power-up type 2. FillSample and
  // the lookup test use these numbers, so new names belong at the end.
  TheGameData.ObjectTypes.clear();
  TheGameData.PowerUpTypes.clear();
  TheGameData.SpriteTypes.clear();
  for (const char* name : {"Player", "Tank", "Turret"}) {
    ObjectType t;
    t.name = name;
    TheGameData.ObjectTypes.push_back(t);
  }
  for (const char* name : {"default", "Health", "Ammo"}) {
    PowerUpType p;
    p.name = name;
    TheGameData.PowerUpTypes.push_back(p);
  }
  for (const char* file : {"", "flag.ini", "effects\\fire.ini"}) {
    SpriteType s;
    s.fileName = file;
    TheGameData.SpriteTypes.push_back(s);
  }
}

// The fixture's map: two by one tiles and one of every placement.
void FillSample(MapClass& m) {
  // The Add calls append while the lines after them set element 0, so the sample is exact only on
  // a map without placements. A second call renews the grid but adds another set of placements.
  m.Title = "Title 100%";
  m.Author = "A. Uthor";
  m.WebEmail = "a@b";
  m.Width = 2;
  m.Height = 1;
  // World sizes are 32 units per tile, so 2 tiles give 64. SampleFile has no world size, so
  // LoadMap has to work it out from the tile counts for ExpectSameMap to pass.
  m.WorldWidth = 64;
  m.WorldHeight = 32;
  m.Theatre = 3;
  m.Tiles = {5, 1023};
  // Zone 2 becomes 2, -2, 12, 22: a swapped field or a shifted zone shows up in the comparison.
  for (int i = 0; i < MAP_START_ZONES; ++i) m.StartZones[i] = StartZone{i, -i, 10 + i, 20 + i};
  m.AddObject(1, 40, 50, 0, 0);
  m.Objects[0].specifyAngle = true;
  m.Objects[0].angle = 192;
  m.Objects[0].heightOffset = -7;
  m.Objects[0].waypointId = 1;
  m.AddWaypoint(100, 200, false);
  // The waypoint's own id is 1, so this links it to itself, which SampleFile writes as id 1 and
  // next id 1.
  m.Waypoints[0].nextId = 1;
  m.AddSprite(2, -3, 4, 17);
  m.AddPowerUp(2, 8, 9);
  m.AddMessageTrigger(11, 12);
  // Only the width is changed; the height stays as AddMessageTrigger set it, and SampleFile
  // expects that to be 64.
  m.MessageTriggers[0].width = 300;
  m.MessageTriggers[0].text = "Hello();";
}

// The same map as a hand-made file of the given version. Versions 1 and 2
// carry the extra int16; version 1 has no zones.
Bytes SampleFile(int version, const std::string& header = "Mub3D Map") {
  // The order of these writes is the file layout. BadFilesAreRefusedAndTheMapStays patches bytes
  // at offsets counted from both ends, so a field added or moved here changes what that test
  // damages.
  Bytes b;
  TestPutHeader(b, header, version);
  TestPutString(b, "Title 100%");
  TestPutString(b, "A. Uthor");
  TestPutString(b, "a@b");
  TestPutInt16(b, 2);
  TestPutInt16(b, 1);
  TestPutInt16(b, 3);
  // There are five placement counts, all 1 here. The extra int16 of the older versions sits
  // between the fourth and the fifth, so a reader that failed to skip it would take 12345 as the
  // last count.
  for (int i = 0; i < 4; ++i) TestPutInt16(b, 1);
  if (version <= 2) TestPutInt16(b, 12345);
  TestPutInt16(b, 1);
  if (version >= 2) {
    for (int i = 0; i < MAP_START_ZONES; ++i) {
      TestPutInt32(b, i);
      TestPutInt32(b, -i);
      TestPutInt32(b, 10 + i);
      TestPutInt32(b, 20 + i);
    }
  }
  // object
  TestPutInt32(b, 40);
  TestPutInt32(b, 50);
  TestPutInt32(b, 1);
  // Types are stored as names rather than numbers, so the number a load gives depends on the lists
  // SetUpNames filled.
  TestPutString(b, "Tank");
  b.push_back(1);
  b.push_back(192);
  TestPutInt16(b, -7);
  TestPutInt32(b, 1);
  // waypoint
  TestPutInt32(b, 100);
  TestPutInt32(b, 200);
  TestPutInt32(b, 1);
  TestPutInt32(b, 1);
  // sprite
  TestPutInt32(b, -3);
  TestPutInt32(b, 4);
  TestPutString(b, "effects\\fire.ini");
  TestPutInt32(b, 1);
  b.push_back(17);
  // power-up
  TestPutInt32(b, 8);
  TestPutInt32(b, 9);
  TestPutString(b, "Ammo");
  // message trigger
  TestPutInt32(b, 11);
  TestPutInt32(b, 12);
  TestPutInt16(b, 300);
  TestPutInt16(b, 64);
  TestPutString(b, "Hello();");
  // tiles
  TestPutInt16(b, 5);
  TestPutInt16(b, 1023);
  return b;
}

// Pass false for zones when the file has none, as in version 1. FileName, LastError and the
// waypoints' nextIndex are not compared, so a refused load may set its message and still count as
// leaving the map alone.
void ExpectSameMap(const MapClass& a, const MapClass& b, bool zones = true) {
  EXPECT_EQ(a.Title, b.Title);
  EXPECT_EQ(a.Author, b.Author);
  EXPECT_EQ(a.WebEmail, b.WebEmail);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Theatre, b.Theatre);
  EXPECT_EQ(a.WorldWidth, b.WorldWidth);
  EXPECT_EQ(a.WorldHeight, b.WorldHeight);
  EXPECT_EQ(a.Tiles, b.Tiles);
  for (int i = 0; zones && i < MAP_START_ZONES; ++i) {
    EXPECT_EQ(a.StartZones[i].x, b.StartZones[i].x);
    EXPECT_EQ(a.StartZones[i].y, b.StartZones[i].y);
    EXPECT_EQ(a.StartZones[i].width, b.StartZones[i].width);
    EXPECT_EQ(a.StartZones[i].height, b.StartZones[i].height);
  }
  // ASSERT on the sizes leaves this helper before the loop could index past the shorter list. It
  // returns only from the helper; the calling test goes on, marked as failed.
  ASSERT_EQ(a.Objects.size(), b.Objects.size());
  for (size_t i = 0; i < a.Objects.size(); ++i) {
    const ObjectPlacement &p = a.Objects[i], &q = b.Objects[i];
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.type, q.type);
    EXPECT_EQ(p.specifyAngle, q.specifyAngle);
    EXPECT_EQ(p.angle, q.angle);
    EXPECT_EQ(p.heightOffset, q.heightOffset);
    EXPECT_EQ(p.id, q.id);
    EXPECT_EQ(p.waypointId, q.waypointId);
  }
  ASSERT_EQ(a.Waypoints.size(), b.Waypoints.size());
  for (size_t i = 0; i < a.Waypoints.size(); ++i) {
    EXPECT_EQ(a.Waypoints[i].x, b.Waypoints[i].x);
    EXPECT_EQ(a.Waypoints[i].y, b.Waypoints[i].y);
    EXPECT_EQ(a.Waypoints[i].id, b.Waypoints[i].id);
    EXPECT_EQ(a.Waypoints[i].nextId, b.Waypoints[i].nextId);
  }
  ASSERT_EQ(a.Sprites.size(), b.Sprites.size());
  for (size_t i = 0; i < a.Sprites.size(); ++i) {
    EXPECT_EQ(a.Sprites[i].x, b.Sprites[i].x);
    EXPECT_EQ(a.Sprites[i].y, b.Sprites[i].y);
    EXPECT_EQ(a.Sprites[i].id, b.Sprites[i].id);
    EXPECT_EQ(a.Sprites[i].type, b.Sprites[i].type);
    EXPECT_EQ(a.Sprites[i].angle, b.Sprites[i].angle);
  }
  ASSERT_EQ(a.PowerUps.size(), b.PowerUps.size());
  for (size_t i = 0; i < a.PowerUps.size(); ++i) {
    EXPECT_EQ(a.PowerUps[i].x, b.PowerUps[i].x);
    EXPECT_EQ(a.PowerUps[i].y, b.PowerUps[i].y);
    EXPECT_EQ(a.PowerUps[i].type, b.PowerUps[i].type);
  }
  ASSERT_EQ(a.MessageTriggers.size(), b.MessageTriggers.size());
  for (size_t i = 0; i < a.MessageTriggers.size(); ++i) {
    EXPECT_EQ(a.MessageTriggers[i].text, b.MessageTriggers[i].text);
    EXPECT_EQ(a.MessageTriggers[i].x, b.MessageTriggers[i].x);
    EXPECT_EQ(a.MessageTriggers[i].y, b.MessageTriggers[i].y);
    EXPECT_EQ(a.MessageTriggers[i].width, b.MessageTriggers[i].width);
    EXPECT_EQ(a.MessageTriggers[i].height, b.MessageTriggers[i].height);
  }
}

class MapFileTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite: the names are shared by the tests, which only read them.
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
    SetUpNames();
  }
  // TheGameData outlives the suite, so the names are removed to keep them from other tests in the
  // same program.
  static void TearDownTestSuite() {
    TheGameData.ObjectTypes.clear();
    TheGameData.PowerUpTypes.clear();
    TheGameData.SpriteTypes.clear();
  }
  // GoogleTest makes a new fixture object for each test, so Entries() lists only what the running
  // test left behind.
  TestFolder folder;
};

TEST_F(MapFileTest, SaveWritesTheVersion3Layout) {
  MapClass m;
  FillSample(m);
  std::string path = folder.Path("m.map");
  ASSERT_TRUE(m.SaveMap(path.c_str())) << m.LastError;
  EXPECT_EQ(TestReadFile(path), SampleFile(3));
}

TEST_F(MapFileTest, SavedAndLoadedIsEqualFieldByField) {
  MapClass m;
  FillSample(m);
  // a bigger grid, and several of each kind
  m.Width = 7;
  m.Height = 5;
  m.WorldWidth = 224;
  m.WorldHeight = 160;
  m.Tiles.clear();
  // The numbers run from 0 to 34 * 29 = 986, all different, so a tile read into the wrong cell is
  // noticed.
  for (int i = 0; i < 35; ++i) m.Tiles.push_back((uint16_t)(i * 29 % 1024));
  m.AddObject(0, -1, 2, 0, 0);
  m.AddObject(2, 3, 4, 0, 0);
  m.AddWaypoint(1, 1, true);
  m.AddWaypoint(2, 2, true);
  // 255 is the largest angle the single byte in the file can hold.
  m.AddSprite(1, 0, 0, 255);
  m.AddMessageTrigger(0, 0);
  m.AddPowerUp(0, 1, 1);
  std::string path = folder.Path("r.map");
  ASSERT_TRUE(m.SaveMap(path.c_str())) << m.LastError;
  MapClass back;
  ASSERT_TRUE(back.LoadMap(path.c_str())) << back.LastError;
  ExpectSameMap(back, m);
  // next indices are 0 until the waypoints are numbered; file name untouched
  for (const Waypoint& w : back.Waypoints) EXPECT_EQ(w.nextIndex, 0);
  EXPECT_EQ(back.FileName, "");
  back.UpdateWaypointNumbers();
  // The file keeps ids, while nextIndex is a position in Waypoints worked out afterwards: the
  // waypoint at index 1 leads to the one at index 2.
  EXPECT_EQ(back.Waypoints[1].nextIndex, 2);
}

// Every position and size a file gives is held to +-2^28, so that the sums
// of drawing and hit tests cannot overflow; values inside stay as they are.
TEST_F(MapFileTest, PositionsAndSizesAreBoundedOnLoad) {
  // Each entry reaches one field through a plain function pointer, so the same loop can set it
  // before saving and read it after loading. Trigger width and height are absent because the file
  // stores them as int16, which cannot reach the limit.
  struct Field {
    const char* name;
    int& (*at)(MapClass& m);
  } fields[] = {
      {"start zone x", [](MapClass& m) -> int& { return m.StartZones[2].x; }},
      {"start zone y", [](MapClass& m) -> int& { return m.StartZones[2].y; }},
      {"start zone width", [](MapClass& m) -> int& { return m.StartZones[2].width; }},
      {"start zone height", [](MapClass& m) -> int& { return m.StartZones[2].height; }},
      {"object x", [](MapClass& m) -> int& { return m.Objects[0].x; }},
      {"object y", [](MapClass& m) -> int& { return m.Objects[0].y; }},
      {"waypoint x", [](MapClass& m) -> int& { return m.Waypoints[0].x; }},
      {"waypoint y", [](MapClass& m) -> int& { return m.Waypoints[0].y; }},
      {"sprite x", [](MapClass& m) -> int& { return m.Sprites[0].x; }},
      {"sprite y", [](MapClass& m) -> int& { return m.Sprites[0].y; }},
      {"power-up x", [](MapClass& m) -> int& { return m.PowerUps[0].x; }},
      {"power-up y", [](MapClass& m) -> int& { return m.PowerUps[0].y; }},
      {"message trigger x", [](MapClass& m) -> int& { return m.MessageTriggers[0].x; }},
      {"message trigger y", [](MapClass& m) -> int& { return m.MessageTriggers[0].y; }},
  };
  const int limit = 1 << 28;
  // Just past the limit on either side is pulled back to it, the limit itself passes, and -5 shows
  // that negative values are kept.
  struct Value { int stored, loaded; } values[] = {
      {2147483607, limit}, {INT32_MIN, -limit}, {limit + 1, limit}, {-limit - 1, -limit},
      {limit, limit},      {-limit, -limit},    {-5, -5},
  };
  const std::string path = folder.Path("far.map");
  for (const Field& f : fields) {
    for (const Value& v : values) {
      MapClass m;
      FillSample(m);
      // The save must succeed with the value unbounded; the limit is applied by the load alone.
      f.at(m) = v.stored;
      ASSERT_TRUE(m.SaveMap(path.c_str())) << m.LastError;
      MapClass back;
      ASSERT_TRUE(back.LoadMap(path.c_str())) << back.LastError;
      EXPECT_EQ(f.at(back), v.loaded) << f.name << " stored as " << v.stored;
      // With the expected value put into the original, the full comparison covers the bounded
      // field and all its neighbours at once.
      f.at(m) = v.loaded;
      ExpectSameMap(back, m);  // nothing else changed
    }
  }
}

TEST_F(MapFileTest, OlderVersionsLoadWithTheirDifferences) {
  MapClass expected;
  FillSample(expected);
  // 0 and -3 are read like version 1: no zones in the file, but the extra int16 present.
  for (int version : {2, 1, 0, -3}) {
    SCOPED_TRACE(version);
    std::string path = folder.Path("old.map");
    TestWriteFile(path, SampleFile(version));
    MapClass m;
    ASSERT_TRUE(m.LoadMap(path.c_str())) << m.LastError;
    ExpectSameMap(m, expected, version >= 2);
    if (version < 2) {
      MapClass defaults;
      // Zones missing from the file have to be the defaults, not whatever an empty map holds.
      defaults.SetDefaultStartZones();
      for (int i = 0; i < MAP_START_ZONES; ++i) {
        EXPECT_EQ(m.StartZones[i].x, defaults.StartZones[i].x);
        EXPECT_EQ(m.StartZones[i].y, 128);
        EXPECT_EQ(m.StartZones[i].width, 64);
      }
    }
  }
}

TEST_F(MapFileTest, NamesAreLookedUpIgnoringCase) {
  Bytes b = SampleFile(3);
  // "Tank" -> "tANK", "effects\fire.ini" -> "nothing.ini"
  std::string file(b.begin(), b.end());
  // Each replacement has the length of the text it replaces, because a string is preceded by its
  // length. That is why the unknown sprite name is padded to 16 characters.
  file.replace(file.find("Tank"), 4, "tANK");
  file.replace(file.find("effects\\fire.ini"), 16, "nothing.ini12345");
  file.replace(file.find("Ammo"), 4, "ammo");
  std::string path = folder.Path("n.map");
  TestWriteFile(path, Bytes(file.begin(), file.end()));
  MapClass m;
  ASSERT_TRUE(m.LoadMap(path.c_str())) << m.LastError;
  EXPECT_EQ(m.Objects[0].type, 1);
  // A sprite file name that is not in the list loads as type 0 and does not make the load fail.
  EXPECT_EQ(m.Sprites[0].type, 0);
  EXPECT_EQ(m.PowerUps[0].type, 2);
}

TEST_F(MapFileTest, BadFilesAreRefusedAndTheMapStays) {
  std::string path = folder.Path("bad.map");
  Bytes cut = SampleFile(3);
  cut.pop_back();
  Bytes bigTile = SampleFile(3);
  bigTile[bigTile.size() - 1] = 0x04;  // 1023 -> 1279
  Bytes negativeTile = SampleFile(3);
  negativeTile[negativeTile.size() - 3] = 0xFF;  // 5 -> -1 (bytes FF FF)
  negativeTile[negativeTile.size() - 4] = 0xFF;
  Bytes zeroWidth = SampleFile(3);
  // Each string takes two bytes of length plus its text: 10 + 2, 8 + 2 and 3 + 2. The width is
  // therefore at byte 63, the height at 65, the theatre at 67 and the counts from 69.
  size_t sizeAt = 36 + 12 + 10 + 5;  // header, three strings, then the width
  zeroWidth[sizeAt] = 0;
  zeroWidth[sizeAt + 1] = 0;
  Bytes negativeCount = SampleFile(3);
  // Byte 72 turns the count from 0x0001 into 0xFF01, which is -255 as an int16.
  negativeCount[sizeAt + 6 + 3] = 0xFF;  // waypoint count high byte
  Bytes hugeSize = SampleFile(3);
  // Width and height both become 0x7FFF, 32767, while the file still ends after two tiles.
  hugeSize[sizeAt] = hugeSize[sizeAt + 2] = 0xFF;
  hugeSize[sizeAt + 1] = hugeSize[sizeAt + 3] = 0x7F;
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;
  };
  const Case cases[] = {
      {"version 4", SampleFile(4), path + " is an advanced file version"},
      {"other header", SampleFile(3, "Mub3D Tileset"), path + " is an invalid file"},
      {"ends early", cut, "LoadMap: " + path + " ends too early"},
      {"tile 1279", bigTile,
       "LoadMap: " + path + " holds the tile number 1279 at 1,0 (tiles are 0 to 1023)"},
      {"tile -1", negativeTile,
       "LoadMap: " + path + " holds the tile number -1 at 0,0 (tiles are 0 to 1023)"},
      {"width 0", zeroWidth, "LoadMap: " + path + " gives the impossible size 0 by 1"},
      {"negative count", negativeCount, "LoadMap: " + path + " holds a negative count of placements"},
      {"huge size, few tiles", hugeSize, "LoadMap: " + path + " ends too early"},
      {"empty", Bytes{}, path + " is an invalid file"},
  };
  MapClass m;
  FillSample(m);
  // One map goes through all the cases, so a change let through by any refused load would show
  // against this copy.
  const MapClass before(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWriteFile(path, c.bytes);
    EXPECT_FALSE(m.LoadMap(path.c_str()));
    EXPECT_EQ(m.LastError, c.error);
    ExpectSameMap(m, before);
  }
  std::string missing = folder.Path("missing.map");
  EXPECT_FALSE(m.LoadMap(missing.c_str()));
  EXPECT_EQ(m.LastError, "Unable to open " + missing);
}

TEST_F(MapFileTest, EmptyMapWritesZeroCounts) {
  MapClass m;
  m.Width = 1;
  m.Height = 1;
  m.Tiles = {20};
  m.SetDefaultStartZones();
  std::string path = folder.Path("e.map");
  ASSERT_TRUE(m.SaveMap(path.c_str()));
  Bytes b = TestReadFile(path);
  // Header, three empty strings, three int16 for size and theatre, five counts, the start zones at
  // 16 bytes each, and one tile.
  ASSERT_EQ(b.size(), 36u + 6 + 6 + 10 + 96 + 2);
  // The counts start at 36 + 6 + 6 = 48 and take ten bytes.
  for (size_t i = 48; i < 58; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[154], 20);
}

TEST_F(MapFileTest, UnsavableMapsAreRefused) {
  std::string path = folder.Path("u.map");
  MapClass m;
  FillSample(m);
  // One tile is left for a 2 by 1 map.
  m.Tiles.pop_back();
  EXPECT_FALSE(m.SaveMap(path.c_str()));
  EXPECT_EQ(m.LastError, "SaveMap: The tile grid does not match the map's size");
  // Restores the full grid, so that the next refusal can only come from the text.
  FillSample(m);
  m.MessageTriggers[0].text.assign(40000, 'x');
  EXPECT_FALSE(m.SaveMap(path.c_str()));
  EXPECT_EQ(m.LastError, "WriteString: Text too long to store (more than 32767 bytes)");
  // Neither refusal may leave a file, not even a partly written one.
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(MapFileTest, FailedSaveKeepsTheOldFileByteForByte) {
  std::string path = folder.Path("keep.map");
  Bytes old = SampleFile(2);
  TestWriteFile(path, old);
  MapClass m;
  FillSample(m);
  m.Width = 200;
  m.Height = 150;
  // The tiles alone need 60000 bytes, far over the 8192 allowed below, so the save fails while
  // writing and not at the start.
  m.Tiles.assign(200 * 150, 20);
  EXPECT_FALSE(TestRunWithFileSizeLimit(8192, [&] { return m.SaveMap(path.c_str()); }));
  EXPECT_EQ(m.LastError, "Unable to write " + path);
  EXPECT_EQ(TestReadFile(path), old);
  // Only the old file remains; nothing the failed save wrote stays beside it.
  EXPECT_EQ(folder.Entries().size(), 1u);

  // Without write permission no file can be created in the folder, although the existing one could
  // still be opened for writing. The save has to fail here too and leave that file alone.
  ASSERT_EQ(chmod(folder.dir.c_str(), 0555), 0);
  EXPECT_TRUE(TestRunWithoutWriteOverride([&] {
    // Result and message are checked together inside the call, so its single bool covers both.
    return !m.SaveMap(path.c_str()) && m.LastError == "Unable to create " + path + " (the folder is read-only)";
  }));
  // The check above is an EXPECT, so this line is reached even when it fails and the folder
  // becomes writable again.
  chmod(folder.dir.c_str(), 0755);
  EXPECT_EQ(TestReadFile(path), old);
  EXPECT_EQ(folder.Entries().size(), 1u);
}

TEST_F(MapFileTest, InitMapFindsBareNamesInTheMapsFolder) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // InitMap builds paths relative to the working directory, so the test works inside its own
  // folder and returns to the old directory at the end.
  ASSERT_EQ(chdir(folder.dir.c_str()), 0);
  mkdir("base", 0755);
  mkdir("base/maps", 0755);
  mkdir("base/tiles", 0755);
  mkdir("other", 0755);
  TestWriteFile("base/maps/one.map", SampleFile(3));
  TestWriteFile("other/two.map", SampleFile(3));

  MapClass m;
  m.TileSet.EditorMode = true;  // bitmaps: no screen needed
  // no tileset yet: the map loads, the tileset does not
  EXPECT_FALSE(m.InitMap("one.map"));
  // The map part has succeeded although InitMap returned false: name and contents are those of the
  // file, and only the message tells of the tileset.
  EXPECT_EQ(m.FileName, "base\\maps\\one.map");
  EXPECT_EQ(m.Title, "Title 100%");
  EXPECT_EQ(m.LastError, "Unable to open base\\tiles\\mub3d.til");

  Tileset tiles;
  tiles.EditorMode = true;
  tiles.Reset();
  // A mark on the last tile shows later that the tileset was read through to its end.
  tiles.Tiles[1023].Description = "last";
  ASSERT_TRUE(tiles.SaveTileset("base\\tiles\\mub3d.til")) << tiles.LastError;
  tiles.ReleaseTiles();
  // A bare name is looked up in base\maps, while a name with a folder is used as given, with
  // either kind of slash.
  for (const char* name : {"one.map", "other/two.map", "other\\two.map", "base\\maps\\one.map"}) {
    SCOPED_TRACE(name);
    MapClass n;
    n.TileSet.EditorMode = true;
    EXPECT_TRUE(n.InitMap(name)) << n.LastError;
    EXPECT_EQ(n.TileSet.Tiles[1023].Description, "last");
    n.TileSet.ReleaseTiles();
  }
  // The file exists only in "other", so the bare name must fail, and the message names the path
  // that was tried.
  EXPECT_FALSE(m.InitMap("two.map"));
  EXPECT_EQ(m.LastError, "MapClass::InitMap: Unable to open base\\maps\\two.map");
  m.TileSet.ReleaseTiles();
  ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
