// One game update tick with many thinking objects on a 200 by 150 map, and
// the grid's rectangle query against a plain scan of every object.
//   objects_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <vector>

#include "gameplay/gameclass.h"
#include "platform/plat_random.h"
#include "toolkit/pym_math.h"

// A small steady random sequence, so every run sees the same world.
static unsigned state = 12345;
// A linear congruential step that relies on unsigned wrap-around. It returns bits 16 to 30, so 0
// to 32767, because the low bits of such a sequence repeat after short cycles.
static int BenchRand() {
  state = state * 1103515245u + 12345u;
  return (int)((state >> 16) & 0x7fff);
}

// Builds the world straight into the global game and its data, with no files read, and replaces
// whatever an earlier benchmark left. It leaves BenchRand installed as the random source, so each
// caller has to take it out again when done.
static void SetUpWorld(int count) {
  PLAT_SetRandSource(BenchRand);
  state = 12345;
  GameData& data = TheGameData;
  data.ObjectClasses.clear();
  ObjectClass land;
  land.name = "Land";
  land.CanMove = true;
  land.TurnSpeed = 4;
  // The value GD_MovementKind gives for land without water or walls.
  land.MovementKind = 0;
  data.ObjectClasses.push_back(land);
  data.ObjectTypes.clear();
  // Two types on opposing sides; the spawn loop below alternates between them by index.
  for (int side = 1; side <= 2; ++side) {
    ObjectType t;
    t.name = side == 1 ? "Blue" : "Red";
    t.Class = 0;
    t.side = (int8_t)side;
    t.speed = 2;
    // Refers to the one default weapon that the list is given further down.
    t.Weapons.push_back(0);
    t.AttackRange = 200;
    Model& m = t.model;
    m.Width = m.Depth = 16;
    m.Height = 10;
    m.HalfWidth = m.HalfDepth = 8;
    m.HalfHeight = 5;
    m.LargestExtent = 16;
    data.ObjectTypes.push_back(t);
  }
  data.WeaponTypes.assign(1, GameData::DefaultWeapon());

  GameClass& game = TheGame;
  MapClass& map = game.map;
  map.Width = 200;
  map.Height = 150;
  map.WorldWidth = 200 * MAP_TILE_SIZE;
  map.WorldHeight = 150 * MAP_TILE_SIZE;
  map.Tiles.assign((size_t)map.Width * map.Height, 0);
  map.Waypoints.clear();
  map.MessageTriggers.clear();
  for (Tile& tile : map.TileSet.Tiles) {
    tile.PassableType = TILE_LAND;
    tile.Height = 0;
  }
  // Some walls to steer round.
  for (int i = 0; i < 600; ++i) map.Tiles[(size_t)(BenchRand() % (200 * 150))] = 1;
  // Has to follow the loop that makes all tile types flat land, which would undo it. The 600 draws
  // may repeat a cell, so at most 600 of the 30000 cells become walls.
  map.TileSet.Tiles[1].PassableType = TILE_SOLID;
  map.TileSet.Tiles[1].Height = 32;
  game.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  game.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);
  game.objects.clear();
  game.powerUps.clear();
  game.projectiles.clear();
  game.playerObject = nullptr;
  game.player.boundObjectId = -1;
  // Turns everything off before enabling object processing alone, which keeps the other switched
  // work out of the timing.
  for (uint8_t& s : game.PerformanceSwitches) s = 0;
  game.PerformanceSwitches[GAME_SWITCH_PROCESS_OBJECTS] = 1;
  game.objects.reserve((size_t)count);
  for (int i = 0; i < count; ++i) {
    // Stays 32 short of the far edge, so a 16-wide object lies wholly inside the map.
    float x = (float)(BenchRand() % (map.WorldWidth - 32));
    float z = (float)(BenchRand() % (map.WorldHeight - 32));
    int index = game.SpawnObject(i % 2, x, z, (uint8_t)(BenchRand() % 256), 0, -1, false, i + 1);
    game.objects[index].active = true;
  }
}

static void BM_UpdateTick(benchmark::State& st) {
  const int count = (int)st.range(0);
  // Set up once, outside the timed loop, so each tick carries on from where the last one left the
  // objects.
  SetUpWorld(count);
  for (auto _ : st) {
    TheGame.tickDue = 1;
    TheGame.Update();
  }
  st.counters["objects"] = count;
  // Rate and invert together give seconds per object per tick: 1000 objects over 2000 ticks in 0.5
  // s make 4 million a second, inverted 250 ns.
  st.counters["ns_per_object"] = benchmark::Counter(
      (double)count * (double)st.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  PLAT_SetRandSource(nullptr);
}
BENCHMARK(BM_UpdateTick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The query every targeting object makes: a 400 by 400 square.
static void BM_GetObjectsInRect(benchmark::State& st) {
  const int count = (int)st.range(0);
  SetUpWorld(count);
  // Once is enough, as no Update runs in the loop and the objects stay where they were put.
  TheGame.RebuildObjectGrid();
  std::vector<int> out;
  int q = 0;
  for (auto _ : st) {
    int x = (q * 977) % 6000, z = (q * 613) % 4400;
    ++q;
    TheGame.GetObjectsInRect(&out, x, z, 400, 400, 0, 0, -1, 0);
    benchmark::DoNotOptimize(out.data());
  }
  st.counters["objects"] = count;
  PLAT_SetRandSource(nullptr);
}
BENCHMARK(BM_GetObjectsInRect)->Arg(100)->Arg(1000)->Arg(10000);

// The same answer from a scan of every object.
static void BM_PlainScan(benchmark::State& st) {
  const int count = (int)st.range(0);
  SetUpWorld(count);
  std::vector<int> out;
  // Steps through the same squares as the grid query, so the two timings can be compared.
  int q = 0;
  for (auto _ : st) {
    int x = (q * 977) % 6000, z = (q * 613) % 4400;
    ++q;
    // Keeps the vector's storage, so the scan soon stops paying for allocation.
    out.clear();
    for (int i = 0; i < (int)TheGame.objects.size(); ++i) {
      const GameObject& o = TheGame.objects[i];
      // Treats each object as a 16 by 16 box, the Width and Depth given to the models, turned by
      // its heading cut to a byte.
      if (PYM_RotatedRectsCollide(x, z, 400, 400, 0, (int)o.position.x, (int)o.position.z, 16, 16,
                                  GO_ByteOf(o.orientation.y.angle)))
        out.push_back(i);
    }
    // Keeps the compiler from dropping a result nobody reads.
    benchmark::DoNotOptimize(out.data());
  }
  st.counters["objects"] = count;
  PLAT_SetRandSource(nullptr);
}
BENCHMARK(BM_PlainScan)->Arg(100)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
