// Flat top and side pictures of a model, for icons and the editors.
#include <allegro.h>

#include <cmath>

#include "model/model.h"

// A diffuse component as 0..255; values outside 0..1 are clamped first.
static int ColourByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return (int)(v * 255.0f);
}

// Pictures are icons: a side of more than this many pixels means a broken model or scale.
static const int MaxPictureSide = 4096;

static BITMAP* CreatePicture(int w, int h) {
  if (w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide) return nullptr;
  int depth = screen ? bitmap_color_depth(screen) : get_color_depth();
  return create_bitmap_ex(depth, w, h);
}

// A pixel coordinate from a model coordinate: the product truncated.
// Far-off values are held well outside any picture rather than overflowing.
static int Pixel(float offset, float scale) {
  double p = (double)offset * scale;
  if (!(p > -1e7)) return p != p ? 0 : -10000000;
  if (p > 1e7) return 10000000;
  return (int)p;
}

bool Model::BuildProjections(float scale) {
  if (!ModelData) return false;
  BITMAP* top = CreatePicture(Pixel(Width, scale), Pixel(Depth, scale));
  if (!top) return false;
  BITMAP* side = CreatePicture(Pixel(Depth, scale), Pixel(Height, scale));
  if (!side) {
    destroy_bitmap(top);
    return false;
  }
  int magenta = makecol_depth(bitmap_color_depth(top), 255, 0, 255);
  clear_to_color(top, magenta);
  clear_to_color(side, magenta);
  const msModel& m = *ModelData;
  int sw = side->w, sh = side->h;
  for (const msTriangle& t : m.triangles) {
    int colour = makecol_depth(bitmap_color_depth(top), 0, 0, 0);
    int mi = m.groups[t.groupIndex].materialIndex;
    if (mi >= 0 && mi < m.GetMaterialCount()) {
      const float* d = m.materials[mi].diffuse;
      colour = makecol_depth(bitmap_color_depth(top), ColourByte(d[0]), ColourByte(d[1]),
                             ColourByte(d[2]));
    }
    int tx[3], ty[3], sx[3], sy[3];
    for (int k = 0; k < 3; ++k) {
      const float* p = m.vertices[t.vertexIndices[k]].position;
      tx[k] = Pixel(p[0] - BoxMin.x, scale);
      ty[k] = Pixel(p[2] - BoxMin.z, scale);
      sx[k] = (sw - 1) - Pixel(p[2] - BoxMin.z, scale);
      sy[k] = (sh - 1) - Pixel(p[1] - BoxMin.y, scale);
    }
    triangle(top, tx[0], ty[0], tx[1], ty[1], tx[2], ty[2], colour);
    triangle(side, sx[0], sy[0], sx[1], sy[1], sx[2], sy[2], colour);
  }
  TopView = top;
  SideView = side;
  ProjectionsBuilt = true;
  return true;
}
