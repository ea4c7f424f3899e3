// Reading and writing "Mub3D Map" files.
#include <cstring>

#include "gamedata/gamedata.h"
#include "toolkit/pym_binaryfile.h"
#include "world/map.h"

static const char* const kMapHeader = "Mub3D Map";
static const int kMapVersion = 3;

// Types are saved by name because a number is only a position in the game data's list. A number
// outside the list is written as an empty name.
static std::string SpriteTypeFileName(int n) {
  if (n < 0 || n >= (int)TheGameData.SpriteTypes.size()) return std::string();
  return TheGameData.SpriteTypes[n].fileName;
}

static std::string PowerUpTypeName(int n) {
  if (n < 0 || n >= (int)TheGameData.PowerUpTypes.size()) return std::string();
  return TheGameData.PowerUpTypes[n].name;
}

// Checks the map before any file is created, then writes the fields in exactly the order
// ReadMapContents reads them. A change to the layout has to be made in both, with a new version
// number so that older files can still be told apart.
bool MapClass::SaveMap(const char* path) {
  const char* tooMany = nullptr;
  // Counts are stored as signed 16-bit numbers: 32768 would be written as -32768, which the loader
  // refuses.
  if (Objects.size() > 32767) tooMany = "objects";
  else if (Waypoints.size() > 32767) tooMany = "waypoints";
  else if (Sprites.size() > 32767) tooMany = "sprites";
  else if (PowerUps.size() > 32767) tooMany = "power-ups";
  else if (MessageTriggers.size() > 32767) tooMany = "message triggers";
  if (tooMany) {
    LastError = std::string("SaveMap: More than 32767 ") + tooMany + " cannot be saved";
    return false;
  }
  // The file holds no tile count. The loader reads Width * Height tiles, so the grid must have
  // exactly that many.
  if (Width < 0 || Height < 0 || Tiles.size() != (size_t)Width * (size_t)Height) {
    LastError = "SaveMap: The tile grid does not match the map's size";
    return false;
  }

  PYM_BinaryFile file;
  if (!file.CreateReplacing(path)) {
    LastError = file.LastError;
    return false;
  }
  file.WriteHeader(kMapHeader, kMapVersion);
  file.WriteString(Title.c_str());
  file.WriteString(Author.c_str());
  file.WriteString(WebEmail.c_str());
  file.WriteInt16(Width);
  file.WriteInt16(Height);
  file.WriteInt16(Theatre);
  file.WriteInt16((short)Objects.size());
  file.WriteInt16((short)Waypoints.size());
  file.WriteInt16((short)Sprites.size());
  file.WriteInt16((short)PowerUps.size());
  file.WriteInt16((short)MessageTriggers.size());
  for (const StartZone& z : StartZones) {
    file.WriteInt32(z.x);
    file.WriteInt32(z.y);
    file.WriteInt32(z.width);
    file.WriteInt32(z.height);
  }
  for (const ObjectPlacement& o : Objects) {
    file.WriteInt32(o.x);
    file.WriteInt32(o.y);
    file.WriteInt32(o.id);
    file.WriteString(TheGameData.GetObjectTypeName(o.type).c_str());
    file.WriteBool(o.specifyAngle);
    // An angle of 200 goes through char as -56, and the cast to uint8_t on loading restores 200.
    file.WriteInt8((char)o.angle);
    file.WriteInt16(o.heightOffset);
    file.WriteInt32(o.waypointId);
  }
  for (const Waypoint& w : Waypoints) {
    file.WriteInt32(w.x);
    file.WriteInt32(w.y);
    file.WriteInt32(w.id);
    // nextIndex is not written, since it can be worked out from nextId.
    file.WriteInt32(w.nextId);
  }
  for (const SpritePlacement& s : Sprites) {
    file.WriteInt32(s.x);
    file.WriteInt32(s.y);
    file.WriteString(SpriteTypeFileName(s.type).c_str());
    file.WriteInt32(s.id);
    file.WriteInt8((char)s.angle);
  }
  for (const PowerUpPlacement& p : PowerUps) {
    file.WriteInt32(p.x);
    file.WriteInt32(p.y);
    file.WriteString(PowerUpTypeName(p.type).c_str());
  }
  for (const MessageTrigger& t : MessageTriggers) {
    file.WriteInt32(t.x);
    file.WriteInt32(t.y);
    file.WriteInt16(t.width);
    file.WriteInt16(t.height);
    file.WriteString(t.text.c_str());
  }
  for (size_t i = 0; i < Tiles.size() && !file.Failed; ++i) file.WriteInt16((short)Tiles[i]);
  // The writes above are not checked one by one. Success is decided here, and the old file is kept
  // unless this succeeds.
  if (!file.Commit()) {
    LastError = file.LastError;
    return false;
  }
  return true;
}

