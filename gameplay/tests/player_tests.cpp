#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/tests/player_fixture.h"
#include "toolkit/pym_math.h"

using namespace fixture;

namespace {

class PlayerInventory : public PlayerGame {};
class PlayerWeapons : public PlayerGame {};
class PlayerFiring : public PlayerGame {};

TEST_F(PlayerInventory, CountsStartResetAndFill) {
  player.InitItemCounts();
  EXPECT_EQ(player.itemCounts, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0}));
  player.ResetItemCounts();
  EXPECT_EQ(player.itemCounts, (std::vector<int32_t>{0, 100, 10, 0, 1, 0, 1}));

  // Only the items with the reset flag go back to their start.
  player.itemCounts = {7, 3, 55, 9, 1, 1, 0};
  player.ResetItems(false);
  EXPECT_EQ(player.itemCounts, (std::vector<int32_t>{0, 100, 55, 9, 1, 1, 1}));
  player.ResetItems(true);
  EXPECT_EQ(player.itemCounts, (std::vector<int32_t>{0, 100, 10, 0, 1, 0, 1}));

  player.GiveAllItems();
  EXPECT_EQ(player.itemCounts, (std::vector<int32_t>{1, 100, 400, 40, 1, 1, 1}));
  EXPECT_EQ(LastLogLine(), "All items awarded to player");
}

TEST_F(PlayerInventory, PickUpCreditsUpToTheMaximum) {
  SpawnPlayer(40, 40);
  game.powerUps.resize(1);
  game.powerUps[0].powerUpType = &TheGameData.PowerUpTypes[2];  // 5 bullets
  struct Case {
    int before;
    bool taken;
    int after;
  } cases[] = {{0, true, 5}, {394, true, 399}, {398, true, 400}, {399, true, 400},
               {400, false, 400}, {450, false, 450}};
  for (const Case& c : cases) {
    player.itemCounts[ITEM_BULLETS] = c.before;
    EXPECT_EQ(player.PickUpPowerUp(0), c.taken) << c.before;
    EXPECT_EQ(player.itemCounts[ITEM_BULLETS], c.after) << c.before;
  }
  // The power-up's name is logged as it is, per-cent sign and all.
  player.itemCounts[ITEM_BULLETS] = 0;
  ASSERT_TRUE(player.PickUpPowerUp(0));
  EXPECT_EQ(LastLogLine(), "50% more Bullets");
}

TEST_F(PlayerInventory, HitPointPowerUpRaisesTheObjectsHitsAtOnce) {
  GameObject& o = SpawnPlayer(40, 40);
  o.hits = 60;
  game.UpdatePlayerLink();
  ASSERT_EQ(player.itemCounts[ITEM_HIT_POINT], 60);
  game.powerUps.resize(1);
  game.powerUps[0].powerUpType = &TheGameData.PowerUpTypes[1];  // 25 hit points
  ASSERT_TRUE(player.PickUpPowerUp(0));
  EXPECT_EQ(player.itemCounts[ITEM_HIT_POINT], 85);
  EXPECT_EQ(game.objects[player.objectIndex].hits, 85);
  ASSERT_TRUE(player.PickUpPowerUp(0));
  EXPECT_EQ(game.objects[player.objectIndex].hits, 100);
  EXPECT_FALSE(player.PickUpPowerUp(0));
}

TEST_F(PlayerInventory, WithoutAnItemNamedHitPointTheBuiltInItemLeavesHitsAlone) {
  TheGameData.ItemTypes[ITEM_HIT_POINT].name = "Health";
  TheGameData.HitPointItem = 0;  // what the lookup gives when no item has the name
  GameObject& o = SpawnPlayer(40, 40);
  o.hits = 70;
  TheGameData.ItemTypes[0].max = 10;
  player.itemCounts[0] = 0;
  game.powerUps.resize(1);
  game.powerUps[0].powerUpType = &TheGameData.PowerUpTypes[0];
  game.powerUps[0].powerUpType->CreditItem = 0;
  ASSERT_TRUE(player.PickUpPowerUp(0));
  EXPECT_EQ(game.objects[player.objectIndex].hits, 70);
}

TEST_F(PlayerInventory, PickUpRefusedWithoutTheObjectOrAPowerUp) {
  game.powerUps.resize(1);
  game.powerUps[0].powerUpType = &TheGameData.PowerUpTypes[2];
  player.InitItemCounts();
  EXPECT_FALSE(player.PickUpPowerUp(0));  // no player's object
  SpawnPlayer(40, 40);
  EXPECT_FALSE(player.PickUpPowerUp(1));
  EXPECT_FALSE(player.PickUpPowerUp(-1));
  game.powerUps[0].powerUpType->CreditItem = 99;  // names no item
  EXPECT_FALSE(player.PickUpPowerUp(0));
}

