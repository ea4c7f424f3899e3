// Writes the seed corpus of the image header fuzz entry:
//   toolkit_fuzz_seeds <folder>
// Each seed is a kind byte (0 BMP, 1 PCX, 2 TGA) and a file Allegro wrote,
// of several depths and sizes, plus a few with a damaged header.
#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

typedef std::vector<char> Bytes;

static Bytes Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

static bool Write(const std::string& path, char kind, const Bytes& b) {
  std::ofstream out(path, std::ios::binary);
  out.put(kind);
  out.write(b.data(), (std::streamsize)b.size());
  return (bool)out;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string dir = argv[1];
  mkdir(dir.c_str(), 0755);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  PALETTE palette;
  for (int i = 0; i < 256; ++i) palette[i].r = palette[i].g = palette[i].b = (unsigned char)(i / 4);
  const char* kinds[] = {"bmp", "pcx", "tga"};
  const int depths[] = {8, 24, 32};
  const int sizes[][2] = {{1, 1}, {5, 3}, {17, 9}};
  std::string scratch = dir + "/scratch";
  for (int k = 0; k < 3; ++k)
    for (int depth : depths)
      for (const auto& size : sizes) {
        BITMAP* b = create_bitmap_ex(depth, size[0], size[1]);
        if (!b) return 1;
        clear_to_color(b, makecol_depth(depth, 10, 200, 30));
        for (int x = 0; x < size[0]; x += 2) putpixel(b, x, x % size[1], makecol_depth(depth, 255, 0, 255));
        std::string file = scratch + "." + kinds[k];
        if (save_bitmap(file.c_str(), b, palette) != 0) return 1;
        destroy_bitmap(b);
        Bytes bytes = Read(file);
        remove(file.c_str());
        std::string name = dir + "/" + kinds[k] + std::to_string(depth) + "_" + std::to_string(size[0]);
        if (!Write(name, (char)k, bytes)) return 1;
        // The same file cut inside its pixels.
        if (bytes.size() > 40 && !Write(name + "_cut", (char)k, Bytes(bytes.begin(), bytes.end() - 20)))
          return 1;
      }
  printf("toolkit_fuzz_seeds: wrote %s\n", dir.c_str());
  return 0;
}
