// One unit on the map: the player's vehicle, enemies, neutral machines. The
// game keeps them by value in its object list; pointers into that list stay
// valid only until the list changes.
#pragma once
#include <cstdint>
#include <vector>

#include "gamedata/gamedata.h"
#include "toolkit/pym_math.h"
#include "toolkit/pym_timer.h"

static const int GAMEOBJECT_WEAPON_SLOTS = 4;

// A byte value from a float: truncated to an integer first, then the low
// byte kept. Values that are not numbers or lie beyond int give 0.
uint8_t GO_ByteOf(float value);

// Removes the power-ups taken in one step from the game's list, from the
// highest index down whatever order they come in, and rebuilds the power-up
// grid when any went.
void GO_RemoveTakenPowerUps(std::vector<int> taken);

class GameObject {
 public:
  int32_t id = 0;
  int32_t typeIndex = 0;
  // x, z: the corner of the model's footprint box with the smallest x and z.
  Vector3 position;
  Orientation orientation;        // x tilt, y heading, z bank (byte angles)
  Orientation wantedOrientation;  // y wanted heading, z wanted bank
  int32_t maxSpeed = 0;
  float speed = 0;
  float strafeSpeed = 0;
  float wantedSpeed = 0;
  float wantedStrafe = 0;
  bool turnedUp = false, turnedDown = false;
  int32_t hits = 0;
  bool headingToCentre = false;
  int16_t blockedTicks = 0;
  int16_t moveDirection = -1;  // byte units overriding the heading; -1 none
  int32_t waypointIndex = -1;  // index in the map's waypoint list; -1 none
  bool dead = false;
  bool removeMe = false;
  PYM_TimeStamp weaponTimes[GAMEOBJECT_WEAPON_SLOTS] = {};
  int32_t aiCounter = 0;
  bool hasTarget = false;
  float aimYaw = 0, aimPitch = 0;
  bool canFire = false;
  bool active = false;
  bool indestructible = false;
  bool noTarget = false;
  bool noAttack = false;
  bool hidden = false;
  int32_t wobbleCounter = 0;
  float wobbleX = 0, wobbleXSpeed = 1.0f;
  float wobbleZ = 0, wobbleZSpeed = -1.0f;
  ObjectClass* objectClass = nullptr;
  ObjectType* objectType = nullptr;

  // Back to a fresh object; id, typeIndex, hits and waypointIndex are the
  // spawn's to set.
  void Reset();

  // The type's model; an empty one while the object has no type.
  const Model& GetModel() const;
  float GetCentreX() const;
  float GetCentreZ() const;
  float GetBottomY() const;
  float GetCentreY() const;
  void SetBottomY(float bottom);

  void SetWantedSpeed(float s) { wantedSpeed = s; }
  void SetWantedStrafe(float s) { wantedStrafe = s; }
  void PickRandomHeading();
  void HeadForMapCentre();
  void HeadTowards(float x, float z);
  void BindToWaypoint(int waypointId);
  bool IsAtWaypoint(int index) const;
  void StopAttack();

  // Picks the nearest enemy in attack range that the line of sight reaches.
  void ChooseTarget();
  // One logic tick.
  void Think();
  // Tile events, power-up pick-ups and message triggers at the player's new
  // position.
  void OnPlayerMoved(Vector3 newPosition);

  void Draw();
  // The object's box on the screen; never divides by a distance of zero.
  void ProjectToScreen(int* sx, int* sy, int* w, int* h);
  // The hover label (in 2D mode).
  void DrawLabel(int x, int y, int w, int h);

 private:
  // One move with collision of the object's box; *code is the block code,
  // -1 when the step count made no test.
  int MoveSteps(float direction, int steps, int16_t* code);
};
