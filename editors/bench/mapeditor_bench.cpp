// The cost of one map editor frame (view, minimap, toolbar, flip) on a map
// of 1024 by 1024 tiles at 1024 by 768, and of one frame of painting with
// the largest brush there. Needs a screen and the sample game:
//   MUB_GAME_DIR=<build>/game tests/support/run-with-display <build>/editors/mapeditor_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>

#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "platform/plat_path.h"
#include "services/datapaths.h"
#include "services/settings.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_input.h"

namespace {

MapEditor* TheEditor() {
  static MapEditor* editor = nullptr;
  static bool tried = false;
  if (tried) return editor;
  tried = true;
  const char* game = std::getenv("MUB_GAME_DIR");
  if (game && chdir(game) != 0) return nullptr;
  TheSettings.IniName = "mapeditor_bench.ini";  // not there: every setting at its default
  TheSettings.Load();
  if (!TestOpenScreen(1024, 768)) return nullptr;
  TheGameData.LoadData();
  MapEditor* ed = new MapEditor;
  if (!ed->waypointImage.Load(PLAT_NativePath(ResolveDataFile("waypoint.tga")).c_str())) return nullptr;
  ed->BuildToolbar();
  ed->SetUpView();
  MapClass& map = ed->map;
  map.Width = map.Height = 1024;
  map.WorldWidth = map.WorldHeight = 1024 * 32;
  map.Tiles.assign((size_t)1024 * 1024, 20);
  for (size_t i = 0; i < map.Tiles.size(); i += 7) map.Tiles[i] = (uint16_t)(i % 40);
  map.Theatre = 1;
  if (!map.ReloadTileset()) return nullptr;
  map.SetDefaultStartZones();
  ed->minimap.Build(map);
  ed->minimapShown = true;
  ed->SetScroll(400, 400);
  editor = ed;
  return editor;
}

// range(0): 0 the mouse rests over the view, 1 it paints with the largest brush.
void EditorFrame(benchmark::State& state) {
  MapEditor* ed = TheEditor();
  if (!ed) {
    state.SkipWithError("the editor could not be set up");
    return;
  }
  PYM_FakeInput input;
  input.mouseX = 200;
  input.mouseY = 200;
  input.mouseButtons = state.range(0) ? 1 : 0;
  PYM_SetFakeInput(&input);
  ed->editMode = MAPED_MODE_TILE;
  ed->brushWidth = state.range(0) ? ed->brushGridColumns : 1;
  ed->brushHeight = state.range(0) ? ed->brushGridRows : 1;
  int tile = 0;
  for (auto _ : state) {
    ed->selectedTile = tile++ % 40;
    ed->Frame();
    glFinish();
  }
  PYM_SetFakeInput(nullptr);
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["brush_tiles"] = ed->brushWidth * ed->brushHeight;
}
BENCHMARK(EditorFrame)->Arg(0)->Arg(1)->ArgName("painting")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
