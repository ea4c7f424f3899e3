// The player's inventory and the choice of weapon.
#include "gameplay/player.h"

#include <strings.h>

#include <cstdint>

#include "services/messagelog.h"
#include "audio/sounds.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"

void Player_PlayInterfaceSound(int slot) { AUD_PlayInterfaceSound(slot); }
void (*PlayerSound)(int slot) = &Player_PlayInterfaceSound;
int Player_InterfaceSoundNumber(int slot) {
  return slot >= 0 && slot < AUD_INTERFACE_SOUNDS ? InterfaceSounds[slot] : -1;
}

GameObject* PlayerClass::GetObject() const {
  std::vector<GameObject>& objects = TheGame.objects;
  if (objectIndex < 0 || objectIndex >= (int)objects.size()) return nullptr;
  return &objects[objectIndex];
}

int PlayerClass::GetItemCount(int item) const {
  if (item < 0 || item >= (int)itemCounts.size()) return 0;
  return itemCounts[item];
}

void PlayerClass::InitItemCounts() { itemCounts.assign(TheGameData.ItemTypes.size(), 0); }

void PlayerClass::ResetItemCounts() { ResetItems(true); }

void PlayerClass::ResetItems(bool all) {
  const std::vector<ItemType>& types = TheGameData.ItemTypes;
  if (itemCounts.size() != types.size()) itemCounts.resize(types.size(), 0);
  for (size_t i = 0; i < types.size(); ++i)
    if (all || types[i].reset) itemCounts[i] = types[i].start;
}

void PlayerClass::GiveAllItems() {
  const std::vector<ItemType>& types = TheGameData.ItemTypes;
  if (itemCounts.size() != types.size()) itemCounts.resize(types.size(), 0);
  for (size_t i = 0; i < types.size(); ++i) itemCounts[i] = types[i].max;
  LogMessage("All items awarded to player");
}

// Whether the item is the one mirroring the player's hit points. With no
// item named "Hit Point" the game data's index falls back to the built-in
// item, which must not become the hit points.
static bool IsHitPointItem(int item) {
  const GameData& d = TheGameData;
  if (item != d.HitPointItem || item < 0 || item >= (int)d.ItemTypes.size()) return false;
  return strcasecmp(d.ItemTypes[item].name.c_str(), "Hit Point") == 0;
}

bool PlayerClass::PickUpPowerUp(int index) {
  GameObject* o = GetObject();
  if (!o) return false;
  if (index < 0 || index >= (int)TheGame.powerUps.size()) return false;
  const PowerUpType* type = TheGame.powerUps[index].powerUpType;
  if (!type) return false;
  const int item = type->CreditItem;
  if (item < 0 || item >= (int)itemCounts.size() || item >= (int)TheGameData.ItemTypes.size())
    return false;
  const int max = TheGameData.ItemTypes[item].max;
  if (itemCounts[item] >= max) return false;
  int64_t count = (int64_t)itemCounts[item] + type->CreditCount;
  if (count > max) count = max;
  if (count < INT32_MIN) count = INT32_MIN;
  itemCounts[item] = (int32_t)count;
  if (IsHitPointItem(item)) o->hits = itemCounts[item];
  LogMessage("%s", type->name.c_str());
  return true;
}

bool PlayerClass::IsWeaponUsable(int index) const {
  const std::vector<PlayerWeapon>& list = TheGameData.PlayerWeapons;
  if (index < 0 || index >= (int)list.size()) return false;
  return list[index].item == 0 || GetItemCount(list[index].item) != 0;
}

void PlayerClass::SelectWeapon(int index) {
  if (!GetObject()) return;
  if (index < 0 || index >= (int)TheGameData.PlayerWeapons.size()) return;
  fireInterval = 0;
  currentWeapon = index;
  selectWeaponWhenBound = false;
  PlayerSound(PLAYER_SOUND_WEAPON_SELECT);
}

// One search round the list, one entry a step, so it always ends: a start
// outside the list (-1 for none) visits every entry once; a start inside it
// comes back to itself after the others, which with wrap re-selects it.
static int FindWeapon(const PlayerClass& player, int from, bool wrap, int step) {
  const int n = (int)TheGameData.PlayerWeapons.size();
  if (!player.GetObject() || n == 0) return -1;
  if (from < 0 || from >= n) from = -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    i += step;
    if (i >= n || i < 0) {
      if (!wrap) return -1;
      i = step > 0 ? 0 : n - 1;
    }
    if (i == from) return from;
    if (player.IsWeaponUsable(i)) return i;
  }
  return -1;
}

int PlayerClass::FindNextWeapon(int from, bool wrap) { return FindWeapon(*this, from, wrap, 1); }

int PlayerClass::FindPreviousWeapon(int from, bool wrap) {
  return FindWeapon(*this, from, wrap, -1);
}

void PlayerClass::NextWeapon(bool wrap) {
  if (!GetObject()) {
    // A new game starts without the object: choose once it exists.
    if (currentWeapon == -1) selectWeaponWhenBound = true;
    return;
  }
  const int found = FindNextWeapon(currentWeapon, wrap);
  if (found == -1)
    PlayerSound(PLAYER_SOUND_NO_WEAPON);
  else
    SelectWeapon(found);
}

void PlayerClass::PreviousWeapon(bool wrap) {
  if (!GetObject()) return;
  const int found = FindPreviousWeapon(currentWeapon, wrap);
  if (found == -1)
    PlayerSound(PLAYER_SOUND_NO_WEAPON);
  else
    SelectWeapon(found);
}

void PlayerClass::SelectFirstWeapon() {
  if (!GetObject()) return;
  selectWeaponWhenBound = false;
  if (currentWeapon >= 0 && currentWeapon < (int)TheGameData.PlayerWeapons.size()) return;
  currentWeapon = -1;
  const int found = FindNextWeapon(-1, true);
  if (found != -1) SelectWeapon(found);
}
