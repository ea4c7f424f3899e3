// Registration of the string type and the SC_ functions on an engine.
#include <angelscript.h>

#include "services/messagelog.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptstring.h"

using namespace AngelScript;

namespace {

// Pairs a declaration in script syntax with the C++ function behind it. The two must agree in
// parameter order and types, because asFUNCTION discards the C++ type and neither compiler nor
// engine can compare them. For example, "string &out outName, int number" stands for ScriptString&
// followed by int.
struct ApiFunction {
  // Parsed by the engine at registration. Parameter names are optional there, as the entry for
  // SC_SetMapTile shows with its three bare ints.
  const char* declaration;
  // Made by asFUNCTION, which takes a plain function name and so cannot choose between overloads.
  // An SC_ function with several C++ overloads would need asFUNCTIONPR instead.
  asSFuncPtr function;
};

// In registration order. Strings a function reads are "const string &in",
// the one it fills is "string &out"; the input box's text goes both ways,
// which the engine allows for the counted string without unsafe references.
const ApiFunction kApi[] = {
    // Camera.
    {"void SC_ReleaseCamera()", asFUNCTION(SC_ReleaseCamera)},
    {"void SC_SetCameraUpVector( int x, int y, int z)", asFUNCTION(SC_SetCameraUpVector)},
    {"void SC_SetCameraTarget_Object( int ObjectId)", asFUNCTION(SC_SetCameraTarget_Object)},
    {"void SC_SetCameraTarget_Coords( int x, int y, int z)", asFUNCTION(SC_SetCameraTarget_Coords)},
    {"void SC_SetCameraPos_AboveTarget()", asFUNCTION(SC_SetCameraPos_AboveTarget)},
    {"void SC_SetCameraPos_FollowTarget( int dist, int angle, int HeightOffset)",
     asFUNCTION(SC_SetCameraPos_FollowTarget)},
    {"void SC_SetCameraPos_Coords( int x, int y, int z)", asFUNCTION(SC_SetCameraPos_Coords)},
    // Map tiles.
    {"void SC_SetMapTile( int, int, int)", asFUNCTION(SC_SetMapTile)},
    // Objects and their lookup.
    {"void SC_BindObjectToWaypoint( int ObjectId, int WaypointId)",
     asFUNCTION(SC_BindObjectToWaypoint)},
    {"int SC_GetObjectTypeNumber( const string &in name)", asFUNCTION(SC_GetObjectTypeNumber)},
    {"int SC_GetPlayerObjectId()", asFUNCTION(SC_GetPlayerObjectId)},
    {"void SC_SetObjectCoords( int ObjectId, int x, int z, bool centre)",
     asFUNCTION(SC_SetObjectCoords)},
    {"void SC_SetObjectAngle( int ObjectId, int angle)", asFUNCTION(SC_SetObjectAngle)},
    {"void SC_SetObjectIndestructible( int ObjectId, int value)",
     asFUNCTION(SC_SetObjectIndestructible)},
    {"int SC_GetObjectIndestructible( int ObjectId)", asFUNCTION(SC_GetObjectIndestructible)},
    {"void SC_SetObjectNoTarget( int ObjectId, int value)", asFUNCTION(SC_SetObjectNoTarget)},
    {"int SC_GetObjectNoTarget( int ObjectId)", asFUNCTION(SC_GetObjectNoTarget)},
    {"void SC_SetObjectNoAttack( int ObjectId, int value)", asFUNCTION(SC_SetObjectNoAttack)},
    {"int SC_GetObjectNoAttack( int ObjectId)", asFUNCTION(SC_GetObjectNoAttack)},
    {"void SC_SetObjectActive( int ObjectId, int value)", asFUNCTION(SC_SetObjectActive)},
    {"int SC_GetObjectActive( int ObjectId)", asFUNCTION(SC_GetObjectActive)},
    {"void SC_SetObjectHits( int ObjectId, int value)", asFUNCTION(SC_SetObjectHits)},
    {"int SC_GetObjectHits( int ObjectId)", asFUNCTION(SC_GetObjectHits)},
    {"void SC_SetObjectHidden( int ObjectId, int value)", asFUNCTION(SC_SetObjectHidden)},
    {"int SC_GetObjectHidden( int ObjectId)", asFUNCTION(SC_GetObjectHidden)},
    {"int SC_AddGameObject( int ObjectTypeNumber, float PosX, float PosZ, int angle)",
     asFUNCTION(SC_AddGameObject)},
    {"void SC_SetObjectMaxSpeed( int ObjectId, int value)", asFUNCTION(SC_SetObjectMaxSpeed)},
    {"int SC_GetObjectMaxSpeed( int ObjectId)", asFUNCTION(SC_GetObjectMaxSpeed)},
    // Sprites.
    {"int SC_GetSpriteTypeNumber( const string &in filename)", asFUNCTION(SC_GetSpriteTypeNumber)},
    {"int SC_AddSprite( int SpriteTypeNumber, int x, int z, int angle, bool centre)",
     asFUNCTION(SC_AddSprite)},
    {"void SC_DeleteSprite( int SpriteId)", asFUNCTION(SC_DeleteSprite)},
    // Weapons and projectiles.
    {"int SC_GetWeaponRange( int WeaponNumber)", asFUNCTION(SC_GetWeaponRange)},
    {"int SC_GetWeaponTypeNumber( const string &in name)", asFUNCTION(SC_GetWeaponTypeNumber)},
    {"void SC_SpawnProjectile( int ProjectileTypeNumber, int x, int y, int z, float SwivelAngle, "
     "float TiltAngle, int range, int OwnerObjectId)",
     asFUNCTION(SC_SpawnProjectile)},
    {"int SC_GetProjectileTypeNumber( const string &in name)",
     asFUNCTION(SC_GetProjectileTypeNumber)},
    {"void SC_GetProjectileTypeName( string &out outName, int number)",
     asFUNCTION(SC_GetProjectileTypeName)},
    // Power-ups and items.
    {"void SC_AddPowerUp( int PowerUpNumber, int x, int z)", asFUNCTION(SC_AddPowerUp)},
    {"int SC_GetPowerUpNumber( const string &in PowerUpName)", asFUNCTION(SC_GetPowerUpNumber)},
    {"void SC_GiveItem( const string &in name, int count)", asFUNCTION(SC_GiveItem)},
    {"int SC_GetItemCount( const string &in name)", asFUNCTION(SC_GetItemCount)},
    // Messages and dialogs.
    {"void SC_MessageBox( const string &in MessageText)", asFUNCTION(SC_MessageBox)},
    {"void SC_GameMessage( const string &in MessageText)", asFUNCTION(SC_GameMessage)},
    {"void SC_GameMessageSound( int SoundNumber, const string &in MessageText)",
     asFUNCTION(SC_GameMessageSound)},
    {"void SC_ConsoleMessage( const string &in MessageText)", asFUNCTION(SC_ConsoleMessage)},
    {"int SC_StringInputBox( string &inout str, int MaxLen, const string &in caption)",
     asFUNCTION(SC_StringInputBox)},
    {"int SC_ConfirmBox( const string &in caption)", asFUNCTION(SC_ConfirmBox)},
    // Toolbars.
    {"int SC_CreateToolbar( int ToolbarNumber, const string &in title, int x, int y, int docked, "
     "int LocalOnly)",
     asFUNCTION(SC_CreateToolbar)},
    {"void SC_DestroyToolbar( int ToolbarNumber, int LocalOnly)", asFUNCTION(SC_DestroyToolbar)},
    {"void SC_AddToolbarButton( int ToolbarNumber, const string &in caption, "
     "const string &in ImageFilename, const string &in TriggerText, int LocalOnly)",
     asFUNCTION(SC_AddToolbarButton)},
    // Sound and music.
    {"void SC_PlaySound( int SoundNumber)", asFUNCTION(SC_PlaySound)},
    {"int SC_GetSoundNumber( const string &in EffectName)", asFUNCTION(SC_GetSoundNumber)},
    {"void SC_PlayDirectionalSound( int SoundNumber, int x, int y, const string &in InstanceId)",
     asFUNCTION(SC_PlayDirectionalSound)},
    {"void SC_PlayMusic( const string &in MusicFilename)", asFUNCTION(SC_PlayMusic)},
    {"void SC_MusicSeekToStart()", asFUNCTION(SC_MusicSeekToStart)},
    {"void SC_StopMusic()", asFUNCTION(SC_StopMusic)},
    {"void SC_TogglePauseMusic()", asFUNCTION(SC_TogglePauseMusic)},
    // End of level, area damage, random numbers.
    {"void SC_EndLevel()", asFUNCTION(SC_EndLevel)},
    {"void SC_ApplyDamageToArea( int CentreX, int CentreY, int CentreZ, int radius, int damage, "
     "int OwnerObjectId)",
     asFUNCTION(SC_ApplyDamageToArea)},
    {"int SC_Rand( int value)", asFUNCTION(SC_Rand)},
};

}  // namespace

