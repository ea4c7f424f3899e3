/*
 * Reads an image file into memory, walks its header and any run lengths without decoding pixels,
 * and lets Allegro load it only if they add up. PYM_LoadCheckedBitmap asks PYM_CheckImageFile,
 * which limits the file's size and passes the bytes to PYM_CheckImageBytes, which picks a checker
 * by extension. The checkers test lengths before they read, and test the sides before they compute
 * with them. A failure travels up as false with its reason in why, which may be null.
 */
#include "toolkit/pym_imagecheck.h"

#include <allegro.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/plat_openfile.h"
#include "platform/plat_path.h"

// Allegro's loaders trust their headers: a size that overflows, a palette
// larger than 256 colours, or run-length data that runs past the image make
// them write outside the bitmap they made. So everything they would trust is
// checked here first, and what is not plainly sound is refused.

namespace {

// Built from single bytes, so neither the machine's byte order nor alignment matters: 0x34 0x12
// reads as 0x1234 here and as 0x3412 in Be16. The caller makes sure that the bytes exist.
uint32_t Le16(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
uint32_t Be16(const uint8_t* p) { return ((uint32_t)p[0] << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// The largest file that can hold an image within the limits: every pixel at
// 32 bits, and room for headers and palettes.
const uint64_t kMaxFileSize = (uint64_t)PYM_MaxImagePixels * 4 + 65536;

// Returns false so that a checker can set the reason and fail in one statement.
bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The size limits every kind shares.
bool CheckSize(int64_t w, int64_t h, std::string* why) {
  std::string size = std::to_string(w) + " by " + std::to_string(h);
  if (w < 1 || h < 1) return Refuse(why, "its size " + size + " has a side below 1");
  // Both limits hold at once: 8192 by 2048 is exactly the 16,777,216 pixels allowed, while 8192 by
  // 2049 is refused though each side is within its limit.
  if (w > PYM_MaxImageSide || h > PYM_MaxImageSide || w * h > PYM_MaxImagePixels)
    return Refuse(why, "its size " + size + " is larger than " + std::to_string(PYM_MaxImageSide) +
                           " a side or " + std::to_string(PYM_MaxImagePixels) + " pixels");
  return true;
}

bool ShortOfPixels(std::string* why) { return Refuse(why, "it holds fewer pixels than its size needs"); }
bool BadRuns(std::string* why) { return Refuse(why, "its run-length data runs outside the image"); }

// BMP run-length data (RLE8 with 8 bits, RLE4 with 4): every run and every
// move stays inside the image, and the data ends with its end-of-image mark.
bool CheckBmpRuns(const uint8_t* d, size_t n, int64_t w, int64_t h, bool four, std::string* why) {
  // The pixel position the data has reached. An end-of-line mark after the last row may leave y at
  // h; a run that follows there is refused.
  int64_t x = 0, y = 0;
  size_t at = 0;
  while (at + 2 <= n) {
    uint32_t count = d[at], value = d[at + 1];
    at += 2;
    if (count > 0) {  // a run of count pixels
      // With w 10 and x 8, a run of 2 fits and a run of 3 is refused.
      if (y >= h || x + count > w) return BadRuns(why);
      x += count;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of image
      return true;
    } else if (value == 2) {  // move right and down
      if (at + 2 > n) break;
      x += d[at];
      y += d[at + 1];
      at += 2;
      if (x > w || y > h) return BadRuns(why);
    } else {  // value pixels as they stand, padded to two bytes
      if (y >= h || x + value > w) return BadRuns(why);
      x += value;
      // RLE4 packs two pixels to a byte: 5 pixels take 3 bytes, padded to 4, where RLE8 takes 5,
      // padded to 6.
      size_t bytes = four ? (value + 1) / 2 : value;
      at += (bytes + 1) & ~(size_t)1;
      if (at > n) break;
    }
  }
  return Refuse(why, "its run-length data stops before the end of the image");
}

bool CheckBmp(const uint8_t* d, size_t n, std::string* why) {
  // 26 bytes are the file header and the smallest info header, so the fields read next are there
  // before the header's kind is known.
  if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M') return Refuse(why, "it has no BMP header");
  uint32_t headerSize = Le32(d + 14);
  uint64_t pixelsAt = Le32(d + 10);
  int64_t w, h;
  uint32_t bits, compression = 0, paletteEntry;
  if (headerSize == 12) {  // OS/2: 16-bit sides
    w = (int16_t)Le16(d + 18);
    h = (int16_t)Le16(d + 20);
    bits = Le16(d + 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && n >= 14 + 40) {
    // Read as signed, so that a negative side is refused by CheckSize; this includes the negative
    // height that marks a BMP stored top row first.
    w = (int32_t)Le32(d + 18);
    h = (int32_t)Le32(d + 22);
    bits = Le16(d + 28);
    compression = Le32(d + 30);
    paletteEntry = 4;
  } else {
    return Refuse(why, "it has no BMP header");
  }
  if (!CheckSize(w, h, why)) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return Refuse(why, "it declares " + std::to_string(bits) + " bits a pixel");
  // The palette lies between the headers and the pixels: at most 256 colours.
  uint64_t headersEnd = 14 + (uint64_t)headerSize;
  // The first two tests keep the subtractions here and below from going under zero. With a 40-byte
  // info header the pixels may start from byte 54 to byte 1078, which is 54 + 256 x 4.
  if (pixelsAt < headersEnd || pixelsAt > n || pixelsAt - headersEnd > 256 * (uint64_t)paletteEntry)
    return Refuse(why, "its palette is not 0 to 256 colours before the pixels");
  const uint8_t* pixels = d + pixelsAt;
  size_t left = n - (size_t)pixelsAt;
  if (compression == 1 || compression == 2) {
    if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4))
      return Refuse(why, "its run-length coding does not match its bits a pixel");
    return CheckBmpRuns(pixels, left, w, h, compression == 2, why);
  }
  if (compression == 3 && bits != 16 && bits != 32)
    return Refuse(why, "its bit fields do not match its bits a pixel");
  if (compression > 3) return Refuse(why, "its compression " + std::to_string(compression) + " is unknown");
  // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, which take 16 bytes rather
  // than 15.
  uint64_t row = ((uint64_t)w * bits + 31) / 32 * 4;
  if (row * (uint64_t)h > left) return ShortOfPixels(why);
  return true;
}

bool CheckPcx(const uint8_t* d, size_t n, std::string* why) {
  if (n < 128 || d[0] != 10) return Refuse(why, "it has no PCX header");
  // The header holds the first and last column, both inside the image, so 0 to 319 is 320 wide;
  // corners in the wrong order give a side below 1 and are refused.
  int64_t w = (int64_t)Le16(d + 8) - (int64_t)Le16(d + 4) + 1;
  int64_t h = (int64_t)Le16(d + 10) - (int64_t)Le16(d + 6) + 1;
  if (!CheckSize(w, h, why)) return false;
  uint32_t bits = d[3], planes = d[65], bytesPerLine = Le16(d + 66);
  if (bits != 8 || (planes != 1 && planes != 3))
    return Refuse(why, "it is not an 8-bit or 24-bit PCX file");
  if (bytesPerLine < w) return ShortOfPixels(why);
  // Each line is coded on its own: no run goes past the end of its line.
  uint64_t line = (uint64_t)bytesPerLine * planes;
  size_t at = 128;
  for (int64_t y = 0; y < h; ++y)
    for (uint64_t x = 0; x < line;) {
      if (at >= n) return ShortOfPixels(why);
      uint32_t c = d[at++];
      uint32_t count = 1;
      // Both top bits set mark a run: 0xC5 repeats the next byte 5 times. 0xC0 is a run of none,
      // which leaves x alone but still uses up data, so the loop ends at n at the latest.
      if ((c & 0xC0) == 0xC0) {
        count = c & 0x3F;
        if (at >= n) return ShortOfPixels(why);
        ++at;
      }
      x += count;
      if (x > line) return BadRuns(why);
    }
  return true;
}

bool CheckTga(const uint8_t* d, size_t n, std::string* why) {
  if (n < 18) return Refuse(why, "it has no TGA header");
  int64_t w = Le16(d + 12), h = Le16(d + 14);
  if (!CheckSize(w, h, why)) return false;
  uint32_t mapType = d[1], type = d[2], bits = d[16];
  uint32_t mapFirst = Le16(d + 3), mapLength = Le16(d + 5), mapBits = d[7];
  bool mapped = type == 1 || type == 9, grey = type == 3 || type == 11;
  // Types above 11 count as run-length here too, but the next test refuses them.
  bool rle = type >= 9;
  if (!(type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11))
    return Refuse(why, "its image type " + std::to_string(type) + " is unknown");
  if (mapType > 1 || mapped != (mapType == 1))
    return Refuse(why, "its colour map does not match its image type");
  if (mapped && (mapFirst + mapLength > 256 || (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)))
    return Refuse(why, "its colour map is not 0 to 256 colours of 15, 16, 24 or 32 bits");
  // Mapped and grey images must have 8 bits a pixel, true-colour ones 15, 16, 24 or 32.
  if ((mapped || grey) ? bits != 8 : (bits != 15 && bits != 16 && bits != 24 && bits != 32))
    return Refuse(why, "it declares " + std::to_string(bits) + " bits a pixel for its image type");
  // The pixels follow the 18-byte header, an id field of d[0] bytes and the colour map, whose
  // entries round up to whole bytes: 15 bits take 2.
  uint64_t start = 18 + (uint64_t)d[0];
  if (mapped) start += (uint64_t)mapLength * ((mapBits + 7) / 8);
  // Must come before n - start below, which would wrap round if start were larger.
  if (start > n) return ShortOfPixels(why);
  uint64_t pixelBytes = (bits + 7) / 8;
  if (!rle) {
    if ((uint64_t)w * (uint64_t)h * pixelBytes > n - start) return ShortOfPixels(why);
    return true;
  }
  // Run-length packets are read a line at a time: none may go past its line.
  size_t at = (size_t)start;
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w;) {
      if (at >= n) return ShortOfPixels(why);
      uint32_t c = d[at++];
      // The low seven bits hold the count less one. 0x82 is one stored pixel repeated 3 times,
      // 0x02 is 3 stored pixels.
      int64_t count = (c & 0x7F) + 1;
      uint64_t bytes = (c & 0x80) ? pixelBytes : pixelBytes * (uint64_t)count;
      // Compared with what is left rather than added to at, which stays at or below n.
      if (bytes > n - at) return ShortOfPixels(why);
      at += (size_t)bytes;
      x += count;
      if (x > w) return BadRuns(why);
    }
  return true;
}

bool CheckLbm(const uint8_t* d, size_t n, std::string* why) {
  if (n < 12 || Be32(d) != 0x464f524d) return Refuse(why, "it has no LBM header");  // "FORM"
  // Chunks start after "FORM", its length and its kind, 12 bytes in all; the walk skips chunks
  // until "BMHD", whose data begins with the width and height.
  for (size_t at = 12; at + 8 <= n;) {
    uint32_t length = Be32(d + at + 4);
    if (Be32(d + at) == 0x424d4844) {  // "BMHD"
      if (length < 4 || at + 12 > n) break;
      return CheckSize(Be16(d + at + 8), Be16(d + at + 10), why);
    }
    if (length > n - at - 8) break;
    // Chunks of odd length have a padding byte: a length of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + (size_t)length + (length & 1);
  }
  return Refuse(why, "it has no LBM header");
}

}  // namespace

bool PYM_CheckImageBytes(const uint8_t* data, size_t size, const char* extension, std::string* why) {
  // No extension passes, like an unknown one; the names compare without regard to case.
  if (!extension) return true;
  if (strcasecmp(extension, "bmp") == 0) return CheckBmp(data, size, why);
  if (strcasecmp(extension, "pcx") == 0) return CheckPcx(data, size, why);
  if (strcasecmp(extension, "tga") == 0) return CheckTga(data, size, why);
  if (strcasecmp(extension, "lbm") == 0) return CheckLbm(data, size, why);
  return true;
}

bool PYM_CheckImageFile(const char* path, std::string* why) {
  std::string native = PLAT_NativePath(path);
  // The text after the last dot of the last path part: "maps.v2/title.BMP" gives "BMP", and
  // "maps.v2/title" gives null.
  const char* dot = nullptr;
  for (const char* p = native.c_str(); *p; ++p) {
    if (*p == '.') dot = p + 1;
    if (*p == '/') dot = nullptr;
  }
  uint64_t size = 0;
  std::string reason;
  FILE* f = PLAT_OpenRegularFile(native, &size, &reason);
  if (!f) return Refuse(why, reason);
  // Tested before the vector is made, so that an enormous file is not read into memory.
  if (size > kMaxFileSize) {
    std::fclose(f);
    return Refuse(why, "it is larger than an image within the limits can be");
  }
  std::vector<uint8_t> bytes((size_t)size);
  // An empty file skips the read and goes on with size 0, which each checker refuses by its length
  // test.
  bool read = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  if (!read) return Refuse(why, "it cannot be read");
  return PYM_CheckImageBytes(bytes.data(), bytes.size(), dot, why);
}

BITMAP* PYM_LoadCheckedBitmap(const char* path, RGB* palette, std::string* error) {
  std::string why;
  BITMAP* bitmap = nullptr;
  if (PYM_CheckImageFile(path, &why)) {
    bitmap = load_bitmap(path, palette);
    if (!bitmap) {
      const char* dot = std::strrchr(path, '.');
      // A dot followed by a slash belongs to a folder, so the file itself has no extension.
      bool known = dot && !std::strchr(dot, '/');
      if (known) {
        const char* e = dot + 1;
        known = !strcasecmp(e, "bmp") || !strcasecmp(e, "lbm") || !strcasecmp(e, "pcx") || !strcasecmp(e, "tga");
      }
      why = known ? "the image loader could not read it" : "it is not a BMP, LBM, PCX or TGA image";
    }
  }
  // On success error keeps whatever it held before.
  if (!bitmap && error) {
    *error = std::string("Unable to load bitmap from ") + path;
    if (!why.empty()) *error += " (" + why + ")";
  }
  return bitmap;
}
