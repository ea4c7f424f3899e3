/*
 * Keeps a map's tiles and placement lists consistent while they are edited, searched and copied.
 * Objects, sprites and waypoints get ids found by scanning their list, while the Delete methods
 * take a position in the list. Waypoints link by id, and the positions kept beside those ids go
 * stale when the list changes, until UpdateWaypointNumbers runs again. The OpenGL terrain list
 * stays with the map that built it and is dropped on assignment.
 */
#include "world/map.h"

#include <GL/gl.h>

#include "services/datapaths.h"
#include "services/messagelog.h"

const char* const MapStartZoneNames[MAP_START_ZONES] = {
    "Single Start Zone", "Coop Start Zone",  "H2H 1 Start Zone",
    "H2H 2 Start Zone",  "H2H 3 Start Zone", "H2H 4 Start Zone"};

// Seven values at the limit still add up inside int: 7 * 268435456 is 1879048192. Eight would
// overflow.
int Map_BoundCoordinate(int v) {
  if (v < -MAP_COORD_LIMIT) return -MAP_COORD_LIMIT;
  if (v > MAP_COORD_LIMIT) return MAP_COORD_LIMIT;
  return v;
}

MapClass::~MapClass() { DeleteTerrainList(); }

// TerrainList and TerrainListValid keep their defaults, so two maps do not delete the same list. A
// field added to the class has to be added here and in operator= too.
MapClass::MapClass(const MapClass& other)
    : Title(other.Title),
      Author(other.Author),
      WebEmail(other.WebEmail),
      FileName(other.FileName),
      Width(other.Width),
      Height(other.Height),
      Theatre(other.Theatre),
      Tiles(other.Tiles),
      Objects(other.Objects),
      Waypoints(other.Waypoints),
      Sprites(other.Sprites),
      PowerUps(other.PowerUps),
      MessageTriggers(other.MessageTriggers),
      PolygonCount(other.PolygonCount),
      LastError(other.LastError),
      TileSet(other.TileSet),
      WorldWidth(other.WorldWidth),
      WorldHeight(other.WorldHeight) {
  for (int i = 0; i < MAP_START_ZONES; ++i) StartZones[i] = other.StartZones[i];
}

MapClass& MapClass::operator=(const MapClass& other) {
  if (this == &other) return *this;
  // The list was built from the tiles being replaced, so it must not stay marked valid.
  DeleteTerrainList();
  Title = other.Title;
  Author = other.Author;
  WebEmail = other.WebEmail;
  FileName = other.FileName;
  Width = other.Width;
  Height = other.Height;
  Theatre = other.Theatre;
  Tiles = other.Tiles;
  Objects = other.Objects;
  Waypoints = other.Waypoints;
  Sprites = other.Sprites;
  PowerUps = other.PowerUps;
  MessageTriggers = other.MessageTriggers;
  for (int i = 0; i < MAP_START_ZONES; ++i) StartZones[i] = other.StartZones[i];
  PolygonCount = other.PolygonCount;
  LastError = other.LastError;
  TileSet = other.TileSet;
  WorldWidth = other.WorldWidth;
  WorldHeight = other.WorldHeight;
  return *this;
}

void MapClass::ReplaceWith(const MapClass& other) {
  if (this == &other) return;
  // Has to come before the assignment, which overwrites the tileset that still knows the old
  // textures.
  TileSet.ReleaseTexturesNotIn(other.TileSet);
  *this = other;
}

bool MapClass::IsInWorld(int x, int y) const {
  return x >= 0 && x < WorldWidth && y >= 0 && y < WorldHeight;
}

bool MapClass::IsOnMap(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }

void MapClass::ClampToMap(int& x, int& y) const {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x >= Width) x = Width - 1;
  if (y >= Height) y = Height - 1;
}

// With Width 10, tile (3, 2) is element 2 * 10 + 3 = 23.
uint16_t MapClass::GetTerrainTile(int x, int y) const { return Tiles[(size_t)y * Width + x]; }

template <typename T>
static int NextId(const std::vector<T>& items) {
  // Starting from 0 makes the first id 1 and keeps new ids clear of -1, which means none. Gaps are
  // not refilled, but a deleted highest id is given out again: 1, 2, 5 give 6, and once 5 is
  // deleted, 3.
  int highest = 0;
  for (const T& item : items)
    if (item.id > highest) highest = item.id;
  return highest + 1;
}

int MapClass::GetNextObjectId() const { return NextId(Objects); }
int MapClass::GetNextSpriteId() const { return NextId(Sprites); }
int MapClass::GetNextWaypointId() const { return NextId(Waypoints); }

int MapClass::GetHighestWaypointId() const {
  if (Waypoints.empty()) return -1;
  int highest = Waypoints[0].id;
  for (const Waypoint& w : Waypoints)
    if (w.id > highest) highest = w.id;
  return highest;
}

int MapClass::FindWaypointIndex(int id) const {
  if (id == -1) return -1;
  for (size_t i = 0; i < Waypoints.size(); ++i)
    if (Waypoints[i].id == id) return (int)i;
  return -1;
}

