// OpenGL textures made from Allegro bitmaps, and the toolkit's named cache.
#pragma once
#include <string>

struct BITMAP;

class PYM_Texture {
 public:
  unsigned int TextureName = 0;  // OpenGL texture name, valid while Loaded
  int Width = 0;
  int Height = 0;
  int HalfWidth = 0;   // Width / 2, truncated
  int HalfHeight = 0;  // Height / 2, truncated
  bool Loaded = false;
  std::string Error;

  // A masked texture from the bitmap, which stays the caller's. A null bitmap
  // gives the white placeholder with a red diagonal.
  void CreateFromBitmap(BITMAP* bitmap);
  // The same texture, mipmaps and filtering for a square power-of-two
  // bitmap, with the mipmaps made here in one pass instead of by the driver
  // level after level (which waits on the renderer each time). Any other
  // bitmap goes to CreateFromBitmap.
  void CreateMasked(BITMAP* bitmap);
  // Reads a BMP, LBM, PCX or TGA file; false and Error set when it cannot.
  bool Load(const char* path);
  // Deletes the OpenGL texture of this copy when loaded.
  void Release();
};

struct PYM_NamedTexture {
  PYM_Texture Texture;
  std::string Name;
};

void PYM_LoadTextures();
void PYM_AddTexture(BITMAP* bitmap, const char* name);
int PYM_FindTexture(const char* name);  // 0, the default, when not found
PYM_Texture PYM_GetTexture(const char* name);
PYM_Texture PYM_GetTextureByIndex(int index);
PYM_Texture PYM_GetDefaultTexture();
void PYM_FreeTextures();
int PYM_TextureCount();
