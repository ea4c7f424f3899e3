// Moving a box in one-unit steps and testing its footprint against the map
// edge, the tiles and the other objects.
#include <cmath>
#include <cstdlib>

#include "gameplay/collision.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/spatialgrid.h"
#include "toolkit/pym_math.h"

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
      float length = PYM_GetDistance(x1, z1, x2, z2);
      if (length <= 0) continue;
      float ux, uz;
      PYM_AngleVector(PYM_GetAngle(x1, z1, x2, z2), &ux, &uz);
      for (float d = 0; d < length; d += 5.0f) {
        float px = x1 + ux * d, pz = z1 + uz * d;
        int tx = (int)(px * 0.03125f), tz = (int)(pz * 0.03125f);
        map.ClampToMap(tx, tz);
        const Tile& tile = map.TileSet.Tiles[map.GetTerrainTile(tx, tz) % TILESET_SIZE];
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
  const int summarized = summariesLive ? (int)objectSummaries.size() : 0;
  int cw = SG_CellSize(cellWidth, 1), ch = SG_CellSize(cellHeight, 1);
  int c1 = SG_ClampCell(bounds.x1 / cw, GRID_COLUMNS), c2 = SG_ClampCell(bounds.x2 / cw, GRID_COLUMNS);
  int r1 = SG_ClampCell(bounds.y1 / ch, GRID_ROWS), r2 = SG_ClampCell(bounds.y2 / ch, GRID_ROWS);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      for (int index : grid[r * GRID_COLUMNS + c].objects) {
        if (index < 0 || index >= (int)objects.size()) continue;
        if (index < summarized && index != thinkingIndex) {
          const SG_ObjectSummary& s = objectSummaries[index];
          if (!PYM_BoxesTouch(s.bounds, bounds)) continue;
          if (excludeId != -1 && s.id == excludeId) continue;
          if (s.crossesAnything && kind != MOVE_HEIGHT) continue;
          if (!PYM_RangesOverlap(s.bottom, s.top, yLow, yHigh)) continue;
        }
        const GameObject& other = objects[index];
        const Model& m = other.GetModel();
        const float x = other.position.x, z = other.position.z;
        int box[8] = {(int)x, (int)z, (int)(x + m.Width), (int)z, (int)(x + m.Width),
                      (int)(z + m.Depth), (int)x, (int)(z + m.Depth)};
        int cx = (int)(x + m.HalfWidth), cz = (int)(z + m.HalfDepth);
        uint8_t turn = GO_ByteOf(other.orientation.y.angle);
        // Far apart: no corner of either lies inside the other.
        PYM_IntBox near;
        PYM_TurnedBoxBounds(box[0], box[1], box[4], box[5], turn, cx, cz, &near);
        if (!PYM_BoxesTouch(near, bounds)) continue;
        if (excludeId != -1 && other.id == excludeId) continue;
        if (other.objectClass && other.objectClass->MovementKind == MOVE_ANYTHING &&
            kind != MOVE_HEIGHT)
          continue;
        float bottom = other.GetBottomY();
        if (!PYM_RangesOverlap(bottom, bottom + m.Height, yLow, yHigh)) continue;
        PYM_RotatePoints(&box[0], &box[1], 4, turn, cx, cz);
        if (PYM_PolygonsOverlap(box, 4, corners, count)) {
          result->code = COLLISION_OBJECT;
          result->hitId = other.id;
          result->hitIndex = index;
          return false;
        }
      }
    }
  }
  result->code = COLLISION_FREE;
  return true;
}
