// The game's spatial grid: registering objects and power-ups in cells, and
// the rectangle queries that read it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/camera.h"
#include "gameplay/collision.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/spatialgrid.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_math.h"

// The cell of a world coordinate; clamped before it becomes an int, so an
// object far off the map still lands in an edge cell.
static int CellOf(float v, int size, int cells) {
  if (!(v >= 0)) return 0;  // negative, or not a number
  // The comparison with the cell count is made on floats, so a huge or infinite coordinate never
  // reaches the cast, which would be undefined for it. With size 64 and 16 cells, 130 gives cell
  // 2, while 5000 gives 78 and is held to 15.
  float c = std::trunc(v / (float)(size < 1 ? 1 : size));
  if (c >= (float)cells) return cells - 1;
  return (int)c;
}

// Integer division truncates towards zero, so with size 64 a coordinate of -10 is already in cell
// 0. A size below 1 counts as 1, which rules out a division by zero.
static int CellOfInt(int v, int size, int cells) {
  return SG_ClampCell(v / (size < 1 ? 1 : size), cells);
}

// Leaves the power-up lists alone, so that either kind can be rebuilt without the other.
void GameClass::ClearGridObjects() {
  for (GridCell& cell : grid) cell.objects.clear();
}

void GameClass::ClearGridPowerUps() {
  for (GridCell& cell : grid) cell.powerUps.clear();
}

// Indices go in ascending, and each object fills a whole rectangle of cells. ReadRegistration
// insists on both, so a change here can make SG_FineBuild leave its grid unready. Hidden objects
// get no cell, and rectangle queries therefore don't find them. With cells 100 wide, an object at
// x 180 with extent 50 is listed in columns 1 and 2.
void GameClass::RebuildObjectGrid() {
  ClearGridObjects();
  for (int i = 0; i < (int)objects.size(); ++i) {
    const GameObject& o = objects[i];
    if (o.hidden) continue;
    float e = o.GetModel().LargestExtent;
    int c1 = CellOf(o.position.x, cellWidth, GRID_COLUMNS);
    int c2 = CellOf(o.position.x + e, cellWidth, GRID_COLUMNS);
    int r1 = CellOf(o.position.z, cellHeight, GRID_ROWS);
    int r2 = CellOf(o.position.z + e, cellHeight, GRID_ROWS);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) grid[r * GRID_COLUMNS + c].objects.push_back(i);
  }
}

// Registers the power-up where its bob offset puts it. GetPowerUpsInRect tests the same sum, taken
// at the time of the query. The size comes from the type, so an entry without one is left out.
void GameClass::RebuildPowerUpGrid() {
  ClearGridPowerUps();
  for (int i = 0; i < (int)powerUps.size(); ++i) {
    const PowerUpObject& p = powerUps[i];
    if (!p.powerUpType) continue;
    float x = p.position.x + p.bobX, z = p.position.z + p.bobZ;
    int c1 = CellOf(x, cellWidth, GRID_COLUMNS);
    int c2 = CellOf(x + p.powerUpType->SizeX, cellWidth, GRID_COLUMNS);
    int r1 = CellOf(z, cellHeight, GRID_ROWS);
    int r2 = CellOf(z + p.powerUpType->SizeZ, cellHeight, GRID_ROWS);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) grid[r * GRID_COLUMNS + c].powerUps.push_back(i);
  }
}

// The bounds are the union of two boxes because the two tests round differently. At x 10.6 with
// width 5.5, the collision footprint ends at (int)16.1 = 16, the query box at 10 + 5 = 15. Bounds
// taken from one box alone could reject an object that the other test would hit.
static void Summarize(const GameObject& o, SG_ObjectSummary* s) {
  const Model& m = o.GetModel();
  const float x = o.position.x, z = o.position.z;
  const uint8_t turn = GO_ByteOf(o.orientation.y.angle);
  // The footprint of the collision test...
  PYM_IntBox a, b;
  PYM_TurnedBoxBounds((int)x, (int)z, (int)(x + m.Width), (int)(z + m.Depth), turn,
                      (int)(x + m.HalfWidth), (int)(z + m.HalfDepth), &a);
  // ...and the box of the rectangle queries.
  const int ox = (int)x, oz = (int)z, ow = (int)m.Width, od = (int)m.Depth;
  PYM_TurnedBoxBounds(ox, oz, ox + ow, oz + od, turn, ox + ow / 2, oz + od / 2, &b);
  s->bounds.x1 = a.x1 < b.x1 ? a.x1 : b.x1;
  s->bounds.y1 = a.y1 < b.y1 ? a.y1 : b.y1;
  s->bounds.x2 = a.x2 > b.x2 ? a.x2 : b.x2;
  s->bounds.y2 = a.y2 > b.y2 ? a.y2 : b.y2;
  s->id = o.id;
  s->bottom = o.GetBottomY();
  s->top = s->bottom + m.Height;
  s->crossesAnything = o.objectClass && o.objectClass->MovementKind == MOVE_ANYTHING;
}

