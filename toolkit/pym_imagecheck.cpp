#include "toolkit/pym_imagecheck.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/plat_path.h"

namespace {

uint32_t Le16(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
uint32_t Be16(const uint8_t* p) { return ((uint32_t)p[0] << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The size limits every kind shares.
bool CheckSize(int64_t w, int64_t h, std::string* why) {
  std::string size = std::to_string(w) + " by " + std::to_string(h);
  if (w < 1 || h < 1) return Refuse(why, "its size " + size + " has a side below 1");
  if (w > PYM_MaxImageSide || h > PYM_MaxImageSide || w * h > PYM_MaxImagePixels)
    return Refuse(why, "its size " + size + " is larger than " + std::to_string(PYM_MaxImageSide) +
                           " a side or " + std::to_string(PYM_MaxImagePixels) + " pixels");
  return true;
}

bool ShortOfPixels(std::string* why) { return Refuse(why, "it holds fewer pixels than its size needs"); }

bool CheckBmp(const uint8_t* d, size_t have, uint64_t n, std::string* why) {
  if (have < 14 + 12 || d[0] != 'B' || d[1] != 'M') return Refuse(why, "it has no BMP header");
  uint32_t headerSize = Le32(d + 14);
  int64_t w, h;
  uint32_t bits, compression = 0;
  if (headerSize == 12) {  // OS/2: 16-bit sides
    w = (int16_t)Le16(d + 18);
    h = (int16_t)Le16(d + 20);
    bits = Le16(d + 24);
  } else if (headerSize >= 40 && have >= 14 + 40) {
    w = (int32_t)Le32(d + 18);
    h = (int32_t)Le32(d + 22);
    bits = Le16(d + 28);
    compression = Le32(d + 30);
  } else {
    return Refuse(why, "it has no BMP header");
  }
  if (!CheckSize(w, h, why)) return false;
  // Run-length coded pixels (1 and 2) may stop early by design.
  if (compression == 1 || compression == 2) return true;
  if (bits == 0 || bits > 32) return Refuse(why, "it declares " + std::to_string(bits) + " bits a pixel");
  uint64_t row = ((uint64_t)w * bits + 31) / 32 * 4;
  uint64_t start = 14 + (uint64_t)headerSize;
  if (start > n || row * (uint64_t)h > n - start) return ShortOfPixels(why);
  return true;
}

bool CheckPcx(const uint8_t* d, size_t have, uint64_t n, std::string* why) {
  if (have < 128 || d[0] != 10) return Refuse(why, "it has no PCX header");
  int64_t w = (int64_t)Le16(d + 8) - (int64_t)Le16(d + 4) + 1;
  int64_t h = (int64_t)Le16(d + 10) - (int64_t)Le16(d + 6) + 1;
  if (!CheckSize(w, h, why)) return false;
  uint64_t planes = d[65], bytesPerLine = Le16(d + 66);
  if (planes == 0 || bytesPerLine == 0) return ShortOfPixels(why);
  // One coded byte gives at most 63 bytes of a line.
  uint64_t needed = (bytesPerLine * planes * (uint64_t)h + 62) / 63;
  if (needed > n - 128) return ShortOfPixels(why);
  return true;
}

bool CheckTga(const uint8_t* d, size_t have, uint64_t n, std::string* why) {
  if (have < 18) return Refuse(why, "it has no TGA header");
  int64_t w = Le16(d + 12), h = Le16(d + 14);
  if (!CheckSize(w, h, why)) return false;
  uint32_t type = d[2], bits = d[16];
  uint64_t start = 18 + (uint64_t)d[0];
  if (d[1] == 1) start += (uint64_t)Le16(d + 5) * ((d[7] + 7) / 8);
  uint64_t pixelBytes = (bits + 7) / 8;
  if (pixelBytes == 0) return Refuse(why, "it declares 0 bits a pixel");
  uint64_t pixels = (uint64_t)w * (uint64_t)h;
  uint64_t needed;
  if (type >= 9 && type <= 11)  // run-length coded: one packet per 128 pixels at best
    needed = (pixels + 127) / 128 * (1 + pixelBytes);
  else
    needed = pixels * pixelBytes;
  if (start > n || needed > n - start) return ShortOfPixels(why);
  return true;
}

bool CheckLbm(const uint8_t* d, size_t have, uint64_t, std::string* why) {
  if (have < 12 || Be32(d) != 0x464f524d) return Refuse(why, "it has no LBM header");  // "FORM"
  for (size_t at = 12; at + 8 <= have;) {
    uint32_t length = Be32(d + at + 4);
    if (Be32(d + at) == 0x424d4844) {  // "BMHD"
      if (length < 4 || at + 12 > have) break;
      return CheckSize(Be16(d + at + 8), Be16(d + at + 10), why);
    }
    if (length > have - at - 8) break;
    at += 8 + (size_t)length + (length & 1);
  }
  return Refuse(why, "it has no LBM header");
}

// The header is in the first bytes; only the file's size is needed beyond them.
bool CheckImage(const uint8_t* data, size_t have, uint64_t size, const char* extension,
                std::string* why) {
  if (!extension) return true;
  if (strcasecmp(extension, "bmp") == 0) return CheckBmp(data, have, size, why);
  if (strcasecmp(extension, "pcx") == 0) return CheckPcx(data, have, size, why);
  if (strcasecmp(extension, "tga") == 0) return CheckTga(data, have, size, why);
  if (strcasecmp(extension, "lbm") == 0) return CheckLbm(data, have, size, why);
  return true;
}

}  // namespace

bool PYM_CheckImageBytes(const uint8_t* data, size_t size, const char* extension, std::string* why) {
  return CheckImage(data, size, size, extension, why);
}

bool PYM_CheckImageFile(const char* path, std::string* why) {
  std::string native = PLAT_NativePath(path);
  const char* dot = nullptr;
  for (const char* p = native.c_str(); *p; ++p) {
    if (*p == '.') dot = p + 1;
    if (*p == '/') dot = nullptr;
  }
  FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) return Refuse(why, "");
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return Refuse(why, "it is not a file");
  }
  uint8_t head[4096];
  size_t have = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return CheckImage(head, have, (uint64_t)st.st_size, dot, why);
}
