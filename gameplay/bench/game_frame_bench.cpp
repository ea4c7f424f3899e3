// The cost of one drawn frame of the first sample map at 1024 by 768: the
// world, the overlay and the flip, with the objects drawn and with "Draw
// Objects" off, from above the player's start and from the map's opening
// fly-over view of the compound. Needs a screen and the sample game:
//   MUB_GAME_DIR=<build>/game tests/support/run-with-display <build>/gameplay/gameplay_frame_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>

#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/game_frameloop.h"
#include "gameplay/gameclass.h"
#include "tests/support/cpp/test_screen.h"

namespace {

bool StartSampleMap() {
  static int started = -1;
  if (started != -1) return started == 1;
  started = 0;
  const char* game = std::getenv("MUB_GAME_DIR");
  if (game && chdir(game) != 0) return false;
  TheSettings.IniName = "frame_bench.ini";  // not there: every setting at its default
  TheSettings.Load();
  if (!TestOpenScreen(1024, 768)) return false;
  TheGameData.LoadData();
  TheGame.InitPerformancePanel();
  TheGame.NewGame();
  if (!TheGame.LoadMap("base\\maps\\level1.map")) return false;
  started = 1;
  return true;
}

// range(0): 0 above the start, 1 the fly-over; range(1): "Draw Objects".
void DrawFrame(benchmark::State& state) {
  if (!StartSampleMap()) {
    state.SkipWithError("the sample map did not start");
    return;
  }
  CameraController& c = TheGame.cameraControl;
  if (state.range(0) == 1) {
    c.targetMode = CAMERA_TARGET_POINT;
    c.targetPoint.x = 1632;
    c.targetPoint.y = 0;
    c.targetPoint.z = 384;
    c.positionMode = CAMERA_POSITION_POINT;
    c.positionPoint.x = 1500;
    c.positionPoint.y = 600;
    c.positionPoint.z = 1100;
    c.upVector.x = c.upVector.z = 0;
    c.upVector.y = 1;
  } else {
    c.Release();
  }
  TheGame.PerformanceSwitches[GAME_SWITCH_DRAW_OBJECTS] = (uint8_t)state.range(1);
  GameLoopImages images;
  images.Load();
  GameFrameState frame;
  for (auto _ : state) {
    Game_DrawFrame(TheGame, frame, images);
    glFinish();
  }
  images.Release();
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(DrawFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"flyover", "objects"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
