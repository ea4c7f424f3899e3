// The cost of making one second of each sample tune's sound, as the players
// make it (44100 Hz stereo, 16 bits). Music plays all game long: the
// "core" counter is the CPU seconds one second of music takes, the fraction
// of one core it keeps busy.
//   MUB_GAME_DIR=build/game build/audio/audio_music_bench
#include <benchmark/benchmark.h>
#include <dumb.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/music_mp3player.h"

namespace {

const int kRate = 44100;

std::string MusicFile(const std::string& name) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : "game") + "/base/music/" + name;
}

void CoreCounter(benchmark::State& state) {
  state.counters["core"] = benchmark::Counter((double)state.iterations(),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ModuleSecond(benchmark::State& state, const char* name, DUH* (*load)(const char*)) {
  dumb_register_stdfiles();
  DUH* duh = load(MusicFile(name).c_str());
  if (!duh) {
    state.SkipWithError("the tune did not load");
    return;
  }
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 2, 0);
  std::vector<unsigned short> pcm(kRate * 2);
  for (auto _ : state) {
    long n = duh_render(sr, 16, 1, 0.7f, 65536.0f / kRate, kRate, pcm.data());
    benchmark::DoNotOptimize(n);
  }
  CoreCounter(state);
  duh_end_sigrenderer(sr);
  unload_duh(duh);
}

void Mp3Second(benchmark::State& state, const char* name) {
  std::ifstream in(MusicFile(name), std::ios::binary);
  std::vector<uint8_t> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MP3P_Player* p = MP3P_Create(block.data(), (long)block.size());
  if (!p) {
    state.SkipWithError("the MP3 did not open");
    return;
  }
  MP3P_Adjust(p, 255, 127, 1000, true);
  std::vector<short> pcm(kRate * 2);
  for (auto _ : state) {
    long n = MP3P_Decode(p, pcm.data(), kRate);
    benchmark::DoNotOptimize(n);
  }
  CoreCounter(state);
  MP3P_Destroy(p);
}

}  // namespace

BENCHMARK_CAPTURE(ModuleSecond, menu_xm, "menu.xm", dumb_load_xm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModuleSecond, level1_xm, "level1.xm", dumb_load_xm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModuleSecond, assault_s3m, "assault.s3m", dumb_load_s3m)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModuleSecond, ramagard_s3m, "ramagard.s3m", dumb_load_s3m)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mp3Second, level2_mp3, "level2.mp3")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
