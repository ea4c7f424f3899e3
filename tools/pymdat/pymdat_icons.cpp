/*
 * Draws the toolbar icons from fixed pixel coordinates and lists them in one table of name, size
 * and drawing function. A drawing function gets a bitmap already cleared to the mask colour and
 * paints from back to front, so the order of its calls decides what stays visible and pixels it
 * leaves alone stay transparent. Shared pieces such as the page, pencil and floppy are drawn by
 * helpers, and some icons are flipped copies of others, so a change to one of these shows in
 * several icons. The drawing functions keep no state between calls; the palette is the only thing
 * they have in common.
 */
#include <allegro.h>

#include <cmath>

#include "tools/pymdat/pymdat_draw.h"
#include "tools/pymdat/pymdat_images.h"

namespace {

// Fetches the palette at each use, so nothing here asks for a colour before a drawing function
// runs.
const PymDat_Palette& C() { return PymDat_Colours(); }

// ---- shared pieces ----

// A sheet of paper with its top right corner folded.
void Page(BITMAP* b, int x1, int y1, int x2, int y2) {
  // Size of the fold: the sheet's outline cuts the corner off by this much and the triangle below
  // fills part of the cut, so both must use the same value.
  const int f = 6;
  PymDat_Polygon(b, {x1, y1, x2 - f, y1, x2, y1 + f, x2, y2, x1, y2}, C().white, C().ink);
  PymDat_Polygon(b, {x2 - f, y1, x2 - f, y1 + f, x2, y1 + f}, C().lightGrey, C().ink);
}

// Both y1 and y2 are inclusive, so 19 to 25 in steps of 3 gives lines at 19, 22 and 25. The step
// must be above 0 or the loop does not end.
void TextLines(BITMAP* b, int x1, int x2, int y1, int y2, int step) {
  for (int y = y1; y <= y2; y += step) hline(b, x1, y, x2, C().grey);
}

// A pencil lying along a direction (degrees, 0 up, clockwise) from its tip.
void Pencil(BITMAP* b, float tx, float ty, float degrees, float length) {
  // Screen y grows downwards, hence the minus before the cosine. At 45 degrees the pencil runs up
  // and to the right from its tip: from (4, 28) with length 32 its back end is centred near (27,
  // 5).
  const float a = degrees * 3.14159265f / 180.0f;
  const float dx = std::sin(a), dy = -std::cos(a);  // from the tip towards the back
  // The unit vector across the pencil, at a right angle to the direction along it.
  const float nx = -dy, ny = dx;
  // Half the pencil's width, and how far the sharpened part reaches from the tip. The length must
  // be over 10, the cone plus the 4 pixels of the end piece, or the body turns inside out.
  const float w = 3.0f, cone = 6.0f;
  // Turns a distance along the pencil and one across it into a pixel. Rounding happens only here,
  // so equal arguments give equal pixels and neighbouring pieces meet without gaps.
  auto P = [&](float along, float across, int* x, int* y) {
    *x = (int)std::lround(tx + dx * along + nx * across);
    *y = (int)std::lround(ty + dy * along + ny * across);
  };
  int x[8], y[8];
  P(cone, w, &x[0], &y[0]);
  P(length - 4, w, &x[1], &y[1]);
  P(length - 4, -w, &x[2], &y[2]);
  P(cone, -w, &x[3], &y[3]);
  PymDat_Polygon(b, {x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]}, C().yellow, C().ink);
  // The end piece starts on the same two corners as the body's far edge, 4 pixels before the end.
  P(length - 4, w, &x[4], &y[4]);
  P(length, w, &x[5], &y[5]);
  P(length, -w, &x[6], &y[6]);
  P(length - 4, -w, &x[7], &y[7]);
  PymDat_Polygon(b, {x[4], y[4], x[5], y[5], x[6], y[6], x[7], y[7]}, C().red, C().ink);
  int cx, cy;
  P(0, 0, &cx, &cy);
  // The sharpened cone reuses the body's near corners, x[0] and x[3], as its base, so body and
  // cone share an edge.
  PymDat_Polygon(b, {cx, cy, x[0], y[0], x[3], y[3]}, C().tan, C().ink);
  // The lead is a line from the tip to 2 pixels up the axis, drawn last so that it lies over the
  // cone.
  P(2, 0, &cx, &cy);
  int ex, ey;
  P(0, 0, &ex, &ey);
  line(b, ex, ey, cx, cy, C().ink);
}

