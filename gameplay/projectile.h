// A shot in flight: a model that flies a number of units a tick, or a bullet
// or laser traced at once and drawn as a line for a few ticks.
#pragma once
#include <cstdint>

#include "toolkit/pym_math.h"

struct ProjectileType;

class ProjectileObject {
 public:
  int32_t typeIndex = 0;
  Vector3 position;
  Vector3 traceEnd;
  Orientation orientation;  // x tilt, y swivel
  float range = 0;
  int32_t ownerId = 0;
  bool finished = false;
  int16_t lifetime = 5;

  // Bullets and lasers: traces the line; the last collision code.
  int16_t Trace();
  // One tick.
  void Update();
  void RaiseHitEvent();
  void Draw();
  // Its type; null when the index names none.
  const ProjectileType* GetType() const;
};
