// Projectiles in flight: tracing bullets and lasers, moving models, and the
// hit event.
#include "gameplay/projectile.h"

#include <cmath>
#include <cstdio>

#include "gamedata/gamedata.h"
#include "gameplay/collision.h"
#include "gameplay/gameclass.h"
#include "script/scriptqueue.h"

// Steps a trace takes per move, and the box it moves.
static const int kTraceSteps = 6;
static const float kTraceBox = 2.0f;
// How far beyond the end of a line a bullet's or laser's hit lands.
static const float kLineHitDistance = 7.0f;

const ProjectileType* ProjectileObject::GetType() const {
  const std::vector<ProjectileType>& types = TheGameData.ProjectileTypes;
  if (typeIndex < 0 || typeIndex >= (int)types.size()) return nullptr;
  return &types[typeIndex];
}

// A speed fit for a step count: not a number counts as 0, and the count
// stays far inside int.
static float UsableSpeed(float speed) {
  if (!std::isfinite(speed)) return 0.0f;
  if (speed > 1e6f) return 1e6f;
  if (speed < -1e6f) return -1e6f;
  return speed;
}

int16_t ProjectileObject::Trace() {
  const ProjectileType* type = GetType();
  if (!type || (type->type != PROJECTILE_BULLET && type->type != PROJECTILE_LASER))
    return COLLISION_FREE;
  traceEnd = position;
  const float swivel = orientation.y.angle, tilt = orientation.x.angle;
  CollisionResult result;
  float covered = 0;
  for (;;) {
    result.code = COLLISION_FREE;
    const int made = TheGame.MoveWithCollision(&traceEnd, kTraceBox, kTraceBox, kTraceBox, swivel,
                                               swivel, tilt, kTraceSteps, MOVE_HEIGHT, ownerId,
                                               -1, &result);
    if (made < kTraceSteps) break;
    covered += (float)kTraceSteps;
    if (covered > range) break;
  }
  return result.code;
}

void ProjectileObject::Update() {
  const ProjectileType* type = GetType();
  if (!type) {
    finished = true;  // its type is gone: nothing can fly it
    return;
  }
  if (type->type == PROJECTILE_MODEL) {
    const float speed = UsableSpeed(type->speed);
    const float swivel = orientation.y.angle, tilt = orientation.x.angle;
    CollisionResult result;
    result.code = COLLISION_FREE;
    int made;
    if (type->particle) {
      PYM_MoveAlongAngle3D(&position.x, &position.y, &position.z, swivel, tilt, speed);
      made = (int)speed;
    } else {
      const Model& m = type->model;
      made = TheGame.MoveWithCollision(&position, m.Width, m.Height, m.Depth, swivel, swivel, tilt,
                                       (int)speed, MOVE_HEIGHT, ownerId, -1, &result);
    }
    if ((float)made >= speed) {
      // At least a unit a tick, so a still or backward projectile runs out too.
      range -= (float)(made > 1 ? made : 1);
      if (range <= 0) finished = true;
    } else {
      finished = true;
      if (result.code != COLLISION_OFF_MAP) RaiseHitEvent();
    }
    return;
  }
  if (type->type == PROJECTILE_BULLET || type->type == PROJECTILE_LASER) {
    const int16_t code = Trace();
    lifetime--;
    if (lifetime < 1) {
      finished = true;
      if (code != COLLISION_FREE) {
        position = traceEnd;
        if (code != COLLISION_OFF_MAP) RaiseHitEvent();
      }
    }
    return;
  }
  // A kind nothing flies: it waits out its life and goes without an event.
  lifetime--;
  if (lifetime < 1) finished = true;
}

void ProjectileObject::RaiseHitEvent() {
  const ProjectileType* type = GetType();
  if (!type || type->particle) return;
  float x = position.x, y = position.y, z = position.z, distance = kLineHitDistance;
  if (type->type == PROJECTILE_MODEL) {
    const Model& m = type->model;
    x += m.HalfWidth;
    y += m.HalfHeight;
    z += m.HalfDepth;
    distance = m.Depth;
  }
  const float swivel = orientation.y.angle;
  PYM_MoveAlongAngle3D(&x, &y, &z, swivel, orientation.x.angle, distance);
  char text[512];
  snprintf(text, sizeof text, "OnProjectileHit( %d, %.0f, %.0f, %.0f, %.0f, %d);", (int)typeIndex,
           x, y, z, swivel, (int)ownerId);
  SC_AddScriptToQueue(text, false);
}
