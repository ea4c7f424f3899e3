/*
 * Checks PYM_Texture and the named texture cache against a live OpenGL context. The tests build
 * Allegro bitmaps or image files, turn them into textures, and then look at the recorded sizes,
 * the error text or the texels read back from OpenGL. Textures a test makes directly are released
 * by hand, while cache entries stay for the tests that follow. The masked textures are judged by
 * comparing them with the ones CreateFromBitmap makes.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_texture.h"
#include "tests/support/cpp/test_screen.h"

class Textures : public ::testing::Test {
 protected:
  // Runs once for the whole suite, because making a texture needs an open OpenGL screen.
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
};

TEST_F(Textures, CacheHoldsTheDefaultAndTheDatafileImages) {
  ASSERT_GT(PYM_TextureCount(), 60);
  PYM_Texture def = PYM_GetDefaultTexture();
  EXPECT_TRUE(def.Loaded);
  EXPECT_EQ(def.Width, 32);
  EXPECT_EQ(def.Height, 32);
  const char* names[] = {"vert", "horiz", "move", "_rotate", "save", "seperator", "z_out", "yes"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    int i = PYM_FindTexture(n);
    // Index 0 is the default texture and also the answer for an unknown name, so a real hit must
    // be above 0.
    EXPECT_GT(i, 0);
    EXPECT_TRUE(PYM_GetTexture(n).Loaded);
    EXPECT_EQ(PYM_GetTexture(n).TextureName, PYM_GetTextureByIndex(i).TextureName);
  }
  // Exact, case-sensitive; unknown names give the default.
  EXPECT_EQ(PYM_FindTexture(""), 0);
  EXPECT_EQ(PYM_FindTexture("SAVE"), 0);
  EXPECT_EQ(PYM_FindTexture("(no texture)"), 0);
  EXPECT_EQ(PYM_GetTexture("nothing").TextureName, def.TextureName);
  // The font is no image.
  EXPECT_EQ(PYM_FindTexture("_font_standard"), 0);
}

TEST_F(Textures, FirstOfTwoEntriesWins) {
  BITMAP* a = create_bitmap(8, 8);
  BITMAP* b = create_bitmap(16, 16);
  clear_to_color(a, 0);
  clear_to_color(b, 0);
  // The cache already holds entries, so positions are measured from this count. The first new
  // entry lands at index `before`, the second one after it.
  int before = PYM_TextureCount();
  PYM_AddTexture(a, "twice");
  PYM_AddTexture(b, "twice");
  EXPECT_EQ(PYM_TextureCount(), before + 2);
  EXPECT_EQ(PYM_FindTexture("twice"), before);
  // Width 8 identifies the first bitmap; the second would give 16.
  EXPECT_EQ(PYM_GetTexture("twice").Width, 8);
  destroy_bitmap(a);
  destroy_bitmap(b);
}

TEST_F(Textures, SizesHalvesAndPlaceholder) {
  BITMAP* b = create_bitmap(33, 17);
  clear_to_color(b, makecol(10, 20, 30));
  PYM_Texture t;
  EXPECT_FALSE(t.Loaded);
  EXPECT_EQ(t.Error, "");
  t.CreateFromBitmap(b);
  destroy_bitmap(b);
  EXPECT_TRUE(t.Loaded);
  EXPECT_EQ(t.Width, 33);
  // Halves round down: 33 / 2 is 16 and 17 / 2 is 8.
  EXPECT_EQ(t.HalfWidth, 16);
  EXPECT_EQ(t.HalfHeight, 8);
  t.Release();

  PYM_Texture p;
  // A null bitmap still yields a usable 32 by 32 texture, so Loaded is true here.
  p.CreateFromBitmap(nullptr);
  EXPECT_TRUE(p.Loaded);
  EXPECT_EQ(p.Width, 32);
  EXPECT_EQ(p.Height, 32);
  p.Release();
}

TEST_F(Textures, ReleaseDeletesOnce) {
  BITMAP* b = create_bitmap(8, 8);
  clear_to_color(b, 0);
  PYM_Texture t;
  t.CreateFromBitmap(b);
  destroy_bitmap(b);
  // Kept aside so that OpenGL can still be asked about the name after Release.
  GLuint name = t.TextureName;
  PYM_Texture copy = t;  // shares the OpenGL texture
  EXPECT_TRUE(glIsTexture(name));
  t.Release();
  EXPECT_FALSE(t.Loaded);
  EXPECT_FALSE(glIsTexture(name));
  // OpenGL may hand a deleted name out again, so a repeated delete could destroy an unrelated
  // texture.
  t.Release();  // second time: nothing
  EXPECT_TRUE(copy.Loaded);  // the copy only thinks so; the owner released it
}

TEST_F(Textures, LoadsImageFormatsAndReportsMissingFiles) {
  // The sides differ so that a swapped width and height would show.
  BITMAP* b = create_bitmap(20, 10);
  clear_to_color(b, makecol(200, 100, 50));
  for (const char* ext : {"bmp", "pcx", "tga"}) {
    SCOPED_TRACE(ext);
    std::string path = std::string("image.") + ext;
    // save_bitmap picks the format from the file extension.
    ASSERT_EQ(save_bitmap(path.c_str(), b, nullptr), 0);
    PYM_Texture t;
    EXPECT_TRUE(t.Load(path.c_str()));
    EXPECT_TRUE(t.Loaded);
    EXPECT_EQ(t.Width, 20);
    EXPECT_EQ(t.Height, 10);
    t.Release();
    remove(path.c_str());
  }
  destroy_bitmap(b);

  PYM_Texture kept;
  kept.CreateFromBitmap(nullptr);
  GLuint name = kept.TextureName;
  // The percent sign must reach Error unchanged, which fails if the name is ever used as a format
  // string.
  EXPECT_FALSE(kept.Load("missing 100%.bmp"));
  EXPECT_EQ(kept.Error, "Unable to load bitmap from missing 100%.bmp");
  EXPECT_TRUE(kept.Loaded);  // the earlier texture is still usable
  EXPECT_EQ(kept.TextureName, name);
  kept.Release();
}

// Headers that declare a size Allegro cannot be handed: refused before its
// loader runs, and a texture held before stays.
TEST_F(Textures, DamagedImagesAreRefused) {
  // Writes the low byte first, as BMP headers store numbers: 100000 is 0x186A0 and becomes A0 86
  // 01 00.
  auto put32 = [](std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (char)(v >> (8 * i));
  };
  std::string huge(4096, '\0');  // 100000 by 100000 at 32 bits in 4 KB
  huge[0] = 'B';
  huge[1] = 'M';
  // Pixel data starts at 54, after the 14-byte file header and the 40-byte info header. Width is
  // at 18, height at 22, planes at 26 and bits per pixel at 28.
  put32(huge, 10, 54);
  put32(huge, 14, 40);
  put32(huge, 18, 100000);
  put32(huge, 22, 100000);
  huge[26] = 1;
  huge[28] = 32;
  std::string negative = huge;  // -5 by -5
  // The cast wraps -5 to 0xFFFFFFFB, the same four bytes a signed -5 has.
  put32(negative, 18, (uint32_t)-5);
  put32(negative, 22, (uint32_t)-5);
  // An 18-byte header and only 10 bytes of pixels, where 4 * 4 * 3 = 48 are needed. Type 2 is
  // uncompressed true colour.
  std::string shortTga(18 + 10, '\0');  // 4 by 4 at 24 bits needs 48 bytes
  shortTga[2] = 2;
  shortTga[12] = 4;
  shortTga[14] = 4;
  shortTga[16] = 24;
  std::string widePcx(128 + 16, '\0');  // 40000 by 1
  widePcx[0] = 10;
  widePcx[2] = 1;
  widePcx[3] = 8;
  // PCX stores the last column, not the width: 39999 with a first column of 0 means 40000 pixels.
  // Bytes 66 and 67 hold the bytes per line.
  widePcx[8] = (char)(39999 & 255);
  widePcx[9] = (char)(39999 >> 8);
  widePcx[65] = 1;
  widePcx[66] = (char)(40000 & 255);
  widePcx[67] = (char)(40000 >> 8);
  struct { const char* path; const std::string* bytes; } cases[] = {
      {"huge.bmp", &huge}, {"negative.bmp", &negative}, {"short.tga", &shortTga}, {"wide.pcx", &widePcx}};
  PYM_Texture kept;
  kept.CreateFromBitmap(nullptr);
  GLuint name = kept.TextureName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FILE* f = fopen(c.path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(c.bytes->data(), 1, c.bytes->size(), f);
    fclose(f);
    EXPECT_FALSE(kept.Load(c.path));
    // rfind from position 0 is a "starts with" test. The text in brackets after the path may vary;
    // a missing file gets no bracket at all.
    EXPECT_EQ(kept.Error.rfind(std::string("Unable to load bitmap from ") + c.path + " (", 0), 0u)
        << kept.Error;
    EXPECT_TRUE(kept.Loaded);
    EXPECT_EQ(kept.TextureName, name);
    EXPECT_EQ(kept.Width, 32);
    remove(c.path);
  }
  kept.Release();
}

namespace {

// All that is compared between two textures: the texels, size and format of each level, plus the
// filter and wrap settings.
struct TextureState {
  std::vector<std::vector<unsigned char>> levels;
  std::vector<int> sides, formats;
  int minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
};

TextureState ReadTexture(unsigned int name) {
  TextureState t;
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &t.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &t.magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &t.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t.wrapT);
  for (int l = 0;; ++l) {
    GLint w = 0, h = 0, f = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_INTERNAL_FORMAT, &f);
    // OpenGL reports width 0 for a level that was never defined, which ends the loop after the
    // last mipmap.
    if (w == 0) break;
    // Four bytes a texel keep each row a multiple of 4, so OpenGL's default row alignment adds no
    // padding.
    std::vector<unsigned char> px((size_t)w * h * 4);
    glGetTexImage(GL_TEXTURE_2D, l, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    t.levels.push_back(px);
    // Packs both sides into one number, so 32 by 16 gives 32016. This stays unambiguous while
    // heights are below 1000.
    t.sides.push_back(w * 1000 + h);
    t.formats.push_back(f);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

}  // namespace

// The masked tile texture is AllegroGL's masked texture with its driver
// mipmaps, texel for texel at every level: noise, flat colour, the mask
// colour, and a sharp checker that every rounding shows in.
TEST_F(Textures, MaskedTextureEqualsAllegroGlsAtEveryLevel) {
  // Returns the previous setting, which is put back at the end.
  int was = allegro_gl_use_mipmapping(1);
  // A fixed seed gives the same noise on every run, so a mismatch can be repeated.
  srand(11);
  for (int pattern = 0; pattern < 4; ++pattern) {
    for (int side : {32, 16, 64}) {
      BITMAP* b = create_bitmap(side, side);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          // In pattern 3 a 2 by 2 block holds two texels of each colour, so red averages 510 / 4 =
          // 127.5 and the rounding direction matters.
          int c = pattern == 0   ? makecol(rand() & 255, rand() & 255, rand() & 255)
                  : pattern == 1 ? makecol(0, 255, 0)
                  : pattern == 2 ? ((x + y) % 5 == 0 ? bitmap_mask_color(b) : makecol(x * 7, y * 3, 200))
                                 : ((x ^ y) & 1 ? makecol(255, 255, 255) : makecol(0, 1, 254));
          putpixel(b, x, y, c);
        }
      }
      PYM_Texture theirs, ours;
      theirs.CreateFromBitmap(b);
      ours.CreateMasked(b);
      EXPECT_EQ(ours.Width, side);
      EXPECT_EQ(ours.HalfHeight, side / 2);
      TextureState a = ReadTexture(theirs.TextureName), o = ReadTexture(ours.TextureName);
      EXPECT_EQ(a.minFilter, o.minFilter);
      EXPECT_EQ(a.magFilter, o.magFilter);
      EXPECT_EQ(a.wrapS, o.wrapS);
      EXPECT_EQ(a.wrapT, o.wrapT);
      EXPECT_EQ(a.sides, o.sides);
      EXPECT_EQ(a.formats, o.formats);
      ASSERT_EQ(a.levels.size(), o.levels.size());
      // A side of 32 needs 6 levels (32, 16, 8, 4, 2, 1), and 1 << 5 is 32 again.
      EXPECT_EQ((1u << (a.levels.size() - 1)), (unsigned)side);  // down to 1 by 1
      // Compared inside EXPECT_TRUE so that a mismatch doesn't print whole byte arrays.
      for (size_t l = 0; l < a.levels.size(); ++l)
        EXPECT_TRUE(a.levels[l] == o.levels[l]) << "pattern " << pattern << " side " << side
                                                << " level " << l;
      theirs.Release();
      ours.Release();
      destroy_bitmap(b);
    }
  }
  allegro_gl_use_mipmapping(was);
}

// A bitmap that is not a square power of two is made as before.
TEST_F(Textures, MaskedTextureOfAnOddSizeIsTheUsualOne) {
  BITMAP* b = create_bitmap(33, 17);
  clear_to_color(b, makecol(10, 20, 30));
  PYM_Texture t;
  // Neither 33 nor 17 is a power of two, so this takes the ordinary path, and the size fields must
  // still be filled in.
  t.CreateMasked(b);
  EXPECT_TRUE(t.Loaded);
  EXPECT_EQ(t.Width, 33);
  EXPECT_EQ(t.HalfHeight, 8);
  t.Release();
  destroy_bitmap(b);
}