// A five-pointed star.
void Star(BITMAP* b, float cx, float cy, float outer, float inner, int fill, int outline) {
  int p[20];
  // Ten corners 36 degrees apart, starting straight up: even ones lie on the outer radius as
  // points, odd ones on the inner radius as notches.
  for (int i = 0; i < 10; ++i) {
    float x, y;
    PymDat_PointOnCircle(cx, cy, i % 2 ? inner : outer, i * 36.0f, &x, &y);
    p[2 * i] = (int)std::lround(x);
    p[2 * i + 1] = (int)std::lround(y);
  }
  // The polygon helper takes an initializer list, which cannot be made from an array, so all 20
  // numbers are written out.
  PymDat_Polygon(b, {p[0], p[1], p[2],  p[3],  p[4],  p[5],  p[6],  p[7],  p[8],  p[9],
                     p[10], p[11], p[12], p[13], p[14], p[15], p[16], p[17], p[18], p[19]},
                 fill, outline);
}

void Floppy(BITMAP* b) {
  PymDat_Polygon(b, {3, 3, 25, 3, 28, 6, 28, 28, 3, 28}, C().blue, C().ink);
  PymDat_Box(b, 9, 3, 22, 11, C().lightGrey, C().ink);
  PymDat_Box(b, 17, 5, 19, 9, C().darkGrey, -1);
  PymDat_Box(b, 7, 16, 24, 28, C().white, C().ink);
  TextLines(b, 9, 22, 19, 25, 3);
}

void Magnifier(BITMAP* b, bool plus) {
  // The handle goes first so that the lens covers its upper end. The brown stroke is thinner and a
  // pixel shorter at each end than the dark one, which leaves a dark edge all round.
  PymDat_ThickLine(b, 19, 19, 28, 28, 6, C().ink);
  PymDat_ThickLine(b, 20, 20, 27, 27, 4, C().brown);
  // A disc of radius 10 under one of radius 7 leaves a rim 3 pixels wide.
  PymDat_Disc(b, 13, 13, 10, C().darkGrey, C().ink);
  PymDat_Disc(b, 13, 13, 7, C().lightBlue, C().ink);
  // The bar of the minus sign is centred on the lens at (13, 13); for a plus the same bar is added
  // upright.
  PymDat_Box(b, 9, 12, 17, 14, C().ink, -1);
  if (plus) PymDat_Box(b, 12, 9, 14, 17, C().ink, -1);
}

// An open tray with an arrow leaving (export) or entering (import) it.
void Tray(BITMAP* b) {
  // The notch between x 9 and 22 has its floor at y 24. The arrows of both callers end above that
  // floor.
  PymDat_Polygon(b, {3, 18, 9, 18, 9, 24, 22, 24, 22, 18, 28, 18, 28, 29, 3, 29}, C().grey, C().ink);
}

// Runs another icon's drawing function on a temporary image and copies it flipped, left to right
// or top to bottom. In an image 32 wide, x becomes 31 - x, so an arrow tip at 2 lands on 29.
void Mirrored(BITMAP* b, void (*draw)(BITMAP*), bool horizontally) {
  BITMAP* tmp = PymDat_NewImage(b->w, b->h);
  // Without memory the icon is left blank; the caller is not told.
  if (!tmp) return;
  draw(tmp);
  // The flipping calls skip pixels of the mask colour, so the transparent parts of the temporary
  // image leave the target as it was.
  if (horizontally)
    draw_sprite_h_flip(b, tmp, 0, 0);
  else
    draw_sprite_v_flip(b, tmp, 0, 0);
  destroy_bitmap(tmp);
}

// ---- the icons ----

void Author(BITMAP* b) {
  PymDat_Polygon(b, {4, 31, 6, 22, 11, 18, 21, 18, 26, 22, 28, 31}, C().blue, C().ink);
  PymDat_Polygon(b, {14, 18, 16, 23, 18, 18}, C().white, C().ink);
  // The head is drawn after the shoulders and collar so that it covers their upper edges, and the
  // arc of hair follows its top from 80 degrees left to 80 degrees right of upright.
  PymDat_Disc(b, 16, 10, 7, C().skin, C().ink);
  PymDat_Arc(b, 16, 10, 6, -80, 80, 3, C().brown);
}

void Back(BITMAP* b) {
  // The half circle runs clockwise from (18, 9) to (18, 25), and the two straight strokes start
  // from these ends.
  PymDat_Arc(b, 18, 17, 8, 0, 180, 5, C().darkGreen);
  PymDat_ThickLine(b, 10, 25, 18, 25, 5, C().darkGreen);
  PymDat_ThickLine(b, 12, 9, 18, 9, 5, C().darkGreen);
  // The head is 10 long with its tip at x 2, so its base is at x 12, where the upper stroke
  // begins.
  PymDat_ArrowHead(b, 2, 9, 270, 10, 14, C().green, C().ink);
  // The light strokes come after the arrow head, so they run up to its base over the dark outline
  // there.
  PymDat_Arc(b, 18, 17, 8, 0, 180, 2, C().green);
  line(b, 10, 25, 18, 25, C().green);
  line(b, 12, 9, 18, 9, C().green);
}

