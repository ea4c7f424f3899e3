// Fuzz entry for the tileset loader, in editor mode (bitmaps, no screen).
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/tileset.h"

// Loads each input into one Tileset kept between calls, and aborts if a refused file changed the
// first description or left no error, or if a loaded tile has a passable type above TILE_WATER.
// Setup happens on the first call only.
static std::string scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tileset* tiles = nullptr;
  if (!tiles) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    set_color_depth(32);
    char path[] = "/tmp/fuzztiles.XXXXXX";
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
  // Set again for each input, because an earlier accepted load may have replaced it.
  tiles->Tiles[0].Description = "before";
  // The input's size picks the theatre, 0 to 5: 36 bytes give 0 and 37 give 1.
  if (!tiles->LoadTileset(scratch.c_str(), (int)(size % 6))) {
    if (tiles->Tiles[0].Description != "before" || tiles->LastError.empty()) abort();
    return 0;
  }
  for (const Tile& t : tiles->Tiles)
    if (t.PassableType > TILE_WATER) abort();
  return 0;
}
