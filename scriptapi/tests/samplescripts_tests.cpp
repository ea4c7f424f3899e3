// The sample game's scripts, compiled with the real registration and played
// through the queue against the sample game's own definitions.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "services/messagelog.h"
#include "platform/plat_random.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "scriptapi/tests/script_game_support.h"

#ifndef MUB_SOURCE_DIR
#error "MUB_SOURCE_DIR names the source tree"
#endif

namespace {

// Tests read the sample game from the source tree but load it from a copy under the working
// directory, so the originals are only read.
const std::string kBase = std::string(MUB_SOURCE_DIR) + "/base";

// Each random draw gives 0, which fixes the scripts' random choices; the wreck test counts on it
// for the kind of box that drops.
int ZeroRand() { return 0; }

// Swaps the base fixture's small definition set for the sample game's. A test calls StartMap once,
// then feeds events through Run or Kill and reads the game state, the message text and the log.
// Scripts, game objects and definitions are globals, so TearDown must undo what SetUp and the test
// left in them.
class SampleScriptsTest : public ScriptGameTest {
 protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    // A static local, so Allegro is installed once per process and later tests reuse the result.
    // SYSTEM_NONE needs no display.
    static bool allegro = install_allegro(SYSTEM_NONE, &errno, atexit) == 0;
    ASSERT_TRUE(allegro);
    // The sample game's definitions and scripts; its models and pictures are
    // not needed here.
    std::string copy = "cp '" + kBase + "'/game/*.ini '" + kBase + "/game/game.c' base/game/ && cp '" +
                       kBase + "'/maps/*.c base/maps/ && cp -r '" + kBase + "/sprites' base/";
    // The wildcards stand outside the quotes so that the shell expands them, while the quotes keep
    // a path with spaces whole. The && chain makes one failed copy fail the setup.
    ASSERT_EQ(system(copy.c_str()), 0);
    TheGameData.UnloadData();  // the small set of the fixture goes
    TheGameData.LoadData();
    // Shows that the copied definitions were loaded rather than the fixture's own, which hold
    // fewer types.
    ASSERT_EQ(TheGameData.ObjectTypes.size(), 5u);
    // Boxes of the size the sample models have, so that damage finds them.
    for (ObjectType& t : TheGameData.ObjectTypes) TestSetBox(t.model, 32, 20, 32);
    TheGame.player.InitItemCounts();
    TheGame.player.ResetItemCounts();
    PLAT_SetRandSource(ZeroRand);
    // Drops whatever loading logged, so a test's log checks see only its own work.
    ClearLog();
  }
  void TearDown() override {
    // Takes ZeroRand out again, so that later tests in the process do not inherit the fixed draws.
    PLAT_SetRandSource(nullptr);
    TheGameData.UnloadData();
    ScriptGameTest::TearDown();
  }

  int Type(const char* name) { return TheGameData.GetObjectTypeNumber(name); }

  // Places the objects of a map in the order the map holds them (IDs from
  // 1), the player after them, compiles both scripts and runs the map-start
  // events as a map start does.
  void StartMap(const char* mapScript, const std::vector<const char*>& types) {
    // Rows of ten, 20 apart in x and 40 apart in z: index 0 lands at (20, 20), index 5 at (120,
    // 20), and an index 10 would start the next row at (20, 60). The ID is the index plus 1.
    for (size_t i = 0; i < types.size(); ++i)
      Spawn(Type(types[i]), 20.0f + 20.0f * (float)(i % 10), 20.0f + 40.0f * (float)(i / 10),
            (int)i + 1);
    // Asked for once the map's objects are placed, because the low IDs from 1 up belong to them
    // and the scripts address them by number.
    player = TheGame.GetNextObjectId();
    SpawnPlayer(player, 200, 150);
    SC_CompileGameScript("game\\game.c");
    SC_CompileMapScript(mapScript);
    ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
    ASSERT_TRUE(MapScript.compiled) << MapScript.lastError;
    for (const char* event : {"OnUpdateIDs();", "OnMapStart_Global();", "OnMapStart();"})
      SC_AddScriptToQueue(event, true);
    Run();
  }
  // With no statement it only runs what is already queued, which is how StartMap plays its three
  // events.
  void Run(const std::string& statement = "") {
    if (!statement.empty()) SC_AddScriptToQueue(statement.c_str(), false);
    // Objects may have been spawned or killed since the last run, so the grid is brought up to
    // date before a script looks for them by place.
    TheGame.RebuildObjectGrid();
    SC_RunScriptQueue();
  }
  // Sees only lines logged since the last ClearLog; a test that clears halfway no longer checks
  // what came before.
  bool LoggedError() {
    for (const std::string& line : Log())
      if (line.find(": ERR :") != std::string::npos || line.find(" : WARN : ") != std::string::npos ||
          line.find("failed") != std::string::npos)
        return true;
    return false;
  }
  // Goes through the script function rather than writing hits directly. Callers read the death
  // handler's message right afterwards, so the death has to be answered within this one Run.
  void Kill(int id) { Run("SC_SetObjectHits(" + std::to_string(id) + ", 0);"); }

