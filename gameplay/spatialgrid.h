// The coarse grid over the world: 16 columns by 12 rows of cells, each
// listing the objects and power-ups registered in it. Rebuilt once a tick.
#pragma once
#include <vector>

static const int GRID_COLUMNS = 16;
static const int GRID_ROWS = 12;
static const int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;

struct GridCell {
  std::vector<int> objects;   // indices into the game's object list
  std::vector<int> powerUps;  // indices into its power-up list
};

// Size of one cell for a world of worldSize units split into cells: at
// least one unit, so a map smaller than the grid still divides.
int SG_CellSize(int worldSize, int cells);

// A column or row number clamped into 0..cells - 1.
int SG_ClampCell(int cell, int cells);

class GameClass;
// The first object listed round the world point (x, y, z) whose height span,
// 6 units wider each way, holds y; -1 when none.
int SG_PickObjectAt(GameClass& game, float x, float y, float z);
