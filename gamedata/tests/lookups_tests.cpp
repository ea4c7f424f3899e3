/*
 * Checks how GameData turns names into record numbers and back, and how GD_MovementKind ranks the
 * crossing flags. Sample builds small lists in memory, and tables of cases run against them, so
 * each expected number is a position in one of those lists. Items, power-ups, weapons, object
 * types, object classes and sprites match without regard to case and give 0 on a miss, which is
 * also the number of the first record. Projectiles match exactly and give -1 on a miss.
 */
#include <gtest/gtest.h>

#include "gamedata/gamedata.h"

namespace {

ItemType Item(const char* name) {
  ItemType i;
  i.name = name;
  return i;
}

GameData Sample() {
  GameData d;
  // Items 2 and 3 differ only in case, so a lookup of "bullets" that ignores case could match
  // either; the test expects the lower number.
  d.ItemTypes = {GameData::DefaultItem(), Item("Hit Point"), Item("Bullets"), Item("BULLETS")};
  d.PowerUpTypes.push_back(GameData::DefaultPowerUp());
  // The list already holds the built-in power-up, so the size gives names that equal the index:
  // Crate1 credits item 2, Crate2 item 1 and Crate3 item 2 again.
  for (int credit : {2, 1, 2}) {
    PowerUpType p;
    p.name = "Crate" + std::to_string(d.PowerUpTypes.size());
    p.CreditItem = credit;
    d.PowerUpTypes.push_back(p);
  }
  d.WeaponTypes.push_back(GameData::DefaultWeapon());
  WeaponType w;
  w.name = "Laser";
  d.WeaponTypes.push_back(w);
  ObjectType t;
  t.name = "Player";
  // Entry 0 is a real type here, not a built-in one, so a missed object type name comes back as
  // "Player".
  d.ObjectTypes = {t, t};
  d.ObjectTypes[1].name = "Tank";
  ObjectClass c;
  c.name = "Walker";
  d.ObjectClasses = {c};
  d.SpriteTypes.resize(3);
  d.SpriteTypes[1].fileName = "water.ini";
  d.SpriteTypes[2].fileName = "effects.ini\\fire.ini";
  ProjectileType laser, rocket;
  laser.name = "laser";
  rocket.name = "Rocket";
  d.ProjectileTypes = {rocket, laser};
  return d;
}

TEST(Lookups, ByNameIgnoringCaseFirstMatchAndMissesGiveZero) {
  GameData d = Sample();
  struct Case {
    const char* what;
    // A pointer to member lets one table drive all seven lookups, which share this signature.
    int (GameData::*lookup)(const char*) const;
    const char* name;
    int expected;
  } cases[] = {
      {"item built-in", &GameData::GetItemTypeNumber, "DEFAULT", 0},
      {"item", &GameData::GetItemTypeNumber, "hit point", 1},
      {"item first of two", &GameData::GetItemTypeNumber, "bullets", 2},
      {"item miss", &GameData::GetItemTypeNumber, "Rockets", 0},
      {"item part of a name", &GameData::GetItemTypeNumber, "Hit", 0},
      {"item empty", &GameData::GetItemTypeNumber, "", 0},
      {"power-up built-in", &GameData::GetPowerUpTypeNumber, "Default", 0},
      {"power-up", &GameData::GetPowerUpTypeNumber, "CRATE2", 2},
      {"power-up miss", &GameData::GetPowerUpTypeNumber, "Crate", 0},
      {"weapon", &GameData::GetWeaponTypeNumber, "LASER", 1},
      {"weapon unnamed built-in", &GameData::GetWeaponTypeNumber, "", 0},
      {"weapon miss", &GameData::GetWeaponTypeNumber, "Lasers", 0},
      {"object type", &GameData::GetObjectTypeNumber, "tank", 1},
      {"object type miss is the first", &GameData::GetObjectTypeNumber, "Boat", 0},
      {"object class", &GameData::GetObjectClassNumber, "WALKER", 0},
      {"sprite", &GameData::GetSpriteTypeNumber, "Water.INI", 1},
      {"sprite in a sub-folder", &GameData::GetSpriteTypeNumber, "EFFECTS.ini\\Fire.ini", 2},
      {"sprite miss", &GameData::GetSpriteTypeNumber, "fire.ini", 0},
      {"projectile exact", &GameData::GetProjectileTypeNumber, "laser", 1},
      {"projectile case counts", &GameData::GetProjectileTypeNumber, "Laser", -1},
      {"projectile", &GameData::GetProjectileTypeNumber, "Rocket", 0},
      {"projectile miss", &GameData::GetProjectileTypeNumber, "rocket", -1},
      {"projectile empty", &GameData::GetProjectileTypeNumber, "", -1},
  };
  for (const Case& c : cases) EXPECT_EQ((d.*c.lookup)(c.name), c.expected) << c.what;
}

TEST(Lookups, EmptyListsNameNoRecord) {
  // With nothing in the lists a missed name still gives 0, though there is no record 0 to index.
  GameData d;
  EXPECT_EQ(d.GetObjectTypeNumber("Player"), 0);
  EXPECT_EQ(d.GetObjectClassNumber("Walker"), 0);
  EXPECT_EQ(d.GetItemTypeNumber("default"), 0);
  EXPECT_EQ(d.GetProjectileTypeNumber("laser"), -1);
  EXPECT_EQ(d.GetPowerUpForItem(0), -1);
  EXPECT_STREQ(d.GetProjectileTypeName(0), "");
  EXPECT_EQ(d.GetObjectTypeName(0), "");
}

TEST(Lookups, PowerUpForItemTakesTheLowestIndex) {
  GameData d = Sample();
  EXPECT_EQ(d.GetPowerUpForItem(0), 0);  // the built-in power-up credits item 0
  EXPECT_EQ(d.GetPowerUpForItem(2), 1);
  EXPECT_EQ(d.GetPowerUpForItem(1), 2);
  // Item 3 exists but no power-up credits it, so the result is -1 rather than the 0 that the name
  // lookups give.
  EXPECT_EQ(d.GetPowerUpForItem(3), -1);
  EXPECT_EQ(d.GetPowerUpForItem(-1), -1);
}

TEST(Lookups, NamesByIndexAreEmptyOutsideTheList) {
  GameData d = Sample();
  struct Case { int n; const char* projectile; const char* object; } cases[] = {
      {-1, "", ""}, {0, "Rocket", "Player"}, {1, "laser", "Tank"}, {2, "", ""}, {1000, "", ""}};
  for (const Case& c : cases) {
    // The projectile name comes back as a C string, so its characters are compared; EXPECT_EQ on
    // two char pointers would compare addresses.
    EXPECT_STREQ(d.GetProjectileTypeName(c.n), c.projectile) << c.n;
    EXPECT_EQ(d.GetObjectTypeName(c.n), c.object) << c.n;
  }
}

TEST(Records, MovementKindFromTheCrossingFlags) {
  struct Case { bool land, water, walls; int kind; } cases[] = {
      {false, false, true, 3}, {true, true, true, 3},  {true, false, true, 3},
      {true, true, false, 2},  {false, true, false, 1}, {true, false, false, 0},
      {false, false, false, 0},
  };
  // Walls outrank the other flags and give 3; without them land and water give 2, water alone 1,
  // and land alone or nothing at all 0.
  for (const Case& c : cases)
    EXPECT_EQ(GD_MovementKind(c.land, c.water, c.walls), c.kind)
        << c.land << c.water << c.walls;
}

}  // namespace