void Forward(BITMAP* b) { Mirrored(b, Back, true); }

void Bin(BITMAP* b) {
  PymDat_Box(b, 12, 2, 19, 6, C().darkGrey, C().ink);
  PymDat_Box(b, 5, 5, 26, 9, C().grey, C().ink);
  PymDat_Polygon(b, {7, 10, 24, 10, 22, 29, 9, 29}, C().grey, C().ink);
  for (int x = 12; x <= 19; x += 4) vline(b, x, 13, 26, C().darkGrey);
}

void Brush(BITMAP* b) {
  PymDat_ThickLine(b, 27, 3, 16, 16, 5, C().ink);
  PymDat_ThickLine(b, 27, 3, 16, 16, 3, C().brown);
  PymDat_ThickLine(b, 16, 15, 12, 19, 8, C().ink);
  PymDat_ThickLine(b, 16, 15, 12, 19, 6, C().grey);
  PymDat_Polygon(b, {9, 17, 15, 23, 11, 28, 3, 30, 5, 22}, C().red, C().ink);
}

void Cancel(BITMAP* b) {
  PymDat_Disc(b, 16, 16, 14, C().red, C().darkRed);
  // The white disc leaves a red ring from radius 9 to 14. The bar's ends lie about 9.9 from the
  // centre, so it joins the ring on both sides, and it is as wide as the ring.
  PymDat_Disc(b, 16, 16, 9, C().white, C().darkRed);
  PymDat_ThickLine(b, 9, 9, 23, 23, 5, C().red);
}

void Cdesc(BITMAP* b) {
  Page(b, 5, 2, 26, 29);
  PymDat_Box(b, 8, 6, 15, 11, C().blue, C().ink);
  TextLines(b, 8, 23, 14, 26, 3);
}

void Colour(BITMAP* b) {
  PymDat_Disc(b, 11, 11, 8, C().red, C().ink);
  PymDat_Disc(b, 21, 11, 8, C().green, C().ink);
  PymDat_Disc(b, 16, 20, 8, C().blue, C().ink);
}

void Copy(BITMAP* b) {
  Page(b, 3, 2, 19, 22);
  TextLines(b, 5, 14, 10, 19, 3);
  // The second sheet must follow the first sheet and its text, since it covers their lower right
  // part.
  Page(b, 12, 9, 28, 29);
  TextLines(b, 14, 25, 17, 26, 3);
}

void Credits(BITMAP* b) { Star(b, 16, 17, 15, 6, C().yellow, C().ink); }

void Edit(BITMAP* b) { Pencil(b, 4, 28, 45, 32); }

void Exit(BITMAP* b) {
  PymDat_Box(b, 3, 3, 17, 29, C().darkGrey, C().ink);
  PymDat_Polygon(b, {5, 5, 15, 8, 15, 30, 5, 27}, C().brown, C().ink);
  PymDat_Disc(b, 13, 18, 1, C().yellow, -1);
  PymDat_Arrow(b, 30, 16, 90, 8, 6, 8, 14, C().green, C().ink);
}

void Export(BITMAP* b) {
  Tray(b);
  PymDat_Arrow(b, 16, 1, 0, 12, 6, 8, 16, C().green, C().ink);
}

void Import(BITMAP* b) {
  Tray(b);
  PymDat_Arrow(b, 16, 22, 180, 12, 6, 8, 16, C().blue, C().ink);
}

void Flip(BITMAP* b) {
  PymDat_Polygon(b, {16, 2, 27, 13, 5, 13}, C().blue, C().ink);
  PymDat_Polygon(b, {16, 30, 27, 19, 5, 19}, C().lightBlue, C().ink);
  // Dashes two pixels long, from x 1 to 30, on the line the two triangles are reflected in: their
  // tips at y 2 and 30 are both 14 from y 16.
  for (int x = 1; x < 31; x += 4) hline(b, x, 16, x + 1, C().ink);
}

void Mirror(BITMAP* b) {
  PymDat_Polygon(b, {2, 16, 13, 5, 13, 27}, C().blue, C().ink);
  PymDat_Polygon(b, {30, 16, 19, 5, 19, 27}, C().lightBlue, C().ink);
  for (int y = 1; y < 31; y += 4) vline(b, 16, y, y + 1, C().ink);
}

void Go(BITMAP* b) {
  PymDat_Disc(b, 16, 16, 14, C().green, C().darkGreen);
  PymDat_Arrow(b, 26, 16, 90, 9, 6, 8, 14, C().white, C().darkGreen);
}

void Grid(BITMAP* b) {
  PymDat_Box(b, 2, 2, 30, 30, C().lightBlue, C().ink);
  // Lines at 9, 16 and 23 cut the box from 2 to 30 into four by four cells of 7 pixels. The next
  // step would be 30, the box's own edge, so the loop stops before it.
  for (int p = 9; p < 30; p += 7) {
    vline(b, p, 2, 30, C().ink);
    hline(b, 2, p, 30, C().ink);
  }
}

