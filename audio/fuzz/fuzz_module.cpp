// Fuzz entry for module loading: the input is a tracker module file, tried
// as each of the four module types the way music playback does: the module
// checker first, in a process of its own; only what it survived is loaded
// here, rendered for a moment and unloaded.
#include <dumb.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/music_modcheck.h"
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
  struct {
    const char* type;
    DUH* (*load)(const char*);
  } loaders[] = {{"it", AUD_LoadIt}, {"xm", AUD_LoadXm}, {"s3m", AUD_LoadS3m}, {"mod", AUD_LoadMod}};
  std::vector<short> pcm(2 * 2048);
  for (auto loader : loaders) {
    ModCheckVerdict verdict = AUD_ModCheckRun(MUB_MODCHECK_PROGRAM, loader.type, scratch);
    if (verdict == MODCHECK_NO_CHECKER) abort();
    if (verdict != MODCHECK_SURVIVED) continue;
    DUH* duh = loader.load(scratch.c_str());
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
