/*
 * Supplies the built-in default records, the lookups between names and list indexes, and the
 * movement kind worked out from the crossing flags. Most name lookups share one linear scan that
 * answers 0 when nothing matches, so an unknown item, power-up or weapon falls back on the
 * built-in record that loading puts first. The projectile lookup and the item-to-power-up lookup
 * answer -1 instead. Each lookup searches its list as it stands at the call, so the list must be
 * filled beforehand.
 */
#include "gamedata/gamedata.h"

#include <cstring>
#include <strings.h>

GameData TheGameData;

// The widest ability wins, so walls are tested first: (false, false, true) gives 3. With no flag
// set the answer is 0, the same as for land only.
int GD_MovementKind(bool crossesLand, bool crossesWater, bool crossesWalls) {
  if (crossesWalls) return 3;
  if (crossesLand && crossesWater) return 2;
  if (crossesWater) return 1;
  return 0;
}

ItemType GameData::DefaultItem() {
  ItemType item;
  item.name = "default";
  item.start = 0;
  item.max = 1;
  item.reset = true;
  item.ShowOnHUD = false;
  return item;
}

PowerUpType GameData::DefaultPowerUp() {
  PowerUpType powerUp;
  powerUp.name = "default";
  powerUp.CreditItem = 0;
  powerUp.CreditCount = 1;
  powerUp.PickUpSound = -1;
  return powerUp;
}

WeaponType GameData::DefaultWeapon() {
  WeaponType weapon;
  weapon.name = "";
  weapon.WeaponId = 0;
  weapon.FireInterval = 100;
  weapon.range = 0;
  return weapon;
}

// Index of the first record whose name matches ignoring ASCII case, else 0.
template <class Record, class Key>
static int FindByName(const std::vector<Record>& list, const char* name, Key key) {
  // A null name is searched for as "", which matches the first record with an empty name.
  if (!name) name = "";
  for (size_t i = 0; i < list.size(); ++i)
    if (strcasecmp(key(list[i]).c_str(), name) == 0) return (int)i;
  return 0;
}

template <class Record>
static const std::string& NameOf(const Record& r) {
  return r.name;
}

int GameData::GetItemTypeNumber(const char* name) const {
  return FindByName(ItemTypes, name, NameOf<ItemType>);
}

int GameData::GetPowerUpTypeNumber(const char* name) const {
  return FindByName(PowerUpTypes, name, NameOf<PowerUpType>);
}

int GameData::GetWeaponTypeNumber(const char* name) const {
  return FindByName(WeaponTypes, name, NameOf<WeaponType>);
}

int GameData::GetObjectTypeNumber(const char* name) const {
  return FindByName(ObjectTypes, name, NameOf<ObjectType>);
}

int GameData::GetObjectClassNumber(const char* name) const {
  return FindByName(ObjectClasses, name, NameOf<ObjectClass>);
}

// The lambda spells out its reference return type; without it, each comparison would copy the file
// name.
int GameData::GetSpriteTypeNumber(const char* fileName) const {
  return FindByName(SpriteTypes, fileName,
                    [](const SpriteType& s) -> const std::string& { return s.fileName; });
}

int GameData::GetProjectileTypeNumber(const char* name) const {
  if (!name) name = "";
  for (size_t i = 0; i < ProjectileTypes.size(); ++i)
    if (ProjectileTypes[i].name == name) return (int)i;
  return -1;
}

int GameData::GetPowerUpForItem(int item) const {
  for (size_t i = 0; i < PowerUpTypes.size(); ++i)
    if (PowerUpTypes[i].CreditItem == item) return (int)i;
  return -1;
}

// The pointer leads into the record's own string, so it must not be kept once ProjectileTypes or
// that name changes. GetObjectTypeName returns a copy instead.
const char* GameData::GetProjectileTypeName(int n) const {
  if (n < 0 || n >= (int)ProjectileTypes.size()) return "";
  return ProjectileTypes[n].name.c_str();
}

std::string GameData::GetObjectTypeName(int n) const {
  if (n < 0 || n >= (int)ObjectTypes.size()) return std::string();
  return ObjectTypes[n].name;
}