// The object grid must be filled before this, since SG_FineBuild reads its lists, and the
// summaries must come first because the build takes their bounds. If the build refuses the
// registration, ready stays false and GetObjectsInRect walks the plain grid, still using the
// summaries to reject early.
void GameClass::BeginThinkPass() {
  objectSummaries.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) Summarize(objects[i], &objectSummaries[i]);
  SG_FineBuild(fineGrid, grid, objectSummaries, map.WorldWidth, map.WorldHeight);
  thinkingIndex = -1;
  summariesLive = true;
}

// Needed after an object moves during the pass, or queries would go on rejecting it by its old
// bounds. The cells it is registered in don't change here; that takes RebuildObjectGrid.
void GameClass::RefreshSummary(int index) {
  if (index >= 0 && index < (int)objectSummaries.size() && index < (int)objects.size()) {
    Summarize(objects[index], &objectSummaries[index]);
    SG_FineMove(fineGrid, index, objectSummaries[index].bounds);
  }
}

// The summaries keep their contents, but with the flag off queries no longer reject by them and
// test each object's current position instead.
void GameClass::EndThinkPass() {
  summariesLive = false;
  fineGrid.ready = false;
  thinkingIndex = -1;
}

bool GameClass::ListContains(const std::vector<int>& list, int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

// Whether the object passes a rectangle query's filter.
static bool PassesFilter(const GameObject& o, int filter, int excludeId, int side) {
  const ObjectClass* k = o.objectClass;
  // Height splits the objects for filters 1 to 4: exactly 16 already counts as high. An object
  // without a class fails 1, 3 and 4, yet can pass 2.
  bool low = o.position.y < 16;
  switch (filter) {
    case 1:
      return low && k && k->CrossesLand;
    case 2:
      return !low;
    case 3:
      return low && k && k->CrossesWater;
    case 4:
      return low && k && k->CrossesLand && k->CrossesWater;
    case 5:
      // The enemies of side; only a query on behalf of an object has any.
      return excludeId != -1 && o.objectType && o.objectType->side != 0 &&
             o.objectType->side != side && o.active && !o.noTarget;
    // Other numbers, 0 included, let everything through.
    default:
      return true;
  }
}

// Lists objects in the order the cells are walked, row by row, not by distance. A positive max
// therefore keeps the first ones met, and 0 or less means no limit. Both walks below share the
// accept test.
void GameClass::GetObjectsInRect(std::vector<int>* out, int x, int z, int w, int h, int filter,
                                 int max, int excludeId, int side) {
  out->clear();
  // Corners far off the world are held in: x + w cannot overflow.
  const SG_Rect q = SG_ClampRect(x, z, w, h);
  x = q.x, z = q.z, w = q.w, h = q.h;
  PYM_IntBox area;
  PYM_TurnedBoxBounds(x, z, x + w, z + h, 0, x + w / 2, z + h / 2, &area);
  // Outside a think pass this is 0, which switches off the early rejection by summary in the
  // second walk.
  const int summarized = summariesLive ? (int)objectSummaries.size() : 0;
  // While the think pass knows every object's cells, an object is looked at
  // in the first of its cells that the walk meets and skipped in the others.
  const bool firstCells =
      summariesLive && fineGrid.ready && fineGrid.registered.size() == objects.size();
  int c1 = CellOfInt(x, cellWidth, GRID_COLUMNS), c2 = CellOfInt(x + w, cellWidth, GRID_COLUMNS);
  int r1 = CellOfInt(z, cellHeight, GRID_ROWS), r2 = CellOfInt(z + h, cellHeight, GRID_ROWS);
  auto accept = [&](int index) {
    const GameObject& o = objects[(size_t)index];
    if (o.id == excludeId) return false;
    if (!PassesFilter(o, filter, excludeId, side)) return false;
    const Model& m = o.GetModel();
    // The position is clamped while still a float, because converting a float beyond the integer's
    // range is undefined.
    return PYM_RotatedRectsCollide(x, z, w, h, 0, SG_ClampCoord((int64_t)SG_ClampCoordF(o.position.x)),
                                   SG_ClampCoord((int64_t)SG_ClampCoordF(o.position.z)),
                                   (int)m.Width, (int)m.Depth,
                                   GO_ByteOf(o.orientation.y.angle)) != 0;
  };

  if (firstCells) {
    for (int r = r1; r <= r2; ++r) {
      for (int c = c1; c <= c2; ++c) {
        // An object in columns 3 to 5 of row 2, asked for by a query over columns 4 to 7 and rows
        // 1 to 3, is looked at only in column max(4, 3) = 4 of row max(1, 2) = 2. That makes a
        // search of the result for duplicates unnecessary. The object at thinkingIndex isn't
        // refused by its stored box but goes on to the exact test.
        for (const SG_FineEntry& e : fineGrid.cells[r * GRID_COLUMNS + c]) {
          if (e.index != thinkingIndex && !PYM_BoxesTouch(e.bounds, area)) continue;
          // Met before in an earlier cell of the walk: listed or refused then.
          if (r != std::max(r1, (int)e.row1) || c != std::max(c1, (int)e.column1)) continue;
          if (!accept(e.index)) continue;
          out->push_back(e.index);
          if (max > 0 && (int)out->size() >= max) return;
        }
      }
    }
    return;
  }
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      for (int index : grid[r * GRID_COLUMNS + c].objects) {
        // The lists hold indices from the last rebuild, which may lie past the end if objects has
        // shrunk since.
        if (index < 0 || index >= (int)objects.size()) continue;
        // An object added during the pass has no summary yet and goes straight to the exact test.
        if (index < summarized && index != thinkingIndex &&
            !PYM_BoxesTouch(objectSummaries[index].bounds, area))
          continue;
        if (!accept(index)) continue;
        if (ListContains(*out, index)) continue;
        out->push_back(index);
        if (max > 0 && (int)out->size() >= max) return;
      }
    }
  }
}

