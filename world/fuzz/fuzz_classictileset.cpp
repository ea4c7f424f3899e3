// Fuzz entry for the classic tileset import, in editor mode (bitmaps, no
// screen): the input is a classic tileset file.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/tileset.h"

// Imports each input as a classic tileset into one Tileset that lives for the whole run, and
// aborts if a refusal changed it or an accepted import broke a rule. Allegro, the scratch file and
// the Tileset are set up on the first call only.
static std::string scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tileset* tiles = nullptr;
  if (!tiles) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    // The depth must be set before Reset, as Allegro creates bitmaps in the current depth.
    set_color_depth(32);
    char path[] = "/tmp/fuzzclassictiles.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    scratch = path;
    atexit([] { unlink(scratch.c_str()); });
    tiles = new Tileset;
    tiles->EditorMode = true;
    tiles->Reset();
  }
  FILE* f = fopen(scratch.c_str(), "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  // Rules left by an earlier accepted input would spoil the check for zero rules after a refusal.
  tiles->NoiseRules.clear();
  tiles->Tiles[0].Description = "before";
  // An even input size passes true and an odd one false, so inputs reach both settings.
  if (!tiles->ImportMub1Tileset(scratch.c_str(), size % 2 == 0)) {
    // A refused file changes nothing.
    if (tiles->Tiles[0].Description != "before" || tiles->LastError.empty() ||
        tiles->GetNoiseRuleCount() != 0)
      abort();
    return 0;
  }
  if (tiles->GetNoiseRuleCount() != 10) abort();
  for (const Tile& t : tiles->Tiles) {
    if (t.PassableType > TILE_WATER || t.MinimapColour != 0 || t.Description.size() > 20) abort();
    if (t.Height != (t.PassableType == TILE_SOLID ? 32 : t.PassableType == TILE_WATER ? -5 : 0))
      abort();
  }
  return 0;
}
