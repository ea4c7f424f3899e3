// The script API: the SC_ functions every script engine gets.
#pragma once
#include <string>

#include "script/scriptstring.h"

namespace AngelScript {
class asIScriptEngine;
}  // namespace AngelScript
using AngelScript::asIScriptEngine;

// Registers the string type and every SC_ function on the engine. A failed
// registration is logged with its declaration; false when any failed.
bool SC_RegisterFunctions(asIScriptEngine* engine);
// The number of SC_ functions registered.
int SC_ApiFunctionCount();

// Camera.
void SC_ReleaseCamera();
void SC_SetCameraUpVector(int x, int y, int z);
void SC_SetCameraTarget_Object(int objectId);
void SC_SetCameraTarget_Coords(int x, int y, int z);
void SC_SetCameraPos_AboveTarget();
void SC_SetCameraPos_FollowTarget(int dist, int angle, int heightOffset);
void SC_SetCameraPos_Coords(int x, int y, int z);

// Map.
void SC_SetMapTile(int x, int y, int tile);

// Objects.
void SC_BindObjectToWaypoint(int objectId, int waypointId);
int SC_GetObjectTypeNumber(const ScriptString& name);
int SC_GetPlayerObjectId();
void SC_SetObjectCoords(int objectId, int x, int z, bool centre);
void SC_SetObjectAngle(int objectId, int angle);
void SC_SetObjectIndestructible(int objectId, int value);
int SC_GetObjectIndestructible(int objectId);
void SC_SetObjectNoTarget(int objectId, int value);
int SC_GetObjectNoTarget(int objectId);
void SC_SetObjectNoAttack(int objectId, int value);
int SC_GetObjectNoAttack(int objectId);
void SC_SetObjectActive(int objectId, int value);
int SC_GetObjectActive(int objectId);
void SC_SetObjectHits(int objectId, int value);
int SC_GetObjectHits(int objectId);
void SC_SetObjectHidden(int objectId, int value);
int SC_GetObjectHidden(int objectId);
int SC_AddGameObject(int objectTypeNumber, float posX, float posZ, int angle);
void SC_SetObjectMaxSpeed(int objectId, int value);
int SC_GetObjectMaxSpeed(int objectId);

// Sprites.
int SC_GetSpriteTypeNumber(const ScriptString& fileName);
int SC_AddSprite(int spriteTypeNumber, int x, int z, int angle, bool centre);
void SC_DeleteSprite(int spriteId);

// Weapons and projectiles.
int SC_GetWeaponRange(int weaponNumber);
int SC_GetWeaponTypeNumber(const ScriptString& name);
void SC_SpawnProjectile(int projectileTypeNumber, int x, int y, int z, float swivelAngle,
                        float tiltAngle, int range, int ownerObjectId);
int SC_GetProjectileTypeNumber(const ScriptString& name);
void SC_GetProjectileTypeName(ScriptString& outName, int number);

// Power-ups and items.
void SC_AddPowerUp(int powerUpNumber, int x, int z);
int SC_GetPowerUpNumber(const ScriptString& powerUpName);
void SC_GiveItem(const ScriptString& name, int count);
int SC_GetItemCount(const ScriptString& name);

// Messages and dialogs.
void SC_MessageBox(const ScriptString& text);
void SC_GameMessage(const ScriptString& text);
void SC_GameMessageSound(int soundNumber, const ScriptString& text);
void SC_ConsoleMessage(const ScriptString& text);
int SC_StringInputBox(ScriptString& str, int maxLen, const ScriptString& caption);
int SC_ConfirmBox(const ScriptString& caption);

// Toolbars (scripttoolbars.h holds their state).
int SC_CreateToolbar(int toolbarNumber, const ScriptString& title, int x, int y, int docked,
                     int localOnly);
void SC_DestroyToolbar(int toolbarNumber, int localOnly);
void SC_AddToolbarButton(int toolbarNumber, const ScriptString& caption,
                         const ScriptString& imageFileName, const ScriptString& triggerText,
                         int localOnly);

// Sound and music.
void SC_PlaySound(int soundNumber);
int SC_GetSoundNumber(const ScriptString& effectName);
void SC_PlayDirectionalSound(int soundNumber, int x, int y, const ScriptString& instanceId);
void SC_PlayMusic(const ScriptString& musicFileName);
void SC_MusicSeekToStart();
void SC_StopMusic();
void SC_TogglePauseMusic();

// Level, damage and chance.
void SC_EndLevel();
void SC_ApplyDamageToArea(int centreX, int centreY, int centreZ, int radius, int damage,
                          int ownerObjectId);
int SC_Rand(int value);
// The length a string input box may edit: MaxLen held to 1..511.
int SC_ClampInputLength(int maxLen);
