/*
 * Checks the examination of image files that decides from their bytes whether they may be loaded.
 * Small builders make BMP, PCX and TGA data with chosen header fields, and a table pairs each with
 * the verdict and part of the reason. Two further tests go through real files: ones Allegro saved
 * itself, which must pass, and paths that lead to no usable image.
 */
#include "toolkit/pym_imagecheck.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Writes the low byte first, as these formats store numbers: 0x1234 becomes 0x34, 0x12. It
// overwrites in place, so the vector must already reach past at + 1.
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = (uint8_t)v;
  b[at + 1] = (uint8_t)(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xffff);
  Put16(b, at + 2, v >> 16);
}

// A Windows BMP header declaring w by h at the given bits, then pixels bytes.
Bytes Bmp(int32_t w, int32_t h, int bits, size_t pixels, uint32_t compression = 0) {
  // The two headers take 14 + 40 = 54 bytes, and everything not set below stays zero. The size
  // field written here does not include bytes that With appends later.
  Bytes b(54 + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, (uint32_t)b.size());
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  // The cast keeps the bit pattern of a negative size, so the -5 case reaches the file as a signed
  // -5.
  Put32(b, 18, (uint32_t)w);
  Put32(b, 22, (uint32_t)h);
  Put16(b, 26, 1);
  Put16(b, 28, (uint32_t)bits);
  Put32(b, 30, compression);
  return b;
}

