// Writes the sample game's music: musicgen MUSIC_FOLDER WAV_FOLDER
//   tracker modules into MUSIC_FOLDER, and the WAV that becomes the MP3
//   into WAV_FOLDER.
#include <cstdio>
#include <string>
#include <vector>

#include "musicgen_render.h"
#include "musicgen_themes.h"

static bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    fprintf(stderr, "musicgen: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, and an error while it flushes counts as a failure too.
  ok = fclose(f) == 0 && ok;
  if (!ok) fprintf(stderr, "musicgen: cannot write %s\n", path.c_str());
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: musicgen MUSIC_FOLDER WAV_FOLDER\n");
    return 2;
  }
  const std::string music = std::string(argv[1]) + "/", wav = std::string(argv[2]) + "/";
  // The chain stops at the first failure, so later modules are neither built nor written, while
  // earlier ones stay on disk. Failures exit with 1, wrong usage with 2.
  bool ok = Save(music + "menu.xm", MG_WriteXm(MG_MenuTheme())) &&
            Save(music + "level1.xm", MG_WriteXm(MG_LandingTheme())) &&
            Save(music + "assault.s3m", MG_WriteS3m(MG_AssaultTheme())) &&
            Save(music + "ramagard.s3m", MG_WriteS3m(MG_CreditsTheme()));
  if (!ok) return 1;
  // The rate must be the one given to MG_WriteWav below, or the music plays at the wrong speed and
  // pitch. An empty result is how the renderer reports failure.
  std::vector<int16_t> river = MG_RenderXm(MG_RiverTheme(), 44100);
  if (river.empty()) {
    fprintf(stderr, "musicgen: the river theme did not render\n");
    return 1;
  }
  return Save(wav + "level2.wav", MG_WriteWav(river, 44100)) ? 0 : 1;
}
