/*
 * Draws images into 32-bit Allegro bitmaps. PymDat_DrawImage makes a bitmap filled with the mask
 * colour and hands it to the definition's own draw function. The shape helpers work in floats
 * where angles matter and round only at the pixels; arcs are built from thick lines, and arrows
 * from filled polygons. Angles are degrees clockwise from straight up. A negative outline colour
 * means no outline, and outlines go on after the fill so that they stay visible.
 */
#include "tools/pymdat/pymdat_draw.h"

#include "tools/pymdat/pymdat_images.h"

#include <allegro.h>

#include <cmath>
#include <vector>

namespace {

constexpr float Pi = 3.14159265f;

int Round(float v) { return (int)std::lround(v); }

// The unit vector of a direction in degrees, 0 up and clockwise.
void Direction(float degrees, float* dx, float* dy) {
  // Screen y grows downwards, so up is negative: 0 degrees gives (0, -1) and 90 gives (1, 0).
  const float a = degrees * Pi / 180.0f;
  *dx = std::sin(a);
  *dy = -std::cos(a);
}

void OutlinePolygon(BITMAP* bmp, const std::vector<int>& pts, int colour) {
  const size_t n = pts.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last point back to the first and closes the shape.
    const size_t j = (i + 1) % n;
    line(bmp, pts[2 * i], pts[2 * i + 1], pts[2 * j], pts[2 * j + 1], colour);
  }
}

void FillAndOutline(BITMAP* bmp, const std::vector<int>& pts, int fill, int outline) {
  std::vector<int> copy = pts;
  polygon(bmp, (int)copy.size() / 2, copy.data(), fill);
  if (outline >= 0) OutlinePolygon(bmp, pts, outline);
}

}  // namespace

// The table is filled on the first call and kept, so Allegro's 32-bit colour layout must be
// settled before then. Values are matched to the palette's fields by position, so a new colour
// must go in at the same place in both.
const PymDat_Palette& PymDat_Colours() {
  static const PymDat_Palette palette = {
      makecol32(255, 0, 255),   makecol32(20, 20, 24),    makecol32(255, 255, 255),
      makecol32(215, 215, 220), makecol32(160, 160, 168), makecol32(90, 90, 98),
      makecol32(220, 30, 30),   makecol32(140, 10, 10),   makecol32(40, 190, 50),
      makecol32(10, 110, 20),   makecol32(40, 90, 220),   makecol32(120, 180, 255),
      makecol32(15, 35, 120),   makecol32(255, 220, 40),  makecol32(245, 140, 20),
      makecol32(130, 80, 35),   makecol32(220, 180, 120), makecol32(150, 60, 200),
      makecol32(245, 200, 160), makecol32(150, 230, 140),
  };
  return palette;
}

// The image starts out fully masked, so whatever isn't painted stays transparent in masked
// drawing. Returns null if the bitmap can't be made; otherwise the caller must destroy it.
BITMAP* PymDat_NewImage(int w, int h) {
  BITMAP* bmp = create_bitmap_ex(32, w, h);
  if (bmp) clear_to_color(bmp, PymDat_Colours().mask);
  return bmp;
}

void PymDat_Polygon(BITMAP* bmp, std::initializer_list<int> xy, int fill, int outline) {
  FillAndOutline(bmp, std::vector<int>(xy), fill, outline);
}

void PymDat_ThickLine(BITMAP* bmp, float x1, float y1, float x2, float y2, float thickness, int colour) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float half = thickness / 2.0f;
  // The length test avoids dividing by zero when both ends meet. The body is a rectangle reaching
  // half the thickness to either side: from (0, 0) to (10, 0) at thickness 4 its corners lie at y
  // 2 and -2.
  if (len > 0.0f && thickness > 1.0f) {
    const float nx = -dy / len * half, ny = dx / len * half;
    std::vector<int> pts = {Round(x1 + nx), Round(y1 + ny), Round(x2 + nx), Round(y2 + ny),
                            Round(x2 - nx), Round(y2 - ny), Round(x1 - nx), Round(y1 - ny)};
    polygon(bmp, 4, pts.data(), colour);
  }
  // Thicker lines get round ends, which also close the gaps where arc pieces meet and turn a line
  // of no length into a dot. Thinner ones get a plain line, so something shows even without the
  // rectangle.
  if (thickness > 2.0f) {
    const int r = Round(half - 0.5f);
    circlefill(bmp, Round(x1), Round(y1), r, colour);
    circlefill(bmp, Round(x2), Round(y2), r, colour);
  } else {
    line(bmp, Round(x1), Round(y1), Round(x2), Round(y2), colour);
  }
}

