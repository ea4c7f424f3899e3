// Camera, map tiles, objects, sprites, projectiles, power-ups and items: the
// script API's layer over the game in play. Numbers and IDs a script passes
// are checked against their lists here, before anything is indexed.
#include <cstdint>

#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/spatialgrid.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptqueue.h"
#include "script/scripttext.h"

namespace {

// The tileset's 1024 tiles.
const int kTileCount = 1024;

// Narrows a 64-bit result to int by holding it at the nearer end, so a sum past the range stays at
// the edge instead of wrapping: INT32_MIN - 16 gives INT32_MIN.
int ClampToInt(int64_t v) {
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return (int)v;
}

// The index of the object with that ID, or -1 after logging "<function>:
// Object ID not found <id>".
int FindIndex(const char* function, int objectId) {
  int index = TheGame.FindObjectIndex(objectId);
  if (index < 0 || index >= (int)TheGame.objects.size()) {
    LogMessage("%s: Object ID not found %d", function, objectId);
    return -1;
  }
  return index;
}

// The pointer goes straight into the game's object list, so it holds only until that list changes;
// the callers use it at once and keep no copy. Null means that the miss has already been logged.
GameObject* FindObject(const char* function, int objectId) {
  int index = FindIndex(function, objectId);
  return index < 0 ? nullptr : &TheGame.objects[(size_t)index];
}

Vector3 MakeVector(float x, float y, float z) {
  Vector3 v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// The player's count of the item the name gives (item 0 when none matches);
// null after logging when the player keeps no such count.
int32_t* ItemCount(const char* function, const ScriptString& scriptName) {
  std::string name = SC_ScriptText(scriptName);
  int item = TheGameData.GetItemTypeNumber(name.c_str());
  std::vector<int32_t>& counts = TheGame.player.itemCounts;
  // A known item number is not enough: the player's counts have a length of their own, and a
  // number past it must not be indexed.
  if (item < 0 || item >= (int)counts.size()) {
    LogMessage("%s: No item count for %s", function, name.c_str());
    return nullptr;
  }
  return &counts[(size_t)item];
}

}  // namespace

// Camera.
void SC_ReleaseCamera() { TheGame.ReleaseCamera(); }

void SC_SetCameraUpVector(int x, int y, int z) {
  TheGame.cameraControl.upVector = MakeVector((float)x, (float)y, (float)z);
}

// Mode and ID are stored together, without a lookup, so an ID that no object has is not logged
// here.
void SC_SetCameraTarget_Object(int objectId) {
  TheGame.cameraControl.targetMode = CAMERA_TARGET_OBJECT;
  TheGame.cameraControl.targetObjectId = objectId;
}

void SC_SetCameraTarget_Coords(int x, int y, int z) {
  TheGame.cameraControl.targetMode = CAMERA_TARGET_POINT;
  TheGame.cameraControl.targetPoint = MakeVector((float)x, (float)y, (float)z);
}

void SC_SetCameraPos_AboveTarget() { TheGame.cameraControl.positionMode = CAMERA_POSITION_ABOVE; }

void SC_SetCameraPos_FollowTarget(int dist, int angle, int heightOffset) {
  CameraController& c = TheGame.cameraControl;
  c.positionMode = CAMERA_POSITION_FOLLOW;
  c.followDistance = dist;
  // The low byte is what counts, so angles wrap at 256: 320 is stored as 64 and -1 as 255.
  c.followAngle = (uint8_t)(angle & 255);
  c.followHeightOffset = heightOffset;
}

void SC_SetCameraPos_Coords(int x, int y, int z) {
  TheGame.cameraControl.positionMode = CAMERA_POSITION_POINT;
  TheGame.cameraControl.positionPoint = MakeVector((float)x, (float)y, (float)z);
}

// Map.
void SC_SetMapTile(int x, int y, int tile) {
  // Checked before the cast to 16 bits below, which would turn 65536 into tile 0.
  if (tile < 0 || tile >= kTileCount) {
    LogMessage("SC_SetMapTile: %d is not a valid tile number", tile);
    return;
  }
  MapClass& map = TheGame.map;
  // A map whose grid does not match its size has no cell to set either.
  if (!map.IsOnMap(x, y) || map.Tiles.size() != (size_t)map.Width * (size_t)map.Height) {
    LogMessage("SC_SetMapTile: Tile coords %d, %d are not within the map", x, y);
    return;
  }
  map.SetTerrainTile(x, y, (uint16_t)tile);
  // Raised only once a tile has been written; a refused call leaves the flag as it was.
  SC_MapChanged = true;
}

// Objects.
void SC_BindObjectToWaypoint(int objectId, int waypointId) {
  if (GameObject* o = FindObject("SC_BindObjectToWaypoint", objectId)) o->BindToWaypoint(waypointId);
}

int SC_GetPlayerObjectId() {
  int id = TheGame.player.boundObjectId;
  // The bound ID is looked up and not just returned, so a player whose object has left the list
  // gives -1 as well.
  if (TheGame.FindObjectIndex(id) < 0) {
    LogMessage("SC_GetPlayerObjectId: Player is not bound to a game object");
    return -1;
  }
  return id;
}

void SC_SetObjectCoords(int objectId, int x, int z, bool centre) {
  GameObject* o = FindObject("SC_SetObjectCoords", objectId);
  if (!o) return;
  // Held near the world, where the game's own sums of positions stay in int.
  o->position.x = (float)SG_ClampCoord(x);
  o->position.z = (float)SG_ClampCoord(z);
  // position is the object's corner. With centre, x and z name its middle, so half the size comes
  // off: a half width of 16 put at x 100 gives 84. This follows the clamp, so the corner can lie
  // half a size beyond the clamp's limit.
  if (centre) {
    o->position.x -= o->GetModel().HalfWidth;
    o->position.z -= o->GetModel().HalfDepth;
  }
}

void SC_SetObjectAngle(int objectId, int angle) {
  GameObject* o = FindObject("SC_SetObjectAngle", objectId);
  if (!o) return;
  // The angle wraps at 256, so 300 becomes 44. It goes into the wanted orientation too, which
  // would otherwise still hold the old heading.
  float byte = (float)(angle & 255);
  o->orientation.y = Angle(byte);
  o->wantedOrientation.y = Angle(byte);
}

void SC_SetObjectIndestructible(int objectId, int value) {
  if (GameObject* o = FindObject("SC_SetObjectIndestructible", objectId))
    o->indestructible = value != 0;
}

// A missing object reads as 0, the same as a clear flag; only the log line tells the two apart.
// The other flag getters work alike.
int SC_GetObjectIndestructible(int objectId) {
  GameObject* o = FindObject("SC_GetObjectIndestructible", objectId);
  return o && o->indestructible ? 1 : 0;
}

void SC_SetObjectNoTarget(int objectId, int value) {
  if (GameObject* o = FindObject("SC_SetObjectNoTarget", objectId)) o->noTarget = value != 0;
}

int SC_GetObjectNoTarget(int objectId) {
  GameObject* o = FindObject("SC_GetObjectNoTarget", objectId);
  return o && o->noTarget ? 1 : 0;
}

void SC_SetObjectNoAttack(int objectId, int value) {
  GameObject* o = FindObject("SC_SetObjectNoAttack", objectId);
  if (!o) return;
  o->noAttack = value != 0;
  // Setting the flag also ends an attack under way; clearing it starts none.
  if (o->noAttack) o->StopAttack();
}

int SC_GetObjectNoAttack(int objectId) {
  GameObject* o = FindObject("SC_GetObjectNoAttack", objectId);
  return o && o->noAttack ? 1 : 0;
}

void SC_SetObjectActive(int objectId, int value) {
  if (GameObject* o = FindObject("SC_SetObjectActive", objectId)) o->active = value != 0;
}

int SC_GetObjectActive(int objectId) {
  GameObject* o = FindObject("SC_GetObjectActive", objectId);
  return o && o->active ? 1 : 0;
}

void SC_SetObjectHits(int objectId, int value) {
  // The index is fetched, not the pointer, because KillObject takes one. The hits are stored first
  // and as given, with no upper limit, so a value below 1 is already in place when the kill
  // begins.
  int index = FindIndex("SC_SetObjectHits", objectId);
  if (index < 0) return;
  TheGame.objects[(size_t)index].hits = value;
  // Killing an already dead object queues nothing more.
  if (value < 1) TheGame.KillObject(index);
}

int SC_GetObjectHits(int objectId) {
  GameObject* o = FindObject("SC_GetObjectHits", objectId);
  return o ? o->hits : 0;
}

void SC_SetObjectHidden(int objectId, int value) {
  if (GameObject* o = FindObject("SC_SetObjectHidden", objectId)) o->hidden = value != 0;
}

int SC_GetObjectHidden(int objectId) {
  GameObject* o = FindObject("SC_GetObjectHidden", objectId);
  return o && o->hidden ? 1 : 0;
}

int SC_AddGameObject(int objectTypeNumber, float posX, float posZ, int angle) {
  // The check comes before an ID is taken, so a bad type number adds nothing and gives -1.
  if (objectTypeNumber < 0 || objectTypeNumber >= (int)TheGameData.ObjectTypes.size()) {
    LogMessage("SC_AddGameObject: Invalid object type number %d", objectTypeNumber);
    return -1;
  }
  // The ID is chosen before the spawn and handed to it, so that the script can be given it
  // afterwards. The spawn's own result only tells success from failure.
  int id = TheGame.GetNextObjectId();
  // The spawn keeps the player's object pointer valid when the list moves.
  if (TheGame.SpawnObject(objectTypeNumber, SG_ClampCoordF(posX), SG_ClampCoordF(posZ), (uint8_t)(angle & 255), 0, -1, false, id) < 0)
    return -1;
  return id;
}

void SC_SetObjectMaxSpeed(int objectId, int value) {
  GameObject* o = FindObject("SC_SetObjectMaxSpeed", objectId);
  if (!o) return;
  // Read before maxSpeed changes, as the old maximum is what tells a cruising object. With 8
  // wanted and 8 as the maximum, a new maximum of 4 is also set as the wanted speed; with 3
  // wanted, the wanted speed is left alone.
  bool cruising = o->wantedSpeed == (float)o->maxSpeed;
  o->maxSpeed = value;
  if (cruising) o->SetWantedSpeed((float)value);
}

int SC_GetObjectMaxSpeed(int objectId) {
  GameObject* o = FindObject("SC_GetObjectMaxSpeed", objectId);
  return o ? o->maxSpeed : 0;
}

// Sprites.
int SC_AddSprite(int spriteTypeNumber, int x, int z, int angle, bool centre) {
  if (spriteTypeNumber < 0 || spriteTypeNumber >= (int)TheGameData.SpriteTypes.size()) {
    LogMessage("SC_AddSprite: Invalid sprite type number %d", spriteTypeNumber);
    return -1;
  }
  MapClass& map = TheGame.map;
  int id = map.AddSprite(spriteTypeNumber, x, z, (uint8_t)(angle & 255));
  // Centring changes the last sprite in the list, so it relies on AddSprite putting the new one at
  // the end. The test for an empty list guards back(), which needs at least one entry.
  if (centre && !map.Sprites.empty()) {
    const SpriteType& type = TheGameData.SpriteTypes[(size_t)spriteTypeNumber];
    // Worked out wide and held to the field's range: no overflow at its ends.
    SpritePlacement& placed = map.Sprites.back();
    placed.x = ClampToInt((int64_t)placed.x - type.width / 2);
    // The script's z is the sprite's y, so half the height comes off here. A type 20 high placed
    // at z 100 ends at y 90.
    placed.y = ClampToInt((int64_t)placed.y - type.height / 2);
  }
  return id;
}

void SC_DeleteSprite(int spriteId) {
  int index = TheGame.map.FindSpriteIndex(spriteId);
  // Scripts hold IDs while the map deletes by index, so the ID is translated first and an unknown
  // one stops here.
  if (index < 0) {
    LogMessage("SC_DeleteSprite: Invalid sprite ID %d", spriteId);
    return;
  }
  TheGame.map.DeleteSprite(index);
}

// Projectiles and damage.
void SC_SpawnProjectile(int projectileTypeNumber, int x, int y, int z, float swivelAngle,
                        float tiltAngle, int range, int ownerObjectId) {
  // -1 (a name that matched nothing) is the spawn's own to report.
  if (projectileTypeNumber != -1 &&
      (projectileTypeNumber < 0 ||
       projectileTypeNumber >= (int)TheGameData.ProjectileTypes.size())) {
    LogMessage("SC_SpawnProjectile: Invalid projectile type number %d", projectileTypeNumber);
    return;
  }
  // Only the position is clamped; the angles, the range and the owner's ID go on as given.
  SpawnProjectile(projectileTypeNumber, (float)SG_ClampCoord(x), (float)SG_ClampCoord(y),
                  (float)SG_ClampCoord(z), swivelAngle, tiltAngle, range, ownerObjectId);
}

void SC_ApplyDamageToArea(int centreX, int centreY, int centreZ, int radius, int damage,
                          int ownerObjectId) {
  // The values go on as given, the ends of int included; no clamp is applied at this level.
  TheGame.ApplyDamageToArea(centreX, centreY, centreZ, radius, damage, ownerObjectId);
}

// Power-ups and items.
void SC_AddPowerUp(int powerUpNumber, int x, int z) {
  // The built-in power-up 0 is no pick-up.
  if (powerUpNumber < 1 || powerUpNumber >= (int)TheGameData.PowerUpTypes.size()) {
    LogMessage("SC_AddPowerUp: Invalid power up type number %d", powerUpNumber);
    return;
  }
  // The position is clamped before it becomes float, and the power-up number goes last, unlike in
  // the script function.
  TheGame.SpawnPowerUp((float)SG_ClampCoord(x), (float)SG_ClampCoord(z), powerUpNumber);
}

// Adds to what the player holds, so a negative count takes away: 3 held and -5 given leaves -2.
// The sum is made in 64 bits so that a result outside int can be seen and held at the limit before
// it is stored.
void SC_GiveItem(const ScriptString& name, int count) {
  int32_t* held = ItemCount("SC_GiveItem", name);
  if (!held) return;
  // Neither the item's maximum nor 0 bounds the count; the int's range does.
  int64_t sum = (int64_t)*held + count;
  if (sum > INT32_MAX) sum = INT32_MAX;
  if (sum < INT32_MIN) sum = INT32_MIN;
  *held = (int32_t)sum;
}

// Since a name that matches nothing stands for item 0, it reads that item's count. The 0 returned
// here means that no count is kept, and the log says so.
int SC_GetItemCount(const ScriptString& name) {
  int32_t* held = ItemCount("SC_GetItemCount", name);
  return held ? *held : 0;
}