  int player = -1;
};

// The order is part of the test: position plus 1 is the ID. Here 1 is the patrol tank, 3 to 5 are
// the compound's turrets and 6 is the hovercraft.
const std::vector<const char*> kLevel1 = {"Tank", "Tank", "Turret", "Turret", "Turret",
                                          "Hovercraft"};
// IDs 6 to 8 are the outer guns and 9 is the keep's turret; inserting an entry before them would
// shift all four.
const std::vector<const char*> kLevel2 = {"Gunboat", "Gunboat", "Tank",   "Tank",   "Hovercraft",
                                          "Turret",  "Turret",  "Turret", "Turret", "Tank"};

TEST_F(SampleScriptsTest, EveryScriptCompilesWithoutErrorsOrWarnings) {
  for (const char* map : {"maps\\level1.c", "maps\\level2.c"}) {
    // Without this, the second map could pass on the first one's "Compiled" line for game.c, or
    // fail on its errors.
    ClearLog();
    SC_CompileGameScript("game\\game.c");
    SC_CompileMapScript(map);
    EXPECT_TRUE(GameScript.compiled) << GameScript.lastError;
    EXPECT_TRUE(MapScript.compiled) << MapScript.lastError;
    EXPECT_FALSE(LoggedError()) << map;
    EXPECT_TRUE(Logged("Compiled base\\game\\game.c"));
    EXPECT_TRUE(Logged(std::string("Compiled base\\") + map));
  }
  // The events the game's rules answer.
  for (const char* event : {"OnFireWeapon(", "OnProjectileHit(", "OnObjectTypeDie(",
                            "OnObjectTypeRemoved(", "OnUpdateIDs();", "OnMapStart_Global();"})
    EXPECT_TRUE(GameScript.FunctionExists(event)) << event;
}

