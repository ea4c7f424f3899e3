// Reading the definition files, without a screen: every model and texture
// named here is missing, so nothing needs OpenGL.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gamedata/gamedata.h"
#include "gamedata/tests/support_gamedata.h"

namespace {

// Each test writes the definition files it needs below base/game and then calls LoadData itself.
// Members are destroyed in reverse order, so data goes first while the log and the folder still
// exist, and TearDown has unloaded it before that.
class LoadDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so LoadData is not tried without
    // Allegro or a folder to write in.
    ASSERT_TRUE(TestInstallAllegro());
    ASSERT_FALSE(folder.Path().empty());
  }
  // Nothing here loads into OpenGL, so unloading needs no screen.
  void TearDown() override { data.UnloadData(); }
  void Game(const char* file, const std::string& text) {
    TestWriteFile(std::string("base/game/") + file, text);
  }
  TestFolder folder;
  TestLog log;
  GameData data;
};

// Keeps the lines that begin with "LoadData: Added", in their order; rfind with position 0 can
// match only at the start. Messages about models and icons drop out, so a test can compare the
// totals exactly.
std::vector<std::string> Counted(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind("LoadData: Added", 0) == 0) out.push_back(l);
  return out;
}

// Missing files read as empty, so the counts are 0 and no record loop runs. Items, power-ups,
// weapons and sprites still have one record each, the built-in one that their loaders put at
// number 0; maps, projectiles, player weapons, classes and object types have none.
TEST_F(LoadDefinitions, NoFilesLeaveOnlyTheBuiltInRecords) {
  data.LoadData();
  EXPECT_TRUE(data.MapList.empty());
  EXPECT_TRUE(data.ProjectileTypes.empty());
  EXPECT_TRUE(data.PlayerWeapons.empty());
  EXPECT_TRUE(data.ObjectClasses.empty());
  EXPECT_TRUE(data.ObjectTypes.empty());
  ASSERT_EQ(data.ItemTypes.size(), 1u);
  ASSERT_EQ(data.PowerUpTypes.size(), 1u);
  ASSERT_EQ(data.WeaponTypes.size(), 1u);
  ASSERT_EQ(data.SpriteTypes.size(), 1u);
  EXPECT_EQ(data.ItemTypes[0].name, "default");
  EXPECT_EQ(data.ItemTypes[0].max, 1);
  EXPECT_TRUE(data.ItemTypes[0].reset);
  EXPECT_EQ(data.PowerUpTypes[0].name, "default");
  EXPECT_EQ(data.PowerUpTypes[0].CreditCount, 1);
  EXPECT_EQ(data.PowerUpTypes[0].PickUpSound, -1);
  EXPECT_EQ(data.WeaponTypes[0].name, "");
  EXPECT_EQ(data.WeaponTypes[0].FireInterval, 100);
  EXPECT_EQ(data.SpriteTypes[0].name, "(none)");
  EXPECT_FALSE(data.SpriteTypes[0].loaded);
  // No item is called "Hit Point", so the lookup gives 0.
  EXPECT_EQ(data.HitPointItem, 0);
  EXPECT_EQ(data.MenuMusic, "");
  // Of these four totals only the power-ups' includes a built-in record, hence 1 beside the zeros.
  std::vector<std::string> expected = {
      "LoadData: Added 0 maps", "LoadData: Added 1 power ups",
      "LoadData: Added 0 object classes", "LoadData: Added 0 object types"};
  EXPECT_EQ(Counted(log.Lines()), expected);
  // The built-in item has no power-up with a model.
  EXPECT_TRUE(log.Contains("LoadData: No suitable HUD icon was generated for item default"));
}

