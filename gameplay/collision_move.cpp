// Moving a box in one-unit steps and testing its footprint against the map
// edge, the tiles and the other objects.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gameplay/collision.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/spatialgrid.h"
#include "toolkit/pym_math.h"

namespace {

// One footprint test against the objects.
struct FootprintTest {
  const int* corners;
  int count;
  PYM_IntBox bounds;
  float yLow, yHigh;
  int kind, excludeId;
};

// False when the summary already shows the object cannot block.
bool SummaryMayBlock(const SG_ObjectSummary& s, const FootprintTest& t) {
  if (!PYM_BoxesTouch(s.bounds, t.bounds)) return false;
  if (t.excludeId != -1 && s.id == t.excludeId) return false;
  if (s.crossesAnything && t.kind != MOVE_HEIGHT) return false;
  return PYM_RangesOverlap(s.bottom, s.top, t.yLow, t.yHigh);
}

// Whether the object blocks the footprint.
bool ObjectBlocks(const GameObject& other, const FootprintTest& t) {
  const Model& m = other.GetModel();
  const float x = other.position.x, z = other.position.z;
  int box[8] = {(int)x, (int)z, (int)(x + m.Width), (int)z, (int)(x + m.Width),
                (int)(z + m.Depth), (int)x, (int)(z + m.Depth)};
  int cx = (int)(x + m.HalfWidth), cz = (int)(z + m.HalfDepth);
  uint8_t turn = GO_ByteOf(other.orientation.y.angle);
  // Far apart: no corner of either lies inside the other.
  PYM_IntBox near;
  PYM_TurnedBoxBounds(box[0], box[1], box[4], box[5], turn, cx, cz, &near);
  if (!PYM_BoxesTouch(near, t.bounds)) return false;
  if (t.excludeId != -1 && other.id == t.excludeId) return false;
  if (other.objectClass && other.objectClass->MovementKind == MOVE_ANYTHING &&
      t.kind != MOVE_HEIGHT)
    return false;
  float bottom = other.GetBottomY();
  if (!PYM_RangesOverlap(bottom, bottom + m.Height, t.yLow, t.yHigh)) return false;
  PYM_RotatePoints(&box[0], &box[1], 4, turn, cx, cz);
  return PYM_PolygonsOverlap(box, 4, t.corners, t.count) != 0;
}

// How an edge is walked for its tiles: its length and the step along it.
// Both depend only on the edge's extent, so short edges are worked out once.
struct EdgeWalk {
  float length = 0, ux = 0, uz = 0;
  bool known = false;
};

const int kWalkReach = 64;

EdgeWalk Walk(float x1, float z1, float x2, float z2) {
  EdgeWalk w;
  w.length = PYM_GetDistance(x1, z1, x2, z2);
  if (w.length > 0) PYM_AngleVector(PYM_GetAngle(x1, z1, x2, z2), &w.ux, &w.uz);
  w.known = true;
  return w;
}

const EdgeWalk& WalkOf(int dx, int dz, float x1, float z1, float x2, float z2) {
  static EdgeWalk table[2 * kWalkReach + 1][2 * kWalkReach + 1];
  static EdgeWalk scratch;
  if (dx < -kWalkReach || dx > kWalkReach || dz < -kWalkReach || dz > kWalkReach) {
    scratch = Walk(x1, z1, x2, z2);
    return scratch;
  }
  EdgeWalk& w = table[dx + kWalkReach][dz + kWalkReach];
  if (!w.known) w = Walk(0, 0, (float)dx, (float)dz);
  return w;
}

}  // namespace

int GameClass::MoveWithCollision(Vector3* position, float width, float height, float depth,
                                 float heading, float direction, float pitch, int steps, int kind,
                                 int excludeId, int checkId, CollisionResult* result) {
  if (steps < 0) {
    steps = -steps;
    direction += 128;
  }
  float sx = 0, sy = 0, sz = 0;
  PYM_MoveAlongAngle3D(&sx, &sy, &sz, direction, pitch, 1.0f);

  int corners[8];
  COL_LeadingFootprint(position->x, position->z, width, depth, heading, direction, corners);
  if (steps < 1) return 0;

  // The corners move with the box exactly; each test uses them truncated.
  float fx[4], fz[4];
  for (int i = 0; i < 4; ++i) {
    fx[i] = (float)corners[i * 2];
    fz[i] = (float)corners[i * 2 + 1];
  }
  for (int step = 0; step < steps; ++step) {
    position->x += sx;
    position->y += sy;
    position->z += sz;
    for (int i = 0; i < 4; ++i) {
      fx[i] += sx;
      fz[i] += sz;
      corners[i * 2] = (int)fx[i];
      corners[i * 2 + 1] = (int)fz[i];
    }
    if (TestFootprint(corners, 4, position->y, position->y + height, kind, excludeId, result))
      continue;
    if (checkId != -1 && checkId == player.boundObjectId && result->code == COLLISION_TERRAIN) {
      if (playerObject) playerObject->OnPlayerMoved(*position);
    }
    if (result->code == COLLISION_OFF_MAP && kind == MOVE_ANYTHING) continue;
    position->x -= sx;
    position->z -= sz;
    return step;
  }
  return steps;
}

