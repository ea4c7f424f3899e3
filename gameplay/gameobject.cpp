/*
 * Holds a unit's basic state changes and the box arithmetic that the movement, targeting and
 * drawing code builds on. Heights and centres are derived from position and the type's model on
 * each call, so they need no updating after a move.
 */
#include "gameplay/gameobject.h"

#include <cmath>

#include "platform/plat_random.h"

uint8_t GO_ByteOf(float value) {
  if (!std::isfinite(value)) return 0;
  // fmod keeps the value inside int's range; the sign stays, so -10 gives 246.
  return (uint8_t)((int)std::fmod(value, 256.0f) & 255);
}

void GameObject::Reset() {
  position = Vector3();
  orientation.Reset();
  wantedOrientation.Reset();
  speed = strafeSpeed = wantedSpeed = wantedStrafe = 0;
  maxSpeed = 0;
  turnedUp = turnedDown = false;
  blockedTicks = 0;
  moveDirection = -1;
  dead = removeMe = hasTarget = canFire = active = false;
  indestructible = noTarget = noAttack = hidden = false;
  // Random starting counts spread the target searches in Think over different ticks for objects
  // spawned together.
  aiCounter = PLAT_Rand() % 22;
  wobbleCounter = PLAT_Rand() % 3;
  wobbleX = wobbleZ = 0;
  wobbleXSpeed = 1.0f;
  wobbleZSpeed = -1.0f;
}

const Model& GameObject::GetModel() const {
  // Static, because the reference handed out must outlive this call.
  static const Model none;
  return objectType ? objectType->model : none;
}

float GameObject::GetCentreX() const { return position.x + GetModel().HalfWidth; }
float GameObject::GetCentreZ() const { return position.z + GetModel().HalfDepth; }
float GameObject::GetBottomY() const { return position.y + GetModel().BoxMin.y; }
float GameObject::GetCentreY() const { return GetBottomY() + GetModel().HalfHeight; }
// The inverse of GetBottomY: with BoxMin.y at -3, a bottom of 0 puts position.y at 3.
void GameObject::SetBottomY(float bottom) { position.y = bottom - GetModel().BoxMin.y; }

void GameObject::PickRandomHeading() {
  wantedOrientation.y = (float)(PLAT_Rand() % 256);
  headingToCentre = false;
}

void GameObject::StopAttack() {
  hasTarget = false;
  canFire = false;
  wantedSpeed = (float)maxSpeed;
}
