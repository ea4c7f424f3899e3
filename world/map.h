// The map: a grid of tile numbers, the placements on it, message triggers,
// start zones, its tileset and the display list of its terrain.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/tileset.h"

// A placement's x and y are world x and world z; one tile is 32 units.
static const int MAP_TILE_SIZE = 32;
static const int MAP_START_ZONES = 6;
// Positions and sizes read from a map file are held to this distance from
// 0, far beyond any map: sums of a few of them stay well inside int.
static const int MAP_COORD_LIMIT = 1 << 28;
int Map_BoundCoordinate(int v);

struct ObjectPlacement {
  int x = 0, y = 0;
  int type = 0;            // index into the game data's object types
  bool specifyAngle = false;
  uint8_t angle = 0;       // byte angle
  int16_t heightOffset = 0;
  int id = 0;
  int waypointId = -1;     // waypoint the object starts on, -1 none
};

struct Waypoint {
  int x = 0, y = 0;
  int id = 0;
  int nextId = -1;     // following waypoint, -1 none
  int nextIndex = -1;  // its place in the list; see UpdateWaypointNumbers
};

struct SpritePlacement {
  int x = 0, y = 0;
  int id = 0;
  int type = 0;  // index into the game data's sprite types
  uint8_t angle = 0;
};

struct PowerUpPlacement {
  int x = 0, y = 0;
  int type = 0;  // index into the game data's power-up types
};

struct MessageTrigger {
  std::string text;  // script statement queued when the player enters
  int x = 0, y = 0;  // top-left corner, world units
  int16_t width = 64, height = 64;
};

struct StartZone {
  int x = 0, y = 0, width = 0, height = 0;
};

// Start zone order; the editor shows these names.
extern const char* const MapStartZoneNames[MAP_START_ZONES];

class MapClass {
 public:
  bool TerrainListValid = false;
  std::string Title;
  std::string Author;
  std::string WebEmail;
  std::string FileName;
  int16_t Width = 0, Height = 0;  // tiles
  int16_t Theatre = 0;            // 0 none, 1 grass, 2 snow, 3 sand, 4 mud, 5 lava
  std::vector<uint16_t> Tiles;    // tile (x, y) at y * Width + x
  std::vector<ObjectPlacement> Objects;
  std::vector<Waypoint> Waypoints;
  std::vector<SpritePlacement> Sprites;
  std::vector<PowerUpPlacement> PowerUps;
  std::vector<MessageTrigger> MessageTriggers;
  StartZone StartZones[MAP_START_ZONES];
  int PolygonCount = 0;
  std::string LastError;
  uint32_t TerrainList = 0;
  Tileset TileSet;
  int WorldWidth = 0, WorldHeight = 0;  // Width * 32, Height * 32

  MapClass() = default;
  ~MapClass();
  // Copies start without a terrain list; they share the tile textures.
  MapClass(const MapClass& other);
  MapClass& operator=(const MapClass& other);
  // Assignment for the map that owns its tile textures (the game's): those
  // the other map does not share are released first.
  void ReplaceWith(const MapClass& other);

  bool IsInWorld(int x, int y) const;  // world units
  bool IsOnMap(int x, int y) const;    // tiles
  void ClampToMap(int& x, int& y) const;
  uint16_t GetTerrainTile(int x, int y) const;  // the tile must be on the map
  int GetNextObjectId() const;
  int GetNextSpriteId() const;
  int GetNextWaypointId() const;
  int GetHighestWaypointId() const;  // -1 when there are none
  int FindWaypointIndex(int id) const;  // -1 for id -1 or none
  int FindSpriteIndex(int id) const;

  // Logs and changes nothing when the tile is off the map.
  void SetTerrainTile(int x, int y, uint16_t tile);
  void ClearTerrain();
  void ClearObjects();  // every placement and trigger; start zones stay
  void SetDefaultStartZones();
  int AddObject(int type, int x, int y, uint8_t angle, int16_t heightOffset);
  int DuplicateObject(int n, int dx, int dy);
  int AddSprite(int type, int x, int y, uint8_t angle);
  int AddWaypoint(int x, int y, bool autoConnect);
  void AddPowerUp(int type, int x, int y);
  void AddMessageTrigger(int x, int y);
  void DeleteObject(int n);
  void DeleteSprite(int n);
  void DeletePowerUp(int n);
  void DeleteMessageTrigger(int n);
  void DeleteWaypoint(int n);
  void UpdateWaypointNumbers();

  // Loads "base\tiles\mub3d.til" with the map's theatre.
  bool ReloadTileset();
  // Deletes the terrain display list this map built, if any.
  void DeleteTerrainList();
  // The terrain mesh: one display list of the whole grid.
  void BuildTerrain();
  void DrawTerrain();
  void GetNeighbourHeights(int x, int y, float own, float& north, float& south, float& east,
                           float& west) const;

  // The map file, "Mub3D Map": written in version 3, read back to version 1.
  // A save keeps the old file unless the whole new one was written; a load
  // that fails leaves the map as it was.
  bool SaveMap(const char* path);
  bool LoadMap(const char* path);
  // Opens a map of the map list by name: a bare name is looked for in
  // "base\maps\".
  bool InitMap(const char* name);

  // Imports a map file of the predecessor game: title, size, theatre, the
  // tiles (numbered for this game's tileset), sprites emptied and its
  // messages as message triggers. Objects, waypoints, power-ups, start zones,
  // file name and tileset stay. A file that fails anywhere leaves the map as
  // it was.
  bool ImportMub1Map(const char* path);
};
