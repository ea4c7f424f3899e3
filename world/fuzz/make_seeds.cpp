// Writes the seed corpora of the map and tileset fuzz entries and of the
// classic imports:
//   world_fuzz_seeds <folder>   (makes <folder>/map, <folder>/tileset,
//                                <folder>/classicmap, <folder>/classictileset)
#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "world/map.h"
#include "world/tests/support_classic.h"
#include "world/tileset.h"

static Bytes Read(const std::string& path) { return TestReadFile(path); }
static void Write(const std::string& path, const Bytes& b) { TestWriteFile(path, b); }

// Classic files written from their layouts: a small map with texts and
// links, one whose counts are negative, a refused version; a tileset with a
// few records set and its bare header.
static void WriteClassicSeeds(const std::string& dir) {
  TestClassicMap c;
  c.title = TestBytes("Seed");
  c.theatre = 2;
  c.width = 4;
  c.height = 3;
  c.tiles = {0, 21, 599, 600, 1623, 1624, 2047, 2048, 255, 256, 65535, 7};
  c.skipped = {1, 2, 3, 4};
  c.texts = {TestBytes("Say \"hi\""), TestBytes("back\\slash\nnew line"), Bytes(50, 'x')};
  c.links = {{0, 5}, {2, 11}, {1, 0}, {7, 3}, {-1, 2}};
  Write(dir + "/classicmap/small.map", c.Build());
  TestClassicMap negative = c;
  negative.skipCount = -1;
  negative.linkCount = -5;
  negative.textCount = -1;
  negative.skipped.clear();
  negative.links.clear();
  negative.texts.clear();
  Write(dir + "/classicmap/negative.map", negative.Build());
  TestClassicMap old = c;
  old.version = 3;
  Bytes header = old.Build();
  header.resize(122);
  Write(dir + "/classicmap/old.map", header);

  std::map<int, TestClassicTile> records;
  for (int n : {0, 1, 599, 700, 1624, 2047}) {
    TestClassicTile t;
    t.kind = n % 3;
    t.name = TestBytes("tile " + std::to_string(n));
    for (int i = 0; i < 225; ++i) t.pixels[i] = (unsigned char)(i % 2 ? 160 : n % 256);
    records[n] = t;
  }
  Bytes tiles = TestClassicTileset(records);
  Write(dir + "/classictileset/few.til", tiles);
  Write(dir + "/classictileset/header.til", Bytes(tiles.begin(), tiles.begin() + 1052));
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string dir = argv[1];
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/map").c_str(), 0755);
  mkdir((dir + "/tileset").c_str(), 0755);
  mkdir((dir + "/classicmap").c_str(), 0755);
  mkdir((dir + "/classictileset").c_str(), 0755);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);

  ObjectType tank;
  tank.name = "Tank";
  TheGameData.ObjectTypes.push_back(tank);
  MapClass m;
  m.Title = "Seed";
  m.Author = "Fuzz";
  m.Width = 3;
  m.Height = 2;
  m.Tiles = {20, 64, 96, 1023, 0, 5};
  m.SetDefaultStartZones();
  m.AddObject(0, 32, 32, 64, 0);
  m.AddWaypoint(10, 10, true);
  m.AddWaypoint(20, 20, true);
  m.Objects[0].waypointId = 1;
  m.AddSprite(0, 5, 5, 0);
  m.AddPowerUp(0, 40, 40);
  m.AddMessageTrigger(0, 0);
  m.MessageTriggers[0].text = "SC_GameMessage(\"seed\");";
  std::string v3 = dir + "/map/v3.map";
  if (!m.SaveMap(v3.c_str())) return 1;

  // Versions 2 and 1 from the same map: an extra int16 after the power-up
  // count, and for version 1 no zones.
  Bytes b = Read(v3);
  size_t counts = 36 + (2 + m.Title.size()) + (2 + m.Author.size()) + 2 + 6;
  Bytes v2 = b;
  v2[32] = 2;
  v2.insert(v2.begin() + (long)(counts + 8), {0, 0});
  Write(dir + "/map/v2.map", v2);
  Bytes v1 = v2;
  v1[32] = 1;
  size_t zones = counts + 12;
  v1.erase(v1.begin() + (long)zones, v1.begin() + (long)zones + 96);
  Write(dir + "/map/v1.map", v1);

  Tileset tiles;
  tiles.EditorMode = true;
  tiles.Reset();
  for (int i = 0; i < 4; ++i) {
    clear_to_color(tiles.Tiles[i].Bitmap, makecol(0, 255, 0));
    tiles.Tiles[i].PassableType = (uint16_t)(i % 3);
    tiles.Tiles[i].Height = (int16_t)(i * 8);
  }
  std::string full = dir + "/tileset-full.til";
  if (!tiles.SaveTileset(full.c_str())) return 1;
  tiles.ReleaseTiles();
  // Small inputs keep the fuzzer quick: the header and the first records.
  Bytes t = Read(full);
  remove(full.c_str());
  size_t record = 8 + 3072 + 2 + 6 + 2 + 2;  // "(none)" descriptions
  Write(dir + "/tileset/header.til", Bytes(t.begin(), t.begin() + 36));
  Write(dir + "/tileset/four.til", Bytes(t.begin(), t.begin() + (long)(36 + 4 * record)));
  // Files that load whole (all 1024 tiles), so the noise rules run: tiles of
  // 2 by 2 stored pixels, and of none at all, each with a short description.
  for (int side : {2, 0}) {
    Bytes all(t.begin(), t.begin() + 36);
    auto put = [&all](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) all.push_back((char)(v >> (8 * i)));
    };
    for (int i = 0; i < 1024; ++i) {
      put((uint32_t)side, 4);
      put((uint32_t)side, 4);
      // Every fourth tile is of the green that noise rules recolour.
      for (int p = 0; p < side * side; ++p)
        put(i % 4 == 0 ? 0x00ff00u : (uint32_t)(i * 2654435761u + (uint32_t)p * 40503u), 3);
      put(1, 2);
      all.push_back((char)('a' + i % 26));
      put((uint32_t)(i % 64), 2);
      put((uint32_t)(i % 3), 2);
    }
    // The fuzz entry takes the theatre from the input's size (size % 6), and
    // bytes after the last tile are never read: one seed for each theatre.
    for (int theatre = 0; theatre < 6; ++theatre) {
      Bytes seed = all;
      while ((int)(seed.size() % 6) != theatre) seed.push_back(0);
      std::string path = dir + "/tileset/all1024-side" + std::to_string(side) + "-theatre" +
                         std::to_string(theatre) + ".til";
      Write(path, seed);
      Tileset check;
      check.EditorMode = true;
      check.Reset();
      bool loaded = check.LoadTileset(path.c_str(), theatre);
      check.ReleaseTiles();
      if (!loaded) {
        fprintf(stderr, "world_fuzz_seeds: %s does not load: %s\n", path.c_str(), check.LastError.c_str());
        return 1;
      }
    }
  }
  WriteClassicSeeds(dir);
  printf("world_fuzz_seeds: wrote %s\n", dir.c_str());
  return 0;
}