TEST_F(SampleScriptsTest, EachWeaponFiresItsProjectile) {
  StartMap("maps\\level1.c", kLevel1);
  int rocket = TheGameData.GetProjectileTypeNumber("Rocket");
  int bullet = TheGameData.GetProjectileTypeNumber("Bullet");
  int laser = TheGameData.GetProjectileTypeNumber("Laser");
  int spark = TheGameData.GetProjectileTypeNumber("Spark");
  // Projectiles are listed in the order the script creates them: the Tank Cannon's rocket comes
  // first and its spark second.
  struct Case {
    const char* weapon;
    std::vector<int> projectiles;
  } cases[] = {
      {"Machine Gun", {bullet}}, {"Rocket Launcher", {rocket}}, {"Laser", {laser}},
      {"Tank Cannon", {rocket, spark}}, {"Turret Gun", {bullet}}, {"Light Gun", {bullet}},
      {"Boat Rockets", {rocket}},
  };
  for (const Case& c : cases) {
    // Empties the list so that index 0 is this weapon's first shot.
    TheGame.projectiles.clear();
    int weapon = TheGameData.GetWeaponTypeNumber(c.weapon);
    char event[128];
    // After the weapon come the position (150, 10, 90), the heading 64, the pitch -3 and the
    // shooter's ID. Whole numbers survive the trip through text, so the angles can be compared
    // exactly.
    snprintf(event, sizeof event, "OnFireWeapon( %d,%.0f,%.0f,%.0f,%.0f,%.0f,%d)", weapon, 150.0,
             10.0, 90.0, 64.0, -3.0, player);
    Run(event);
    // Has to be fatal, since the loop below indexes the list by the expected count.
    ASSERT_EQ(TheGame.projectiles.size(), c.projectiles.size()) << c.weapon;
    for (size_t i = 0; i < c.projectiles.size(); ++i) {
      const ProjectileObject& p = TheGame.projectiles[i];
      EXPECT_EQ(p.typeIndex, c.projectiles[i]) << c.weapon;
      EXPECT_EQ(p.ownerId, player);
      EXPECT_EQ(p.orientation.y.angle, 64.0f);
      EXPECT_EQ(p.orientation.x.angle, -3.0f);
    }
    // Only the first projectile is held to the weapon's range; the Tank Cannon's spark is not
    // compared.
    EXPECT_EQ(TheGame.projectiles[0].range, (float)TheGameData.WeaponTypes[(size_t)weapon].range)
        << c.weapon;
  }
  EXPECT_FALSE(LoggedError());
}

TEST_F(SampleScriptsTest, HitsDamageTheAreaAndEnemyShotsHurtLess) {
  StartMap("maps\\level1.c", kLevel1);
  GameObject& tank = Object(1);  // corner (20, 20), centre (36, 36)
  int rocket = TheGameData.GetProjectileTypeNumber("Rocket");
  int bullet = TheGameData.GetProjectileTypeNumber("Bullet");
  Run("OnProjectileHit( " + std::to_string(bullet) + ", 36, 10, 36, 64, " + std::to_string(player) +
      ");");
  // The player's bullet takes 6 of the tank's 100 hits, leaving 94; the rocket then takes 30,
  // leaving 64.
  EXPECT_EQ(tank.hits, 100 - 6);
  Run("OnProjectileHit( " + std::to_string(rocket) + ", 36, 10, 36, 64, " + std::to_string(player) +
      ");");
  EXPECT_EQ(tank.hits, 100 - 6 - 30);
  // A turret's bullet on the player.
  GameObject& me = Object(player);
  // The player's corner is (200, 150), so half a 32-unit box further on puts the hit at (216,
  // 166). The shooter is object 3, a turret, and the same bullet now takes 2 instead of 6.
  Run("OnProjectileHit( " + std::to_string(bullet) + ", 216, 10, 166, 0, 3);");
  EXPECT_EQ(me.hits, 100 - 2);
  EXPECT_FALSE(LoggedError());
}

// Every map start, a try again after a death included, brings the bullets
// and rockets up to a least and leaves more alone.
TEST_F(SampleScriptsTest, EachMapStartsWithAtLeastSomeAmmunition) {
  // The rows cover nothing held, one short of each least, exactly the least, and well above it.
  struct Case {
    int bullets, rockets;
    int wantBullets, wantRockets;
  } cases[] = {{0, 0, 150, 5}, {149, 4, 150, 5}, {150, 5, 150, 5}, {300, 12, 300, 12}};
  StartMap("maps\\level1.c", kLevel1);
  for (const Case& c : cases) {
    // SC_GiveItem adds a difference, so the count held is subtracted first and the gift may be
    // negative: going from 150 bullets to 149 gives -1.
    SC_GiveItem("Bullet", c.bullets - SC_GetItemCount("Bullet"));
    SC_GiveItem("Rocket", c.rockets - SC_GetItemCount("Rocket"));
    Run("OnMapStart_Global();");
    EXPECT_EQ(SC_GetItemCount("Bullet"), c.wantBullets) << c.bullets;
    EXPECT_EQ(SC_GetItemCount("Rocket"), c.wantRockets) << c.rockets;
  }
  EXPECT_FALSE(LoggedError());
}

