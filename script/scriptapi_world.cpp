// Camera, map tiles, objects, sprites, projectiles, power-ups and items: the
// script API's layer over the game in play.
#include "script/scriptapi.h"

// Camera.
void SC_ReleaseCamera() {}  // waits for GameClass's camera
void SC_SetCameraUpVector(int, int, int) {}  // waits for GameClass's camera
void SC_SetCameraTarget_Object(int) {}  // waits for GameClass's camera
void SC_SetCameraTarget_Coords(int, int, int) {}  // waits for GameClass's camera
void SC_SetCameraPos_AboveTarget() {}  // waits for GameClass's camera
void SC_SetCameraPos_FollowTarget(int, int, int) {}  // waits for GameClass's camera
void SC_SetCameraPos_Coords(int, int, int) {}  // waits for GameClass's camera

// Map.
void SC_SetMapTile(int, int, int) {}  // waits for GameClass's map

// Objects.
void SC_BindObjectToWaypoint(int, int) {}  // waits for GameClass's objects
int SC_GetPlayerObjectId() { return -1; }  // waits for GameClass's objects
void SC_SetObjectCoords(int, int, int, bool) {}  // waits for GameClass's objects
void SC_SetObjectAngle(int, int) {}  // waits for GameClass's objects
void SC_SetObjectIndestructible(int, int) {}  // waits for GameClass's objects
int SC_GetObjectIndestructible(int) { return 0; }  // waits for GameClass's objects
void SC_SetObjectNoTarget(int, int) {}  // waits for GameClass's objects
int SC_GetObjectNoTarget(int) { return 0; }  // waits for GameClass's objects
void SC_SetObjectNoAttack(int, int) {}  // waits for GameClass's objects
int SC_GetObjectNoAttack(int) { return 0; }  // waits for GameClass's objects
void SC_SetObjectActive(int, int) {}  // waits for GameClass's objects
int SC_GetObjectActive(int) { return 0; }  // waits for GameClass's objects
void SC_SetObjectHits(int, int) {}  // waits for GameClass's objects
int SC_GetObjectHits(int) { return 0; }  // waits for GameClass's objects
void SC_SetObjectHidden(int, int) {}  // waits for GameClass's objects
int SC_GetObjectHidden(int) { return 0; }  // waits for GameClass's objects
int SC_AddGameObject(int, float, float, int) { return -1; }  // waits for GameClass's objects
void SC_SetObjectMaxSpeed(int, int) {}  // waits for GameClass's objects
int SC_GetObjectMaxSpeed(int) { return 0; }  // waits for GameClass's objects

// Sprites.
int SC_AddSprite(int, int, int, int, bool) { return -1; }  // waits for GameClass's map
void SC_DeleteSprite(int) {}  // waits for GameClass's map

// Projectiles and damage.
void SC_SpawnProjectile(int, int, int, int, float, float, int, int) {}  // waits for GameClass
void SC_ApplyDamageToArea(int, int, int, int, int, int) {}  // waits for GameClass

// Power-ups and items.
void SC_AddPowerUp(int, int, int) {}  // waits for GameClass, player items
void SC_GiveItem(const std::string&, int) {}  // waits for GameClass, player items
int SC_GetItemCount(const std::string&) { return 0; }  // waits for GameClass, player items
