// Terrain build and draw timings. Run under a display (tests/support/run-with-display)
// from a folder holding PYM.dat. MUB_BENCH_BIG_SIDE sets the side of the big
// patterned map (default 12000: about 24 million quads, 5 GB; at 32767 the
// pattern needs about 36 GB). The largest size, 32767 by 32767, is built of
// one tile (its grid alone is 2 GB).
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

#include "gamedata/gamedata.h"
#include "services/game_switches.h"
#include "toolkit/pym_init.h"
#include "world/map.h"
#include "world/terrain.h"

namespace {

// A map like a played one: 8 by 8 patches of six ground tiles, one patch in
// seven raised, water in one in eleven.
void MakeMap(MapClass& map, int w, int h, bool uniform = false) {
  map.Width = (int16_t)w;
  map.Height = (int16_t)h;
  map.Tiles.resize((size_t)w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t k = (uint32_t)(x / 8) * 73856093u ^ (uint32_t)(y / 8) * 19349663u;
      k ^= k >> 13;
      k *= 0x5bd1e995u;
      k ^= k >> 15;
      uint16_t t = (uint16_t)(20 + k % 6);
      if (k % 7 == 0) t = 40;
      if (k % 11 == 0) t = 50;
      if (uniform) t = 20;
      map.Tiles[(size_t)y * w + x] = t;
    }
  map.TileSet.Tiles[40].Height = 32;
  map.TileSet.Tiles[50].Height = -5;
}

void SwitchesOn() {
  Game_Switches.PerformanceSwitches[GAME_SWITCH_DRAW_TILE_SIDES] = 1;
  Game_Switches.PerformanceSwitches[GAME_SWITCH_TEXTURE_TERRAIN] = 1;
}

void BuildTerrain(benchmark::State& state, int w, int h, bool uniform = false) {
  MapClass map;
  MakeMap(map, w, h, uniform);
  SwitchesOn();
  for (auto _ : state) {
    Terrain_Build(map);
    glFinish();
  }
  state.counters["tiles"] = (double)w * h;
  state.counters["polygons"] = map.PolygonCount;
  state.counters["polygons_per_tile"] = (double)map.PolygonCount / ((double)w * h);
  map.DeleteTerrainList();
}

void MakePolygons(benchmark::State& state, int w, int h) {
  MapClass map;
  MakeMap(map, w, h);
  size_t n = 0;
  for (auto _ : state) {
    std::vector<TerrainPolygon> p = Terrain_MakePolygons(map, true);
    n = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["tiles"] = (double)w * h;
  state.counters["polygons"] = (double)n;
  state.counters["polygons_per_tile"] = (double)n / ((double)w * h);
}

int BigSide() {
  const char* s = getenv("MUB_BENCH_BIG_SIDE");
  int v = s ? atoi(s) : 12000;
  return v > 0 && v <= 32767 ? v : 32767;
}

void BM_BuildTerrain_200x150(benchmark::State& state) { BuildTerrain(state, 200, 150); }
void BM_BuildTerrain_Big(benchmark::State& state) { BuildTerrain(state, BigSide(), BigSide()); }
void BM_BuildTerrain_Largest_OneTile(benchmark::State& state) {
  BuildTerrain(state, 32767, 32767, true);
}
void BM_MakePolygons_200x150(benchmark::State& state) { MakePolygons(state, 200, 150); }
void BM_MakePolygons_Big(benchmark::State& state) { MakePolygons(state, BigSide(), BigSide()); }

// One frame of the sample map seen as the game sees it, from the default
// camera height over the middle.
void BM_DrawTerrainFrame(benchmark::State& state) {
  MapClass map;
  MakeMap(map, 200, 150);
  SwitchesOn();
  Terrain_Build(map);
  glEnable(GL_DEPTH_TEST);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(48.0, 640.0 / 480.0, 1.0, 4000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(3200, 1000, 2400, 3200, 0, 2400, 0, 0, -1);
    Terrain_Draw(map);
    glFinish();
  }
  state.counters["polygons"] = map.PolygonCount;
  map.DeleteTerrainList();
}

// One frame of the first sample map with its own tileset, from the default
// camera height over the middle (run in the game folder, MUB_GAME_DIR).
void BM_DrawSampleMapFrame(benchmark::State& state) {
  const char* dir = getenv("MUB_GAME_DIR");
  if (!dir || chdir(dir) != 0) {
    state.SkipWithError("MUB_GAME_DIR is not the game folder");
    return;
  }
  TheGameData.LoadData();
  MapClass map;
  if (!map.InitMap("base\\maps\\level1.map")) {
    state.SkipWithError(map.LastError.c_str());
    return;
  }
  SwitchesOn();
  Terrain_Build(map);
  glEnable(GL_DEPTH_TEST);
  float cx = map.Width * 16.0f, cz = map.Height * 16.0f;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(48.0, 640.0 / 480.0, 1.0, 4000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(cx, 1000, cz, cx, 0, cz, 0, 0, -1);
    Terrain_Draw(map);
    glFinish();
  }
  state.counters["tiles"] = (double)map.Width * map.Height;
  state.counters["polygons"] = map.PolygonCount;
  state.counters["polygons_per_tile"] = (double)map.PolygonCount / ((double)map.Width * map.Height);
  map.DeleteTerrainList();
  TheGameData.UnloadData();
}

}  // namespace

BENCHMARK(BM_MakePolygons_200x150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTerrain_200x150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTerrainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSampleMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakePolygons_Big)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildTerrain_Big)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildTerrain_Largest_OneTile)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 1;
  install_timer();
  install_keyboard();
  install_mouse();
  install_allegro_gl();
  if (!PYM_Init(640, 480, 32, true, 45)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PYM_Shutdown();
  return 0;
}
