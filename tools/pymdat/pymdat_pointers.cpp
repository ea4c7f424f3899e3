#include <allegro.h>

#include "tools/pymdat/pymdat_draw.h"
#include "tools/pymdat/pymdat_images.h"

namespace {

// Cursors are white with a dark edge, centred in their image since they are
// drawn centred on the mouse.
void DrawVert(BITMAP* b) {
  const PymDat_Palette& c = PymDat_Colours();
  PymDat_Polygon(b, {16, 2, 24, 11, 18, 11, 18, 21, 24, 21, 16, 30, 8, 21, 14, 21, 14, 11, 8, 11}, c.white,
                 c.ink);
}

void DrawHoriz(BITMAP* b) {
  const PymDat_Palette& c = PymDat_Colours();
  PymDat_Polygon(b, {2, 16, 11, 8, 11, 14, 21, 14, 21, 8, 30, 16, 21, 24, 21, 18, 11, 18, 11, 24}, c.white,
                 c.ink);
}

void DrawMove(BITMAP* b) {
  const PymDat_Palette& c = PymDat_Colours();
  PymDat_Polygon(b, {16, 1,  22, 7,  18, 7,  18, 14, 25, 14, 25, 10, 31, 16, 25, 22, 25, 18, 18, 18, 18, 25, 22, 25,
                     16, 31, 10, 25, 14, 25, 14, 18, 7,  18, 7,  22, 1,  16, 7,  10, 7,  14, 14, 14, 14, 7,  10, 7},
                 c.white, c.ink);
}

// A dial with an arrow pointing up: the angle dialog turns it by the angle
// chosen, so it points the way byte angle 0 does before it is turned.
void DrawRotate(BITMAP* b) {
  const PymDat_Palette& c = PymDat_Colours();
  PymDat_Disc(b, 64, 64, 61, c.lightGrey, c.ink);
  circle(b, 64, 64, 55, c.darkGrey);
  for (int i = 0; i < 8; ++i) {
    float x1, y1, x2, y2;
    PymDat_PointOnCircle(64, 64, 48, i * 45.0f, &x1, &y1);
    PymDat_PointOnCircle(64, 64, 55, i * 45.0f, &x2, &y2);
    PymDat_ThickLine(b, x1, y1, x2, y2, i % 2 ? 2.0f : 4.0f, c.darkGrey);
  }
  PymDat_Arrow(b, 64, 10, 0, 58, 10, 24, 32, c.red, c.darkRed);
  PymDat_Disc(b, 64, 64, 7, c.darkGrey, c.ink);
}

}  // namespace

const std::vector<PymDat_ImageDef>& PymDat_Pointers() {
  static const std::vector<PymDat_ImageDef> images = {
      {"vert", 32, 32, DrawVert},
      {"horiz", 32, 32, DrawHoriz},
      {"move", 32, 32, DrawMove},
      {"_rotate", 128, 128, DrawRotate},
  };
  return images;
}
