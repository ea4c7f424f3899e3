// Fuzz entry for the WAV check: any bytes as a .wav file. What the check lets
// through is handed to Allegro's loader, as AUD_PreLoadWav does, which must
// then neither crash nor leak, and give a sample of the kind the header
// allowed, no longer than the file.
//
// Seeds come from audio_fuzz_wave_seeds; audio_fuzz_wave_replay runs them,
// and the sample game's interface sounds, through this entry in every build.
// With MUB_FUZZ (clang) it is a libFuzzer target (see audio/sounds.cmake).
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/sounds_wavecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder;
  if (folder.empty()) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    char pattern[] = "/tmp/fuzzwave.XXXXXX";
    if (!mkdtemp(pattern)) abort();
    folder = pattern;
    atexit([] {
      unlink((folder + "/in.wav").c_str());
      rmdir(folder.c_str());
    });
  }
  const std::string path = folder + "/in.wav";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size > 0) fwrite(data, 1, size, f);
  fclose(f);

  std::string why;
  const bool fromBytes = AUD_CheckWaveBytes(data, size, &why);
  if (AUD_CheckWaveFile(path.c_str(), &why) != fromBytes) abort();  // both see one file
  if (!fromBytes) {
    if (why.empty()) abort();
    return 0;
  }
  SAMPLE* s = load_sample(path.c_str());
  if (!s) abort();  // the check passed what Allegro cannot read
  const uint64_t bytes = (uint64_t)s->len * (s->stereo ? 2 : 1) * (s->bits / 8);
  if (s->freq < (int)AUD_MinWaveRate || s->freq > (int)AUD_MaxWaveRate ||
      (s->bits != 8 && s->bits != 16) || s->len < 1 || bytes > size)
    abort();
  destroy_sample(s);
  return 0;
}
