// The coarse grid over the world: 16 columns by 12 rows of cells, each
// listing the objects and power-ups registered in it. Rebuilt once a tick.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/pym_math.h"
#include "world/map.h"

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

// Small buckets over the world that the think pass keeps up to date as
// objects move, so a footprint test looks only at the objects near it. The
// 16 by 12 grid still decides which objects a test sees and in what order;
// the buckets only find them sooner. Each entry holds what the first
// rejection needs: the object's bounds and its cells of the grid.
struct SG_FineEntry {
  PYM_IntBox bounds;
  int32_t index;
  uint8_t column1, column2, row1, row2;  // its cells of the 16 by 12 grid
};

// A bucket keeps its first few entries in place, the rest beside it.
static const int SG_FINE_INLINE = 5;
struct SG_FineBucket {
  int32_t count = 0;
  SG_FineEntry entries[SG_FINE_INLINE];
};

struct SG_FineGrid {
  int size = 64;  // bucket side in world units
  int columns = 0, rows = 0;
  std::vector<SG_FineBucket> buckets;
  std::vector<std::vector<SG_FineEntry>> overflow;  // by bucket: entries past the first few

  SG_FineEntry& Entry(size_t bucket, int k) {
    return k < SG_FINE_INLINE ? buckets[bucket].entries[k] : overflow[bucket][(size_t)(k - SG_FINE_INLINE)];
  }
  const SG_FineEntry& Entry(size_t bucket, int k) const {
    return k < SG_FINE_INLINE ? buckets[bucket].entries[k] : overflow[bucket][(size_t)(k - SG_FINE_INLINE)];
  }
  std::vector<PYM_IntBox> spans;       // by object index: the buckets it is in
  std::vector<PYM_IntBox> bounds;      // by object index: the bounds its entries hold
  std::vector<PYM_IntBox> registered;  // by object index: its cells of the grid (x columns)
  // The grid's own cells again, entry for entry in the grid's order, with
  // each object's bounds beside its index.
  std::vector<SG_FineEntry> cells[GRID_CELLS];
  bool ready = false;
};

// Fills the buckets from the summaries (bounds) of the objects and reads
// each object's cells from the grid. Not ready when the grid does not hold
// each object in a rectangle of cells in ascending order (then the tests
// walk the grid itself).
void SG_FineBuild(SG_FineGrid& fine, const GridCell* grid, const std::vector<SG_ObjectSummary>& s,
                  int worldWidth, int worldHeight);
// Moves an object to the buckets of its new bounds.
void SG_FineMove(SG_FineGrid& fine, int index, const PYM_IntBox& bounds);
// The buckets under a box (x columns, y rows): boxes that touch share one.
PYM_IntBox SG_FineSpan(const SG_FineGrid& fine, const PYM_IntBox& box);

// Size of one cell for a world of worldSize units split into cells: at
// least one unit, so a map smaller than the grid still divides.
int SG_CellSize(int worldSize, int cells);

// A column or row number clamped into 0..cells - 1.
int SG_ClampCell(int cell, int cells);

// Query rectangles, and coordinates that scripts hand the game, are held to
// this distance from the origin: far beyond any map, and small enough that
// sums, halves and turns of such values stay well inside int.
static const int SG_COORD_LIMIT = MAP_COORD_LIMIT;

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
