// The game in play: one object for the whole run holding the camera, the live
// objects, power-ups and projectiles, the map being played, the player's
// control state, the minimap, the spatial grid and the game's switches.
#pragma once
#include <cstdint>
#include <vector>

#include "services/propertypanel.h"
#include "gameplay/camera.h"
#include "gameplay/collision.h"
#include "services/game_switches.h"
#include "gameplay/gameobject.h"
#include "gameplay/player.h"
#include "gameplay/powerup.h"
#include "gameplay/projectile.h"
#include "gameplay/spatialgrid.h"
#include "toolkit/pym_timer.h"
#include "world/lights.h"
#include "world/map.h"
#include "world/minimap.h"

// The performance switches by their place in PerformanceSwitches (the two
// the terrain build reads are named in game_switches.h).
enum {
  GAME_SWITCH_SHOW_FPS = 0,
  GAME_SWITCH_DRAW_OBJECTS = 1,
  GAME_SWITCH_DRAW_TERRAIN = 2,
  GAME_SWITCH_DRAW_TILE_TOPS = 3,
  // GAME_SWITCH_DRAW_TILE_SIDES = 4
  GAME_SWITCH_DRAW_HUD = 5,
  // GAME_SWITCH_TEXTURE_TERRAIN = 6
  GAME_SWITCH_PROCESS_OBJECTS = 7,
  GAME_SWITCH_PROCESS_SCRIPT = 8,
  GAME_SWITCH_LIGHTING = 9,
  GAME_SWITCH_FLAT_SHADED_MODELS = 10,
  GAME_SWITCH_WIREFRAME = 11,
};

// The switches whose change the panel acts on, in previousSwitches order.
enum {
  GAME_PREVIOUS_TILE_TOPS,
  GAME_PREVIOUS_TILE_SIDES,
  GAME_PREVIOUS_FLAT_SHADED,
  GAME_PREVIOUS_TEXTURE_TERRAIN,
  GAME_PREVIOUS_WIREFRAME,
  GAME_PREVIOUS_COUNT,
};

static const int GAME_TILE_NUMBERS = 1024;

// What the frame loop hands back.
enum {
  GAME_MAP_FAILED = 0,     // the map did not load or start
  GAME_QUIT = 1,           // Esc
  GAME_LEVEL_COMPLETE = 2,
  GAME_REPLAY = 3,         // the player died and pressed Space
};

class GameClass {
 public:
  CameraClass camera;
  std::vector<GameObject> objects;  // addressed by index or by ID
  std::vector<PowerUpObject> powerUps;
  std::vector<ProjectileObject> projectiles;
  CameraController cameraControl;
  MapClass map;
  Lights lights;
  PlayerClass player;
  Minimap minimap;
  int16_t minimapMode = 0;  // 0 off, 1 on, 2 on and transparent
  int16_t gameStarted = 0;  // 1 from the first NewGame on
  GridCell grid[GRID_CELLS];  // row by row
  int32_t cellWidth = 0, cellHeight = 0;
  // The player's object inside objects; null when there is none. Renewed by
  // UpdatePlayerLink.
  GameObject* playerObject = nullptr;
  uint8_t tileEvents[GAME_TILE_NUMBERS] = {};  // a script defines OnPlayerOverTile_<n>
  uint8_t godMode = 0;
  int16_t mapIndex = 0;
  int32_t damageFlash = 0;  // frames left of the red flash
  PYM_FrameTimer frameTimer = {};
  uint8_t tickDue = 0;      // a logic tick is due in this frame
  uint8_t panelShown = 0;   // the performance panel (F8)
  // The one game's switches live in Game_Switches, where the terrain build
  // reads them.
  uint8_t (&PerformanceSwitches)[GAME_SWITCH_COUNT] = Game_Switches.PerformanceSwitches;
  uint8_t previousSwitches[GAME_PREVIOUS_COUNT] = {};
  PropertyPanel performancePanel;
  // The panel's rows edit these; the frame copies them to and from the
  // switches around each panel update.
  bool panelValues[GAME_SWITCH_COUNT] = {};

  GameClass() = default;
  GameClass(const GameClass&) = delete;
  GameClass& operator=(const GameClass&) = delete;

  // --- Map flow (game_mapflow.cpp) ---
  void NewGame();
  // Plays the map list from its first entry until the player quits or the
  // last map is complete.
  void Game_PlayGame();
  bool InitMap(int level);
  bool LoadMap(const char* file);
  bool StartMap();
  int TestPlayMap(MapClass mapCopy);
  void CompileScripts();
  void GetTileRangeOfRect(int x, int z, int w, int h, int* x1, int* y1, int* x2, int* y2);
  // Clean-up at program exit.
  void Shutdown();

  // --- Frame loop, controls and performance panel (game_frameloop.cpp,
  // game_controls.cpp, game_panel.cpp) ---
  void InitPerformancePanel();
  // Plays the started map: GAME_QUIT, GAME_LEVEL_COMPLETE or GAME_REPLAY.
  int PlayMap();

  // --- World drawing (game_drawworld.cpp) ---
  void DrawWorld();
  void DrawMinimap();

  // --- Camera (game_camera.cpp) ---
  void UpdateCamera();
  void ReleaseCamera();

  // --- Update tick ---
  void Update();
  // Tells audio where positional sound is heard from (each update).
  void HandListenerToAudio();

  // --- Movement, collision and the spatial grid ---
  int MoveWithCollision(Vector3* position, float width, float height, float depth, float heading,
                        float direction, float pitch, int steps, int kind, int excludeId,
                        int checkId, CollisionResult* result);
  bool TestFootprint(const int* corners, int count, float yLow, float yHigh, int kind,
                     int excludeId, CollisionResult* result);
  void ClearGridObjects();
  void ClearGridPowerUps();
  void RebuildObjectGrid();
  void RebuildPowerUpGrid();
  void GetObjectsInRect(std::vector<int>* out, int x, int z, int w, int h, int filter, int max,
                        int excludeId, int side);
  void GetPowerUpsInRect(std::vector<int>* out, int x, int z, int w, int h);
  int PickObjectUnderMouse();
  static bool ListContains(const std::vector<int>& list, int value);
  // During the think pass only the thinking object moves, so the tests
  // reject far objects from a compact summary of each (the thinking one is
  // always read in full). Begin builds the summaries, Refresh renews one
  // after its object thought, End drops them.
  void BeginThinkPass();
  void RefreshSummary(int index);
  void EndThinkPass();
  bool summariesLive = false;
  int thinkingIndex = -1;
  std::vector<SG_ObjectSummary> objectSummaries;
  SG_FineGrid fineGrid;

  // --- Spawning, damage and death ---
  int SpawnObject(int typeIndex, float x, float z, uint8_t angle, int16_t heightOffset,
                  int waypointId, bool stationary, int id);
  int GetNextObjectId();
  int FindObjectIndex(int id);
  void UpdatePlayerLink();
  void SpawnPowerUp(float x, float z, int powerUpType);
  void RemovePowerUp(int index);
  void ApplyDamageToArea(int x, int y, int z, int radius, int damage, int ownerId);
  void KillObject(int index);

  // --- HUD and cell info ---
  void DrawHUD();
  void ShowCellInfo(float x, float z);
};

// Adds a projectile of the type (-1 is refused with a log line).
void SpawnProjectile(int typeIndex, float x, float y, float z, float swivel, float tilt, int range,
                     int ownerId);

// The one game, for the whole run.
extern GameClass TheGame;
