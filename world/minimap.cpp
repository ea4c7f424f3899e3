#include "world/minimap.h"

#include <allegro.h>
#include <GL/gl.h>

#include "toolkit/pym_draw.h"
#include "world/map.h"

BITMAP* Minimap_MakeImage(const MapClass& map) {
  const int w = map.Width, h = map.Height;
  if (w <= 0 || h <= 0 || map.Tiles.size() < (size_t)w * (size_t)h) return nullptr;
  BITMAP* image = create_bitmap(w, h);
  if (!image) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned tile = map.Tiles[(size_t)y * w + x];
      // A number beyond the tileset has no colour of its own.
      int colour = tile < (unsigned)TILESET_SIZE ? map.TileSet.Tiles[tile].MinimapColour : 0;
      putpixel(image, x, y, colour);
    }
  return image;
}

void Minimap::Build(const MapClass& map) {
  if (Built) {
    Texture.Release();
    Built = false;
  }
  BITMAP* image = Minimap_MakeImage(map);
  if (!image) return;
  Texture.CreateFromBitmap(image);
  destroy_bitmap(image);
  // Each pixel is one whole tile: no blending with its neighbours, and none
  // with the far edge.
  glBindTexture(GL_TEXTURE_2D, Texture.TextureName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Width = map.Width;
  Height = map.Height;
  Built = true;
}

int Minimap::GetWidth() const { return Width; }
int Minimap::GetHeight() const { return Height; }

void Minimap::Draw(int x, int y, uint8_t alpha) {
  if (!Built) return;
  glDisable(GL_DITHER);
  PYM_DrawTexture(Texture, x, y, 0, false, alpha);
  glEnable(GL_DITHER);
}