// Counts far beyond the sections of their file are cut to them, each with one
// line naming the file and the key; a count within the file keeps the missing
// records' defaults.
TEST_F(LoadDefinitions, CountsBeyondTheFileAreCut) {
  // Three sections, so 3 records are read: map0, map1 and a map2 that has no section and gets
  // defaults.
  Game("MapList.ini", "[info]\nMapsCount = 2000000000\n[map0]\nmap = one.map\n[map1]\nmap = two.map\n");
  Game("items.ini", "[info]\nItemsCount = 50000000\n[item0]\nname = Shells\n");
  // Only the info section exists, which still lets one object type through, with default values.
  Game("ObjectTypes.ini", "[info]\nObjectTypesCount = 1000000\n");
  // Two sections and a count of 2, which is at the limit and not above it, so no line is logged.
  Game("ObjectClasses.ini", "[info]\nObjectClassesCount = 2\n[ObjectClass0]\nname = Tank\n");
  auto start = std::chrono::steady_clock::now();
  data.LoadData();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Looping over the written counts would take far longer than this; the bound shows that the cut
  // comes before the loops.
  EXPECT_LT(seconds, 0.5);
  ASSERT_EQ(data.MapList.size(), 3u);  // three sections: info, map0, map1
  EXPECT_EQ(data.MapList[1].map, "two.map");
  EXPECT_EQ(data.MapList[2].map, "");
  ASSERT_EQ(data.ItemTypes.size(), 3u);  // the built-in one and two read
  EXPECT_EQ(data.ItemTypes[1].name, "Shells");
  EXPECT_EQ(data.ObjectTypes.size(), 1u);
  ASSERT_EQ(data.ObjectClasses.size(), 2u);  // within the file: defaults
  EXPECT_EQ(data.ObjectClasses[1].name, "");
  std::vector<std::string> cut;
  for (const std::string& l : log.Lines())
    if (l.find(" sections; reading ") != std::string::npos) cut.push_back(l);
  std::vector<std::string> expected = {
      "LoadData: base\\game\\MapList.ini gives MapsCount = 2000000000 but holds 3 sections; reading 3",
      "LoadData: base\\game\\items.ini gives ItemsCount = 50000000 but holds 2 sections; reading 2",
      "LoadData: base\\game\\ObjectTypes.ini gives ObjectTypesCount = 1000000 but holds 1 sections; reading 1"};
  EXPECT_EQ(cut, expected);
}

TEST_F(LoadDefinitions, GameInformationAndMapList) {
  // 256 and 300 exceed a byte: masked with 255 they give 0 and 44.
  Game("game.ini",
       "[info]\nMenuMusic = theme.xm\nMenuBackCol.r = 256\nMenuBackCol.g = 20\n"
       "MenuBackCol.b = 300\n");
  Game("MapList.ini",
       "[info]\nMapsCount = 3\n[map0]\nmap = base\\maps\\one.map\nmusic = a.xm\n"
       "[map1]\nmap = two.map\n");
  data.LoadData();
  EXPECT_EQ(data.MenuMusic, "theme.xm");
  EXPECT_EQ(data.MenuBackColour, makecol(0, 20, 44));  // low 8 bits of each
  ASSERT_EQ(data.MapList.size(), 3u);
  EXPECT_EQ(data.MapList[0].map, "base\\maps\\one.map");
  EXPECT_EQ(data.MapList[0].music, "a.xm");
  EXPECT_EQ(data.MapList[1].map, "two.map");
  EXPECT_EQ(data.MapList[1].music, "");
  EXPECT_EQ(data.MapList[2].map, "");  // a missing section gives the defaults
  EXPECT_TRUE(log.Contains("LoadData: Added 3 maps"));
}

