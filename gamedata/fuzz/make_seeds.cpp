// Writes the seed corpus of the definition files' fuzz entry:
//   gamedata_fuzz_seeds <sample game folder> <corpus folder>
// One seed per sample file: its number in kDefinitionFiles, then its text.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gamedata/fuzz/definitions_files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string game = argv[1], dir = argv[2];
  mkdir(dir.c_str(), 0755);
  for (int i = 0; i < kDefinitionFileCount; ++i) {
    std::ifstream in(game + "/" + kDefinitionFiles[i], std::ios::binary);
    if (!in) {
      fprintf(stderr, "gamedata_fuzz_seeds: no %s/%s\n", game.c_str(), kDefinitionFiles[i]);
      return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(dir + "/" + kDefinitionFiles[i], std::ios::binary);
    out.put((char)i);
    out << text;
    if (!out) return 1;
  }
  printf("gamedata_fuzz_seeds: wrote %s\n", dir.c_str());
  return 0;
}
