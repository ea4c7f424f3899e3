// Definition lookups by name and the random numbers of the script API.
#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "platform/plat_random.h"
#include "scriptapi/scriptapi.h"
#include "script/scripttext.h"

int SC_GetObjectTypeNumber(const ScriptString& name) {
  return TheGameData.GetObjectTypeNumber(SC_ScriptText(name).c_str());
}

int SC_GetWeaponTypeNumber(const ScriptString& name) {
  return TheGameData.GetWeaponTypeNumber(SC_ScriptText(name).c_str());
}

int SC_GetWeaponRange(int weaponNumber) {
  if (weaponNumber < 0 || weaponNumber >= (int)TheGameData.WeaponTypes.size()) {
    LogMessage("SC_GetWeaponRange: Weapon %d does not exist", weaponNumber);
    return 0;
  }
  return TheGameData.WeaponTypes[weaponNumber].range;
}

int SC_GetProjectileTypeNumber(const ScriptString& name) {
  return TheGameData.GetProjectileTypeNumber(SC_ScriptText(name).c_str());
}

void SC_GetProjectileTypeName(ScriptString& outName, int number) {
  SC_SetScriptText(outName, TheGameData.GetProjectileTypeName(number));
}

int SC_GetPowerUpNumber(const ScriptString& powerUpName) {
  return TheGameData.GetPowerUpTypeNumber(SC_ScriptText(powerUpName).c_str());
}

int SC_GetSpriteTypeNumber(const ScriptString& fileName) {
  return TheGameData.GetSpriteTypeNumber(SC_ScriptText(fileName).c_str());
}

int SC_Rand(int value) {
  // rand() % 0 would stop the program: a bound of 0 gives 0.
  if (value == 0) return 0;
  // The remainder takes the sign of rand(), so a negative bound gives
  // 0 .. -value - 1 as well.
  return PLAT_Rand() % value;
}