TEST_F(LoadDefinitions, ItemsFollowTheBuiltInOne) {
  // 70000 is more than 16 bits hold, reset = 0 overrides a default of 1, and 0x10 shows that
  // numbers may be hexadecimal.
  Game("items.ini",
       "[info]\nItemsCount = 3\n"
       "[item0]\nname = Bullets\nstart = 70000\nmax = 400\nreset = 0\nShowOnHUD = 1\n"
       "[item1]\nname = Hit Point\n"
       "[item2]\nname = Debt\nstart = -5\nmax = 0x10\n");
  data.LoadData();
  ASSERT_EQ(data.ItemTypes.size(), 4u);
  const ItemType& bullets = data.ItemTypes[1];
  EXPECT_EQ(bullets.name, "Bullets");
  EXPECT_EQ(bullets.start, 70000 - 65536);  // low 16 bits
  EXPECT_EQ(bullets.max, 400);
  EXPECT_FALSE(bullets.reset);
  EXPECT_TRUE(bullets.ShowOnHUD);
  // [item1] gives only a name, so this record shows the defaults: start 0, max 1, reset on, hidden
  // from the HUD.
  const ItemType& hp = data.ItemTypes[2];
  EXPECT_EQ(hp.start, 0);
  EXPECT_EQ(hp.max, 1);
  EXPECT_TRUE(hp.reset);
  EXPECT_FALSE(hp.ShowOnHUD);
  EXPECT_EQ(data.ItemTypes[3].start, -5);
  EXPECT_EQ(data.ItemTypes[3].max, 16);
  // [item1] is item number 2, after the built-in item and Bullets.
  EXPECT_EQ(data.HitPointItem, 2);
}

TEST_F(LoadDefinitions, PowerUpsNameItemsAndKeepRecordsWithoutModels) {
  // Hit Point is item 1 and Shells item 2; "hit point" in the power-up file has to match the first
  // in spite of its case.
  Game("items.ini", "[info]\nItemsCount = 2\n[item0]\nname = Hit Point\n[item1]\nname = Shells\n");
  Game("PowerUps.ini",
       "[info]\nPowerUpsCount = 3\n"
       "[PowerUp0]\nname = Health\nCreditItem = hit point\nCreditCount = 25\n"
       "PickUpSound = pickup\nmodel = nothing.ms3d\nshowcase = 1\n"
       "[PowerUp1]\nname = Shells\nCreditItem = Shells\nmodel = nothing.ms3d\n"
       "[PowerUp2]\nname = Odd\nCreditItem = Rockets\nmodel = nothing.ms3d\nshowcase = 1\n");
  data.LoadData();
  ASSERT_EQ(data.PowerUpTypes.size(), 4u);
  const PowerUpType& health = data.PowerUpTypes[1];
  EXPECT_EQ(health.name, "Health");
  EXPECT_EQ(health.CreditItem, 1);
  EXPECT_EQ(health.CreditCount, 25);
  // No sounds are loaded in this test, so the named sound isn't found.
  EXPECT_EQ(health.PickUpSound, -1);
  EXPECT_FALSE(health.model.Loaded);
  EXPECT_EQ(health.SizeX, 0);
  EXPECT_EQ(health.HalfSizeZ, 0);
  EXPECT_EQ(data.PowerUpTypes[2].CreditItem, 2);
  // The built-in record holds 1, but a file record without the key gets 0.
  EXPECT_EQ(data.PowerUpTypes[2].CreditCount, 0);
  EXPECT_EQ(data.PowerUpTypes[3].CreditItem, 0);  // no such item
  // Showcase entries are table numbers, one above the section numbers: PowerUp0 and PowerUp2
  // appear as 1 and 3, although their models are missing.
  EXPECT_EQ(data.ShowcasePowerUps, std::vector<int>({1, 3}));
  EXPECT_TRUE(log.Contains("LoadData: Added 4 power ups"));
  EXPECT_TRUE(log.Contains("Unable to load model from models\\PowerUps\\nothing.ms3d"));
  // Only the first power-up crediting an item counts for its icon.
  EXPECT_TRUE(log.Contains("LoadData: No suitable HUD icon was generated for item Hit Point"));
  EXPECT_TRUE(log.Contains("LoadData: No suitable HUD icon was generated for item Shells"));
}