// Weapons 0 and 2 are held (the gun and the laser), 1 (the launcher) is not.
TEST_F(PlayerWeapons, SearchWithAndWithoutWrapping) {
  SpawnPlayer(40, 40);
  struct Case {
    int from;
    bool wrap;
    int next, previous;
  } cases[] = {
      {-1, false, 0, -1}, {-1, true, 0, 2},  {0, false, 2, -1}, {0, true, 2, 2},
      {2, false, -1, 0},  {2, true, 0, 0},   {1, false, 2, 0},  {1, true, 2, 0},
      {7, true, 0, 2},    {-5, false, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(player.FindNextWeapon(c.from, c.wrap), c.next) << c.from << " " << c.wrap;
    EXPECT_EQ(player.FindPreviousWeapon(c.from, c.wrap), c.previous) << c.from << " " << c.wrap;
  }
  // With one usable weapon, wrapping comes back to it; from an unusable
  // weapon that is all there is, it comes back to that one.
  player.itemCounts[ITEM_LASER] = 0;
  EXPECT_EQ(player.FindNextWeapon(0, true), 0);
  EXPECT_EQ(player.FindPreviousWeapon(0, true), 0);
  player.itemCounts[ITEM_GUN] = 0;
  EXPECT_EQ(player.FindNextWeapon(1, true), 1);
}

TEST_F(PlayerWeapons, SearchAlwaysEnds) {
  // No usable weapon, an empty list, no object: nothing found, every way.
  SpawnPlayer(40, 40);
  player.itemCounts = {0, 100, 0, 0, 0, 0, 0};
  for (int from : {-1, 0, 1, 2})
    for (bool wrap : {false, true}) {
      EXPECT_EQ(player.FindNextWeapon(from, wrap), wrap && from >= 0 ? from : -1);
      EXPECT_EQ(player.FindPreviousWeapon(from, wrap), wrap && from >= 0 ? from : -1);
    }
  player.NextWeapon(true);
  player.PreviousWeapon(true);
  EXPECT_EQ(player.currentWeapon, -1);
  EXPECT_EQ(SoundsPlayed(), (std::vector<int>{PLAYER_SOUND_NO_WEAPON, PLAYER_SOUND_NO_WEAPON}));

  TheGameData.PlayerWeapons.clear();
  EXPECT_EQ(player.FindNextWeapon(-1, true), -1);
  EXPECT_EQ(player.FindPreviousWeapon(-1, true), -1);
  EXPECT_EQ(player.FindNextWeapon(0, true), -1);

  BuildData();
  game.objects.clear();
  game.UpdatePlayerLink();
  EXPECT_EQ(player.FindNextWeapon(-1, true), -1);
  EXPECT_EQ(player.FindPreviousWeapon(0, true), -1);
}

TEST_F(PlayerWeapons, ChangingPlaysTheSoundsAndStopsFiring) {
  SpawnPlayer(40, 40);
  player.SelectWeapon(0);
  player.StartFiring();
  ASSERT_NE(player.fireInterval, 0);
  player.NextWeapon(false);  // to the laser
  EXPECT_EQ(player.currentWeapon, 2);
  EXPECT_EQ(player.fireInterval, 0);
  player.NextWeapon(false);  // the last usable one: kept
  EXPECT_EQ(player.currentWeapon, 2);
  player.NextWeapon(true);  // round to the first
  EXPECT_EQ(player.currentWeapon, 0);
  player.PreviousWeapon(false);  // the first: kept
  EXPECT_EQ(player.currentWeapon, 0);
  player.PreviousWeapon(true);
  EXPECT_EQ(player.currentWeapon, 2);
  EXPECT_EQ(SoundsPlayed(),
            (std::vector<int>{PLAYER_SOUND_WEAPON_SELECT, PLAYER_SOUND_WEAPON_SELECT,
                              PLAYER_SOUND_NO_WEAPON, PLAYER_SOUND_WEAPON_SELECT,
                              PLAYER_SOUND_NO_WEAPON, PLAYER_SOUND_WEAPON_SELECT}));

  // Outside the list, or without the object, nothing changes.
  SoundsPlayed().clear();
  player.SelectWeapon(3);
  player.SelectWeapon(-1);
  EXPECT_EQ(player.currentWeapon, 2);
  game.objects.clear();
  game.UpdatePlayerLink();
  player.SelectWeapon(0);
  player.NextWeapon(true);
  EXPECT_EQ(player.currentWeapon, 2);
  EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(PlayerWeapons, ANewGameHoldsAWeaponOnceTheObjectExists) {
  // A new game asks before the map has spawned the player's object.
  player.InitItemCounts();
  player.ResetItemCounts();
  player.currentWeapon = -1;
  player.NextWeapon(true);
  EXPECT_EQ(player.currentWeapon, -1);
  EXPECT_TRUE(SoundsPlayed().empty());

  GameObject& o = SpawnPlayer(40, 40);
  (void)o;
  player.UpdateWeapon();
  EXPECT_EQ(player.currentWeapon, 0);
  EXPECT_EQ(SoundsPlayed(), (std::vector<int>{PLAYER_SOUND_WEAPON_SELECT}));
  // Once only: a later weapon change stays.
  player.SelectWeapon(2);
  player.UpdateWeapon();
  EXPECT_EQ(player.currentWeapon, 2);

  // With nothing usable there is no weapon and no sound.
  player = PlayerClass();
  SoundsPlayed().clear();
  player.NextWeapon(true);
  SpawnPlayer(80, 40);
  player.itemCounts = {0, 100, 0, 0, 0, 0, 0};
  player.UpdateWeapon();
  EXPECT_EQ(player.currentWeapon, -1);
  EXPECT_TRUE(SoundsPlayed().empty());
}

// A weapon whose item is gone (the new map's reset, a script) gives way to
// the next usable one round the list, or to none.
TEST_F(PlayerWeapons, AWeaponNoLongerHeldGivesWay) {
  const struct {
    const char* name;
    int current;
    std::vector<int32_t> counts;  // gun, launcher, laser
    int result;
    bool sound;
  } cases[] = {
      {"laser gone: round to the gun", 2, {1, 0, 0}, 0, true},
      {"launcher gone: on to the laser", 1, {1, 0, 1}, 2, true},
      {"laser gone, launcher held", 2, {0, 1, 0}, 1, true},
      {"nothing held: none", 2, {0, 0, 0}, -1, false},
      {"still held: kept", 2, {1, 0, 1}, 2, false},
      {"none selected: stays none", -1, {1, 1, 1}, -1, false},
  };
  for (const auto& c : cases) {
    player = PlayerClass();
    game.objects.clear();
    SpawnPlayer(40, 40);
    player.currentWeapon = c.current;
    player.itemCounts[ITEM_GUN] = c.counts[0];
    player.itemCounts[ITEM_LAUNCHER] = c.counts[1];
    player.itemCounts[ITEM_LASER] = c.counts[2];
    player.fireInterval = 40;
    SoundsPlayed().clear();
    player.DropWeaponNotHeld();
    EXPECT_EQ(player.currentWeapon, c.result) << c.name;
    EXPECT_EQ(SoundsPlayed(), c.sound ? std::vector<int>{PLAYER_SOUND_WEAPON_SELECT} : std::vector<int>{})
        << c.name;
    if (c.result != c.current) {
      EXPECT_EQ(player.fireInterval, 0) << c.name;
    }
  }
}

// The player's object has its centre at (50, 10, 150), heading +x.
class Firing : public PlayerGame {
 protected:
  void SetUp() override {
    PlayerGame::SetUp();
    SpawnPlayer(40, 140, 64);
    player.SelectWeapon(0);  // the machine gun: 12 hundredths, bullets
  }
};

TEST_F(Firing, FirstShotAtOnceThenAtTheInterval) {
  player.StartFiring();
  EXPECT_EQ(player.fireInterval, 12);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 9);
  player.UpdateWeapon();
  Advance(11);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 9);  // not yet
  Advance(1);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 8);
  Advance(12);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 7);
  const std::string shot = "OnFireWeapon( 1,50,10,150,64,0,1)";
  EXPECT_EQ(Events(), (std::vector<std::string>{shot, shot, shot}));

  player.StopFiring();
  Advance(50);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 7);
}

