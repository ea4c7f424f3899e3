// A small game for the player, power-up, projectile and HUD tests: a few
// items, weapons and object types with model sizes set by hand, a 10 by 10
// tile map with a wall, the player's object, a queue that keeps the events,
// a steerable clock and random source and a spy on the interface sounds.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/player.h"
#include "platform/plat_clock.h"
#include "platform/plat_random.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_model.h"

namespace fixture {

// Items by index.
enum { ITEM_DEFAULT, ITEM_HIT_POINT, ITEM_BULLETS, ITEM_ROCKETS, ITEM_GUN, ITEM_LAUNCHER, ITEM_LASER };
// Weapon types by index.
enum { WEAPON_DEFAULT, WEAPON_GUN, WEAPON_LAUNCHER, WEAPON_LASER };
// Object types by index.
enum { TYPE_PLAYER, TYPE_CRATE };
// Projectile types by index.
enum { SHOT_BULLET, SHOT_LASER, SHOT_ROCKET, SHOT_SPARK, SHOT_SLOW, SHOT_STILL, SHOT_FRACTION };
// The wall: tile column 8 (x 256 to 287) is solid and 64 high.
const int kWallX = 256;

inline std::vector<int>& SoundsPlayed() {
  static std::vector<int> sounds;
  return sounds;
}
inline void SpySound(int slot) { SoundsPlayed().push_back(slot); }

inline PLAT_UtcTime& Now() {
  static PLAT_UtcTime now;
  return now;
}
inline PLAT_UtcTime NowSource() { return Now(); }
// Moves the steered clock on by hundredths of a second (within one hour).
inline void Advance(int hundredths) {
  PLAT_UtcTime& t = Now();
  int ms = ((t.minute * 60 + t.second) * 1000 + t.millisecond) + hundredths * 10;
  t.millisecond = ms % 1000;
  t.second = (ms / 1000) % 60;
  t.minute = ms / 60000;
}

inline std::vector<int>& RandQueue() {
  static std::vector<int> q;
  return q;
}
inline int QueuedRand() {
  std::vector<int>& q = RandQueue();
  if (q.empty()) return 0;
  int v = q.front();
  q.erase(q.begin());
  return v;
}

inline ItemType Item(const char* name, int start, int max, bool reset, bool hud) {
  ItemType t;
  t.name = name;
  t.start = (int16_t)start;
  t.max = (int16_t)max;
  t.reset = reset;
  t.ShowOnHUD = hud;
  return t;
}

inline WeaponType Weapon(const char* name, int interval, int range) {
  WeaponType w;
  w.name = name;
  w.FireInterval = interval;
  w.range = range;
  return w;
}

inline ProjectileType Shot(const char* name, int kind, float speed, bool particle) {
  ProjectileType p;
  p.name = name;
  p.type = kind;
  p.speed = speed;
  p.particle = particle;
  if (kind == PROJECTILE_MODEL) TestSetBox(p.model, 4, 4, 4);
  return p;
}

inline void BuildData() {
  GameData& d = TheGameData;
  d = GameData();
  d.ItemTypes = {GameData::DefaultItem(),
                 Item("Hit Point", 100, 100, true, false),
                 Item("Bullets", 10, 400, false, true),
                 Item("Rockets", 0, 40, false, true),
                 Item("Machine Gun", 1, 1, false, false),
                 Item("Rocket Launcher", 0, 1, false, false),
                 Item("Laser Gun", 1, 1, true, false)};
  d.HitPointItem = ITEM_HIT_POINT;
  d.WeaponTypes = {GameData::DefaultWeapon(), Weapon("Machine Gun", 12, 320),
                   Weapon("Rocket Launcher", 90, 520), Weapon("Laser", 40, 400)};
  d.PlayerWeapons = {{ITEM_GUN, WEAPON_GUN, ITEM_BULLETS},
                     {ITEM_LAUNCHER, WEAPON_LAUNCHER, ITEM_ROCKETS},
                     {ITEM_LASER, WEAPON_LASER, 0}};
  ObjectClass k;
  k.name = "Tank";
  k.CanMove = true;
  d.ObjectClasses = {k};
  ObjectType player, crate;
  player.name = "Player";
  player.hp = 100;
  TestSetBox(player.model, 20, 20, 20);
  crate.name = "Crate";
  crate.hp = 50;
  TestSetBox(crate.model, 20, 20, 20);
  d.ObjectTypes = {player, crate};
  d.ProjectileTypes = {Shot("Bullet", PROJECTILE_BULLET, 0, false),
                       Shot("Beam", PROJECTILE_LASER, 0, false),
                       Shot("Rocket", PROJECTILE_MODEL, 4, false),
                       Shot("Spark", PROJECTILE_MODEL, 4, true),
                       Shot("Slow", PROJECTILE_MODEL, 0.5f, false),
                       Shot("Still", PROJECTILE_MODEL, 0, false),
                       Shot("Fraction", PROJECTILE_MODEL, 4.5f, false)};
  PowerUpType health = GameData::DefaultPowerUp(), ammo = GameData::DefaultPowerUp();
  health.name = "Health";
  health.CreditItem = ITEM_HIT_POINT;
  health.CreditCount = 25;
  ammo.name = "50% more Bullets";
  ammo.CreditItem = ITEM_BULLETS;
  ammo.CreditCount = 5;
  for (PowerUpType* p : {&health, &ammo}) {
    p->SizeX = p->SizeZ = 8;
    p->HalfSizeX = p->HalfSizeZ = 4;
  }
  d.PowerUpTypes = {GameData::DefaultPowerUp(), health, ammo};
}

// The map through its own operations: 10 by 10 tiles of open ground with
// the wall at tile column 8.
inline void BuildMap(MapClass& map) {
  map.Width = map.Height = 10;
  map.WorldWidth = map.WorldHeight = 10 * MAP_TILE_SIZE;
  map.Tiles.assign(100, 0);
  map.Title = "Test 100% Map";
  map.TileSet.Tiles[1].PassableType = TILE_SOLID;
  map.TileSet.Tiles[1].Height = 64;
  for (int y = 0; y < 10; ++y) map.SetTerrainTile(kWallX / MAP_TILE_SIZE, y, 1);
}

class PlayerGame : public ::testing::Test {
 protected:
  GameClass& game = TheGame;
  PlayerClass& player = TheGame.player;