void Height(BITMAP* b) {
  PymDat_Polygon(b, {1, 29, 7, 17, 11, 21, 16, 12, 22, 29}, C().green, C().darkGreen);
  PymDat_Arrow(b, 27, 1, 0, 12, 3, 7, 10, C().yellow, C().ink);
  PymDat_ArrowHead(b, 27, 30, 180, 7, 10, C().yellow, C().ink);
  // The upper arrow ends at y 20 and the lower head begins at y 23. This box without an outline
  // bridges the gap and covers the edge lines, so the two read as one double arrow.
  PymDat_Box(b, 26, 21, 28, 23, C().yellow, -1);
}

void Id(BITMAP* b) {
  PymDat_Box(b, 1, 6, 30, 26, C().white, C().ink);
  PymDat_Box(b, 2, 7, 29, 10, C().blue, -1);
  PymDat_Box(b, 4, 13, 13, 23, C().lightBlue, C().ink);
  PymDat_Disc(b, 8, 16, 2, C().skin, C().ink);
  PymDat_Box(b, 6, 20, 11, 22, C().darkBlue, -1);
  TextLines(b, 16, 27, 14, 22, 4);
}

void Left(BITMAP* b) { PymDat_Arrow(b, 2, 16, 270, 13, 10, 13, 24, C().blue, C().ink); }
void Right(BITMAP* b) { PymDat_Arrow(b, 30, 16, 90, 13, 10, 13, 24, C().blue, C().ink); }

void PageUp(BITMAP* b) {
  PymDat_Box(b, 4, 2, 27, 5, C().darkGreen, C().ink);
  PymDat_ArrowHead(b, 16, 7, 0, 11, 24, C().green, C().ink);
  // Each head is 11 high, so the second one's tip at y 18 touches the base of the first.
  PymDat_ArrowHead(b, 16, 18, 0, 11, 24, C().green, C().ink);
}

void PageDown(BITMAP* b) { Mirrored(b, PageUp, false); }

void Load(BITMAP* b) {
  PymDat_Polygon(b, {2, 6, 11, 6, 14, 9, 27, 9, 27, 27, 2, 27}, C().tan, C().ink);
  PymDat_Polygon(b, {2, 27, 7, 14, 31, 14, 27, 27}, C().yellow, C().ink);
}

void MapEd(BITMAP* b) {
  PymDat_Polygon(b, {2, 6, 11, 3, 20, 6, 30, 3, 30, 26, 20, 29, 11, 26, 2, 29}, C().lightGreen, C().ink);
  PymDat_ThickLine(b, 3, 12, 11, 16, 3, C().blue);
  PymDat_ThickLine(b, 11, 16, 20, 13, 3, C().blue);
  PymDat_ThickLine(b, 20, 13, 29, 18, 3, C().blue);
  // The folds run between corners of the sheet at x 11 and 20, where its upper and lower edges
  // change direction. They are drawn after the blue line so that it seems folded too.
  line(b, 11, 3, 11, 26, C().darkGreen);
  line(b, 20, 6, 20, 29, C().darkGreen);
  PymDat_ThickLine(b, 22, 20, 27, 25, 2, C().red);
  PymDat_ThickLine(b, 27, 20, 22, 25, 2, C().red);
}

void Message(BITMAP* b) {
  // The order makes bubble and tail one shape: dark ellipse, then the outlined tail, then a white
  // ellipse one pixel smaller, which wipes out the tail's top edge inside the bubble.
  ellipsefill(b, 16, 13, 14, 10, C().ink);
  PymDat_Polygon(b, {8, 19, 5, 29, 16, 21}, C().white, C().ink);
  ellipsefill(b, 16, 13, 13, 9, C().white);
  for (int x = 10; x <= 22; x += 6) PymDat_Disc(b, x, 13, 1, C().ink, -1);
}

void Mub(BITMAP* b) {
  PymDat_Polygon(b, {16, 1, 29, 5, 28, 19, 16, 30, 4, 19, 3, 5}, C().red, C().ink);
  PymDat_Polygon(b, {16, 4, 26, 7, 25, 18, 16, 27, 7, 18, 6, 7}, C().darkRed, -1);
  Star(b, 16, 15, 9, 4, C().yellow, C().ink);
}

void New(BITMAP* b) {
  Page(b, 7, 3, 27, 29);
  PymDat_Polygon(b, {7, 1, 9, 6, 14, 8, 9, 10, 7, 15, 5, 10, 0, 8, 5, 6}, C().yellow, C().ink);
}

