/*
 * Gives script tests a small, fixed world in the globals TheGameData and TheGame, and empties it
 * afterwards. SetUp fills the type tables first and then resets the running game and its map. The
 * spawn helpers put objects into that world by their index in the object type table, and Object
 * and Queued read results back. The globals outlive a test, so state that a test changes in them
 * has to be reset here.
 */
#include "scriptapi/tests/script_game_support.h"

#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "script/scriptqueue.h"

void ScriptGameTest::SetUp() {
  ScriptTest::SetUp();
  GameData& d = TheGameData;
  d.ObjectClasses.assign(1, ObjectClass());
  d.ObjectClasses[0].name = "Tracked";
  d.ObjectClasses[0].CanMove = true;
  d.ObjectTypes.assign(2, ObjectType());
  d.ObjectTypes[0].name = "Player";
  d.ObjectTypes[0].hp = 100;
  TestSetBox(d.ObjectTypes[0].model, 32, 16, 32);
  d.ObjectTypes[1].name = "Tank";
  d.ObjectTypes[1].hp = 120;
  d.ObjectTypes[1].speed = 3;
  TestSetBox(d.ObjectTypes[1].model, 40, 20, 30);
  // Slot 0 is the default item; resize then adds plain entries 1 and 2, which are filled in by
  // hand.
  d.ItemTypes.assign(1, GameData::DefaultItem());
  d.ItemTypes.resize(3);
  d.ItemTypes[1].name = "Hit Point";
  d.ItemTypes[1].max = 100;
  d.ItemTypes[2].name = "Bullets";
  d.ItemTypes[2].start = 100;
  d.ItemTypes[2].max = 400;
  // This is an index into ItemTypes, so it must follow the "Hit Point" entry if the entries move.
  d.HitPointItem = 1;
  d.PowerUpTypes.assign(1, GameData::DefaultPowerUp());
  d.PowerUpTypes.resize(2);
  d.PowerUpTypes[1].name = "Ammo";
  d.SpriteTypes.assign(2, SpriteType());
  d.SpriteTypes[0].name = "(none)";
  d.SpriteTypes[1].name = "Fire";
  d.SpriteTypes[1].fileName = "fire.ini";
  d.SpriteTypes[1].width = 32;
  d.SpriteTypes[1].height = 21;
  d.ProjectileTypes.assign(2, ProjectileType());
  d.ProjectileTypes[0].name = "Rocket";
  d.ProjectileTypes[0].type = PROJECTILE_MODEL;
  d.ProjectileTypes[1].name = "Shell";
  d.ProjectileTypes[1].type = PROJECTILE_MODEL;

  GameClass& g = TheGame;
  g.objects.clear();
  g.projectiles.clear();
  g.powerUps.clear();
  g.map.ClearObjects();
  g.map.Width = 8;
  g.map.Height = 6;
  g.map.WorldWidth = 8 * MAP_TILE_SIZE;
  g.map.WorldHeight = 6 * MAP_TILE_SIZE;
  // One entry per tile, 8 * 6 = 48, so this count changes together with Width and Height.
  g.map.Tiles.assign(48, 20);
  // Dividing 8 by 6 tiles into 16 by 12 cells makes a cell half a tile each way.
  g.cellWidth = g.map.WorldWidth / 16;
  g.cellHeight = g.map.WorldHeight / 12;
  g.godMode = 0;
  g.damageFlash = 0;
  g.cameraControl = CameraController();
  g.player.InitItemCounts();
  g.player.ResetItemCounts();
  g.player.playerDead = false;
  SC_MapChanged = false;
  SC_LevelComplete = false;
}

void ScriptGameTest::TearDown() {
  GameClass& g = TheGame;
  g.objects.clear();
  g.projectiles.clear();
  g.powerUps.clear();
  g.map.ClearObjects();
  g.map.Tiles.clear();
  g.map.Width = g.map.Height = 0;
  // The objects are gone by now, so the player's pointer, id and index must not go on referring to
  // one.
  g.playerObject = nullptr;
  g.player.boundObjectId = 0;
  g.player.objectIndex = -1;
  g.player.itemCounts.clear();
  g.ClearGridObjects();
  GameData& d = TheGameData;
  d.ObjectClasses.clear();
  d.ObjectTypes.clear();
  d.ItemTypes.clear();
  d.PowerUpTypes.clear();
  d.SpriteTypes.clear();
  d.ProjectileTypes.clear();
  d.WeaponTypes.clear();
  d.HitPointItem = 0;
  ScriptTest::TearDown();
}

int ScriptGameTest::Spawn(int type, float x, float z, int id, int waypointId) {
  return TheGame.SpawnObject(type, x, z, 0, 0, waypointId, false, id);
}

void ScriptGameTest::SpawnPlayer(int id, float x, float z) {
  // The id is bound before the spawn, and the link is updated last, once the index and the active
  // flag are in place. The returned index is used unchecked, so the spawn has to succeed.
  TheGame.player.boundObjectId = id;
  TheGame.player.objectIndex = TheGame.SpawnObject(0, x, z, 0, 0, -1, true, id);
  TheGame.objects[(size_t)TheGame.player.objectIndex].active = true;
  TheGame.UpdatePlayerLink();
}

GameObject& ScriptGameTest::Object(int id) {
  int index = TheGame.FindObjectIndex(id);
  // An unknown id fails the test without stopping it, so a shared empty object is returned to keep
  // the reference valid. Being static, it keeps whatever is written to it for later calls.
  EXPECT_GE(index, 0) << "no object " << id;
  static GameObject none;
  return index < 0 ? none : TheGame.objects[(size_t)index];
}

std::vector<std::string> ScriptGameTest::Queued() {
  // Copies the first count entries, so the result does not change when the queue runs afterwards.
  return std::vector<std::string>(TheScriptQueue.statements,
                                  TheScriptQueue.statements + TheScriptQueue.count);
}
