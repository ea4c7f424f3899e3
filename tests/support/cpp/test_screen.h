// A real toolkit screen for tests that draw, and pixel reads of what they drew.
#pragma once
#include <cstdint>

struct TestPixel {
  int r, g, b;
  bool operator==(const TestPixel& o) const { return r == o.r && g == o.g && b == o.b; }
  int Sum() const { return r + g + b; }
  // As 0xRRGGBB.
  int Rgb() const { return (r << 16) | (g << 8) | b; }
};

// Installs Allegro without a screen once (config routines, file finding,
// memory bitmaps) and sets 32-bit colour. False when it could not.
bool TestInstallAllegro();
// Installs Allegro and AllegroGL once and brings the toolkit up windowed at
// width by height (PYM.dat must be in the working folder). False when it could not.
bool TestOpenScreen(int width = 640, int height = 480);
// The same at 640 by 480, but a toolkit screen already up is kept as it is
// (with what it has loaded).
bool TestKeepScreen();
// The pixel of the frame being drawn (back buffer), x right and y down.
TestPixel TestReadPixel(int x, int y);
// Counts the pixels of a colour in the rectangle x1..x2, y1..y2 (both ends in).
int TestCountPixels(int x1, int y1, int x2, int y2, TestPixel colour);
// Packed colour to the pixel it should read back as.
TestPixel TestColour(int packed);