void NGame(BITMAP* b) {
  PymDat_Box(b, 6, 2, 8, 30, C().darkGrey, C().ink);
  PymDat_Polygon(b, {9, 3, 28, 9, 9, 16}, C().red, C().ink);
  // Drawn last so that the ground covers the foot of the pole.
  ellipsefill(b, 7, 30, 6, 1, C().darkGreen);
}

void No(BITMAP* b) {
  PymDat_ThickLine(b, 7, 7, 25, 25, 8, C().darkRed);
  PymDat_ThickLine(b, 25, 7, 7, 25, 8, C().darkRed);
  // Both dark strokes are finished before the first red one. Drawing each bar complete in turn
  // would run the dark edge of the second across the first.
  PymDat_ThickLine(b, 7, 7, 25, 25, 5, C().red);
  PymDat_ThickLine(b, 25, 7, 7, 25, 5, C().red);
}

void Yes(BITMAP* b) {
  PymDat_ThickLine(b, 5, 17, 12, 25, 8, C().darkGreen);
  PymDat_ThickLine(b, 12, 25, 27, 6, 8, C().darkGreen);
  // As with the cross, the light strokes wait for both dark ones, so no dark edge cuts through the
  // corner at (12, 25).
  PymDat_ThickLine(b, 5, 17, 12, 25, 5, C().green);
  PymDat_ThickLine(b, 12, 25, 27, 6, 5, C().green);
}

void NTrack(BITMAP* b) {
  PymDat_Polygon(b, {3, 8, 14, 16, 3, 24}, C().darkBlue, C().ink);
  PymDat_Polygon(b, {13, 8, 24, 16, 13, 24}, C().darkBlue, C().ink);
  PymDat_Box(b, 25, 8, 28, 24, C().darkBlue, C().ink);
}

void PTrack(BITMAP* b) { Mirrored(b, NTrack, true); }

void Object(BITMAP* b) {
  // The three visible faces of a cube share the corner (16, 15); the shade gets darker from the
  // top to the left to the right face.
  PymDat_Polygon(b, {16, 3, 28, 9, 16, 15, 4, 9}, C().lightBlue, C().ink);
  PymDat_Polygon(b, {4, 9, 16, 15, 16, 29, 4, 23}, C().blue, C().ink);
  PymDat_Polygon(b, {16, 15, 28, 9, 28, 23, 16, 29}, C().darkBlue, C().ink);
}

void Options(BITMAP* b) {
  for (int i = 0; i < 8; ++i) {
    float x[4], y[4];
    const float a = i * 45.0f;
    // One tooth of the gear, its base at radius 10 and its end at radius 15. The end spans a
    // smaller angle than the base so that the sides come out parallel: for the tooth at the top
    // both run along x 13 and x 19.
    PymDat_PointOnCircle(16, 16, 10, a - 17, &x[0], &y[0]);
    PymDat_PointOnCircle(16, 16, 15, a - 11, &x[1], &y[1]);
    PymDat_PointOnCircle(16, 16, 15, a + 11, &x[2], &y[2]);
    PymDat_PointOnCircle(16, 16, 10, a + 17, &x[3], &y[3]);
    PymDat_Polygon(b,
                   {(int)std::lround(x[0]), (int)std::lround(y[0]), (int)std::lround(x[1]), (int)std::lround(y[1]),
                    (int)std::lround(x[2]), (int)std::lround(y[2]), (int)std::lround(x[3]), (int)std::lround(y[3])},
                   C().grey, C().ink);
  }
  // Radius 11 reaches just past the base of the teeth, so the disc hides their inner outlines. The
  // circle then draws the rim over all eight.
  PymDat_Disc(b, 16, 16, 11, C().grey, -1);
  circle(b, 16, 16, 11, C().darkGrey);
  // Filling with the mask colour makes a transparent hole, so this must come after the body.
  PymDat_Disc(b, 16, 16, 4, C().mask, C().ink);
}

void Paste(BITMAP* b) {
  PymDat_Box(b, 3, 4, 23, 29, C().brown, C().ink);
  PymDat_Box(b, 8, 2, 18, 7, C().grey, C().ink);
  Page(b, 12, 11, 29, 30);
  TextLines(b, 14, 26, 19, 27, 3);
}

void Pause(BITMAP* b) {
  PymDat_Box(b, 7, 5, 13, 27, C().blue, C().ink);
  PymDat_Box(b, 19, 5, 25, 27, C().blue, C().ink);
}

void Play(BITMAP* b) { PymDat_Polygon(b, {7, 4, 27, 16, 7, 28}, C().green, C().darkGreen); }

void Stop(BITMAP* b) { PymDat_Box(b, 6, 6, 26, 26, C().red, C().darkRed); }

void PowerUp(BITMAP* b) {
  PymDat_Disc(b, 16, 16, 14, C().orange, C().ink);
  PymDat_Polygon(b, {19, 2, 8, 18, 15, 18, 12, 30, 25, 12, 18, 12, 22, 2}, C().yellow, C().ink);
}

