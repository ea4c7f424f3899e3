// Fuzz entry for the map loader: the input is a map file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/map.h"

static std::string scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (scratch.empty()) {
    char path[] = "/tmp/fuzzmap.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    scratch = path;
    atexit([] { unlink(scratch.c_str()); });
  }
  FILE* f = fopen(scratch.c_str(), "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  MapClass m;
  m.Title = "before";
  if (!m.LoadMap(scratch.c_str())) {
    if (m.Title != "before" || m.LastError.empty()) abort();  // a refused file changes nothing
    return 0;
  }
  // What loaded keeps the map's own rules.
  if (m.Width < 1 || m.Height < 1 || m.Tiles.size() != (size_t)m.Width * (size_t)m.Height) abort();
  for (uint16_t t : m.Tiles)
    if (t >= TILESET_SIZE) abort();
  return 0;
}
