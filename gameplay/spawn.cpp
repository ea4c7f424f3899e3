// Bringing objects, projectiles and power-ups into play, object IDs and the
// player's link to its object.
#include <cstdint>

#include "services/messagelog.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"

// Returns the new object's index, or -1 with nothing added. The id is stored without a check for
// duplicates, and the object isn't entered in the grid here.
int GameClass::SpawnObject(int typeIndex, float x, float z, uint8_t angle, int16_t heightOffset,
                           int waypointId, bool stationary, int id) {
  std::vector<ObjectType>& types = TheGameData.ObjectTypes;
  std::vector<ObjectClass>& classes = TheGameData.ObjectClasses;
  if (typeIndex < 0 || typeIndex >= (int)types.size()) {
    LogMessage("SpawnObject: %d is not an object type", typeIndex);
    return -1;
  }
  // The object keeps pointers to its type and class, so neither list in TheGameData may be
  // reallocated while objects exist.
  ObjectType& type = types[typeIndex];
  if (type.Class < 0 || type.Class >= (int)classes.size()) {
    LogMessage("SpawnObject: Object type %d has no object class %d", typeIndex, type.Class);
    return -1;
  }

  // The list may move when it grows: the player's link is renewed after.
  GameObject* first = objects.empty() ? nullptr : objects.data();
  // Stays -1 when playerObject doesn't point into the list; such a link is left as it is.
  long playerAt = -1;
  if (playerObject && first && playerObject >= first && playerObject < first + objects.size())
    playerAt = playerObject - first;

  // Growth can also invalidate references and pointers to objects that a caller holds.
  objects.emplace_back();
  const int index = (int)objects.size() - 1;
  if (playerAt >= 0) playerObject = &objects[(size_t)playerAt];

  GameObject& o = objects[index];
  o.Reset();
  o.typeIndex = typeIndex;
  o.objectType = &type;
  o.objectClass = &classes[type.Class];
  o.orientation.Reset();
  o.wantedOrientation.Reset();
  // A stationary object ignores the given angle and keeps the orientation that Reset gave it.
  if (stationary) {
    o.wantedStrafe = 0;
    o.maxSpeed = 0;
    o.wantedSpeed = o.strafeSpeed = o.speed = 0;
  } else {
    o.wantedOrientation.y = (float)angle;
    o.orientation.y = (float)angle;
    o.maxSpeed = type.speed;
    o.wantedSpeed = o.speed = (float)o.maxSpeed;
  }
  o.position.x = x;
  o.SetBottomY(o.objectClass->height + heightOffset);
  o.position.z = z;
  o.hits = type.hp;
  o.id = id;
  o.waypointIndex = map.FindWaypointIndex(waypointId);
  // Without a waypoint the object starts inactive, and filter 5 of GetObjectsInRect passes over
  // it.
  o.active = o.waypointIndex != -1;
  return index;
}

// Gaps aren't reused: IDs 3 and 7 give 8, an empty list gives 1. Once the object with the highest
// ID is gone, that ID can be given out again.
int GameClass::GetNextObjectId() {
  int highest = 0;
  for (const GameObject& o : objects)
    if (o.id > highest) highest = o.id;
  return highest + 1;
}

int GameClass::FindObjectIndex(int id) {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].id == id) return (int)i;
  return -1;
}

// Finds the player's object again by its ID, since both index and pointer go stale when the list
// changes.
void GameClass::UpdatePlayerLink() {
  player.objectIndex = FindObjectIndex(player.boundObjectId);
  if (player.objectIndex == -1) {
    playerObject = nullptr;
    return;
  }
  playerObject = &objects[player.objectIndex];
  // The "Hit Point" item mirrors the object's hit points.
  int item = TheGameData.HitPointItem;
  if (item >= 0 && item < (int)player.itemCounts.size()) player.itemCounts[item] = playerObject->hits;
  if (item >= 0 && item < (int)TheGameData.ItemTypes.size() && playerObject->objectType) {
    // The item's max is 16 bits wide, so 40000 hit points are held to 32767 rather than wrapping.
    int hp = playerObject->objectType->hp;
    if (hp > INT16_MAX) hp = INT16_MAX;
    if (hp < INT16_MIN) hp = INT16_MIN;
    TheGameData.ItemTypes[item].max = (int16_t)hp;
  }
}

void SpawnProjectile(int typeIndex, float x, float y, float z, float swivel, float tilt, int range,
                     int ownerId) {
  std::vector<ProjectileType>& types = TheGameData.ProjectileTypes;
  if (typeIndex < 0 || typeIndex >= (int)types.size()) {
    LogMessage("SpawnProjectile: Invalid projectile type");
    return;
  }
  if (TheGame.projectiles.size() > 2048) {
    LogMessage("SpawnProjectile: Cannot add more projectiles");
    return;
  }
  ProjectileObject p;
  p.typeIndex = typeIndex;
  p.position.x = x;
  p.position.y = y;
  p.position.z = z;
  p.orientation.x = tilt;
  p.orientation.y = swivel;
  p.orientation.z = 0;
  p.range = (float)range;
  p.ownerId = ownerId;
  p.finished = false;
  p.lifetime = 5;
  const Model& m = types[typeIndex].model;
  // The half sizes turn the centre into the corner that position stands for. Height is left as
  // given, and without a loaded model so are x and z.
  if (m.Loaded) {
    // The given point is the model's centre.
    p.position.x -= m.HalfWidth;
    p.position.z -= m.HalfDepth;
  }
  // Runs before the copy into the list, so that whatever it sets on p is carried along.
  p.Trace();
  TheGame.projectiles.push_back(p);
}

void GameClass::SpawnPowerUp(float x, float z, int powerUpType) {
  if (powerUpType < 0 || powerUpType >= (int)TheGameData.PowerUpTypes.size()) {
    LogMessage("SpawnPowerUp: %d is not a power-up type", powerUpType);
    return;
  }
  powerUps.emplace_back();
  powerUps.back().Init(x, z, powerUpType);
}

// Later power-ups move down one place, so the indices in the grid are out of date until
// RebuildPowerUpGrid runs.
void GameClass::RemovePowerUp(int index) {
  if (index < 0 || index >= (int)powerUps.size()) return;
  powerUps.erase(powerUps.begin() + index);
}