void GameClass::GetPowerUpsInRect(std::vector<int>* out, int x, int z, int w, int h) {
  out->clear();
  const SG_Rect q = SG_ClampRect(x, z, w, h);
  x = q.x, z = q.z, w = q.w, h = q.h;
  int c1 = CellOfInt(x, cellWidth, GRID_COLUMNS), c2 = CellOfInt(x + w, cellWidth, GRID_COLUMNS);
  int r1 = CellOfInt(z, cellHeight, GRID_ROWS), r2 = CellOfInt(z + h, cellHeight, GRID_ROWS);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      for (int index : grid[r * GRID_COLUMNS + c].powerUps) {
        if (index < 0 || index >= (int)powerUps.size()) continue;
        const PowerUpObject& p = powerUps[index];
        if (!p.powerUpType) continue;
        float px = p.position.x + p.bobX, pz = p.position.z + p.bobZ;
        if (!PYM_RectsOverlapF((float)x, (float)z, (float)(x + w), (float)(z + h), px, pz,
                               px + p.powerUpType->SizeX, pz + p.powerUpType->SizeZ))
          continue;
        // A power-up on a cell border is listed in several cells, but may be returned only once.
        if (ListContains(*out, index)) continue;
        out->push_back(index);
      }
    }
  }
}

// Searches a 12 by 12 square centred on the point, then allows 6 units above and below the object.
// With bottom 10 and height 20, y from 4 to 36 hits. The first match in cell order wins, not the
// nearest. The limit of 1e8 keeps the casts to int in range, and the negated comparisons also turn
// away NaN.
int SG_PickObjectAt(GameClass& game, float x, float y, float z) {
  // A point read from an unusable view is no point on the map.
  if (!(std::fabs(x) < 1e8f) || !(std::fabs(z) < 1e8f) || !std::isfinite(y)) return -1;
  std::vector<int> found;
  game.GetObjectsInRect(&found, (int)(x - 6), (int)(z - 6), 12, 12, 0, 0, -1, 0);
  for (int index : found) {
    const GameObject& o = game.objects[index];
    float bottom = o.GetBottomY();
    if (bottom - 6 <= y && y <= bottom + o.GetModel().Height + 6) return index;
  }
  return -1;
}

int GameClass::PickObjectUnderMouse() {
  float x = 0, y = 0, z = 0;
  GetMouseWorldPos(PYM_MouseX(), PYM_MouseY(), &x, &y, &z);
  return SG_PickObjectAt(*this, x, y, z);
}
