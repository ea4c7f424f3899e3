// Load and save times of the world's files. Needs a display (the tileset's
// textures): tests/support/run-with-display build/world/world_bench, with
// MUB_GAME_DIR naming the folder that holds base/tiles/mub3d.til.
#include <allegro.h>
#include <alleggl.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "gamedata/gamedata.h"
#include "toolkit/pym_init.h"
#include "world/map.h"

namespace {

// Times two jobs: loading a tileset with its textures, and saving a well-filled map and loading it
// back. main sets up Allegro and the screen, then fills the type lists in TheGameData, and only
// then runs the registered benchmarks. The tileset is looked for under MUB_GAME_DIR, or under the
// current folder when that is unset.
std::string TilesetPath() {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/base/tiles/mub3d.til";
}

// One Tileset serves every pass and is released once after the loop, so from the second pass on
// the load replaces tiles already held.
void BM_LoadSampleTilesetWithTextures(benchmark::State& state) {
  Tileset tiles;
  std::string path = TilesetPath();
  for (auto _ : state) {
    if (!tiles.LoadTileset(path.c_str(), 1)) {
      state.SkipWithError(tiles.LastError.c_str());
      break;
    }
  }
  tiles.ReleaseTiles();
}
BENCHMARK(BM_LoadSampleTilesetWithTextures)->Unit(benchmark::kMillisecond);

// 200 by 150 tiles with 1,000 placements of every kind together.
MapClass BigMap() {
  MapClass m;
  m.Width = 200;
  m.Height = 150;
  // World sizes are 32 units to a tile: 200 * 32 = 6400 and 150 * 32 = 4800. The placements below
  // stay inside: the last object lands at 399 * 16 = 6384, 399 * 12 = 4788.
  m.WorldWidth = 6400;
  m.WorldHeight = 4800;
  m.Tiles.assign(200 * 150, 20);
  for (int i = 0; i < 30000; ++i) m.Tiles[i] = (uint16_t)(i % 1024);
  m.SetDefaultStartZones();
  for (int i = 0; i < 400; ++i) m.AddObject(i % 3, i * 16, i * 12, 0, 0);
  for (int i = 0; i < 300; ++i) m.AddWaypoint(i * 20, i * 15, true);
  for (int i = 0; i < 100; ++i) m.AddSprite(1, i * 60, i * 40, 0);
  for (int i = 0; i < 150; ++i) m.AddPowerUp(1, i * 40, i * 30);
  for (int i = 0; i < 50; ++i) {
    m.AddMessageTrigger(i * 100, i * 90);
    m.MessageTriggers.back().text = "SC_GameMessage(\"Trigger " + std::to_string(i) + "\");";
  }
  return m;
}

// Called once, since each call appends. The three object names cover the 0 to 2 that BigMap gets
// from i % 3.
void SetUpNames() {
  for (const char* name : {"Player", "Tank", "Turret"}) {
    ObjectType t;
    t.name = name;
    TheGameData.ObjectTypes.push_back(t);
  }
  for (const char* name : {"default", "Health"}) {
    PowerUpType p;
    p.name = name;
    TheGameData.PowerUpTypes.push_back(p);
  }
  for (const char* file : {"", "flag.ini"}) {
    SpriteType s;
    s.fileName = file;
    TheGameData.SpriteTypes.push_back(s);
  }
}

void BM_SaveAndLoadBigMap(benchmark::State& state) {
  MapClass m = BigMap();
  char path[] = "/tmp/worldbench.XXXXXX";
  // mkstemp fills in the name and creates the file; the descriptor is closed because saving and
  // loading go by path.
  int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  MapClass back;
  for (auto _ : state) {
    if (!m.SaveMap(path) || !back.LoadMap(path)) {
      state.SkipWithError("save or load failed");
      break;
    }
  }
  unlink(path);
}
BENCHMARK(BM_SaveAndLoadBigMap)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 1;
  install_timer();
  install_keyboard();
  install_mouse();
  install_allegro_gl();
  if (!PYM_Init(640, 480, 32, true, 45)) {
    fprintf(stderr, "world_bench: no screen\n");
    return 1;
  }
  SetUpNames();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PYM_Shutdown();
  return 0;
}
