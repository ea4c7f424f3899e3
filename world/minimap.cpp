/*
 * Turns a map's tile grid into a texture with one texel per tile and draws it as an overlay. Build
 * makes the texture by way of an Allegro bitmap; Update overwrites a clipped rectangle of it in
 * place, and falls back to Build when the map's size differs from the one the last successful
 * build stored. Both paths must give the same texel for the same tile, or a partial update would
 * show as a patch. Draw does nothing until a build has succeeded.
 */
#include "world/minimap.h"

#include <allegro.h>
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "toolkit/pym_draw.h"
#include "world/map.h"

BITMAP* Minimap_MakeImage(const MapClass& map) {
  const int w = map.Width, h = map.Height;
  // The grid can be shorter than the size promises, so its length is checked before any indexing;
  // the product is taken in size_t to keep it from overflowing int.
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

void Minimap::Update(const MapClass& map, int x, int y, int w, int h) {
  if (!Built || map.Width != Width || map.Height != Height ||
      map.Tiles.size() < (size_t)map.Width * (size_t)map.Height) {
    Build(map);
    return;
  }
  // The far edges are taken before x and y are clamped, so a rectangle that starts off the map
  // shrinks instead of sliding: x = -2, w = 5 gives x2 = 3 and renews columns 0 to 2.
  int x2 = x + w, y2 = y + h;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x2 > Width) x2 = Width;
  if (y2 > Height) y2 = Height;
  if (x >= x2 || y >= y2) return;
  const int mask = bitmap_mask_color(screen);
  std::vector<uint8_t> pixels((size_t)(x2 - x) * (y2 - y) * 4);
  // The texture holds the image's rows bottom up.
  uint8_t* p = pixels.data();
  for (int ty = y2 - 1; ty >= y; --ty)
    for (int tx = x; tx < x2; ++tx, p += 4) {
      unsigned tile = map.Tiles[(size_t)ty * Width + tx];
      int colour = tile < (unsigned)TILESET_SIZE ? map.TileSet.Tiles[tile].MinimapColour : 0;
      const bool clear = colour == mask;  // clear black, as the masked texture has it
      p[0] = clear ? 0 : (uint8_t)getr(colour);
      p[1] = clear ? 0 : (uint8_t)getg(colour);
      p[2] = clear ? 0 : (uint8_t)getb(colour);
      p[3] = clear ? 0 : 255;
    }
  glBindTexture(GL_TEXTURE_2D, Texture.TextureName);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The row offset counts from the bottom: with Height 10 and tile rows 2 to 4 (y2 = 5) the block
  // starts at texel row 5, where tile row 4 belongs.
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, Height - y2, x2 - x, y2 - y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

int Minimap::GetWidth() const { return Width; }
int Minimap::GetHeight() const { return Height; }

void Minimap::Draw(int x, int y, uint8_t alpha) {
  if (!Built) return;
  glDisable(GL_DITHER);
  PYM_DrawTexture(Texture, x, y, 0, false, alpha);
  glEnable(GL_DITHER);
}