bool GameClass::TestFootprint(const int* corners, int count, float yLow, float yHigh, int kind,
                              int excludeId, CollisionResult* result) {
  result->hitId = -1;
  result->hitIndex = -1;
  for (int i = 0; i < count; ++i) {
    if (!map.IsInWorld(corners[i * 2], corners[i * 2 + 1])) {
      result->code = COLLISION_OFF_MAP;
      return false;
    }
  }
  if (kind == MOVE_ANYTHING) {
    result->code = COLLISION_FREE;
    return true;
  }

  // Tiles along every edge, sampled every 5 units.
  if (kind <= MOVE_LAND_OR_WATER || kind == MOVE_HEIGHT) {
    for (int i = 0; i < count; ++i) {
      int j = (i + 1) % count;
      float x1 = (float)corners[i * 2], z1 = (float)corners[i * 2 + 1];
      float x2 = (float)corners[j * 2], z2 = (float)corners[j * 2 + 1];
      const EdgeWalk& walk = WalkOf(corners[j * 2] - corners[i * 2],
                                    corners[j * 2 + 1] - corners[i * 2 + 1], x1, z1, x2, z2);
      const float length = walk.length, ux = walk.ux, uz = walk.uz;
      if (length <= 0) continue;
      for (float d = 0; d < length; d += 5.0f) {
        float px = x1 + ux * d, pz = z1 + uz * d;
        int tx = (int)(px * 0.03125f), tz = (int)(pz * 0.03125f);
        // MapClass::ClampToMap and GetTerrainTile, written out for this loop.
        if (tx < 0) tx = 0;
        if (tz < 0) tz = 0;
        if (tx >= map.Width) tx = map.Width - 1;
        if (tz >= map.Height) tz = map.Height - 1;
        const Tile& tile = map.TileSet.Tiles[map.Tiles[(size_t)tz * map.Width + tx] % TILESET_SIZE];
        if (!COL_TileAllows(kind, tile.PassableType, tile.Height, yLow, yHigh)) {
          result->code = COLLISION_TERRAIN;
          return false;
        }
      }
    }
  }

  // Objects registered in the cells under the footprint's bounding box.
  PYM_IntBox bounds;
  PYM_PolygonBounds(corners, count, &bounds);
  int cw = SG_CellSize(cellWidth, 1), ch = SG_CellSize(cellHeight, 1);
  int c1 = SG_ClampCell(bounds.x1 / cw, GRID_COLUMNS), c2 = SG_ClampCell(bounds.x2 / cw, GRID_COLUMNS);
  int r1 = SG_ClampCell(bounds.y1 / ch, GRID_ROWS), r2 = SG_ClampCell(bounds.y2 / ch, GRID_ROWS);
  const FootprintTest test{corners, count, bounds, yLow, yHigh, kind, excludeId};

  if (summariesLive && fineGrid.ready && objects.size() == objectSummaries.size()) {
    // The objects near the footprint, from the buckets, plus the thinking
    // one (its entries are from before it moved). The grid walk below would
    // meet a blocker first in the first of its cells in the walk, and in
    // that cell in index order: the blocker first on that order is the one.
    int bestCell = GRID_CELLS, bestIndex = -1;
    auto consider = [&](int index, int column1, int column2, int row1, int row2) {
      const int r = std::max(r1, row1), c = std::max(c1, column1);
      if (r > std::min(r2, row2) || c > std::min(c2, column2)) return;  // not walked
      const int cell = r * GRID_COLUMNS + c;
      if (cell > bestCell || (cell == bestCell && index > bestIndex)) return;
      if (index != thinkingIndex && !SummaryMayBlock(objectSummaries[(size_t)index], test)) return;
      if (!ObjectBlocks(objects[(size_t)index], test)) return;
      bestCell = cell;
      bestIndex = index;
    };
    const PYM_IntBox span = SG_FineSpan(fineGrid, bounds);
    for (int r = span.y1; r <= span.y2; ++r) {
      for (int c = span.x1; c <= span.x2; ++c) {
        const size_t b = (size_t)r * fineGrid.columns + c;
        const int n = fineGrid.buckets[b].count;
        for (int k = 0; k < n; ++k) {
          const SG_FineEntry& e = fineGrid.Entry(b, k);
          if (!PYM_BoxesTouch(e.bounds, bounds) || e.index == thinkingIndex) continue;
          consider(e.index, e.column1, e.column2, e.row1, e.row2);
        }
      }
    }
    if (thinkingIndex >= 0 && thinkingIndex < (int)objects.size()) {
      const PYM_IntBox& reg = fineGrid.registered[(size_t)thinkingIndex];
      if (reg.x1 <= reg.x2) consider(thinkingIndex, reg.x1, reg.x2, reg.y1, reg.y2);
    }
    if (bestIndex != -1) {
      result->code = COLLISION_OBJECT;
      result->hitId = objects[(size_t)bestIndex].id;
      result->hitIndex = bestIndex;
      return false;
    }
    result->code = COLLISION_FREE;
    return true;
  }

  const int summarized = summariesLive ? (int)objectSummaries.size() : 0;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      for (int index : grid[r * GRID_COLUMNS + c].objects) {
        if (index < 0 || index >= (int)objects.size()) continue;
        if (index < summarized && index != thinkingIndex &&
            !SummaryMayBlock(objectSummaries[(size_t)index], test))
          continue;
        if (ObjectBlocks(objects[(size_t)index], test)) {
          result->code = COLLISION_OBJECT;
          result->hitId = objects[(size_t)index].id;
          result->hitIndex = index;
          return false;
        }
      }
    }
  }
  result->code = COLLISION_FREE;
  return true;
}