// The count is the table's size in bytes divided by that of one entry, so it follows the table
// without a number to maintain. The string type and its methods are not included.
int SC_ApiFunctionCount() { return (int)(sizeof kApi / sizeof kApi[0]); }

// Works in three steps: the reference rule, the string type, then the table. The string type has
// to precede the table, because a declaration that mentions string cannot be parsed until the type
// is known. A failed step is logged and remembered but does not end the function, so one call
// reports every declaration that fails. It is meant for a new engine: AngelScript refuses a
// function that is already registered, so a second call on the same engine returns false.
bool SC_RegisterFunctions(asIScriptEngine* engine) {
  // A null engine is the one failure that returns at once and without a log line.
  if (!engine) return false;
  // Starts as true and is only ever set to false, so a later success cannot hide an earlier
  // failure.
  bool ok = true;
  // References into script values that the engine cannot keep alive stay
  // refused; the counted string needs none.
  int r = engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, false);
  // AngelScript reports errors as negative numbers, so this test covers every error code, and the
  // code itself goes into the log.
  if (r < 0) {
    LogMessage("SC_RegisterFunctions: Unable to refuse unsafe references (%d)", r);
    ok = false;
  }
  // The type is looked up by name as well, so success is reported only if scripts can really use
  // "string". The lookup is skipped when the registration itself has already failed.
  if (!SC_RegisterScriptString(engine) || engine->GetTypeInfoByDecl("string") == nullptr) {
    LogMessage("SC_RegisterFunctions: Unable to register the string type");
    // The loop below still runs after this failure. Entries that use only numbers can still
    // register, while entries such as SC_PlayMusic, which name string, fail and are logged one by
    // one.
    ok = false;
  }
  for (const ApiFunction& f : kApi) {
    // On success this returns the new function's id, which is zero or more, so only a negative
    // result counts as failure. The calling convention must match how the functions are compiled;
    // asCALL_CDECL is the one for ordinary free functions.
    r = engine->RegisterGlobalFunction(f.declaration, f.function, asCALL_CDECL);
    if (r < 0) {
      // The declaration is passed as an argument and not as the format, and it identifies the
      // table entry that the engine refused.
      LogMessage("SC_RegisterFunctions: Unable to register %s (%d)", f.declaration, r);
      ok = false;
    }
  }
  // False does not mean that the engine was left untouched: whatever was registered before or
  // after the failure stays registered, so the caller has to decide whether to discard the engine.
  return ok;
}