void PymDat_Box(BITMAP* bmp, int x1, int y1, int x2, int y2, int fill, int outline) {
  rectfill(bmp, x1, y1, x2, y2, fill);
  if (outline >= 0) rect(bmp, x1, y1, x2, y2, outline);
}

void PymDat_Disc(BITMAP* bmp, int x, int y, int r, int fill, int outline) {
  circlefill(bmp, x, y, r, fill);
  if (outline >= 0) circle(bmp, x, y, r, outline);
}

void PymDat_PointOnCircle(float cx, float cy, float r, float degrees, float* x, float* y) {
  float dx, dy;
  Direction(degrees, &dx, &dy);
  *x = cx + dx * r;
  *y = cy + dy * r;
}

// The arc is a chain of straight pieces of 4 degrees, the last one shortened to end exactly on a2:
// from 0 to 10 the stops are 4, 8 and 10. If a2 isn't beyond a1, a single straight piece joins the
// two points.
void PymDat_Arc(BITMAP* bmp, float cx, float cy, float r, float a1, float a2, float thickness, int colour) {
  const float step = 4.0f;
  float px, py;
  PymDat_PointOnCircle(cx, cy, r, a1, &px, &py);
  for (float a = a1 + step;; a += step) {
    if (a > a2) a = a2;
    float x, y;
    PymDat_PointOnCircle(cx, cy, r, a, &x, &y);
    PymDat_ThickLine(bmp, px, py, x, y, thickness, colour);
    px = x;
    py = y;
    if (a >= a2) break;
  }
}

void PymDat_ArrowHead(BITMAP* bmp, float tx, float ty, float degrees, float head, float headW, int fill,
                      int outline) {
  float dx, dy;
  Direction(degrees, &dx, &dy);
  const float nx = -dy, ny = dx;  // across the arrow
  // (tx, ty) is the tip, and the base lies head pixels behind it. Pointing up from (20, 5) with
  // head 10 and width 8, the other corners are (24, 15) and (16, 15).
  const float bx = tx - dx * head, by = ty - dy * head;
  std::vector<int> pts = {Round(tx), Round(ty), Round(bx + nx * headW / 2), Round(by + ny * headW / 2),
                          Round(bx - nx * headW / 2), Round(by - ny * headW / 2)};
  FillAndOutline(bmp, pts, fill, outline);
}

void PymDat_Arrow(BITMAP* bmp, float tx, float ty, float degrees, float shaft, float shaftW, float head,
                  float headW, int fill, int outline) {
  float dx, dy;
  Direction(degrees, &dx, &dy);
  const float nx = -dy, ny = dx;
  const float bx = tx - dx * head, by = ty - dy * head;       // base of the head
  const float ex = bx - dx * shaft, ey = by - dy * shaft;     // end of the shaft
  const float hw = headW / 2, sw = shaftW / 2;
  // The seven points run from the tip down one side, round the end of the shaft and up the other.
  // As one polygon, the outline has no line between head and shaft.
  std::vector<int> pts = {Round(tx),           Round(ty),           Round(bx + nx * hw), Round(by + ny * hw),
                          Round(bx + nx * sw), Round(by + ny * sw), Round(ex + nx * sw), Round(ey + ny * sw),
                          Round(ex - nx * sw), Round(ey - ny * sw), Round(bx - nx * sw), Round(by - ny * sw),
                          Round(bx - nx * hw), Round(by - ny * hw)};
  FillAndOutline(bmp, pts, fill, outline);
}

// The draw function is skipped when no bitmap could be made, and null is passed on to the caller,
// who otherwise owns the image.
BITMAP* PymDat_DrawImage(const PymDat_ImageDef& def) {
  BITMAP* bmp = PymDat_NewImage(def.w, def.h);
  if (bmp) def.draw(bmp);
  return bmp;
}