TEST_F(SampleScriptsTest, DeathsAreAnnouncedAndWrecksBurn) {
  StartMap("maps\\level1.c", kLevel1);
  ClearLog();
  Kill(6);
  EXPECT_TRUE(Logged("Destroyed object 6 (1 so far)"));
  // The steered rand gives 0: an ammunition box where it died.
  ASSERT_EQ(TheGame.powerUps.size(), 1u);
  // A power-up points at its record in the type table, so comparing addresses identifies its type.
  EXPECT_EQ(TheGame.powerUps[0].powerUpType, &TheGameData.PowerUpTypes[(size_t)TheGameData.GetPowerUpTypeNumber("Ammo")]);

  // Four wrecks removed: only the last three still burn.
  size_t mapSprites = TheGame.map.Sprites.size();
  // Each removal adds a burning sprite to the map. The fourth must also take one away, so four
  // calls leave a net gain of three.
  for (int i = 0; i < 4; ++i) Run("OnObjectTypeRemoved( 1, 20, 0, 20, 64, 36, 10, 36);");
  EXPECT_EQ(TheGame.map.Sprites.size(), mapSprites + 3);

  Kill(player);
  EXPECT_TRUE(TheGame.player.playerDead);
  EXPECT_EQ(GameMessageText, "Your vehicle is destroyed. Press Space to try again.");
  EXPECT_FALSE(LoggedError());
}

TEST_F(SampleScriptsTest, FirstLandingFliesOverThenEndsOnThePadOnceTheCompoundIsClear) {
  StartMap("maps\\level1.c", kLevel1);
  CameraController& camera = TheGame.cameraControl;
  // The map start painted the pad and began the fly-over.
  EXPECT_EQ(TheGame.map.GetTerrainTile(3, 3), 162);
  EXPECT_EQ(TheGame.map.GetTerrainTile(4, 4), 162);
  EXPECT_TRUE(SC_MapChanged);
  EXPECT_EQ(camera.targetMode, CAMERA_TARGET_POINT);
  EXPECT_EQ(camera.positionMode, CAMERA_POSITION_POINT);
  // The road patrol reaches its second waypoint, then its third.
  Run("OnWaypointReached_2(1);");
  EXPECT_EQ(camera.targetMode, CAMERA_TARGET_OBJECT);
  EXPECT_EQ(camera.targetObjectId, 1);
  EXPECT_EQ(camera.positionMode, CAMERA_POSITION_FOLLOW);
  Run("OnWaypointReached_3(1);");
  EXPECT_EQ(camera.targetMode, CAMERA_TARGET_PLAYER);
  EXPECT_EQ(camera.positionMode, CAMERA_POSITION_DEFAULT);

  // The pad does nothing while turrets stand.
  Run("OnPlayerOverTile_162(3,3)");
  EXPECT_FALSE(SC_LevelComplete);
  Kill(3);
  EXPECT_EQ(GameMessageText, "2 turrets left in the compound.");
  Kill(4);
  EXPECT_EQ(GameMessageText, "1 turret left in the compound.");
  // Earlier deaths may have left power-ups too, so the search for the reward starts at this count.
  size_t powerUps = TheGame.powerUps.size();
  Kill(5);
  EXPECT_EQ(GameMessageText, "The compound is clear. Return to the landing pad!");
  // The reward: a laser gun to pick up under the flag, and cells for it.
  const int laserGun = TheGameData.GetPowerUpTypeNumber("Laser Gun");
  const int cells = TheGameData.GetPowerUpTypeNumber("Cells");
  // Both names must be known before they are used as indexes into the type table.
  ASSERT_GT(laserGun, 0);
  ASSERT_GT(cells, 0);
  int reward = -1, ammunition = -1;
  for (size_t i = powerUps; i < TheGame.powerUps.size(); ++i) {
    if (TheGame.powerUps[i].powerUpType == &TheGameData.PowerUpTypes[(size_t)laserGun]) reward = (int)i;
    if (TheGame.powerUps[i].powerUpType == &TheGameData.PowerUpTypes[(size_t)cells]) ammunition = (int)i;
  }
  ASSERT_NE(reward, -1);
  ASSERT_NE(ammunition, -1);
  // Ties the dropped power-up to the item it credits: "Cells" on the ground counts as "Cell" for
  // the player.
  EXPECT_EQ(TheGameData.ItemTypes[(size_t)TheGameData.PowerUpTypes[(size_t)cells].CreditItem].name, "Cell");
  EXPECT_EQ(SC_GetItemCount("Laser Gun"), 0);
  EXPECT_TRUE(TheGame.player.PickUpPowerUp(reward));
  EXPECT_EQ(SC_GetItemCount("Laser Gun"), 1);
  // Clearing the compound does not end the level by itself; the player still has to drive onto the
  // pad.
  EXPECT_FALSE(SC_LevelComplete);
  // A different pad tile from the earlier try at (3, 3), now that no turret stands.
  Run("OnPlayerOverTile_162(4,3)");
  EXPECT_TRUE(SC_LevelComplete);
  EXPECT_EQ(GameMessageText, "First Landing complete.");
  EXPECT_FALSE(LoggedError());
}