TEST_F(Firing, NoAmmunitionShowsTheMessageAndFiresNothing) {
  player.itemCounts[ITEM_BULLETS] = 1;
  player.StartFiring();
  player.UpdateWeapon();
  for (int i = 0; i < 3; ++i) {
    Advance(12);
    player.UpdateWeapon();
  }
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 0);
  EXPECT_EQ(Events().size(), 1u);
  EXPECT_EQ(GameMessageText, "No Bulletss for Machine Gun");
  // Shown once while it lasts: one log line for three empty shots.
  int lines = 0;
  for (const std::string& l : LogLines()) lines += l == "No Bulletss for Machine Gun";
  EXPECT_EQ(lines, 1);
}

TEST_F(Firing, AWeaponWithoutAmmunitionUsesNoItems) {
  player.SelectWeapon(2);  // the laser
  const std::vector<int32_t> before = player.itemCounts;
  player.StartFiring();
  player.UpdateWeapon();
  Advance(40);
  player.UpdateWeapon();
  EXPECT_EQ(player.itemCounts, before);
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnFireWeapon( 3,50,10,150,64,0,1)",
                                                "OnFireWeapon( 3,50,10,150,64,0,1)"}));
}

// Firing the laser when its item goes: the next shot is the gun's, and the
// laser fires no more.
TEST_F(Firing, AWeaponTakenAwayIsNeverFired) {
  player.SelectWeapon(2);
  player.StartFiring();
  player.UpdateWeapon();
  player.itemCounts[ITEM_LASER] = 0;
  Advance(40);
  player.UpdateWeapon();  // gives way to the gun and stops firing
  EXPECT_EQ(player.currentWeapon, 0);
  player.StartFiring();
  player.UpdateWeapon();
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnFireWeapon( 3,50,10,150,64,0,1)",
                                                "OnFireWeapon( 1,50,10,150,64,0,1)"}));
}

