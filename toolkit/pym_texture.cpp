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

bool PYM_Texture::Load(const char* path) {
  std::string why;
  if (!PYM_CheckImageFile(path, &why)) {
    Error = std::string("Unable to load bitmap from ") + path;
    if (!why.empty()) Error += " (" + why + ")";
    return false;
  }
  BITMAP* bitmap = load_bitmap(path, nullptr);
  if (!bitmap) {
    Error = std::string("Unable to load bitmap from ") + path;
    return false;
  }
  CreateFromBitmap(bitmap);
  destroy_bitmap(bitmap);
  return true;
}

void PYM_Texture::Release() {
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
  PYM_AddTexture(blank, "(no texture)");
  destroy_bitmap(blank);

  DATAFILE* data = load_datafile("PYM.dat");
  if (!data) return;
  for (DATAFILE* object = data; object->type != DAT_END; ++object) {
    if (object->type != DAT_BITMAP) continue;
    PYM_AddTexture((BITMAP*)object->dat, get_datafile_property(object, DAT_NAME));
  }
  unload_datafile(data);
}

int PYM_FindTexture(const char* name) {
  for (size_t i = 0; i < cache.size(); ++i)
    if (cache[i].Name == name) return (int)i;
  return 0;
}

PYM_Texture PYM_GetTexture(const char* name) { return PYM_GetTextureByIndex(PYM_FindTexture(name)); }

PYM_Texture PYM_GetTextureByIndex(int index) {
  if (index < 0 || index >= (int)cache.size()) return PYM_Texture();
  return cache[index].Texture;
}

PYM_Texture PYM_GetDefaultTexture() { return PYM_GetTextureByIndex(0); }

void PYM_FreeTextures() { cache.clear(); }

int PYM_TextureCount() { return (int)cache.size(); }
