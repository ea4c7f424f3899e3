// The game's flow from a new game through the map list: loading and starting
// each map, compiling its scripts and the table of tiles with tile events.
#include "gameplay/game_mapflow.h"

#include <allegro.h>
#include <strings.h>

#include <cstdio>
#include <string>

#include "audio/music.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "platform/plat_path.h"
#include "platform/plat_random.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_dialogs.h"

// Runs a new game through the map list: each round loads a map by its index, starts it and plays
// it, and the result decides whether the index moves on, stays or the game ends. InitMap and the
// console's map command both go through LoadMap to StartMap, while TestPlayMap gets there with a
// map handed to it. StartMap rebuilds objects, grid, scripts and camera from whatever the member
// map holds, so that must be filled first.
GameClass TheGame;

void GameClass::NewGame() {
  player.InitItemCounts();
  player.ResetItemCounts();
  TheSettings.FirstPerson = false;  // every new game starts in the top-down view
  mapIndex = 0;
  godMode = 0;
  gameStarted = 1;
  PYM_ResetFrameTimer(&frameTimer);
  player.ResetItems(true);
  // Reset first, so that the step to the next weapon does not start from the one held in the last
  // game.
  player.currentWeapon = -1;
  player.NextWeapon(true);
}

const char* const kGameNoMapsText = "There are no maps to play: the map list (game\\MapList.ini) holds none";

// GameMapFlow holds plain function pointers, which cannot point at member functions, so these
// wrappers pass the call on.
static bool RealInitMap(GameClass& game, int level) { return game.InitMap(level); }
static int RealPlayMap(GameClass& game) { return game.PlayMap(); }
static void RealTell(const char* text) { PYM_MessageBox("%s", text); }

GameMapFlow Game_RealMapFlow() {
  GameMapFlow flow;
  flow.initMap = &RealInitMap;
  flow.playMap = &RealPlayMap;
  flow.tell = &RealTell;
  return flow;
}

void Game_PlayMapList(GameClass& game, const GameMapFlow& flow) {
  const int count = (int)TheGameData.MapList.size();
  // Tested before NewGame, so an empty list leaves the player's items and the settings untouched.
  if (count == 0) {
    LogMessage("Game_PlayGame: No maps in list");
    if (flow.tell) flow.tell(kGameNoMapsText);
    return;
  }
  game.NewGame();
  for (;;) {
    // playMap runs only after initMap succeeds, and a failure of either ends the game the same
    // way. Both pointers must be set; only tell may be null.
    int result = flow.initMap(game, game.mapIndex) ? flow.playMap(game) : GAME_MAP_FAILED;
    if (result == GAME_MAP_FAILED) {
      LogMessage("Unable to load game map");
      return;
    }
    if (result == GAME_QUIT) return;
    if (result == GAME_LEVEL_COMPLETE) {
      // With three maps the indices run from 0 to 2: completing map 1 moves on to 2, and
      // completing 2 ends the game.
      if (game.mapIndex >= count - 1) {
        LogMessage("Well done");
        return;
      }
      game.mapIndex++;
    }
    // Anything else (a replay after death) plays the same map again.
  }
}

void GameClass::Game_PlayGame() { Game_PlayMapList(*this, Game_RealMapFlow()); }

bool GameClass::InitMap(int level) {
  const int count = (int)TheGameData.MapList.size();
  if (level < 0 || level >= count) {
    allegro_message("InitMap: %d is not a valid level number (Map count=%d)", level, count);
    return false;
  }
  const MapListEntry& entry = TheGameData.MapList[level];
  // Asked for before the load, so the call is made even when the map then fails to load.
  AUD_PlayMusic(entry.music.c_str());
  return LoadMap(entry.map.c_str());
}

bool GameClass::LoadMap(const char* file) {
  // On failure StartMap is not reached, so the objects and scripts in play stay as they are.
  if (!map.InitMap(file)) {
    LogMessage("%s", map.LastError.c_str());
    return false;
  }
  return StartMap();
}

// The index of the object type named "Player"; -1 when no type has the name.
static int FindPlayerType() {
  int n = TheGameData.GetObjectTypeNumber("Player");
  if (n < 0 || n >= (int)TheGameData.ObjectTypes.size()) return -1;
  // The number counts only if the type stored there really has the name; case is ignored, so
  // "player" will do.
  if (strcasecmp(TheGameData.ObjectTypes[n].name.c_str(), "Player") != 0) return -1;
  return n;
}