  void SetUp() override {
    BuildData();
    game.objects.clear();
    game.powerUps.clear();
    game.projectiles.clear();
    game.map = MapClass();
    BuildMap(game.map);
    game.cellWidth = SG_CellSize(game.map.WorldWidth, GRID_COLUMNS);
    game.cellHeight = SG_CellSize(game.map.WorldHeight, GRID_ROWS);
    game.ClearGridObjects();
    game.ClearGridPowerUps();
    game.playerObject = nullptr;
    player = PlayerClass();
    TheSettings.FirstPerson = false;
    Now() = PLAT_UtcTime{2024, 5, 6, 10, 0, 0, 0};
    PLAT_SetUtcSource(&NowSource);
    RandQueue().clear();
    PLAT_SetRandSource(&QueuedRand);
    SoundsPlayed().clear();
    PlayerSound = &SpySound;
    GameScript.compiled = true;  // the queue keeps events while a script is compiled
    SC_ClearScriptQueue();
    GameMessageText.clear();
    GameMessageCountdown = -1;
    // The log file keeps every line, also without the toolkit's screen.
    MessageLogFile = tmpfile();
  }
  void TearDown() override {
    if (MessageLogFile) fclose(MessageLogFile);
    MessageLogFile = nullptr;
    GameScript.compiled = false;
    SC_ClearScriptQueue();
    PlayerSound = &Player_PlayInterfaceSound;
    PLAT_SetUtcSource(nullptr);
    PLAT_SetRandSource(nullptr);
    game.objects.clear();
    game.powerUps.clear();
    game.projectiles.clear();
    game.playerObject = nullptr;
    game.ClearGridObjects();
    game.ClearGridPowerUps();
    TheGameData = GameData();
  }

  // Spawns an object of the type with its footprint corner at (x, z).
  int Spawn(int type, float x, float z) {
    int id = game.GetNextObjectId();
    int index = game.SpawnObject(type, x, z, 0, 0, -1, true, id);
    game.RebuildObjectGrid();
    return index;
  }
  // The player's object at (x, z), heading the angle, with the counts of a
  // new game.
  GameObject& SpawnPlayer(float x, float z, float heading = 64) {
    int index = Spawn(TYPE_PLAYER, x, z);
    player.boundObjectId = game.objects[index].id;
    game.objects[index].orientation.y = heading;
    player.InitItemCounts();
    player.ResetItemCounts();
    game.UpdatePlayerLink();
    return game.objects[player.objectIndex];
  }
  std::vector<std::string> Events() const {
    return std::vector<std::string>(TheScriptQueue.statements,
                                    TheScriptQueue.statements + TheScriptQueue.count);
  }
  // The texts logged so far, without their time stamps.
  std::vector<std::string> LogLines() const { return TestLogLines(MessageLogFile); }
  std::string LastLogLine() const {
    std::vector<std::string> lines = LogLines();
    return lines.empty() ? "" : lines.back();
  }
};

}  // namespace fixture
