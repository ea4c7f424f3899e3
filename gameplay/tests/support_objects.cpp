/*
 * Builds a small world for the object tests and takes it down after each one. SetUp writes a game
 * script to a scratch folder, sends the log to a temporary file, takes over random numbers and
 * input, fills the game data, map and game state, and compiles the script last. Tests then place
 * objects with Spawn and SpawnPlayer, step the game with Tick, and read the outcome from the
 * objects, the script queue and the log. Nearly all of this state is global, so SetUp has to reset
 * whatever an earlier test may have changed.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "services/messagelog.h"
#include "gameplay/tests/objects_test_support.h"
#include "platform/plat_random.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_model.h"
#include "scriptapi/scriptapi.h"

// Static because SteeredRand is a plain function with no fixture to reach; SetUp empties the list
// for each test.
std::vector<int> ObjectsTest::randomValues;
size_t ObjectsTest::randomNext = 0;

// Hands out the test's values in order, then 1 from there on: with 4 and 9 in the list the calls
// give 4, 9, 1, 1.
static int SteeredRand() {
  if (ObjectsTest::randomNext < ObjectsTest::randomValues.size())
    return ObjectsTest::randomValues[ObjectsTest::randomNext++];
  return 1;  // odd, and no multiple of 3, 6, 22 or 200
}

// Every event the game queues has a function here, so the queue keeps the
// conditional ones and running it is clean.
static const char* const kEventScript =
    "void OnObjectTypeDie(int t, int id, float x, float y, float z) {}\n"
    "void OnObjectDie_5() {}\n"
    "void OnObjectDie_7() {}\n"
    "void OnObjectTypeRemoved(int t, float x, float y, float z, float h, float cx, float cy,"
    " float cz) {}\n"
    "void OnFireWeapon(int w, float x, float y, float z, float yaw, float pitch, int id) {}\n"
    "void OnWaypointReached_1(int id) {}\n"
    "void OnWaypointReached_2(int id) {}\n"
    "void OnPlayerOverTile_3(int x, int y) {}\n"
    "void OnPlayerOverTile_4(int x, int y) {}\n"
    "void TriggerA() {}\n";

static ObjectClass MakeClass(const char* name, bool canMove, bool land, bool water, bool walls) {
  ObjectClass k;
  k.name = name;
  k.CanMove = canMove;
  k.TurnSpeed = 4.0f;
  k.SpeedUpRate = 1.0f;
  k.SlowDownRate = 1.0f;
  k.CrossesLand = land;
  k.CrossesWater = water;
  k.CrossesWalls = walls;
  // Worked out from the three flags above, so a test that changes a flag later has to work it out
  // again.
  k.MovementKind = GD_MovementKind(land, water, walls);
  k.height = 0;
  return k;
}

static ObjectType MakeType(const char* name, int klass, int side, int speed, bool armed,
                           float height = 10) {
  ObjectType t;
  t.name = name;
  t.Class = klass;
  t.side = (int8_t)side;
  t.speed = speed;
  t.hp = 50;
  // Weapon 1 is the Gun, which SetUp places after the default weapon at index 0.
  if (armed) t.Weapons.push_back(1);
  t.AttackRange = 100;
  // The box extends from the position rather than around it: a tank at x 100 has its centre at
  // 108.
  TestSetBox(t.model, 16, height, 16);
  return t;
}

void ObjectsTest::SetUp() {
  scratch = std::make_unique<TestScratchFolder>("objects_test");
  folder = scratch->Path();
  ASSERT_FALSE(folder.empty());
  scratch->MakeFolder("base/game");
  {
    // The inner block closes the stream, so the whole script is on disk before it is compiled.
    std::ofstream out(folder + "/base/game/game.c", std::ios::binary);
    out << kEventScript;
  }
  MessageLogFile = tmpfile();
  ASSERT_NE(MessageLogFile, nullptr);

  randomValues.clear();
  randomNext = 0;
  PLAT_SetRandSource(SteeredRand);
  input = PYM_FakeInput();
  // The toolkit gets the address, so a test can press a key later by writing to input.
  PYM_SetFakeInput(&input);

  GameData& data = TheGameData;
  data.ObjectClasses.clear();
  // The CLASS_ constants index this list, so the order of the pushes must match them.
  data.ObjectClasses.push_back(MakeClass("Land", true, true, false, false));
  data.ObjectClasses.push_back(MakeClass("Water", true, false, true, false));
  data.ObjectClasses.push_back(MakeClass("Hover", true, true, true, true));
  data.ObjectClasses.push_back(MakeClass("Turret", false, true, false, false));
  data.ObjectClasses.push_back(MakeClass("Gunship", true, true, false, false));
  data.ObjectClasses[CLASS_LAND].TurnOnSpot = true;
  data.ObjectClasses[CLASS_GUNSHIP].FireWhileMoving = true;
  data.ObjectTypes.clear();
  // The same goes for the TYPE_ constants: Boat, for one, must stay at index 5.
  data.ObjectTypes.push_back(MakeType("Player", CLASS_LAND, 1, 0, false));
  data.ObjectTypes.push_back(MakeType("Tank", CLASS_LAND, 2, 2, true));
  data.ObjectTypes.push_back(MakeType("Drone", CLASS_HOVER, 2, 2, false));
  data.ObjectTypes.push_back(MakeType("Turret", CLASS_TURRET, 1, 0, true));
  data.ObjectTypes.push_back(MakeType("Neutral", CLASS_LAND, 0, 2, true));
  data.ObjectTypes.push_back(MakeType("Boat", CLASS_WATER, 2, 2, false));
  data.ObjectTypes.push_back(MakeType("Gunship", CLASS_GUNSHIP, 1, 2, true));
  data.ObjectTypes.push_back(MakeType("Tall", CLASS_LAND, 2, 0, false, 20));
  data.WeaponTypes.clear();
  data.WeaponTypes.push_back(GameData::DefaultWeapon());
  WeaponType gun;
  gun.name = "Gun";
  gun.FireInterval = 100;
  data.WeaponTypes.push_back(gun);
  data.ItemTypes.clear();
  data.ItemTypes.push_back(GameData::DefaultItem());
  ItemType hitPoint;
  hitPoint.name = "Hit Point";
  hitPoint.max = 1;
  data.ItemTypes.push_back(hitPoint);
  // Index of the item pushed just above; the player's itemCounts uses the same index.
  data.HitPointItem = 1;
  data.PowerUpTypes.clear();
  data.PowerUpTypes.push_back(GameData::DefaultPowerUp());
  data.PowerUpTypes[0].SizeX = 10;
  data.PowerUpTypes[0].SizeZ = 10;
  data.ProjectileTypes.clear();
  ProjectileType shell;
  shell.name = "Shell";
  shell.type = PROJECTILE_MODEL;
  data.ProjectileTypes.push_back(shell);

  GameClass& game = TheGame;
  MapClass& map = game.map;
  map.ClearObjects();
  map.Width = 10;
  map.Height = 8;
  // Tiles are 32 units wide, so the world is 320 by 256 and its last unit is at 319, 255.
  map.WorldWidth = map.Width * MAP_TILE_SIZE;
  map.WorldHeight = map.Height * MAP_TILE_SIZE;
  map.Tiles.assign((size_t)map.Width * map.Height, TILE_NUM_LAND);
  // Tileset::Reset makes bitmaps (it needs Allegro): set the fields by hand.
  for (Tile& tile : map.TileSet.Tiles) {
    tile.PassableType = TILE_LAND;
    tile.Height = 0;
  }
  map.TileSet.Tiles[TILE_NUM_WALL].PassableType = TILE_SOLID;
  map.TileSet.Tiles[TILE_NUM_WALL].Height = 32;
  map.TileSet.Tiles[TILE_NUM_WATER].PassableType = TILE_WATER;
  map.TileSet.Tiles[TILE_NUM_WATER].Height = -5;
  game.objects.clear();
  game.powerUps.clear();
  game.projectiles.clear();
  game.ClearGridObjects();
  game.ClearGridPowerUps();
  // Cell sizes follow from the world's size, so a test that resizes the map must set them again.
  game.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  game.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);
  game.playerObject = nullptr;
  game.player.boundObjectId = -1;
  game.player.objectIndex = -1;
  game.player.playerDead = false;
  // Must follow the item types, as it needs one count for each of them.
  game.player.itemCounts.assign(data.ItemTypes.size(), 0);
  for (uint8_t& e : game.tileEvents) e = 0;
  game.tileEvents[TILE_NUM_EVENT] = 1;
  game.tileEvents[TILE_NUM_EVENT2] = 1;
  game.godMode = 0;
  game.damageFlash = 0;
  game.tickDue = 1;
  for (uint8_t& s : game.PerformanceSwitches) s = 0;
  game.PerformanceSwitches[GAME_SWITCH_PROCESS_OBJECTS] = 1;
  game.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = 1;

  SC_SetEngineRegistration(SC_RegisterFunctions);
  SC_InitScripting();
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  // Leaves the queue empty, so Queued shows what the test itself caused.
  ClearQueue();
}

void ObjectsTest::TearDown() {
  GameClass& game = TheGame;
  game.objects.clear();
  game.powerUps.clear();
  game.projectiles.clear();
  game.ClearGridObjects();
  game.ClearGridPowerUps();
  // This points into the object list emptied above.
  game.playerObject = nullptr;
  game.map.ClearObjects();
  SC_ClearScriptQueue();
  GameScript.Unload();
  MapScript.Unload();
  PYM_SetFakeInput(nullptr);
  PLAT_SetRandSource(nullptr);
  // TearDown also runs after a SetUp that stopped early, so there may be no file to close.
  if (MessageLogFile) fclose(MessageLogFile);
  MessageLogFile = nullptr;
  scratch.reset();
}

// Copies the statements, oldest first, and leaves them queued; call ClearQueue to see only newer
// ones next time.
std::vector<std::string> ObjectsTest::Queued() {
  std::vector<std::string> out;
  for (int i = 0; i < TheScriptQueue.count; ++i) out.push_back(TheScriptQueue.statements[i]);
  return out;
}

void ObjectsTest::ClearQueue() { SC_ClearScriptQueue(); }

std::vector<std::string> ObjectsTest::Log() { return TestLogLines(MessageLogFile); }

// The text must equal a whole line, not just part of one.
bool ObjectsTest::Logged(const std::string& text) {
  for (const std::string& line : Log())
    if (line == text) return true;
  return false;
}

// ID 0 asks for the next free one. Returns an index, not a pointer, because later spawns can move
// the list; an erasure lower down shifts the index too. A refused spawn returns its negative index
// unchanged.
int ObjectsTest::Spawn(int type, float x, float z, float heading, int id) {
  GameClass& game = TheGame;
  if (id == 0) id = game.GetNextObjectId();
  int index = game.SpawnObject(type, x, z, 0, 0, -1, false, id);
  if (index < 0) return index;
  GameObject& o = game.objects[index];
  o.orientation.y = heading;
  // Both orientations get the heading, so the object starts with nothing left to turn.
  o.wantedOrientation.y = heading;
  o.active = true;
  return index;
}

int ObjectsTest::SpawnPlayer(float x, float z) {
  GameClass& game = TheGame;
  int id = game.GetNextObjectId();
  // The link is found through this ID, so the ID is bound before UpdatePlayerLink looks for the
  // object.
  game.player.boundObjectId = id;
  int index = game.SpawnObject(TYPE_PLAYER, x, z, 0, 0, -1, true, id);
  game.objects[index].active = true;
  game.UpdatePlayerLink();
  return index;
}

void ObjectsTest::Tick() {
  // Without a due tick Update would leave the objects where they are.
  TheGame.tickDue = 1;
  TheGame.Update();
}

// Takes tile numbers, not world units: tile 1 starts at unit 32.
void ObjectsTest::SetTile(int tx, int tz, int tile) {
  TheGame.map.SetTerrainTile(tx, tz, (uint16_t)tile);
}
