/*
 * Turns Allegro bitmaps into OpenGL textures and keeps a list of named ones. Square images with a
 * power-of-two side get their mipmaps computed here when mipmapping is on; other bitmaps go
 * through AllegroGL. PYM_LoadTextures starts the list with a blank texture at index 0, which is
 * why a name that is not found resolves to 0. Lookups return the texture object by value.
 */
#include "toolkit/pym_texture.h"

#include <allegro.h>
#include <alleggl.h>

#include <vector>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_imagecheck.h"

static std::vector<PYM_NamedTexture> cache;

void PYM_Texture::CreateFromBitmap(BITMAP* bitmap) {
  BITMAP* placeholder = nullptr;
  if (!bitmap) {
    placeholder = create_bitmap(32, 32);
    clear_to_color(placeholder, PYM_ColourWhite);
    line(placeholder, 0, 0, 31, 31, PYM_ColourRed);
    bitmap = placeholder;
  }
  TextureName = allegro_gl_make_masked_texture(bitmap);
  Width = bitmap->w;
  Height = bitmap->h;
  HalfWidth = Width / 2;
  HalfHeight = Height / 2;
  Loaded = true;
  if (placeholder) destroy_bitmap(placeholder);
}

namespace {

// v & (v - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Whether AllegroGL makes mipmaps for its textures (it has no plain query).
bool MipmappingOn() {
  // The setter returns the former setting, so switching it on and putting it back reads it without
  // a lasting change.
  int was = allegro_gl_use_mipmapping(1);
  allegro_gl_use_mipmapping(was);
  return was != 0;
}

// The next mipmap level of a square RGBA image of side n: each texel the
// average of a 2 by 2 block, the two pairs of a row first, each average
// rounded up, as the driver's own mipmaps come out.
void HalveImage(const std::vector<unsigned char>& src, int n, std::vector<unsigned char>* dst) {
  // n must be even, and dst must not be src, since it is resized while src is read.
  const int h = n / 2;
  dst->resize((size_t)h * h * 4);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row0 = &src[(size_t)(2 * y) * n * 4];
    const unsigned char* row1 = row0 + (size_t)n * 4;
    unsigned char* out = &(*dst)[(size_t)y * h * 4];
    for (int x = 0; x < h; ++x) {
      for (int c = 0; c < 4; ++c) {
        // Rounding up happens at each stage: 0 and 1 above 0 and 0 give top 1, bottom 0 and a
        // result of 1, where the plain mean is 0.25.
        int top = (row0[x * 8 + c] + row0[x * 8 + 4 + c] + 1) >> 1;
        int bottom = (row1[x * 8 + c] + row1[x * 8 + 4 + c] + 1) >> 1;
        out[x * 4 + c] = (unsigned char)((top + bottom + 1) >> 1);
      }
    }
  }
}

}  // namespace

void PYM_Texture::CreateMasked(BITMAP* bitmap) {
  // Halving both sides together down to 1 works only for such squares; the general path also deals
  // with a null bitmap.
  if (!bitmap || bitmap->w != bitmap->h || !IsPowerOfTwo(bitmap->w) || !MipmappingOn()) {
    CreateFromBitmap(bitmap);
    return;
  }
  const int n = bitmap->w;
  const int depth = bitmap_color_depth(bitmap);
  const int mask = bitmap_mask_color(bitmap);
  // Rows bottom up, as OpenGL takes them; the mask colour becomes clear.
  std::vector<unsigned char> level((size_t)n * n * 4), next;
  for (int y = 0; y < n; ++y) {
    unsigned char* out = &level[(size_t)(n - 1 - y) * n * 4];
    for (int x = 0; x < n; ++x, out += 4) {
      int c = getpixel(bitmap, x, y);
      if (c == mask) {
        // The colour is zeroed along with alpha, so the mask colour does not bleed into the
        // averages of smaller levels.
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      // Read with the bitmap's own depth, which may differ from the screen's.
      out[0] = (unsigned char)getr_depth(depth, c);
      out[1] = (unsigned char)getg_depth(depth, c);
      out[2] = (unsigned char)getb_depth(depth, c);
      out[3] = 255;
    }
  }
  // The binding and the alignment are saved here and restored after the upload, so the caller's GL
  // state is as it was.
  GLint bound = 0, alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Uploads the full chain down to one texel, as mipmapped drawing needs a complete set: a side of
  // 32 gives six levels, 32 to 1.
  for (int l = 0, side = n;; ++l) {
    glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    if (side == 1) break;
    HalveImage(level, side, &next);
    level.swap(next);
    side /= 2;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
  TextureName = name;
  Width = n;
  Height = n;
  HalfWidth = Width / 2;
  HalfHeight = Height / 2;
  Loaded = true;
}

bool PYM_Texture::Load(const char* path) {
  BITMAP* bitmap = PYM_LoadCheckedBitmap(path, nullptr, &Error);
  // On failure the texture fields keep their former values.
  if (!bitmap) return false;
  CreateFromBitmap(bitmap);
  destroy_bitmap(bitmap);
  return true;
}

void PYM_Texture::Release() {
  // Makes a second Release on the same object harmless; a copy carries its own flag.
  if (!Loaded) return;
  GLuint name = TextureName;
  glDeleteTextures(1, &name);
  Loaded = false;
}

void PYM_AddTexture(BITMAP* bitmap, const char* name) {
  PYM_NamedTexture entry;
  entry.Texture.CreateFromBitmap(bitmap);
  entry.Name = name;
  cache.push_back(entry);
}

void PYM_LoadTextures() {
  cache.clear();
  BITMAP* blank = create_bitmap(32, 32);
  clear_to_color(blank, PYM_ColourWhite);
  // Must be added first, because index 0 is the fallback of PYM_FindTexture and the default
  // texture.
  PYM_AddTexture(blank, "(no texture)");
  destroy_bitmap(blank);

  DATAFILE* data = load_datafile("PYM.dat");
  // Without the data file the list holds just the blank texture.
  if (!data) return;
  for (DATAFILE* object = data; object->type != DAT_END; ++object) {
    if (object->type != DAT_BITMAP) continue;
    PYM_AddTexture((BITMAP*)object->dat, get_datafile_property(object, DAT_NAME));
  }
  // The pixels were uploaded as each entry was added, so the bitmaps can go.
  unload_datafile(data);
}

// The first match wins when names repeat. An unknown name gives 0, which cannot be told from a
// real match on the first entry.
int PYM_FindTexture(const char* name) {
  for (size_t i = 0; i < cache.size(); ++i)
    if (cache[i].Name == name) return (int)i;
  return 0;
}

PYM_Texture PYM_GetTexture(const char* name) { return PYM_GetTextureByIndex(PYM_FindTexture(name)); }

PYM_Texture PYM_GetTextureByIndex(int index) {
  // Covers an empty list too, so the default texture is an unloaded one before loading.
  if (index < 0 || index >= (int)cache.size()) return PYM_Texture();
  return cache[index].Texture;
}

PYM_Texture PYM_GetDefaultTexture() { return PYM_GetTextureByIndex(0); }

void PYM_FreeTextures() { cache.clear(); }

int PYM_TextureCount() { return (int)cache.size(); }
