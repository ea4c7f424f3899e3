// Where world points land in the frame being drawn, for the world's drawing
// tests (the screen and pixel reads are in tests/support/cpp/test_screen.h).
#pragma once

// Where a world point lands in the window (y down), through the current
// matrices.
void WorldProject(float x, float y, float z, int* sx, int* sy);