TEST_F(LoadDefinitions, ProjectileTypesSkipUnknownKinds) {
  // Five sections, three records: projectile0 fails on the capital letter and projectile2 on the
  // missing type. The rest close up, so projectile1, 3 and 4 get the numbers 0, 1 and 2.
  Game("projectiles.ini",
       "[info]\nProjectileCount = 5\n"
       "[projectile0]\ntype = Laser\nname = Shouting\n"
       "[projectile1]\ntype = laser\nname = Beam\nLineMask = missing.tga\nLineWidth = 3\n"
       "VapourLen = 7\nparticle = 1\n"
       "[projectile2]\nname = Untyped\n"
       "[projectile3]\ntype = model\nname = Rocket\nmodel = nothing.ms3d\nLineWidth = 9\n"
       "speed = 6.5\n"
       "[projectile4]\ntype = bullet\nname = Bullet\nLineMask = missing.tga\n");
  data.LoadData();
  ASSERT_EQ(data.ProjectileTypes.size(), 3u);
  const ProjectileType& beam = data.ProjectileTypes[0];
  EXPECT_EQ(beam.name, "Beam");
  EXPECT_EQ(beam.type, PROJECTILE_LASER);
  EXPECT_EQ(beam.LineWidth, 3);
  EXPECT_EQ(beam.VapourLen, 7);
  EXPECT_TRUE(beam.particle);
  EXPECT_FLOAT_EQ(beam.speed, 4.0f);
  const ProjectileType& rocket = data.ProjectileTypes[1];
  EXPECT_EQ(rocket.type, PROJECTILE_MODEL);
  EXPECT_EQ(rocket.LineWidth, 0);
  EXPECT_FLOAT_EQ(rocket.speed, 6.5f);
  EXPECT_FALSE(rocket.particle);
  EXPECT_EQ(data.ProjectileTypes[2].type, PROJECTILE_BULLET);
  EXPECT_EQ(data.ProjectileTypes[2].LineWidth, 1);
  EXPECT_EQ(data.GetProjectileTypeNumber("Bullet"), 2);
  EXPECT_TRUE(log.Contains("Unable to load model from models\\projectiles\\nothing.ms3d"));
  auto lines = log.Lines();
  // One message each for Beam and Bullet, the two records that load a line mask.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("missing.tga") != std::string::npos; }),
            2);
}

