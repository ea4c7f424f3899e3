// Fuzz entry for module loading: the input is a tracker module file, handed
// to each of the four module loaders music playback uses (by file); whatever
// loads is rendered for a moment and unloaded.
#include <dumb.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/music_modload.h"

static std::string scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (scratch.empty()) {
    char path[] = "/tmp/fuzzmodule.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    scratch = path;
    atexit([] { unlink(scratch.c_str()); });
  }
  FILE* f = fopen(scratch.c_str(), "wb");
  if (!f) abort();
  if (size) fwrite(data, 1, size, f);
  fclose(f);
  DUH* (*loaders[])(const char*) = {AUD_LoadIt, AUD_LoadXm, AUD_LoadS3m, AUD_LoadMod};
  std::vector<short> pcm(2 * 2048);
  for (auto load : loaders) {
    DUH* duh = load(scratch.c_str());
    if (!duh) continue;
    if (duh_get_length(duh) < 0) abort();
    DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 2, 0);
    if (sr) {
      duh_render(sr, 16, 1, 1.0f, 65536.0f / 11025, 2048, pcm.data());
      duh_end_sigrenderer(sr);
    }
    unload_duh(duh);
  }
  return 0;
}
