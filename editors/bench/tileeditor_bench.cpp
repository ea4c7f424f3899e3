// Opening the tile editor's "Select Tile" picker: 1024 tile images made into
// textures and laid out, with mipmapping on as the game runs, and the picker
// run for the four frames that its first picture and an Esc take. Needs a
// screen:
//   MUB_GAME_DIR=<build>/game tests/support/run-with-display <build>/editors/tileeditor_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <allegro.h>
#include <alleggl.h>
#include <unistd.h>

#include <cstdlib>

#include "editors/tileeditor.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_objectpicker.h"

namespace {

// An editor-mode tileset of 1024 patterned tiles, made once.
Tileset* TheTiles() {
  static Tileset* tiles = nullptr;
  static bool tried = false;
  if (tried) return tiles;
  tried = true;
  const char* game = std::getenv("MUB_GAME_DIR");
  if (game && chdir(game) != 0) return nullptr;
  if (!TestOpenScreen(1024, 768)) return nullptr;
  allegro_gl_use_mipmapping(1);  // as the game's start-up sets it
  Tileset* set = new Tileset;
  set->EditorMode = true;
  set->Reset();
  for (int i = 0; i < TILESET_SIZE; ++i) {
    BITMAP* b = set->Tiles[i].Bitmap;
    if (!b) return nullptr;
    clear_to_color(b, makecol(i % 256, (i * 3) % 256, (i * 7) % 256));
    circlefill(b, 16, 16, 4 + i % 12, makecol(255, 0, 255));  // the mask colour
  }
  tiles = set;
  return tiles;
}

// Esc down in the picker's second frame only: its Cancel button acts a
// frame or two later.
void EscOnSecondFrame(PYM_FakeInput* f) {
  int* frames = static_cast<int*>(f->user);
  ++*frames;
  f->keys[KEY_ESC] = *frames == 2;
}

void TilePickerOpen(benchmark::State& state) {
  Tileset* tiles = TheTiles();
  if (!tiles) {
    state.SkipWithError("the screen or the tiles could not be set up");
    return;
  }
  for (auto _ : state) {
    int frames = 0;
    PYM_FakeInput input;
    input.user = &frames;
    input.onFrame = EscOnSecondFrame;
    PYM_SetFakeInput(&input);
    PYM_ObjectPicker picker;
    TE_FillTilePicker(picker, *tiles);
    int edit = 0;
    const int picked = picker.Run(0, &edit);
    glFinish();
    state.PauseTiming();
    PYM_SetFakeInput(nullptr);
    if (picked != -1 || frames > 4) {
      state.SkipWithError("Esc did not close the picker by its fourth frame");
      break;
    }
    picker.Clear();
    glFinish();
    state.ResumeTiming();
  }
}
BENCHMARK(TilePickerOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
