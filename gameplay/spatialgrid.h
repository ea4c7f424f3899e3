// The coarse grid over the world: 16 columns by 12 rows of cells, each
// listing the objects and power-ups registered in it. Rebuilt once a tick.
#pragma once
#include <cstdint>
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

// Query rectangles, and coordinates that scripts hand the game, are held to
// this distance from the origin: far beyond any map, and small enough that
// sums, halves and turns of such values stay well inside int.
static const int SG_COORD_LIMIT = 1 << 28;

// A rectangle from (x, z) of size w by h.
struct SG_Rect {
  int x, z, w, h;
};
// The rectangle worked out wide, both corners held to +-SG_COORD_LIMIT.
SG_Rect SG_ClampRect(int64_t x, int64_t z, int64_t w, int64_t h);
// A coordinate held to +-SG_COORD_LIMIT; not a number gives 0.
int SG_ClampCoord(int64_t v);
float SG_ClampCoordF(float v);

class GameClass;
// The first object listed round the world point (x, y, z) whose height span,
// 6 units wider each way, holds y; -1 when none.
int SG_PickObjectAt(GameClass& game, float x, float y, float z);
