// The minimap: one pixel per tile in the tile's minimap colour, drawn as a 2D
// overlay.
#pragma once
#include <cstdint>

#include "toolkit/pym_texture.h"

class MapClass;
struct BITMAP;

class Minimap {
 public:
  PYM_Texture Texture;
  bool Built = false;  // a texture exists
  int32_t Width = 0, Height = 0;  // tiles of the map of the last build

  // Replaces the image with one of the map; without an image (the bitmap
  // could not be made) the minimap stays unbuilt and draws nothing.
  void Build(const MapClass& map);
  // Renews the pixels of tiles (x, y) to (x + w - 1, y + h - 1), clipped to
  // the map: the picture a Build would give, without remaking the whole
  // image. Builds in full when there is no image of a map of this size.
  void Update(const MapClass& map, int x, int y, int w, int h);
  int GetWidth() const;
  int GetHeight() const;
  // Top-left corner at (x, y), at its own size; nothing before a build.
  void Draw(int x, int y, uint8_t alpha);
};

// The map's image at the current colour depth, pixel (x, y) for tile (x, y);
// null when the map has no tiles or the bitmap cannot be made. The caller
// destroys it.
BITMAP* Minimap_MakeImage(const MapClass& map);