TEST_F(Firing, TiltTowardsTheTargetAndNeverNotANumber) {
  // A crate ahead and raised: its centre is at (150, 110, 150).
  int crate = Spawn(TYPE_CRATE, 140, 140);
  game.objects[crate].position.y = 100;
  char up[16];
  snprintf(up, sizeof up, "%.0f", PYM_GetPitch(50, 10, 150, 150, 110, 150));
  ASSERT_STRNE(up, "0");
  struct Case {
    int underMouse;
    bool firstPerson;
    float pitch;
    std::string tilt;
  } cases[] = {
      {crate, false, 0, up},  // the object under the mouse
      {-1, false, 0, up},     // auto-aim finds the crate along the heading
      {0, false, 0, "0"},     // the player's own object: no horizontal distance
      {-1, true, 12, "12"},   // first person: the view's pitch
  };
  for (const Case& c : cases) {
    SC_ClearScriptQueue();
    TheSettings.FirstPerson = c.firstPerson;
    player.firstPersonPitch = c.pitch;
    player.objectUnderMouse = c.underMouse;
    player.StartFiring();
    player.UpdateWeapon();
    ASSERT_EQ(Events().size(), 1u) << c.underMouse;
    EXPECT_EQ(Events()[0], "OnFireWeapon( 1,50,10,150,64," + c.tilt + ",1)") << c.underMouse;
    EXPECT_EQ(Events()[0].find("nan"), std::string::npos);
  }
  // Facing away, auto-aim finds nothing and the shot is level.
  SC_ClearScriptQueue();
  TheSettings.FirstPerson = false;
  player.objectUnderMouse = -1;
  game.objects[player.objectIndex].orientation.y = 192;
  player.StartFiring();
  player.UpdateWeapon();
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnFireWeapon( 1,50,10,150,192,0,1)"}));
}

TEST_F(Firing, AutoAimAlongTheHeadingWithinRange) {
  int crate = Spawn(TYPE_CRATE, 140, 140);  // from x 140: 90 units ahead of the centre
  EXPECT_EQ(player.AutoAim(100), crate);
  EXPECT_EQ(player.AutoAim(80), -1);  // the probe stops short of it
  EXPECT_EQ(player.AutoAim(0), -1);
  EXPECT_EQ(player.AutoAim(-50), -1);
  game.objects[player.objectIndex].orientation.y = 192;  // facing away
  EXPECT_EQ(player.AutoAim(400), -1);
}

TEST_F(Firing, NothingWithoutAWeaponOrWhileHidden) {
  player.StartFiring();
  game.objects[player.objectIndex].hidden = true;
  player.UpdateWeapon();
  EXPECT_EQ(player.fireInterval, 0);
  EXPECT_TRUE(Events().empty());

  game.objects[player.objectIndex].hidden = false;
  player.currentWeapon = -1;
  player.fireInterval = 12;
  player.fireAtOnce = true;
  player.UpdateWeapon();
  EXPECT_TRUE(Events().empty());
  player.StartFiring();  // no weapon: no firing
  EXPECT_EQ(player.fireInterval, 12);

  // A weapon whose interval is 0 still fires.
  player.SelectWeapon(0);
  TheGameData.WeaponTypes[WEAPON_GUN].FireInterval = 0;
  player.StartFiring();
  EXPECT_GT(player.fireInterval, 0);
  player.UpdateWeapon();
  EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