namespace {
// What a map file holds, read whole before the map takes it.
struct MapFileContents {
  std::string title, author, webEmail;
  int16_t width = 0, height = 0, theatre = 0;
  StartZone zones[MAP_START_ZONES];
  std::vector<ObjectPlacement> objects;
  std::vector<Waypoint> waypoints;
  std::vector<SpritePlacement> sprites;
  std::vector<PowerUpPlacement> powerUps;
  std::vector<MessageTrigger> triggers;
  std::vector<uint16_t> tiles;
};

// A position or size, held to +-MAP_COORD_LIMIT (trigger sizes are 16-bit).
int ReadCoordinate(PYM_BinaryFile& file) { return Map_BoundCoordinate(file.ReadInt32()); }

// Fills m and never the map itself, so the caller can simply drop m on failure. Each false return
// comes with error set; path serves only for the messages.
bool ReadMapContents(PYM_BinaryFile& file, const char* path, MapFileContents& m,
                     std::string& error) {
  auto fail = [&](const std::string& why) {
    error = std::string("LoadMap: ") + why;
    return false;
  };
  m.title = file.ReadStdString();
  m.author = file.ReadStdString();
  m.webEmail = file.ReadStdString();
  m.width = file.ReadInt16();
  m.height = file.ReadInt16();
  m.theatre = file.ReadInt16();
  short objects = file.ReadInt16();
  short waypoints = file.ReadInt16();
  short sprites = file.ReadInt16();
  short powerUps = file.ReadInt16();
  // This extra count sits between those of the power-ups and the triggers. Unless it is consumed,
  // it would be taken for the trigger count and the rest would be read two bytes off.
  if (file.Version <= 2) file.ReadInt16();  // unused in these versions
  short triggers = file.ReadInt16();
  // Tested before the values are judged, so a file that ends early is reported as a failed read
  // and not as an impossible size.
  if (file.Failed) return fail(file.LastError);
  if (m.width < 1 || m.height < 1)
    return fail(std::string(path) + " gives the impossible size " + std::to_string(m.width) +
                " by " + std::to_string(m.height));
  // resize would turn a negative count into an enormous unsigned one.
  if (objects < 0 || waypoints < 0 || sprites < 0 || powerUps < 0 || triggers < 0)
    return fail(std::string(path) + " holds a negative count of placements");

  if (file.Version >= 2) {
    for (StartZone& z : m.zones) {
      z.x = ReadCoordinate(file);
      z.y = ReadCoordinate(file);
      z.width = ReadCoordinate(file);
      z.height = ReadCoordinate(file);
    }
  } else {
    // Version 1 and the versions below it, which the header lets through.
    for (int i = 0; i < MAP_START_ZONES; ++i) m.zones[i] = StartZone{64 + 192 * i, 128, 64, 64};
  }

  // Sizing the list up front is affordable, as a count is at most 32767. When a read fails, the
  // loops stop early and leave default entries behind, which the test after the last list rejects
  // with everything else.
  m.objects.resize(objects);
  for (ObjectPlacement& o : m.objects) {
    if (file.Failed) break;
    o.x = ReadCoordinate(file);
    o.y = ReadCoordinate(file);
    o.id = file.ReadInt32();
    std::string type = file.ReadStdString();
    o.type = TheGameData.GetObjectTypeNumber(type.c_str());
    o.specifyAngle = file.ReadBool();
    o.angle = (uint8_t)file.ReadInt8();
    o.heightOffset = file.ReadInt16();
    o.waypointId = file.ReadInt32();
  }
  m.waypoints.resize(waypoints);
  for (Waypoint& w : m.waypoints) {
    if (file.Failed) break;
    w.x = ReadCoordinate(file);
    w.y = ReadCoordinate(file);
    w.id = file.ReadInt32();
    w.nextId = file.ReadInt32();
    w.nextIndex = 0;  // set by UpdateWaypointNumbers
  }
  m.sprites.resize(sprites);
  for (SpritePlacement& s : m.sprites) {
    if (file.Failed) break;
    s.x = ReadCoordinate(file);
    s.y = ReadCoordinate(file);
    std::string type = file.ReadStdString();
    s.type = TheGameData.GetSpriteTypeNumber(type.c_str());
    s.id = file.ReadInt32();
    s.angle = (uint8_t)file.ReadInt8();
  }
  m.powerUps.resize(powerUps);
  for (PowerUpPlacement& p : m.powerUps) {
    if (file.Failed) break;
    p.x = ReadCoordinate(file);
    p.y = ReadCoordinate(file);
    std::string type = file.ReadStdString();
    p.type = TheGameData.GetPowerUpTypeNumber(type.c_str());
  }
  m.triggers.resize(triggers);
  for (MessageTrigger& t : m.triggers) {
    if (file.Failed) break;
    t.x = ReadCoordinate(file);
    t.y = ReadCoordinate(file);
    t.width = file.ReadInt16();
    t.height = file.ReadInt16();
    t.text = file.ReadStdString();
  }
  if (file.Failed) return fail(file.LastError);

  // The grid grows as it is read: a file that claims a huge size and ends
  // early costs no more memory than it holds.
  size_t count = (size_t)m.width * (size_t)m.height;
  // A 100 by 100 map reserves its 10000 tiles at once, while a claimed 32767 by 32767 starts with
  // 65536 and grows from there.
  m.tiles.reserve(count < 65536 ? count : 65536);
  for (size_t i = 0; i < count; ++i) {
    short tile = file.ReadInt16();
    if (file.Failed) return fail(file.LastError);
    // The message turns the index back into a position: with width 100, i = 250 is reported as
    // 50,2.
    if (tile < 0 || tile >= TILESET_SIZE)
      return fail(std::string(path) + " holds the tile number " + std::to_string(tile) +
                  " at " + std::to_string(i % m.width) + "," + std::to_string(i / m.width) +
                  " (tiles are 0 to 1023)");
    m.tiles.push_back((uint16_t)tile);
  }
  return true;
}
}  // namespace

