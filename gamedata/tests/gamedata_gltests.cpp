// Loading with a screen: the sample game's definitions, the HUD icons, and
// everything given back by UnloadData.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

#include "audio/sounds.h"
#include "gamedata/gamedata.h"
#include "gamedata/tests/support_gamedata.h"

namespace {

// SetUpTestSuite runs once, ahead of the suite's tests, because the textures and display lists
// they build need an OpenGL context.
class GameDataScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  TestLog log;
};

// An unset variable gives an empty path; the tests that need the game assert on it and so fail
// instead of being skipped.
std::string GameDir() {
  const char* dir = getenv("MUB_GAME_DIR");
  return dir ? dir : "";
}

// Every OpenGL texture and list the loaded data holds (not the shared default).
void Collect(const GameData& d, std::set<unsigned>& textures, std::set<unsigned>& lists) {
  auto model = [&](const Model& m) {
    if (!m.Loaded) return;
    // A model's lists are a run of ListCount names from DisplayListBase: a base of 5 with 3 lists
    // gives 5, 6 and 7.
    for (int i = 0; i < m.ListCount; ++i) lists.insert(m.DisplayListBase + i);
  };
  for (const ItemType& i : d.ItemTypes)
    if (i.HudIconOwned) textures.insert(i.HudIcon.TextureName);
  for (const PowerUpType& p : d.PowerUpTypes) model(p.model);
  for (const ProjectileType& p : d.ProjectileTypes) {
    model(p.model);
    if (p.LineMask.Loaded) textures.insert(p.LineMask.TextureName);
  }
  for (const ObjectType& t : d.ObjectTypes) model(t.model);
  for (const SpriteType& s : d.SpriteTypes)
    for (const SpriteFrame& f : s.frames) {
      if (f.ownsTexture) textures.insert(f.texture.TextureName);
      if (f.displayList) lists.insert(f.displayList);
    }
  for (const PYM_Texture* t : {&d.HealthNormalTexture, &d.HealthHurtTexture,
                               &d.HealthLowTexture, &d.AmmoTexture})
    if (t->Loaded) textures.insert(t->TextureName);
}

TEST_F(GameDataScreen, TheSampleGameLoadsCleanlyAndUnloadsEverything) {
  ASSERT_FALSE(GameDir().empty());
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // The loader finds its files relative to the working folder, so the test enters the game's
  // folder for the load and returns before the later checks, which could end it early.
  ASSERT_EQ(chdir(GameDir().c_str()), 0);
  // With the sample's sounds loaded, every sound the definitions name is found.
  AUD_PreLoadSamples();
  ASSERT_FALSE(SoundTable.empty());
  // Loading the sounds may log lines of its own; the count taken here lets them be erased, so that
  // only the lines logged from here on are compared.
  const size_t loaderLines = log.Lines().size();
  GameData d;
  d.LoadData();
  ASSERT_EQ(chdir(previous), 0);
  std::vector<std::string> lines = log.Lines();
  lines.erase(lines.begin(), lines.begin() + (long)loaderLines);

  // Only the counts and the built-in item, which no power-up pictures: every
  // weapon and ammunition item has its icon.
  std::vector<std::string> expected = {
      "LoadData: Added 2 maps",
      "LoadData: Added 8 power ups",
      "LoadData: Added 6 object classes",
      "LoadData: Added 5 object types",
      "LoadData: No suitable HUD icon was generated for item default",
  };
  // An exact match: a model, texture or sprite that failed to load would add a line and fail here.
  EXPECT_EQ(lines, expected);
  EXPECT_GE(d.PowerUpTypes[1].PickUpSound, 0);
  for (const ObjectType& t : d.ObjectTypes) {
    if (!t.LoopSound.empty()) {
      EXPECT_GE(t.LoopSoundNumber, 0) << t.name;
    }
  }
  AUD_UnloadSamples();

  EXPECT_EQ(d.MenuMusic, "menu.xm");
  // Number 0 is the built-in item, so the game's first item has number 1.
  EXPECT_EQ(d.HitPointItem, 1);
  EXPECT_EQ(d.GetObjectTypeNumber("Player"), 0);
  for (const ObjectType& t : d.ObjectTypes) {
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(t.model.Loaded);
    EXPECT_TRUE(t.model.ProjectionsBuilt);
    EXPECT_GT(t.AttackRange, 0);
  }
  // Starts at 1 to pass over the built-in power-up, which has no model.
  for (size_t i = 1; i < d.PowerUpTypes.size(); ++i) {
    const PowerUpType& p = d.PowerUpTypes[i];
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.model.Loaded);
    EXPECT_EQ(p.SizeX, (int)p.model.Depth);
    EXPECT_EQ(p.SizeZ, (int)p.model.Height);
    // A model less than 1 deep would be cut to 0, which the comparison above lets through.
    EXPECT_GT(p.SizeX, 0);
    // Each power-up's item shows the side view of its model.
    const ItemType& item = d.ItemTypes[p.CreditItem];
    EXPECT_TRUE(item.HudIconOwned);
    EXPECT_EQ(item.HudIcon.Width, p.model.SideView->w);
  }
  // Every weapon of the player's uses an ammunition item that lies on the
  // maps as a power-up, so the HUD has a count to show for each.
  ASSERT_EQ(d.PlayerWeapons.size(), 3u);
  for (const PlayerWeapon& w : d.PlayerWeapons) {
    SCOPED_TRACE(d.WeaponTypes[(size_t)w.weapon].name);
    // Above 0 means a real item was found, as 0 is both the built-in item and the answer for a
    // missing name.
    EXPECT_GT(w.AmmoItem, 0);
    EXPECT_GT(d.GetPowerUpForItem(w.AmmoItem), 0);
  }
  EXPECT_EQ(d.ProjectileTypes.size(), 4u);
  EXPECT_TRUE(d.ProjectileTypes[0].model.Loaded);
  for (size_t i = 1; i < d.ProjectileTypes.size(); ++i)
    EXPECT_TRUE(d.ProjectileTypes[i].LineMask.Loaded) << d.ProjectileTypes[i].name;
  // Three files and the built-in sprite at 0.
  ASSERT_EQ(d.SpriteTypes.size(), 4u);
  // Here effects.ini is a folder whose name fits the scan's pattern; the file in it is found,
  // while the folder is not taken for a sprite.
  EXPECT_GT(d.GetSpriteTypeNumber("effects.ini\\fire.ini"), 0);
  EXPECT_GT(d.GetSpriteTypeNumber("water.ini"), 0);
  EXPECT_TRUE(d.HealthNormalTexture.Loaded && d.HealthHurtTexture.Loaded &&
              d.HealthLowTexture.Loaded && d.AmmoTexture.Loaded);
  EXPECT_FALSE(d.ShowcaseObjectTypes.empty());
  EXPECT_FALSE(d.ShowcasePowerUps.empty());

  std::set<unsigned> textures, lists;
  // The names are gathered before unloading, since UnloadData empties the tables that hold them.
  Collect(d, textures, lists);
  EXPECT_GE(textures.size(), 15u);
  // Shows that the names are live, without which the checks after unloading would pass for names
  // that were never made.
  for (unsigned t : textures) EXPECT_TRUE(glIsTexture(t)) << t;
  for (unsigned l : lists) EXPECT_TRUE(glIsList(l)) << l;

  d.UnloadData();
  for (unsigned t : textures) EXPECT_FALSE(glIsTexture(t)) << t;
  for (unsigned l : lists) EXPECT_FALSE(glIsList(l)) << l;
  // Records that fell back to the default texture don't own it, so it has to survive.
  EXPECT_TRUE(glIsTexture(PYM_GetDefaultTexture().TextureName));
  EXPECT_TRUE(d.MapList.empty() && d.ItemTypes.empty() && d.PowerUpTypes.empty() &&
              d.ProjectileTypes.empty() && d.WeaponTypes.empty() && d.PlayerWeapons.empty() &&
              d.ObjectClasses.empty() && d.ObjectTypes.empty() && d.SpriteTypes.empty());
  EXPECT_FALSE(d.HealthNormalTexture.Loaded || d.AmmoTexture.Loaded);
  // Kept until exit.
  EXPECT_EQ(d.MenuMusic, "menu.xm");
  EXPECT_FALSE(d.ShowcasePowerUps.empty());
  EXPECT_EQ(d.HitPointItem, 1);
}