TEST_F(LoadDefinitions, WeaponsObjectClassesAndObjectTypes) {
  // Weapon numbers run from 1: Cannon 1, the unnamed one 2, Gun 3. The unnamed one gives no range
  // and gets 400.
  Game("weapons.ini",
       "[info]\nWeaponCount = 3\n"
       "[weapon0]\nname = Cannon\nWeaponId = 4\nFireInterval = 150\nrange = 400\n"
       "[weapon1]\nFireInterval = 20\n"
       "[weapon2]\nname = Gun\nrange = 250\n");
  Game("ObjectClasses.ini",
       "[info]\nObjectClassesCount = 2\n"
       "[ObjectClass0]\nname = Ground\n"
       "[ObjectClass1]\nname = Boat\nCanMove = 1\nCrossesLand = 0\nCrossesWater = 1\n"
       "CrossesWalls = 0\nheight = 2.5\nTurnSpeed = 3\n");
  Game("ObjectTypes.ini",
       "[info]\nObjectTypesCount = 4\n"
       "[ObjectType0]\nname = Tank\nspeed = 3\nside = 255\nLoopSound = engine\nhp = 120\n"
       "showcase = 1\nweapon0 = Cannon\nweapon1 = Nothing\nweapon2 = gun\nclass = boat\n"
       "model = nothing.ms3d\n"
       "[ObjectType1]\nname = Post\nweapon3 = (no name)\nclass = Hover\nAnimateWhenStill = 0\n"
       "[ObjectType2]\nname = Rock\n"
       "[ObjectType3]\nname = Lone\nweapon0 = Gun\nshowcase = 1\n");
  data.LoadData();

  ASSERT_EQ(data.WeaponTypes.size(), 4u);
  EXPECT_EQ(data.WeaponTypes[1].name, "Cannon");
  EXPECT_EQ(data.WeaponTypes[1].WeaponId, 4);
  const WeaponType& unnamed = data.WeaponTypes[2];
  EXPECT_EQ(unnamed.name, "(no name)");
  EXPECT_EQ(unnamed.WeaponId, -1);
  EXPECT_EQ(unnamed.FireInterval, 20);
  EXPECT_EQ(unnamed.range, 400);

  ASSERT_EQ(data.ObjectClasses.size(), 2u);
  const ObjectClass& ground = data.ObjectClasses[0];
  EXPECT_FALSE(ground.CanMove);
  EXPECT_TRUE(ground.CrossesLand);
  EXPECT_TRUE(ground.CrossesWalls);
  EXPECT_EQ(ground.MovementKind, 3);  // walls are crossed by default
  EXPECT_FLOAT_EQ(ground.SlowDownRate, 0.5f);
  const ObjectClass& boat = data.ObjectClasses[1];
  // Water alone, as land and walls are switched off in the file.
  EXPECT_EQ(boat.MovementKind, 1);
  EXPECT_FLOAT_EQ(boat.height, 2.5f);
  EXPECT_FLOAT_EQ(boat.TurnSpeed, 3.0f);
  EXPECT_TRUE(log.Contains("LoadData: Added 2 object classes"));

  ASSERT_EQ(data.ObjectTypes.size(), 4u);
  const ObjectType& tank = data.ObjectTypes[0];
  // 255 wraps to -1 in the signed byte.
  EXPECT_EQ(tank.side, -1);
  EXPECT_EQ(tank.speed, 3);
  EXPECT_EQ(tank.hp, 120);
  EXPECT_EQ(tank.LoopSound, "engine");
  EXPECT_EQ(tank.LoopSoundNumber, -1);
  // weapon1 names nothing known and is dropped, so Cannon and Gun become neighbours.
  EXPECT_EQ(tank.Weapons, std::vector<int>({1, 3}));
  // The longer range counts, Cannon's 400 and not Gun's 250: 400 * 0.7 = 280.
  EXPECT_EQ(tank.AttackRange, 280);
  EXPECT_EQ(tank.Class, 1);
  EXPECT_FALSE(tank.model.Loaded);
  const ObjectType& post = data.ObjectTypes[1];
  EXPECT_EQ(post.Weapons, std::vector<int>({2}));  // "(no name)" finds the unnamed weapon
  // From the unnamed weapon's default range of 400.
  EXPECT_EQ(post.AttackRange, 280);
  EXPECT_EQ(post.Class, 0);  // no such class: the first
  EXPECT_FALSE(post.AnimateWhenStill);
  const ObjectType& rock = data.ObjectTypes[2];
  EXPECT_TRUE(rock.Weapons.empty());
  EXPECT_EQ(rock.AttackRange, 0);
  EXPECT_EQ(rock.hp, 50);
  EXPECT_EQ(rock.side, 0);
  EXPECT_TRUE(rock.AnimateWhenStill);
  EXPECT_EQ(data.ObjectTypes[3].AttackRange, 175);  // 250 * 0.7
  // Object types have no built-in record, so these numbers equal the section numbers.
  EXPECT_EQ(data.ShowcaseObjectTypes, std::vector<int>({0, 3}));
  EXPECT_TRUE(log.Contains("LoadData: Added 4 object types"));
  EXPECT_TRUE(log.Contains("Unable to load model from models\\objects\\nothing.ms3d"));
  // A missing "model" key tries the folder itself.
  EXPECT_TRUE(log.Contains("Unable to load model from models\\objects\\"));
}

// Names match without regard to case, and the two tables are numbered apart: Gun is item 1 and
// also weapon 1.
TEST_F(LoadDefinitions, PlayerWeaponsNameItemsAndWeapons) {
  Game("items.ini", "[info]\nItemsCount = 2\n[item0]\nname = Gun\n[item1]\nname = Bullets\n");
  Game("weapons.ini", "[info]\nWeaponCount = 1\n[weapon0]\nname = Gun\n");
  Game("PlayerWeapons.ini",
       "[info]\nWeaponCount = 2\n"
       "[weapon0]\nItemName = gun\nWeaponName = GUN\nAmmoItem = bullets\n"
       "[weapon1]\nItemName = Gun\nWeaponName = Gun\n");
  data.LoadData();
  ASSERT_EQ(data.PlayerWeapons.size(), 2u);
  EXPECT_EQ(data.PlayerWeapons[0].item, 1);
  EXPECT_EQ(data.PlayerWeapons[0].weapon, 1);
  EXPECT_EQ(data.PlayerWeapons[0].AmmoItem, 2);
  EXPECT_EQ(data.PlayerWeapons[1].AmmoItem, 0);  // uses no ammunition
}

