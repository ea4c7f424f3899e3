// Fuzz entry for the definition files: any text as one of them (the first
// byte picks which), then the whole game data loaded and unloaded, headless.
// Models and images named there are missing, so nothing needs a screen.
//
// Seeds are the sample game's files (gamedata_fuzz_seeds);
// gamedata_fuzz_definitions_replay runs them through this entry in every
// build. With MUB_FUZZ (clang) it is also a libFuzzer target.
#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gamedata/fuzz/definitions_files.h"
#include "gamedata/gamedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder;
  if (folder.empty()) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    set_color_depth(32);
    char pattern[] = "/tmp/fuzzdefs.XXXXXX";
    if (!mkdtemp(pattern)) abort();
    folder = pattern;
    mkdir((folder + "/base").c_str(), 0755);
    mkdir((folder + "/base/game").c_str(), 0755);
    atexit([] {
      for (const char* name : kDefinitionFiles) unlink((folder + "/base/game/" + name).c_str());
      rmdir((folder + "/base/game").c_str());
      rmdir((folder + "/base").c_str());
      rmdir(folder.c_str());
    });
  }
  if (size < 1) return 0;
  const char* name = kDefinitionFiles[data[0] % kDefinitionFileCount];
  std::string path = folder + "/base/game/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);

  // The data folders are found from the working folder; the fuzzer's own
  // paths are relative to the one it started in.
  char previous[4096];
  if (!getcwd(previous, sizeof previous) || chdir(folder.c_str()) != 0) abort();
  GameData* game = new GameData;
  game->LoadData();
  // The built-in records are always there, whatever the files said.
  if (game->ItemTypes.empty() || game->PowerUpTypes.empty() || game->WeaponTypes.empty()) abort();
  game->UnloadData();
  delete game;
  if (chdir(previous) != 0) abort();
  unlink(path.c_str());
  return 0;
}