// The starting angle of a placed object: its own when it specifies one, a
// random one for a class that moves, else 0.
static uint8_t PlacementAngle(const ObjectPlacement& p) {
  if (p.specifyAngle) return p.angle;
  const GameData& d = TheGameData;
  if (p.type >= 0 && p.type < (int)d.ObjectTypes.size()) {
    // Type and class are both checked against their tables, and a bad index in either gives the
    // angle 0.
    int c = d.ObjectTypes[p.type].Class;
    if (c >= 0 && c < (int)d.ObjectClasses.size() && d.ObjectClasses[c].CanMove)
      return (uint8_t)(PLAT_Rand() % 256);
  }
  return 0;
}

bool GameClass::StartMap() {
  // A level completed on the previous map must not end this one.
  SC_LevelComplete = false;

  // Looked up before anything is cleared, so a missing type fails with the present objects still
  // in place.
  const int playerType = FindPlayerType();
  if (playerType < 0) {
    LogMessage("StartMap: No object type named \"Player\"");
    return false;
  }

  ClearGridObjects();
  ClearGridPowerUps();
  cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
  cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);

  objects.clear();
  // The pointer refers into objects, whose elements are now gone; it stays null until
  // UpdatePlayerLink.
  playerObject = nullptr;
  for (const ObjectPlacement& p : map.Objects)
    SpawnObject(p.type, (float)p.x, (float)p.y, PlacementAngle(p), p.heightOffset, p.waypointId,
                false, p.id);

  const int id = GetNextObjectId();
  player.boundObjectId = id;
  const int index = SpawnObject(playerType, 0.0f, 0.0f, 0, 0, -1, true, id);
  player.objectIndex = index;
  // Other objects wake when DrawObjects first draws them, but it skips the player's object in
  // first person, so that one is woken here.
  if (index >= 0 && index < (int)objects.size()) objects[index].active = true;
  player.playerDead = false;
  // Follows the last spawn of the start, because a growing vector can move its elements and leave
  // an earlier pointer dangling.
  UpdatePlayerLink();

  powerUps.clear();
  for (const PowerUpPlacement& p : map.PowerUps) SpawnPowerUp((float)p.x, (float)p.y, p.type);

  CompileScripts();
  map.BuildTerrain();
  minimap.Build(map);

  SC_AddScriptToQueue("OnUpdateIDs();", true);
  if (index >= 0 && index < (int)objects.size()) {
    // The player was spawned at 0, 0 and moves to the first start zone here; the y of a map
    // position is the z of the world.
    objects[index].position.x = (float)map.StartZones[0].x;
    objects[index].position.z = (float)map.StartZones[0].y;
  }
  player.firstPersonPitch = 0.0f;
  SC_AddScriptToQueue("OnMapStart_Global();", true);
  SC_AddScriptToQueue("OnMapStart();", true);
  // Otherwise an object followed on the previous map would remain the camera's target.
  cameraControl.targetMode = CAMERA_TARGET_PLAYER;
  cameraControl.positionMode = CAMERA_POSITION_DEFAULT;
  LogMessage("%s", map.Title.c_str());
  return true;
}

int GameClass::TestPlayMap(MapClass mapCopy) {
  map.ReplaceWith(mapCopy);
  if (!StartMap()) return GAME_MAP_FAILED;
  return PlayMap();
}

void GameClass::CompileScripts() {
  SC_CompileGameScript("game\\game.c");
  // The map's script shares its name: "town.map" goes with "town.c".
  std::string mapScript = PLAT_ReplaceExtension(map.FileName, "c");
  if (mapScript.size() > 767) mapScript.resize(767);
  SC_CompileMapScript(mapScript.c_str());
  char name[64];
  // Needs both scripts compiled first, since it asks for each name from OnPlayerOverTile_0 to
  // OnPlayerOverTile_1023. The table then answers by tile number without a search by name.
  for (int n = 0; n < GAME_TILE_NUMBERS; ++n) {
    snprintf(name, sizeof name, "OnPlayerOverTile_%d", n);
    tileEvents[n] = SC_FunctionExists(name) ? 1 : 0;
  }
}

// Gives the first and last tile the rectangle touches, both included and held inside the map. With
// tiles of 32, x = 40 and w = 30 give columns 40 / 32 = 1 to 70 / 32 = 2.
void GameClass::GetTileRangeOfRect(int x, int z, int w, int h, int* x1, int* y1, int* x2,
                                   int* y2) {
  *x1 = x / MAP_TILE_SIZE;
  *y1 = z / MAP_TILE_SIZE;
  *x2 = (x + w) / MAP_TILE_SIZE;
  *y2 = (z + h) / MAP_TILE_SIZE;
  map.ClampToMap(*x1, *y1);
  map.ClampToMap(*x2, *y2);
}

void GameClass::Shutdown() {
  performancePanel.Clear();
  ClearGridObjects();
  ClearGridPowerUps();
}