int MapClass::FindSpriteIndex(int id) const {
  if (id == -1) return -1;
  for (size_t i = 0; i < Sprites.size(); ++i)
    if (Sprites[i].id == id) return (int)i;
  return -1;
}

void MapClass::SetTerrainTile(int x, int y, uint16_t tile) {
  // The size test catches a grid emptied by ClearTerrain, which leaves Width and Height as they
  // were.
  if (!IsOnMap(x, y) || Tiles.size() != (size_t)Width * (size_t)Height) {
    LogMessage("SetTerrainTile: %d,%d is not on the map", x, y);
    return;
  }
  Tiles[(size_t)y * Width + x] = tile;
}

void MapClass::ClearTerrain() { Tiles.clear(); }

void MapClass::ClearObjects() {
  Objects.clear();
  Waypoints.clear();
  Sprites.clear();
  PowerUps.clear();
  MessageTriggers.clear();
}

void MapClass::SetDefaultStartZones() {
  for (int i = 0; i < MAP_START_ZONES; ++i) {
    // The zones stand in a row, from x 64 to 64 + 192 * 5 = 1024. ReadMapContents repeats these
    // numbers for version 1 files.
    StartZones[i].x = 64 + 192 * i;
    StartZones[i].y = 128;
    StartZones[i].width = 64;
    StartZones[i].height = 64;
  }
}

int MapClass::AddObject(int type, int x, int y, uint8_t angle, int16_t heightOffset) {
  ObjectPlacement o;
  o.x = x;
  o.y = y;
  o.type = type;
  o.specifyAngle = false;
  o.angle = angle;
  o.heightOffset = heightOffset;
  o.id = GetNextObjectId();
  o.waypointId = -1;
  Objects.push_back(o);
  return o.id;
}

int MapClass::DuplicateObject(int n, int dx, int dy) {
  // Copied by value, since push_back may move the list's storage. n must be a valid position.
  ObjectPlacement copy = Objects[n];
  copy.x += dx;
  copy.y += dy;
  Objects.push_back(copy);
  int id = GetNextObjectId();
  Objects.back().id = id;
  return id;
}

int MapClass::AddSprite(int type, int x, int y, uint8_t angle) {
  SpritePlacement s;
  s.x = x;
  s.y = y;
  s.type = type;
  s.angle = angle;
  s.id = GetNextSpriteId();
  Sprites.push_back(s);
  return s.id;
}

int MapClass::AddWaypoint(int x, int y, bool autoConnect) {
  Waypoint w;
  w.x = x;
  w.y = y;
  w.id = GetNextWaypointId();
  w.nextId = -1;
  w.nextIndex = -1;
  Waypoints.push_back(w);
  size_t n = Waypoints.size();
  // Links only the entry just before the new one, and only if it has no follower, so an existing
  // route is not redirected.
  if (autoConnect && n >= 2 && Waypoints[n - 2].nextId == -1) Waypoints[n - 2].nextId = w.id;
  return w.id;
}

void MapClass::AddPowerUp(int type, int x, int y) {
  PowerUpPlacement p;
  p.x = x;
  p.y = y;
  p.type = type;
  PowerUps.push_back(p);
}

void MapClass::AddMessageTrigger(int x, int y) {
  MessageTrigger t;
  t.x = x;
  t.y = y;
  t.width = 64;
  t.height = 64;
  MessageTriggers.push_back(t);
}

void MapClass::DeleteObject(int n) { Objects.erase(Objects.begin() + n); }
void MapClass::DeleteSprite(int n) { Sprites.erase(Sprites.begin() + n); }
void MapClass::DeletePowerUp(int n) { PowerUps.erase(PowerUps.begin() + n); }
void MapClass::DeleteMessageTrigger(int n) { MessageTriggers.erase(MessageTriggers.begin() + n); }

void MapClass::DeleteWaypoint(int n) {
  int id = Waypoints[n].id;
  Waypoints.erase(Waypoints.begin() + n);
  // Without this, a later waypoint that is given the same id would inherit the old links.
  for (Waypoint& w : Waypoints)
    if (w.nextId == id) w.nextId = -1;
}

void MapClass::UpdateWaypointNumbers() {
  // A linked id that is not in the list also gives -1.
  for (Waypoint& w : Waypoints) w.nextIndex = w.nextId == -1 ? -1 : FindWaypointIndex(w.nextId);
}

bool MapClass::ReloadTileset() {
  char path[768] = "tiles\\mub3d.til";
  PrefixBasePath(path);
  bool ok = TileSet.LoadTileset(path, Theatre);
  if (!ok) LastError = TileSet.LastError;
  return ok;
}

void MapClass::DeleteTerrainList() {
  if (!TerrainListValid) return;
  // Needs the OpenGL context to be current, also when the destructor gets here.
  glDeleteLists(TerrainList, 1);
  TerrainListValid = false;
}