// Items are numbered 0 default, 1 Hit Point, 2 Shells and 3 Spare. Shells is credited first by
// Broken, whose model is missing, and then by Good, whose model loads; only Broken counts, so
// Shells keeps the default icon.
TEST_F(GameDataScreen, OnlyTheFirstPowerUpOfAnItemGivesItsIcon) {
  ASSERT_FALSE(GameDir().empty());
  TestFolder folder;
  std::string model = GameDir() + "/base/models/PowerUps/health.ms3d";
  ASSERT_EQ(system(("mkdir -p base/models/PowerUps && cp '" + model + "' base/models/PowerUps/")
                       .c_str()),
            0);
  TestWriteFile("base/game/items.ini",
                "[info]\nItemsCount = 3\n[item0]\nname = Hit Point\n[item1]\nname = Shells\n"
                "[item2]\nname = Spare\n");
  TestWriteFile("base/game/PowerUps.ini",
                "[info]\nPowerUpsCount = 3\n"
                "[PowerUp0]\nname = Broken\nCreditItem = Shells\nmodel = missing.ms3d\n"
                "[PowerUp1]\nname = Good\nCreditItem = Shells\nmodel = health.ms3d\n"
                "[PowerUp2]\nname = Health\nCreditItem = Hit Point\nmodel = health.ms3d\n");
  GameData d;
  d.LoadData();
  unsigned def = PYM_GetDefaultTexture().TextureName;
  ASSERT_EQ(d.ItemTypes.size(), 4u);
  EXPECT_TRUE(d.ItemTypes[1].HudIconOwned);
  EXPECT_NE(d.ItemTypes[1].HudIcon.TextureName, def);
  for (int i : {0, 2, 3}) {
    EXPECT_FALSE(d.ItemTypes[i].HudIconOwned) << i;
    EXPECT_EQ(d.ItemTypes[i].HudIcon.TextureName, def) << i;
  }
  EXPECT_TRUE(log.Contains("LoadData: No suitable HUD icon was generated for item Shells"));
  EXPECT_TRUE(log.Contains("LoadData: No suitable HUD icon was generated for item Spare"));
  // Hit Point is credited only by Health, whose model is the copied one.
  EXPECT_FALSE(log.Contains("LoadData: No suitable HUD icon was generated for item Hit Point"));
  // Unloading four items that fell back keeps the toolkit's default texture.
  d.UnloadData();
  EXPECT_TRUE(glIsTexture(def));
}

// The first call meets tables that were never filled, the second the state the first leaves
// behind.
TEST_F(GameDataScreen, UnloadingNothingLoadedDoesNoHarm) {
  GameData d;
  d.UnloadData();
  d.UnloadData();
  EXPECT_TRUE(glIsTexture(PYM_GetDefaultTexture().TextureName));
}

}  // namespace
