// Fuzz entry for the image header check: any bytes as a BMP, PCX, TGA or LBM
// file (the first byte picks the kind). What the check lets through is handed
// to Allegro's loader, as PYM_Texture::Load does, which must then neither
// crash nor ask for more memory than the limits allow.
//
// Seeds come from toolkit_fuzz_seeds; toolkit_fuzz_imagecheck_replay runs them
// through this entry in every build. With MUB_FUZZ (clang) it is a libFuzzer
// target (see toolkit/CMakeLists.txt).
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/pym_imagecheck.h"

static const char* const kKinds[] = {"bmp", "pcx", "tga", "lbm"};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string folder;
  if (folder.empty()) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) abort();
    set_color_depth(32);
    char pattern[] = "/tmp/fuzzimage.XXXXXX";
    if (!mkdtemp(pattern)) abort();
    folder = pattern;
    atexit([] {
      for (const char* kind : kKinds) unlink((folder + "/in." + kind).c_str());
      rmdir(folder.c_str());
    });
  }
  if (size < 1) return 0;
  const char* kind = kKinds[data[0] % 4];
  std::string path = folder + "/in." + kind;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);

  std::string why;
  bool fromBytes = PYM_CheckImageBytes(data + 1, size - 1, kind, &why);
  if (PYM_CheckImageFile(path.c_str(), &why) != fromBytes) abort();  // both see one file
  if (!fromBytes) {
    if (why.empty()) abort();
    return 0;
  }
  BITMAP* bitmap = load_bitmap(path.c_str(), nullptr);
  if (bitmap) {
    if (bitmap->w < 1 || bitmap->h < 1 || bitmap->w > PYM_MaxImageSide || bitmap->h > PYM_MaxImageSide)
      abort();
    destroy_bitmap(bitmap);
  }
  return 0;
}
