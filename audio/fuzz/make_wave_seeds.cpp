// Writes the seed corpus of the WAV check's fuzz entry:
//   audio_fuzz_wave_seeds <folder>
// small files of each kind Allegro reads, with other chunks around them, and
// a few with a damaged header.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/cpp/test_wave.h"

// Builds ten small WAV files in memory from the test helpers' chunks and writes each under its own
// name into the folder given as the only argument. The exit code is 2 for a wrong argument count
// and 1 when a file cannot be written.
static bool Save(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closes the file even after a short write, and counts a failed close as a failed save, since
  // buffered bytes may only reach the disk then.
  return fclose(f) == 0 && ok;
}

static TestWaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
  TestWaveFormat f;
  f.channels = channels;
  f.rate = rate;
  f.bits = bits;
  return f;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  // The result is not looked at: an existing folder is fine, and one that could not be made shows
  // up when the first Save fails.
  mkdir(dir.c_str(), 0755);
  const TestWaveFormat mono16 = Format(1, 22050, 16), stereo8 = Format(2, 44100, 8);
  const std::string fmt = TestWaveFormatChunk(mono16), data = TestWaveDataChunk(mono16, 24);
  // In "claims", substr(8, 20) skips the data chunk's 8-byte header and keeps 20 bytes, while 4000
  // is given as the size. In "odd", five bytes make two and a half stereo 8-bit frames.
  const struct {
    const char* name;
    std::string bytes;
  } seeds[] = {
      {"mono16", TestWave(mono16, 24)},
      {"stereo16", TestWave(Format(2, 48000, 16), 12)},
      {"mono8", TestWave(Format(1, 11025, 8), 30)},
      {"stereo8", TestWave(stereo8, 15)},
      {"chunks", TestWaveFile({TestWaveChunk("LIST", "INFOabcd"), fmt, TestWaveChunk("fact", "wxyz"),
                               data, TestWaveChunk("junk", "tail")})},
      {"rate0", TestWave(Format(1, 0, 16), 24)},
      {"twice", TestWaveFile({fmt, data, TestWaveFormatChunk(stereo8), TestWaveDataChunk(stereo8, 9)})},
      {"claims", TestWaveFile({fmt, TestWaveChunk("data", data.substr(8, 20), 4000)})},
      {"negative", TestWaveFile({fmt, data, TestWaveChunk("junk", "", 0xfffffff0u), data})},
      {"odd", TestWaveFile({TestWaveFormatChunk(stereo8), TestWaveChunk("data", "abcde")})},
  };
  for (const auto& s : seeds)
    if (!Save(dir + "/" + s.name, s.bytes)) return 1;
  printf("audio_fuzz_wave_seeds: wrote %s\n", dir.c_str());
  return 0;
}