void PStart(BITMAP* b) {
  PymDat_Disc(b, 16, 16, 14, C().green, C().darkGreen);
  PymDat_Disc(b, 16, 16, 10, C().white, C().darkGreen);
  PymDat_ArrowHead(b, 16, 7, 0, 15, 14, C().darkGreen, -1);
}

void Question(BITMAP* b) {
  PymDat_Disc(b, 16, 16, 14, C().blue, C().darkBlue);
  PymDat_Arc(b, 16, 12, 5, -90, 150, 4, C().white);
  float x, y;
  // The arc's end at 150 degrees, about (18.5, 16.3), is where the stem starts, so a change to the
  // arc's centre, radius or end angle must be made here as well.
  PymDat_PointOnCircle(16, 12, 5, 150, &x, &y);
  PymDat_ThickLine(b, x, y, 16, 20, 4, C().white);
  PymDat_Disc(b, 16, 25, 2, C().white, -1);
}

void Rand(BITMAP* b) {
  PymDat_Box(b, 4, 4, 27, 27, C().white, C().ink);
  const int pips[][2] = {{10, 10}, {21, 10}, {16, 16}, {10, 21}, {21, 21}};
  for (const auto& p : pips) PymDat_Disc(b, p[0], p[1], 2, C().ink, -1);
}

void Repos(BITMAP* b) {
  // A dotted square with pixels at 2, 5, 8, 11 and 14 along each side, for the place left behind.
  for (int i = 2; i < 15; i += 3) {
    putpixel(b, i, 2, C().ink);
    putpixel(b, i, 14, C().ink);
    putpixel(b, 2, i, C().ink);
    putpixel(b, 14, i, C().ink);
  }
  PymDat_Box(b, 16, 16, 29, 29, C().orange, C().ink);
  // The arrow is 12 long and points down to the right, so it starts near (8.5, 8.5), the middle of
  // the dotted square, and its tip just enters the solid one.
  PymDat_Arrow(b, 17, 17, 135, 5, 3, 7, 9, C().ink, -1);
}

void Reset(BITMAP* b) {
  PymDat_Arc(b, 16, 16, 10, 60, 330, 6, C().darkGreen);
  PymDat_Arc(b, 16, 16, 10, 60, 330, 3, C().green);
  float x, y;
  PymDat_PointOnCircle(16, 16, 10, 60, &x, &y);
  // The tip is moved on from the arc's start by the head's length: 8 pixels towards 310 degrees is
  // about 6 left and 5 up. So the base of the head sits on the arc's start, and the arrow runs
  // anticlockwise.
  PymDat_ArrowHead(b, x - 6, y - 5, 310, 8, 12, C().green, C().ink);
  PymDat_Disc(b, 16, 16, 2, C().darkGreen, -1);
}

void Rotate(BITMAP* b) {
  PymDat_Polygon(b, {16, 9, 23, 16, 16, 23, 9, 16}, C().orange, C().ink);
  PymDat_Arc(b, 16, 16, 11, 20, 290, 5, C().darkBlue);
  PymDat_Arc(b, 16, 16, 11, 20, 290, 2, C().lightBlue);
  float x, y;
  PymDat_PointOnCircle(16, 16, 11, 290, &x, &y);
  // Here the head sits on the arc's end at 290 degrees, so the arrow runs clockwise. The shift of
  // 5 right and 6 up is roughly the head's 8 pixels towards 30 degrees.
  PymDat_ArrowHead(b, x + 5, y - 6, 30, 8, 12, C().lightBlue, C().ink);
}

void Run(BITMAP* b) {
  for (int y = 12; y <= 20; y += 4) hline(b, 1, y, 6, C().darkGrey);
  PymDat_Disc(b, 20, 5, 3, C().ink, -1);
  // The limbs meet in shared points: arms at (18, 11), legs at (15, 18), knees at (21, 23) and
  // (10, 24). Move a joint in every stroke that uses it.
  PymDat_ThickLine(b, 19, 10, 15, 18, 4, C().ink);
  PymDat_ThickLine(b, 18, 11, 24, 15, 3, C().ink);
  PymDat_ThickLine(b, 18, 11, 11, 13, 3, C().ink);
  PymDat_ThickLine(b, 15, 18, 21, 23, 3, C().ink);
  PymDat_ThickLine(b, 21, 23, 20, 29, 3, C().ink);
  PymDat_ThickLine(b, 15, 18, 10, 24, 3, C().ink);
  PymDat_ThickLine(b, 10, 24, 5, 24, 3, C().ink);
}

void Save(BITMAP* b) { Floppy(b); }

void SaveAs(BITMAP* b) {
  Floppy(b);
  // The pencil goes over the finished floppy, with its tip near the lower edge.
  Pencil(b, 14, 30, 45, 22);
}

