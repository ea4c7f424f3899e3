// Writes the music fuzz entries' seed corpora:
//   audio_fuzz_seeds OUT_FOLDER SAMPLE_MP3 SAMPLE_S3M
// a short tune in each module format the game's generator writes, modules
// damaged so that they bring the module library down, and the head of the
// sample game's MP3 with a few spoilt copies.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/fuzz/bad_modules.h"
#include "musicgen_song.h"
#include "musicgen_themes.h"

static bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string out = argv[1];
  Song tune = MG_FourChannelTheme();
  for (SongSample& s : tune.samples)  // small seeds fuzz faster
    if (s.pcm.size() > 2000) s.pcm.resize(2000);
  std::ifstream in(argv[2], std::ios::binary);
  std::vector<uint8_t> mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (mp3.size() < 20000) return 1;
  std::vector<uint8_t> head(mp3.begin(), mp3.begin() + 12000);
  std::vector<uint8_t> flipped = head, shifted(head.begin() + 417, head.end());
  for (size_t i = 600; i < flipped.size(); i += 97) flipped[i] ^= 0x5a;
  // A sample rate DUMB reads as -8363: its resampler would spin on it.
  std::vector<uint8_t> backwards = MG_WriteS3m(tune);
  size_t table = 0x60 + (backwards[0x20] | (backwards[0x21] << 8));
  size_t rate = (size_t)(backwards[table] | (backwards[table + 1] << 8)) * 16 + 0x20;
  const uint8_t minus8363[4] = {0x55, 0xdf, 0xff, 0xff};
  for (int i = 0; i < 4; ++i) backwards[rate + i] = minus8363[i];
  // Initial tempo 0: DUMB would divide by it.
  std::vector<uint8_t> still = MG_WriteXm(tune);
  still[0x4e] = 0;
  still[0x4f] = 1;
  std::ifstream s3mIn(argv[3], std::ios::binary);
  std::vector<uint8_t> s3m((std::istreambuf_iterator<char>(s3mIn)), std::istreambuf_iterator<char>());
  std::vector<BadModule> bad = BadModules_Make(MG_WriteMod(MG_FourChannelTheme()), s3m);
  if (bad.size() != 3) return 1;
  for (const BadModule& m : bad)
    if (!Save(out + "/module/" + m.name, m.bytes)) return 1;
  std::vector<uint8_t> tinyIt = BadModules_TinyIt();
  bool ok = Save(out + "/module/tiny.it", tinyIt) && Save(out + "/module/backwards.s3m", backwards) && Save(out + "/module/still.xm", still) && Save(out + "/module/four.mod", MG_WriteMod(tune)) && Save(out + "/module/four.s3m", MG_WriteS3m(tune)) &&
            Save(out + "/module/four.xm", MG_WriteXm(tune)) && Save(out + "/module/empty", {}) &&
            Save(out + "/mp3/head.mp3", head) && Save(out + "/mp3/flipped.mp3", flipped) &&
            Save(out + "/mp3/shifted.mp3", shifted) && Save(out + "/mp3/empty", {});
  return ok ? 0 : 1;
}