// ObjectClasses.ini is absent, so the class Ground can't be found. The object type is kept and the
// log names it.
TEST_F(LoadDefinitions, ObjectTypesWithoutClassesAreReported) {
  Game("ObjectTypes.ini", "[info]\nObjectTypesCount = 1\n[ObjectType0]\nname = Tank\nclass = Ground\n");
  data.LoadData();
  ASSERT_EQ(data.ObjectTypes.size(), 1u);
  EXPECT_TRUE(log.Contains("LoadData: Object type Tank has no object class: none are loaded"));
}

// Negative counts aren't above the section count, so Count hands them on and the loops end before
// their first step. ItemTypes still holds its built-in record.
TEST_F(LoadDefinitions, NegativeCountsReadNothing) {
  Game("items.ini", "[info]\nItemsCount = -3\n[item0]\nname = Gun\n");
  Game("ObjectTypes.ini", "[info]\nObjectTypesCount = -1\n[ObjectType0]\nname = Tank\n");
  data.LoadData();
  EXPECT_EQ(data.ItemTypes.size(), 1u);
  EXPECT_TRUE(data.ObjectTypes.empty());
}

// A map list of 200,000 sections (11 MB) is read whole, each entry from its
// own section.
TEST_F(LoadDefinitions, AMapListOfManySectionsIsReadWhole) {
  // With the info section the file has 200001 sections, so the count is not cut.
  const int n = 200000;
  std::string text = "[info]\nMapsCount = " + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) {
    text += "[map" + std::to_string(i) + "]\nmap = base\\maps\\level" + std::to_string(i) + ".map\n";
    // One map in a thousand has music, at i = 999, 1999 and so on, so a value read from a
    // neighbouring section would show.
    if (i % 1000 == 999) text += "music = tune" + std::to_string(i) + ".xm\n";
  }
  Game("MapList.ini", text);
  data.LoadData();
  ASSERT_EQ(data.MapList.size(), (size_t)n);
  // The numbers take in both ends and the neighbours 998 and 999, only the second of which has
  // music.
  for (int i : {0, 1, 998, 999, 123456, n - 1}) {
    EXPECT_EQ(data.MapList[i].map, "base\\maps\\level" + std::to_string(i) + ".map") << i;
    EXPECT_EQ(data.MapList[i].music, i % 1000 == 999 ? "tune" + std::to_string(i) + ".xm" : "") << i;
  }
  EXPECT_TRUE(log.Contains("LoadData: Added 200000 maps"));
}

// The settings are read and saved through Allegro's current config file, so a definition file left
// current after loading would hide them and receive whatever is saved next.
TEST_F(LoadDefinitions, TheSettingsFileIsCurrentAgainAfterLoading) {
  TestWriteFile("mub3d.ini", "[game]\nMouseSensitivity = 7\n");
  Game("items.ini", "[info]\nItemsCount = 1\n[item0]\nname = Gun\n");
  set_config_file("mub3d.ini");
  data.LoadData();
  EXPECT_EQ(get_config_int("game", "MouseSensitivity", 0), 7);
  // -1 is the default, so the definitions' key isn't visible in the current file.
  EXPECT_EQ(get_config_int("info", "ItemsCount", -1), -1);
  // Writes to whatever file is current, and the flush puts it on disk; items.ini is then opened to
  // look for the stray entry.
  set_config_int("game", "Saved", 1);
  flush_config_file();
  set_config_file("base/game/items.ini");
  EXPECT_EQ(get_config_int("game", "Saved", 0), 0);  // nothing was written into the definitions
}

}  // namespace