TEST_F(SampleScriptsTest, RiverCrossingShieldsTheKeepUntilTheOuterGunsFall) {
  // Seven waypoints from x 64 to x 160, laid before the map starts, because the script sends its
  // hovercraft to one that is looked up as 7.
  for (int i = 0; i < 7; ++i) TheGame.map.AddWaypoint(64 + 16 * i, 64, true);
  StartMap("maps\\level2.c", kLevel2);
  EXPECT_EQ(SC_GetObjectIndestructible(9), 1);
  EXPECT_EQ(TheGame.cameraControl.targetObjectId, 1);
  EXPECT_EQ(TheGame.cameraControl.positionMode, CAMERA_POSITION_ABOVE);
  Run("OnWaypointReached_2(1);");
  EXPECT_EQ(TheGame.cameraControl.positionMode, CAMERA_POSITION_DEFAULT);

  // Concrete away from the bridge's far half calls up no one; on it, once.
  size_t objects = TheGame.objects.size();
  Run("OnPlayerOverTile_160(36,15)");
  Run("OnPlayerOverTile_160(60,40)");
  EXPECT_EQ(TheGame.objects.size(), objects);
  // Both tiles lie on the far half. The first call brings the hovercraft and the second must add
  // nothing, hence one more object rather than two.
  Run("OnPlayerOverTile_160(42,15)");
  Run("OnPlayerOverTile_160(43,15)");
  ASSERT_EQ(TheGame.objects.size(), objects + 1);
  const GameObject& hover = TheGame.objects.back();
  EXPECT_EQ(hover.typeIndex, Type("Hovercraft"));
  EXPECT_EQ(hover.waypointIndex, TheGame.map.FindWaypointIndex(7));
  EXPECT_TRUE(hover.active);
  EXPECT_EQ(hover.maxSpeed, 4);

  Kill(6);
  EXPECT_EQ(GameMessageText, "2 outer guns left.");
  Kill(7);
  EXPECT_EQ(GameMessageText, "1 outer gun left.");
  // Two of the three outer guns are gone and the shield still holds; only the death of gun 8
  // lowers it.
  EXPECT_EQ(SC_GetObjectIndestructible(9), 1);
  Kill(8);
  EXPECT_EQ(SC_GetObjectIndestructible(9), 0);
  EXPECT_EQ(GameMessageText, "The keep's shield is down. Take out its turret!");
  // Losing the shield is not the end of the level. Turret 9 has to die as well, which the next
  // Kill can do only now that it is destructible.
  EXPECT_FALSE(SC_LevelComplete);
  Kill(9);
  EXPECT_TRUE(SC_LevelComplete);
  EXPECT_EQ(GameMessageText, "The fortress has fallen. River Crossing complete.");
  EXPECT_FALSE(LoggedError());
}

}  // namespace
