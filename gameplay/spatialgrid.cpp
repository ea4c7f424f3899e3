/*
 * Holds cell numbers, coordinates and rectangles within fixed limits, so that later indexing and
 * integer sums stay in range.
 */
#include "gameplay/spatialgrid.h"

#include <cmath>

int SG_CellSize(int worldSize, int cells) {
  int size = cells > 0 ? worldSize / cells : worldSize;
  return size < 1 ? 1 : size;
}

int SG_ClampCell(int cell, int cells) {
  if (cell < 0) return 0;
  if (cell >= cells) return cells - 1;
  return cell;
}

int SG_ClampCoord(int64_t v) {
  if (v < -SG_COORD_LIMIT) return -SG_COORD_LIMIT;
  if (v > SG_COORD_LIMIT) return SG_COORD_LIMIT;
  return (int)v;
}

float SG_ClampCoordF(float v) {
  if (std::isnan(v)) return 0.0f;
  if (v < (float)-SG_COORD_LIMIT) return (float)-SG_COORD_LIMIT;
  if (v > (float)SG_COORD_LIMIT) return (float)SG_COORD_LIMIT;
  return v;
}

SG_Rect SG_ClampRect(int64_t x, int64_t z, int64_t w, int64_t h) {
  SG_Rect r;
  r.x = SG_ClampCoord(x);
  r.z = SG_ClampCoord(z);
  r.w = SG_ClampCoord(x + w) - r.x;
  r.h = SG_ClampCoord(z + h) - r.z;
  return r;
}
