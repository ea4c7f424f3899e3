// Small drawing helpers for the datafile's images, on 32-bit bitmaps whose
// transparent parts are the mask colour magenta.
#pragma once

#include <initializer_list>

struct BITMAP;

// Colours of the images, made with makecol32 (never the mask colour).
struct PymDat_Palette {
  int mask, ink, white, lightGrey, grey, darkGrey, red, darkRed, green, darkGreen, blue, lightBlue,
      darkBlue, yellow, orange, brown, tan, purple, skin, lightGreen;
};
const PymDat_Palette& PymDat_Colours();

// A 32-bit bitmap cleared to the mask colour; null when out of memory.
BITMAP* PymDat_NewImage(int w, int h);

// A filled polygon from x, y pairs, with an optional outline (-1 for none).
void PymDat_Polygon(BITMAP* bmp, std::initializer_list<int> xy, int fill, int outline);
// A line `thickness` pixels wide with round ends.
void PymDat_ThickLine(BITMAP* bmp, float x1, float y1, float x2, float y2, float thickness, int colour);
// A filled rectangle with an outline (-1 for none).
void PymDat_Box(BITMAP* bmp, int x1, int y1, int x2, int y2, int fill, int outline);
// A filled disc with an outline (-1 for none).
void PymDat_Disc(BITMAP* bmp, int x, int y, int r, int fill, int outline);
// A thick arc round (cx, cy) from degree a1 to a2 (0 up, clockwise), and the
// point at `degrees` on a circle of radius r.
void PymDat_Arc(BITMAP* bmp, float cx, float cy, float r, float a1, float a2, float thickness, int colour);
void PymDat_PointOnCircle(float cx, float cy, float r, float degrees, float* x, float* y);
// A solid arrow with its tip at (tx, ty) pointing along degrees (0 up,
// clockwise): shaft length and width, head length and width.
void PymDat_Arrow(BITMAP* bmp, float tx, float ty, float degrees, float shaft, float shaftW, float head,
                  float headW, int fill, int outline);
// The head of an arrow alone: a triangle with its tip at (tx, ty).
void PymDat_ArrowHead(BITMAP* bmp, float tx, float ty, float degrees, float head, float headW, int fill,
                      int outline);
