// The toolkit's screen for the world's drawing tests, and reads of the frame
// being drawn.
#pragma once

struct WorldPixel {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

// Installs Allegro and AllegroGL once and brings the toolkit up windowed at
// 640 by 480 (PYM.dat must be in the working folder). False when it could not.
bool WorldOpenScreen();
// The back-buffer pixel at (x, y), y down from the top of the window.
WorldPixel WorldReadPixel(int x, int y);
// Where a world point lands in the window (y down), through the current
// matrices.
void WorldProject(float x, float y, float z, int* sx, int* sy);
