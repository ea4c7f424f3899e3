// pymdat: builds the toolkit datafile PYM.dat.
//   pymdat <dat program> <output PYM.dat> <folder for scratch files>
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tools/pymdat/pymdat_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <dat program> <output PYM.dat> <scratch folder>\n", argv[0]);
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "pymdat: cannot start Allegro: %s\n", allegro_error);
    return 1;
  }
  set_color_depth(32);
  set_color_conversion(COLORCONV_NONE);
  const std::string error = PymDat_Build(argv[1], argv[2], argv[3]);
  if (!error.empty()) {
    std::fprintf(stderr, "pymdat: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
END_OF_MAIN()
