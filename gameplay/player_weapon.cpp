// Firing the player's weapon: the fire interval, ammunition, aiming and the
// fire event.
#include <cmath>
#include <cstdio>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/player.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_math.h"
#include "toolkit/pym_timer.h"

// The weapon type of the current player weapon; null when there is none.
static const WeaponType* CurrentWeaponType(const PlayerClass& player) {
  // Two lookups in a row: currentWeapon picks the player weapon, and that entry's weapon field
  // indexes WeaponTypes. Each index is checked, so a bad one at either stage gives null.
  const GameData& d = TheGameData;
  if (player.currentWeapon < 0 || player.currentWeapon >= (int)d.PlayerWeapons.size())
    return nullptr;
  const int w = d.PlayerWeapons[player.currentWeapon].weapon;
  if (w < 0 || w >= (int)d.WeaponTypes.size()) return nullptr;
  return &d.WeaponTypes[w];
}

static const char* ItemName(int item) {
  const std::vector<ItemType>& items = TheGameData.ItemTypes;
  if (item < 0 || item >= (int)items.size()) return "";
  return items[item].name.c_str();
}

// A value for an event text: a number that is not finite reads as 0.
static float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

void PlayerClass::StartFiring() {
  if (!GetObject()) return;
  const WeaponType* type = CurrentWeaponType(*this);
  if (!type) return;
  // An interval of 0 would read as not firing: such a weapon fires as often
  // as the clock tells hundredths apart.
  fireInterval = type->FireInterval > 0 ? type->FireInterval : 1;
  // Makes the next UpdateWeapon skip its elapsed-time test, so the first shot does not wait out an
  // interval.
  fireAtOnce = true;
  PYM_GetTimeStamp(&lastShot);
}

void PlayerClass::StopFiring() { fireInterval = 0; }

// Probes an 8 by 8 box every 10 units ahead of the object's centre and returns the first index
// found. The step comes before the probe: a range of 25 runs covered through 0, 10 and 20, testing
// at 10, 20 and 30 units. A range of 0 or less probes nothing and gives -1.
int PlayerClass::AutoAim(int range) {
  GameObject* o = GetObject();
  if (!o) return -1;
  float x = o->GetCentreX(), z = o->GetCentreZ();
  const float heading = o->orientation.y.angle;
  const int self = o->id;
  std::vector<int> found;
  for (int covered = 0; covered < range; covered += 10) {
    PYM_MoveAlongAngle(&x, &z, heading, 10.0f);
    TheGame.GetObjectsInRect(&found, (int)(x - 4), (int)(z - 4), 8, 8, 0, 1, self, 0);
    if (!found.empty()) return found[0];
  }
  return -1;
}

void PlayerClass::UpdateWeapon() {
  // Has to come before the currentWeapon check, which returns while no weapon is chosen.
  if (selectWeaponWhenBound && GetObject()) SelectFirstWeapon();
  if (boundObjectId == 0) return;
  const GameData& d = TheGameData;
  if (currentWeapon < 0 || currentWeapon >= (int)d.PlayerWeapons.size()) return;
  GameObject* o = GetObject();
  if (!o) return;
  if (o->hidden) {
    fireInterval = 0;
    return;
  }
  if (fireInterval == 0) return;
  if (!fireAtOnce && !PYM_TimeElapsed(&lastShot, fireInterval)) return;
  // Stamped before the ammunition check, so an empty weapon repeats its message once an interval,
  // not on every call.
  PYM_GetTimeStamp(&lastShot);
  fireAtOnce = false;

  const PlayerWeapon& pw = d.PlayerWeapons[currentWeapon];
  const WeaponType* type = CurrentWeaponType(*this);
  if (!type) return;
  if (pw.AmmoItem != 0) {
    // GetItemCount gives 0 for an index outside the list, so the decrement below stays inside
    // itemCounts.
    if (GetItemCount(pw.AmmoItem) <= 0) {
      GameMessage(Player_InterfaceSoundNumber(PLAYER_SOUND_NO_WEAPON), "No %ss for %s",
                  ItemName(pw.AmmoItem), type->name.c_str());
      return;
    }
    itemCounts[pw.AmmoItem]--;
  }

  const float cx = o->GetCentreX(), cy = o->GetCentreY(), cz = o->GetCentreZ();
  float tilt = 0;
  if (TheSettings.FirstPerson) {
    tilt = firstPersonPitch.angle;
  } else {
    // A valid object under the mouse wins; otherwise AutoAim searches ahead. When neither finds
    // one, tilt stays 0.
    int target = objectUnderMouse;
    if (target < 0 || target >= (int)TheGame.objects.size()) target = AutoAim(type->range);
    if (target >= 0 && target < (int)TheGame.objects.size()) {
      const GameObject& t = TheGame.objects[target];
      tilt = PYM_GetPitch(cx, cy, cz, t.GetCentreX(), t.GetCentreY(), t.GetCentreZ());
    }
  }

  char text[512];
  // Finite keeps "nan" and "inf" out of the script text. Even the largest float prints as 39
  // digits, so five of them fit the buffer.
  snprintf(text, sizeof text, "OnFireWeapon( %d,%.0f,%.0f,%.0f,%.0f,%.0f,%d)", pw.weapon,
           Finite(cx), Finite(cy), Finite(cz), Finite(o->orientation.y.angle), Finite(tilt),
           (int)o->id);
  SC_AddScriptToQueue(text, false);
}
