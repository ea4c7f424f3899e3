// The coarse grid over the world: 16 columns by 12 rows of cells, each
// listing the objects and power-ups registered in it. Rebuilt once a tick.
#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/pym_math.h"

static const int GRID_COLUMNS = 16;
static const int GRID_ROWS = 12;
static const int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;

struct GridCell {
  std::vector<int> objects;   // indices into the game's object list
  std::vector<int> powerUps;  // indices into its power-up list
};

// What the collision tests and rectangle queries first read of an object:
// bounds that hold both its turned footprint and its turned query box, its
// ID and its vertical extent. Kept by index during a tick's think pass.
struct SG_ObjectSummary {
  PYM_IntBox bounds;
  int32_t id;
  float bottom, top;
  bool crossesAnything;  // movement kind 3: blocks only height tests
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
