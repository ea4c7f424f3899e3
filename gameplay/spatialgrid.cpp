#include "gameplay/spatialgrid.h"

int SG_CellSize(int worldSize, int cells) {
  int size = cells > 0 ? worldSize / cells : worldSize;
  return size < 1 ? 1 : size;
}

int SG_ClampCell(int cell, int cells) {
  if (cell < 0) return 0;
  if (cell >= cells) return cells - 1;
  return cell;
}