// An 8-bit run-length PCX of the window x0..x1 by y0..y1, then data bytes.
Bytes Pcx(int x0, int y0, int x1, int y1, int bytesPerLine, size_t data) {
  Bytes b(128 + data, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  // The window holds its last column and row, not a size: 0 to 9 is 10 pixels wide. Turned round,
  // 9 to 0 gives 0 - 9 + 1 = -8.
  Put16(b, 4, (uint32_t)x0);
  Put16(b, 6, (uint32_t)y0);
  Put16(b, 8, (uint32_t)x1);
  Put16(b, 10, (uint32_t)y1);
  b[65] = 1;
  Put16(b, 66, (uint32_t)bytesPerLine);
  return b;
}

// A true-colour TGA (type 2, or 10 for run-length) of w by h, then data bytes.
Bytes Tga(int w, int h, int bits, size_t data, int type = 2) {
  Bytes b(18 + data, 0);
  b[2] = (uint8_t)type;
  Put16(b, 12, (uint32_t)w);
  Put16(b, 14, (uint32_t)h);
  b[16] = (uint8_t)bits;
  return b;
}

// The bytes with more appended.
Bytes With(Bytes b, const Bytes& more) {
  b.insert(b.end(), more.begin(), more.end());
  return b;
}

// A colour-mapped TGA (type 1) of 2 by 1 with a map of length colours from first.
Bytes MappedTga(int first, int length) {
  // Three bytes for each colour, then two pixels of one byte each: a map of 256 takes 770 bytes
  // after the header.
  Bytes b = Tga(2, 1, 8, (size_t)length * 3 + 2, 1);
  b[1] = 1;
  Put16(b, 3, (uint32_t)first);
  Put16(b, 5, (uint32_t)length);
  b[7] = 24;
  return b;
}

// A BMP whose pixels start at offset 'at' (a palette of (at - 54) / 4 colours).
Bytes BmpPixelsAt(uint32_t at) {
  // The last 8 bytes are the pixels, two rows of 2 bytes padded to 4. The test against 54 keeps
  // the unsigned subtraction from wrapping for an offset inside the header, such as 20.
  Bytes b = Bmp(2, 2, 8, at > 54 ? at - 54 + 8 : 8);
  Put32(b, 10, at);
  return b;
}

// One row of the table. The bytes are held by value, so each case owns its image.
struct Case {
  const char* name;
  Bytes bytes;
  const char* extension;
  bool accepted;
  const char* reason;  // part of the reason given, for refusals
};

// Refusals must also give the expected reason; otherwise a case could pass because some other rule
// turned it down first.
TEST(ImageCheck, HeadersOfEachKind) {
  // Worked sizes: a 3 pixel BMP row at 24 bits is 9 bytes, padded to 12, so two rows need 24 and
  // 23 fall short. A PCX byte 0xCA is a run of 10, which fills the line, and 0xCB is 11, one too
  // many. A TGA packet 0xFF repeats 128 pixels, so two make 256; 4096 by 4096 needs at least
  // 131072 packets of 4 bytes, far more than 8 bytes. A colour map from 200 with 57 entries ends
  // at 257, past 256.
  const Case cases[] = {
      {"bmp 2 by 2 at 24 bits", Bmp(2, 2, 24, 16), "bmp", true, ""},
      {"bmp rows padded to 4 bytes, one short", Bmp(3, 2, 24, 23), "bmp", false, "fewer pixels"},
      {"bmp 100000 by 100000 in 4 KB", Bmp(100000, 100000, 32, 4000), "BMP", false, "larger than"},
      {"bmp -5 by -5", Bmp(-5, -5, 24, 100), "bmp", false, "below 1"},
      {"bmp 0 wide", Bmp(0, 4, 8, 100), "bmp", false, "below 1"},
      {"bmp 8192 by 8193", Bmp(8192, 8193, 1, 9000000), "bmp", false, "larger than"},
      {"bmp run-length 64 by 2 in a few bytes", With(Bmp(64, 2, 8, 0, 1), {64, 7, 0, 0, 60, 1, 0, 1}), "bmp", true, ""},
      {"bmp run-length run past the row", With(Bmp(64, 2, 8, 0, 1), {65, 7, 0, 1}), "bmp", false, "outside the image"},
      {"bmp run-length rows past the image", With(Bmp(4, 1, 8, 0, 1), {0, 0, 4, 1, 0, 1}), "bmp", false, "outside"},
      {"bmp run-length move past the image", With(Bmp(4, 4, 8, 0, 1), {0, 2, 5, 0, 0, 1}), "bmp", false, "outside"},
      {"bmp run-length with no end", With(Bmp(4, 4, 8, 0, 1), {4, 1, 0, 0}), "bmp", false, "stops before"},
      {"bmp run-length 4 bits, pixels as they stand", With(Bmp(5, 1, 4, 0, 2), {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}), "bmp", true, ""},
      {"bmp run-length 4 coding at 0 bits", With(Bmp(5, 3, 0, 0, 2), {0, 1}), "bmp", false, "bits a pixel"},
      {"bmp run-length 8 coding at 4 bits", With(Bmp(5, 3, 4, 0, 1), {0, 1}), "bmp", false, "does not match"},
      {"bmp 0 bits a pixel", Bmp(4, 4, 0, 100), "bmp", false, "bits a pixel"},
      {"bmp palette of 256 colours", BmpPixelsAt(54 + 1024), "bmp", true, ""},
      {"bmp palette of 257 colours", BmpPixelsAt(54 + 1028), "bmp", false, "palette"},
      {"bmp pixels inside the header", BmpPixelsAt(20), "bmp", false, "palette"},
      {"bmp pixels beyond the file", BmpPixelsAt(33554486), "bmp", false, "palette"},
      {"bmp cut inside its header", Bytes{'B', 'M', 0, 0}, "bmp", false, "no BMP header"},
      {"pcx 10 by 10 run-length", Pcx(0, 0, 9, 9, 10, 100), "pcx", true, ""},
      {"pcx 10 by 2, one run a line", With(Pcx(0, 0, 9, 1, 10, 0), {0xCA, 5, 0xCA, 6}), "pcx", true, ""},
      {"pcx run past its line", With(Pcx(0, 0, 9, 1, 10, 0), {0xCB, 5, 0xC9, 6}), "pcx", false, "outside"},
      {"pcx lines shorter than the image", Pcx(0, 0, 9, 9, 8, 100), "pcx", false, "fewer pixels"},
      {"pcx 65536 by 1", Pcx(0, 0, 65535, 0, 65535, 2000), "pcx", false, "larger than"},
      {"pcx window turned round", Pcx(9, 0, 0, 9, 10, 100), "pcx", false, "below 1"},
      {"pcx 8000 by 2000 in 10 bytes", Pcx(0, 0, 7999, 1999, 8000, 10), "pcx", false, "fewer pixels"},
      {"tga 4 by 4 at 32 bits", Tga(4, 4, 32, 64), "tga", true, ""},
      {"tga pixels stop short", Tga(4, 4, 32, 63), "tga", false, "fewer pixels"},
      {"tga 0 high", Tga(4, 0, 24, 0), "tga", false, "below 1"},
      {"tga 60000 by 60000", Tga(60000, 60000, 24, 100), "tga", false, "larger than"},
      {"tga run-length 256 by 1 in two packets", With(Tga(256, 1, 24, 0, 10), {0xFF, 1, 2, 3, 0xFF, 1, 2, 3}), "tga", true, ""},
      {"tga run-length packet past its line", With(Tga(1, 1, 24, 0, 10), {0xFF, 0, 0xFF, 0xFF}), "tga", false, "outside"},
      {"tga run-length raw packet past its line", With(Tga(2, 2, 24, 0, 10), {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x81, 1, 2, 3}), "tga", false, "outside"},
      {"tga run-length 4096 by 4096 in 8 bytes", Tga(4096, 4096, 24, 8, 10), "tga", false, "fewer pixels"},
      {"tga colour map of 256", MappedTga(0, 256), "tga", true, ""},
      {"tga colour map past 256", MappedTga(200, 57), "tga", false, "colour map"},
      {"tga image type 4", Tga(4, 4, 24, 64, 4), "tga", false, "image type"},
      {"tga 0 bits a pixel", Tga(4, 4, 0, 64), "tga", false, "0 bits"},
      {"another kind passes to Allegro", Bytes{1, 2, 3}, "png", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(PYM_CheckImageBytes(c.bytes.data(), c.bytes.size(), c.extension, &why), c.accepted) << why;
    if (!c.accepted) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

// Every file Allegro itself writes passes, whatever its width's padding.
TEST(ImageCheck, FilesAllegroWritesPass) {
  ASSERT_TRUE(TestInstallAllegro());
  TestScratchFolder scratch("imagecheck");
  const char* kinds[] = {"bmp", "pcx", "tga"};
  const int depths[] = {8, 24, 32};
  // At 24 bits the widths 1, 3 and 33 give rows of 3, 9 and 99 bytes, which a BMP pads to 4, 12
  // and 100. Width 256 gives 768 and needs no padding.
  const int sizes[][2] = {{1, 1}, {3, 5}, {33, 17}, {256, 2}};
  PALETTE palette;
  // Allegro palette parts run from 0 to 63, hence the division: 255 / 4 = 63.
  for (int i = 0; i < 256; ++i) palette[i].r = palette[i].g = palette[i].b = (unsigned char)(i / 4);
  for (const char* kind : kinds)
    for (int depth : depths)
      for (const auto& size : sizes) {
        std::string name = std::string("x") + std::to_string(depth) + "_" + std::to_string(size[0]) + "." + kind;
        SCOPED_TRACE(name);
        BITMAP* b = create_bitmap_ex(depth, size[0], size[1]);
        ASSERT_NE(b, nullptr);
        clear_to_color(b, makecol_depth(depth, 200, 10, 30));
        // One differing pixel breaks up the first row, so run-length files hold more than plain
        // runs of one colour.
        putpixel(b, 0, 0, makecol_depth(depth, 1, 2, 3));
        // save_bitmap picks the format from the extension in the name. The name is relative, so
        // the file lands in the current folder.
        ASSERT_EQ(save_bitmap(name.c_str(), b, palette), 0);
        destroy_bitmap(b);
        std::string why;
        EXPECT_TRUE(PYM_CheckImageFile(name.c_str(), &why)) << why;
      }
}

TEST(ImageCheck, FilesThatAreNoImages) {
  TestScratchFolder scratch("imagecheck");
  std::string why;
  EXPECT_FALSE(PYM_CheckImageFile("missing.bmp", &why));
  // A missing file is refused without a reason. This has to come before the folder case, which
  // fills the same string.
  EXPECT_EQ(why, "");
  scratch.MakeFolder("folder.tga");
  EXPECT_FALSE(PYM_CheckImageFile("folder.tga", &why));
  EXPECT_EQ(why, "it is not a file");
  // The game's own form of a path is made native first.
  Bytes big = Bmp(100000, 100000, 32, 4000);
  scratch.MakeFolder("sub");
  ASSERT_TRUE(scratch.Write("sub/big.bmp", std::string(big.begin(), big.end())));
  EXPECT_FALSE(PYM_CheckImageFile("sub\\big.bmp", &why));
  // Getting this reason, and not an empty one, shows that the path with the backslash led to the
  // file and its header was read.
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;
}

}  // namespace
