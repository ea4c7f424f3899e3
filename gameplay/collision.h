// Results and kinds of the footprint tests that every move makes.
#pragma once
#include <cstdint>

#include "toolkit/pym_math.h"
#include "world/tileset.h"

enum {
  COLLISION_OFF_MAP = 0,  // a corner is outside the world
  COLLISION_OBJECT = 1,   // blocked by an object
  COLLISION_TERRAIN = 2,  // blocked by a tile
  COLLISION_FREE = 3,
};

// Movement kinds: the class's kind, and the height kind that projectiles and
// line-of-sight probes use.
enum {
  MOVE_LAND = 0,
  MOVE_WATER = 1,
  MOVE_LAND_OR_WATER = 2,
  MOVE_ANYTHING = 3,  // crosses everything and may leave the map
  MOVE_HEIGHT = 4,
};


struct CollisionResult {
  int16_t code = COLLISION_FREE;
  int32_t hitId = -1;
  int32_t hitIndex = -1;
};

// Whether a tile of this passability and height lets a footprint of the kind
// spanning yLow..yHigh stand on it.
inline bool COL_TileAllows(int kind, int passability, int height, float yLow, float yHigh) {
  switch (kind) {
    case MOVE_LAND:
      return passability == TILE_LAND;
    case MOVE_WATER:
      return passability == TILE_WATER;
    case MOVE_LAND_OR_WATER:
      return passability == TILE_LAND || passability == TILE_WATER;
    case MOVE_HEIGHT: {
      // The tile fills 0..height, either way up (water lies below 0).
      float lo = height < 0 ? (float)height : 0.0f;
      float hi = height < 0 ? 0.0f : (float)height;
      return !PYM_RangesOverlap(lo, hi, yLow, yHigh);
    }
    default:
      return true;
  }
}

// The leading part of a w x d box at (x, z), four corners (x, z pairs), for a
// move in direction relative to the heading; the direction is brought into
// 0..255 first. Corners are turned by the heading about the box's centre.
void COL_LeadingFootprint(float x, float z, float width, float depth, float heading,
                          float direction, int corners[8]);
