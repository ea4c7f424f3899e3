// The time a player waits for a map at 1024 by 768, through the game's own
// map flow on the sample game: New Game to the first frame of the first
// map drawn (the tileset's textures not made yet, as at the first start of
// the run), a replay of that map after a death, and the change from the
// first map to the second. Each ends when the first frame has been drawn
// and flipped. Needs a screen and the sample game:
//   MUB_GAME_DIR=<build>/game tests/support/run-with-display <build>/gameplay/gameplay_map_start_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <alleggl.h>
#include <unistd.h>

#include <cstdlib>

#include "audio/music_modcheck.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/game_frameloop.h"
#include "gameplay/gameclass.h"
#include "tests/support/cpp/test_screen.h"

namespace {

bool OpenSampleGame() {
  static int opened = -1;
  if (opened != -1) return opened == 1;
  opened = 0;
  const char* game = std::getenv("MUB_GAME_DIR");
  if (game && chdir(game) != 0) return false;
  TheSettings.IniName = "map_start_bench.ini";  // not there: every setting at its default
  TheSettings.Load();
  AUD_SetModCheckerPath(MUB_MODCHECK_PROGRAM);  // the game finds it beside itself
  if (!TestOpenScreen(1024, 768)) return false;
  allegro_gl_use_mipmapping(1);  // as the game's start-up sets it
  TheGameData.LoadData();
  TheGame.InitPerformancePanel();
  opened = TheGameData.MapList.size() >= 2 ? 1 : 0;
  return opened == 1;
}

// Starts map-list entry level and draws its first frame, as the map flow
// and the frame loop do; then ends the play of it (untimed when timed).
bool PlayFirstFrame(benchmark::State& state, int level, bool timed = true) {
  if (!TheGame.InitMap(level)) return false;
  GameLoopImages images;
  GameFrameState frame;
  Game_BeginMapPlay(TheGame, frame, images);
  Game_DrawFrame(TheGame, frame, images);
  glFinish();
  if (timed) state.PauseTiming();
  Game_EndMapPlay(TheGame, images);
  if (timed) state.ResumeTiming();
  return true;
}

void Report(benchmark::State& state, double targetMs) {
  state.counters["target_ms"] = targetMs;
}

// The first start of the run: no tile textures made yet.
void NewGameToFirstFrame(benchmark::State& state) {
  if (!OpenSampleGame()) {
    state.SkipWithError("the sample game did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    TheGame.map.TileSet.ReleaseTiles();
    state.ResumeTiming();
    TheGame.NewGame();
    if (!PlayFirstFrame(state, 0)) {
      state.SkipWithError("the first map did not start");
      return;
    }
  }
  Report(state, 300);
}

// Space after a death: the same map again.
void ReplayToFirstFrame(benchmark::State& state) {
  if (!OpenSampleGame()) {
    state.SkipWithError("the sample game did not open");
    return;
  }
  TheGame.NewGame();
  if (!PlayFirstFrame(state, 0, false)) {
    state.SkipWithError("the first map did not start");
    return;
  }
  for (auto _ : state) {
    if (!PlayFirstFrame(state, 0)) {
      state.SkipWithError("the replay did not start");
      return;
    }
  }
  Report(state, 150);
}

// The first map completed: on to the second.
void NextMapToFirstFrame(benchmark::State& state) {
  if (!OpenSampleGame()) {
    state.SkipWithError("the sample game did not open");
    return;
  }
  TheGame.NewGame();
  for (auto _ : state) {
    state.PauseTiming();
    bool first = PlayFirstFrame(state, 0, false);
    state.ResumeTiming();
    if (!first || !PlayFirstFrame(state, 1)) {
      state.SkipWithError("a map did not start");
      return;
    }
  }
  Report(state, 300);
}

BENCHMARK(NewGameToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ReplayToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(NextMapToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
