// The module checker: loads one tracker module with the game's loaders and
// renders it, in a process of its own, so that a file that makes the module
// library crash, spin, swell or end the process takes only this one down.
//   mub3d_modcheck it|xm|s3m|mod PATH
// It limits its own processor time and memory first, then writes one word
// to standard output once it is done: "survived", "refused" (the loader
// would not have it) or "memory" (an allocation failed). Anything else (a
// signal, an exit without a word) is the game's to read.
#include <dumb.h>
#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "audio/music_modcheck_limits.h"
#include "audio/music_modload.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

void Say(const char* word) {
  const size_t n = strlen(word);
  if (write(1, word, n) != (ssize_t)n) _exit(kModCheckExitNoWord);
}

// A failed allocation is the memory limit at work: say so before the library
// trips over the null.
void* Checked(void* block, size_t size) {
  if (!block && size) {
    Say("memory");
    _exit(0);
  }
  return block;
}

void Limit(int resource, rlim_t soft, rlim_t hard) {
  struct rlimit r;
  r.rlim_cur = soft;
  r.rlim_max = hard;
  setrlimit(resource, &r);
}

// Renders from pos (65536 units a second) for at most seconds of music, or
// to the tune's end when it comes first.
void Render(DUH* duh, long pos, long seconds) {
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 1, pos);
  if (!sr) return;
  DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(sr);
  if (it) dumb_it_set_loop_callback(it, dumb_it_callback_terminate, nullptr);
  std::vector<short> pcm(kModCheckRate);  // a second at a time
  for (long s = 0; s < seconds; ++s)
    if (duh_render(sr, 16, 0, 1.0f, 65536.0f / kModCheckRate, kModCheckRate, pcm.data()) < kModCheckRate) break;
  duh_end_sigrenderer(sr);
}

}  // namespace

extern "C" void* malloc(size_t size) { return Checked(__libc_malloc(size), size); }
extern "C" void* calloc(size_t count, size_t size) { return Checked(__libc_calloc(count, size), count * size); }
extern "C" void* realloc(void* block, size_t size) { return Checked(__libc_realloc(block, size), size); }

int main(int argc, char** argv) {
  if (argc != 3) return kModCheckExitUsage;
  Limit(RLIMIT_CORE, 0, 0);
  Limit(RLIMIT_CPU, kModCheckCpuSeconds, kModCheckCpuSeconds + 1);
  Limit(RLIMIT_AS, kModCheckMemoryBytes, kModCheckMemoryBytes);
  const char* type = argv[1];
  DUH* duh = strcasecmp(type, "it") == 0    ? AUD_LoadIt(argv[2])
             : strcasecmp(type, "xm") == 0  ? AUD_LoadXm(argv[2])
             : strcasecmp(type, "s3m") == 0 ? AUD_LoadS3m(argv[2])
             : strcasecmp(type, "mod") == 0 ? AUD_LoadMod(argv[2])
                                            : nullptr;
  if (!duh) {
    Say("refused");
    return 0;
  }
  Render(duh, 0, kModCheckSongSeconds);
  Render(duh, kModCheckSkipSeconds * 65536L, kModCheckSkipRenderSeconds);
  unload_duh(duh);
  Say("survived");
  return 0;
}
