// Start-up's definition loading with a map list of many sections (each
// "map = base\maps\level1.map"), headless: the time must grow with the file,
// not with its square. Run from any folder:
//   build/gamedata/gamedata_loaddata_bench
#include <benchmark/benchmark.h>

#include <string>

#include "gamedata/gamedata.h"
#include "gamedata/tests/support_gamedata.h"

static void LoadManyMaps(benchmark::State& state) {
  if (!TestInstallAllegro()) {
    state.SkipWithError("Allegro did not start");
    return;
  }
  TestFolder folder;
  const int n = (int)state.range(0);
  std::string text = "[info]\nMapsCount = " + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) text += "[map" + std::to_string(i) + "]\nmap = base\\maps\\level1.map\n";
  TestWriteFile("base/game/MapList.ini", text);
  for (auto _ : state) {
    GameData data;
    data.LoadData();
    if ((int)data.MapList.size() != n) state.SkipWithError("maps missing");
    state.PauseTiming();
    data.UnloadData();
    state.ResumeTiming();
  }
  state.counters["bytes"] = (double)text.size();
}
BENCHMARK(LoadManyMaps)->Arg(5000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