void Separator(BITMAP* b) {
  // A dark and a light column side by side look like a groove; the other four columns of this 6
  // pixel wide image stay transparent.
  vline(b, 2, 1, 30, C().darkGrey);
  vline(b, 3, 1, 30, C().white);
}

void Speaker(BITMAP* b) {
  PymDat_Box(b, 2, 12, 8, 20, C().grey, C().ink);
  PymDat_Polygon(b, {8, 12, 16, 4, 16, 28, 8, 20}, C().darkGrey, C().ink);
  // Three arcs of radius 6, 10 and 14, each spanning 40 degrees to either side of 90, which is to
  // the right.
  for (int r = 6; r <= 14; r += 4) PymDat_Arc(b, 16, 16, (float)r, 50, 130, 2, C().blue);
}

void Sprite(BITMAP* b) {
  int p[32];
  // Sixteen corners 22.5 degrees apart, alternately at radius 15 and 7, make a burst of eight
  // points.
  for (int i = 0; i < 16; ++i) {
    float x, y;
    PymDat_PointOnCircle(16, 16, i % 2 ? 7.0f : 15.0f, i * 22.5f, &x, &y);
    p[2 * i] = (int)std::lround(x);
    p[2 * i + 1] = (int)std::lround(y);
  }
  PymDat_Polygon(b, {p[0],  p[1],  p[2],  p[3],  p[4],  p[5],  p[6],  p[7],  p[8],  p[9],  p[10],
                     p[11], p[12], p[13], p[14], p[15], p[16], p[17], p[18], p[19], p[20], p[21],
                     p[22], p[23], p[24], p[25], p[26], p[27], p[28], p[29], p[30], p[31]},
                 C().orange, C().red);
  PymDat_Disc(b, 16, 16, 5, C().yellow, -1);
}

void Theatre(BITMAP* b) {
  PymDat_Box(b, 2, 4, 29, 27, C().lightBlue, C().ink);
  PymDat_Disc(b, 22, 10, 4, C().yellow, C().orange);
  PymDat_Polygon(b, {3, 26, 3, 20, 10, 13, 17, 20, 22, 16, 28, 21, 28, 26}, C().green, C().darkGreen);
}

void TileType(BITMAP* b) {
  PymDat_Box(b, 3, 3, 15, 15, C().green, C().ink);
  PymDat_Box(b, 16, 3, 28, 15, C().blue, C().ink);
  PymDat_Box(b, 3, 16, 15, 28, C().tan, C().ink);
  PymDat_Box(b, 16, 16, 28, 28, C().grey, C().ink);
}

void TileEd(BITMAP* b) {
  // Sixteen tiles of 5 by 5 pixels in two shades, covering x 2 to 21 and y 10 to 29. The frame
  // below uses these same limits and so must change with the tile size or count.
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 4; ++tx)
      rectfill(b, 2 + tx * 5, 10 + ty * 5, 6 + tx * 5, 14 + ty * 5, (tx + ty) % 2 ? C().darkGreen : C().lightGreen);
  rect(b, 2, 10, 21, 29, C().ink);
  Pencil(b, 16, 18, 45, 21);
}

void Utils(BITMAP* b) {
  // A spanner: handle, round head and the open jaw along the handle's line.
  PymDat_ThickLine(b, 5, 27, 19, 13, 7, C().ink);
  PymDat_ThickLine(b, 5, 27, 19, 13, 5, C().grey);
  PymDat_Disc(b, 21, 11, 9, C().grey, C().ink);
  // The jaw is cut out of the head by painting the mask colour over it, which makes it
  // transparent. The cut removes part of the head's outline, so the three lines after it draw the
  // floor and sides of the jaw.
  PymDat_Polygon(b, {19, 9, 23, 13, 31, 5, 27, 1}, C().mask, -1);
  line(b, 19, 9, 23, 13, C().ink);
  line(b, 19, 9, 26, 2, C().ink);
  line(b, 23, 13, 30, 6, C().ink);
}

void Vantor(BITMAP* b) {
  ellipse(b, 16, 17, 15, 5, C().purple);
  ellipse(b, 16, 17, 14, 4, C().purple);
  ellipse(b, 16, 17, 13, 3, C().lightBlue);
  // The top half of the planet hides the far side of the ring.
  set_clip_rect(b, 0, 0, 31, 16);
  PymDat_Disc(b, 16, 16, 9, C().orange, C().ink);
  // Opens the clip to the full 32 by 32 image again, since the circle's lower half would otherwise
  // be cut off below row 16.
  set_clip_rect(b, 0, 0, 31, 31);
  circle(b, 16, 16, 9, C().ink);
}

