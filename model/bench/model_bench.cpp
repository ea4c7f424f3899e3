// Model figures under the real renderer: loading and baking the player's
// model, and drawing 1,000 instances of it in one frame. Needs a screen:
//   MUB_GAME_DIR=<build>/game tests/support/run-with-display <build>/model/model_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/model.h"
#include "tests/support/cpp/test_screen.h"

// The environment is read on each call. Without MUB_GAME_DIR the path starts at ".", so the
// working folder must then hold base/.
static std::string PlayerPath() {
  const char* game = std::getenv("MUB_GAME_DIR");
  return std::string(game ? game : ".") + "/base/models/objects/player.ms3d";
}

static void LoadAndBakePlayer(benchmark::State& state) {
  std::string path = PlayerPath();
  for (auto _ : state) {
    Model m;
    if (!m.Load(path.c_str())) {
      state.SkipWithError(m.ErrorText.c_str());
      break;
    }
    // OpenGL may still be holding queued commands when Load returns; waiting here counts their
    // cost in the timed part.
    glFinish();
    state.PauseTiming();
    // Model's destructor frees no lists or model data, so each round must unload; the paused timer
    // keeps that out of the figure.
    m.Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadAndBakePlayer)->Unit(benchmark::kMillisecond);

static void DrawThousandPlayers(benchmark::State& state) {
  Model m;
  if (!m.Load(PlayerPath().c_str())) {
    state.SkipWithError(m.ErrorText.c_str());
    return;
  }
  glViewport(0, 0, 640, 480);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1280, 960, 0, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The quarter turn about x maps z to -y on screen. With y growing downwards, instance 999 at x
  // 1264, z -928 lands at (1264, 928), inside the 1280 x 960 area.
  glRotatef(90, 1, 0, 0);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_CULL_FACE);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < 1000; ++i)
      m.Draw((float)(i % 40) * 32 + 16, 0, -(float)(i / 40) * 38 - 16, 0, (float)(i % 256), 0, i % m.ListCount);
    glFinish();
  }
  m.Unload();
}
BENCHMARK(DrawThousandPlayers)->Unit(benchmark::kMillisecond);

// The screen comes first because loading a model creates textures and display lists, which need a
// current OpenGL context.
int main(int argc, char** argv) {
  if (!TestOpenScreen()) {
    std::fprintf(stderr, "model_bench: no screen (PYM.dat in the working folder?)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