// Only LastError changes until the whole file has been read. FileName and the tileset are left to
// InitMap, and each nextIndex stays 0 until UpdateWaypointNumbers runs.
bool MapClass::LoadMap(const char* path) {
  PYM_BinaryFile file;
  if (!file.Open(path)) {
    LastError = file.LastError;
    return false;
  }
  if (file.ReadHeader(kMapHeader, kMapVersion, path, true) != 1) {
    LastError = file.LastError;
    return false;
  }
  MapFileContents m;
  std::string error;
  if (!ReadMapContents(file, path, m, error)) {
    LastError = error;
    return false;
  }
  file.Close();

  Title = m.title;
  Author = m.author;
  WebEmail = m.webEmail;
  Width = m.width;
  Height = m.height;
  Theatre = m.theatre;
  // Not stored in the file, so these have to be set whenever the size changes: IsInWorld tests
  // against them.
  WorldWidth = Width * MAP_TILE_SIZE;
  WorldHeight = Height * MAP_TILE_SIZE;
  for (int i = 0; i < MAP_START_ZONES; ++i) StartZones[i] = m.zones[i];
  // Swapping hands the lists over without copying them. The old ones end up in m and are freed on
  // return.
  Objects.swap(m.objects);
  Waypoints.swap(m.waypoints);
  Sprites.swap(m.sprites);
  PowerUps.swap(m.powerUps);
  MessageTriggers.swap(m.triggers);
  Tiles.swap(m.tiles);
  return true;
}

bool MapClass::InitMap(const char* name) {
  std::string path = name;
  // "arena.map" becomes "base\maps\arena.map", while a name with either kind of slash is used as
  // it stands.
  if (!strchr(name, '\\') && !strchr(name, '/')) path = std::string("base\\maps\\") + name;
  PYM_BinaryFile test;
  // Opened only to give an error that names the full path; LoadMap opens the file again itself.
  if (!test.Open(path.c_str())) {
    LastError = "MapClass::InitMap: Unable to open " + path;
    return false;
  }
  if (!LoadMap(path.c_str())) return false;
  test.Close();
  FileName = path;
  // Has to follow LoadMap, which sets the Theatre used here. If the tileset fails, the result is
  // false although the new map and FileName are already in place.
  return ReloadTileset();
}