void View(BITMAP* b) {
  // A white ellipse one pixel smaller in both radii leaves the dark one showing as an outline.
  ellipsefill(b, 16, 16, 15, 9, C().ink);
  ellipsefill(b, 16, 16, 14, 8, C().white);
  PymDat_Disc(b, 16, 16, 6, C().blue, C().ink);
  PymDat_Disc(b, 16, 16, 3, C().ink, -1);
  PymDat_Disc(b, 18, 14, 1, C().white, -1);
}

void VSet(BITMAP* b) {
  PymDat_Box(b, 2, 3, 29, 22, C().darkGrey, C().ink);
  PymDat_Box(b, 4, 5, 27, 20, C().lightBlue, C().ink);
  PymDat_Polygon(b, {13, 22, 18, 22, 20, 27, 11, 27}, C().grey, C().ink);
  PymDat_Box(b, 7, 27, 24, 29, C().grey, C().ink);
  PymDat_Polygon(b, {6, 19, 12, 11, 17, 16, 20, 13, 26, 19}, C().green, -1);
}

void Waypoint(BITMAP* b) {
  const int pts[][2] = {{5, 26}, {11, 11}, {21, 20}, {27, 5}};
  // Each step joins a point to the next, so four points need three steps; a fourth would read past
  // the array.
  for (int i = 0; i < 3; ++i)
    PymDat_ThickLine(b, (float)pts[i][0], (float)pts[i][1], (float)pts[i + 1][0], (float)pts[i + 1][1], 2, C().ink);
  // The discs come after the lines so that they cover the joints.
  for (const auto& p : pts) PymDat_Disc(b, p[0], p[1], 3, C().orange, C().ink);
}

void ZoomIn(BITMAP* b) { Magnifier(b, true); }
void ZoomOut(BITMAP* b) { Magnifier(b, false); }

}  // namespace

// The table is built on the first call and the same one is returned from then on. The sizes only
// set the bitmap: the coordinates above are fixed, so a larger size adds an empty margin and does
// not scale the icon. The build stores each image under the name given here and then looks it up
// by that name, so names must be unique, and a renamed entry is a different object to whatever
// loads the datafile.
const std::vector<PymDat_ImageDef>& PymDat_Icons() {
  static const std::vector<PymDat_ImageDef> icons = {
      {"author", 32, 32, Author},     {"back", 32, 32, Back},         {"bin", 32, 32, Bin},
      {"brush", 32, 32, Brush},       {"cancel", 32, 32, Cancel},     {"cdesc", 32, 32, Cdesc},
      {"colour", 32, 32, Colour},     {"copy", 32, 32, Copy},         {"credits", 32, 32, Credits},
      {"edit", 32, 32, Edit},         {"exit", 32, 32, Exit},         {"export", 32, 32, Export},
      {"flip", 32, 32, Flip},         {"forward", 32, 32, Forward},   {"go", 32, 32, Go},
      {"grid", 32, 32, Grid},         {"height", 32, 32, Height},     {"id", 32, 32, Id},
      {"import", 32, 32, Import},     {"left", 32, 32, Left},         {"load", 32, 32, Load},
      {"maped", 32, 32, MapEd},       {"message", 32, 32, Message},   {"mirror", 32, 32, Mirror},
      {"mub", 32, 32, Mub},           {"new", 32, 32, New},           {"ngame", 32, 32, NGame},
      {"no", 32, 32, No},             {"ntrack", 32, 32, NTrack},     {"object", 32, 32, Object},
      {"options", 32, 32, Options},   {"pagedown", 32, 32, PageDown}, {"pageup", 32, 32, PageUp},
      {"paste", 32, 32, Paste},       {"pause", 32, 32, Pause},       {"play", 32, 32, Play},
      {"powerup", 32, 32, PowerUp},   {"pstart", 32, 32, PStart},     {"ptrack", 32, 32, PTrack},
      {"question", 32, 32, Question}, {"rand", 32, 32, Rand},         {"repos", 32, 32, Repos},
      {"reset", 32, 32, Reset},       {"right", 32, 32, Right},       {"rotate", 32, 32, Rotate},
      {"run", 32, 32, Run},           {"save", 32, 32, Save},         {"saveas", 32, 32, SaveAs},
      {"seperator", 6, 32, Separator}, {"speaker", 32, 32, Speaker},  {"sprite", 32, 32, Sprite},
      {"stop", 32, 32, Stop},         {"theatre", 32, 32, Theatre},   {"tiletype", 32, 32, TileType},
      {"tileed", 32, 32, TileEd},     {"utils", 32, 32, Utils},       {"vantor", 32, 32, Vantor},
      {"view", 32, 32, View},         {"vset", 32, 32, VSet},         {"waypoint", 32, 32, Waypoint},
      {"yes", 32, 32, Yes},           {"z_in", 32, 32, ZoomIn},       {"z_out", 32, 32, ZoomOut},
  };
  return icons;
}
