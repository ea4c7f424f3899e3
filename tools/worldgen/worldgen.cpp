// Makes the sample tileset "base\tiles\mub3d.til" and the maps that
// "game\MapList.ini" names, through the world's own code.
//   worldgen <game folder> <authored base folder>
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/plat_path.h"
#include "world/map.h"
#include "world/tileset.h"

namespace {

// Draws a table of 32 by 32 pixel tiles, saves it as a tileset, then builds two maps in memory and
// saves them under the game folder. main sets these two paths first, since reading names and
// building map paths use them. Names from the definition files fill TheGameData, and the map
// makers look their objects up there by name to get indexes, so the lists must be loaded before a
// map is made. Tiles are referred to by number alone, which ties the k constants to the order of
// the kinds. Whatever goes wrong ends in Fail, which leaves with status 1.
std::string gameDir, baseDir;

// The noreturn mark lets the lookup functions below end in Fail without a return value. exit also
// runs the handlers that Allegro registered through atexit.
[[noreturn]] void Fail(const std::string& text) {
  fprintf(stderr, "worldgen: %s\n", text.c_str());
  exit(1);
}

// A small generator of its own, so every build draws the same tiles.
struct Noise {
  uint32_t state;
  // The multiplication spreads neighbouring seeds far apart, so tiles next to each other in the
  // table do not start alike. Unsigned arithmetic wraps, which is wanted here.
  explicit Noise(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  int Next(int range) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so eight of them are dropped.
    // The result runs from 0 to range - 1, and range must be above zero.
    return (int)((state >> 8) % (uint32_t)range);
  }
};

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// makecol packs for the current colour depth, so main has to set the depth before anything is
// drawn.
int Colour(int r, int g, int b) { return makecol(Clamp(r), Clamp(g), Clamp(b)); }

// Grass and the grass edge on sand must use this exact value, unshaded, for the theatre to colour
// both alike.
int PureGreen() { return makecol(0, 255, 0); }

// The kinds of tile, one row of 32 in the tile editor each, repeated down
// the table with other variations.
enum Kind { GRASS, DIRT, BRICK, WATER, SAND, CONCRETE, CRATE, ROCK, KIND_COUNT };

// Indexed by Kind, so the order must follow the enum.
const char* const kKindNames[KIND_COUNT] = {"Grass", "Dirt road", "Brick wall", "Water",
                                            "Sand",  "Concrete",  "Crate",      "Rock"};

void DrawGrass(BITMAP* b, Noise& n, int variant) {
  clear_to_color(b, PureGreen());  // the theatre colours these pixels
  // From 18 to 37 tufts.
  int tufts = 18 + variant % 20;
  for (int i = 0; i < tufts; ++i) {
    int x = n.Next(32), y = n.Next(32);
    int shade = 130 + n.Next(60);
    putpixel(b, x, y, Colour(30, shade, 25));
    // The mask wraps row 32 to row 0, so a tuft at the bottom edge goes on at the top and stays
    // inside the bitmap.
    putpixel(b, x, (y + 1) & 31, Colour(20, shade - 30, 20));
  }
  if (variant % 4 == 1) {  // a few flowers
    for (int i = 0; i < 4; ++i) {
      // The centre lies between 2 and 29, which keeps the petals one pixel away inside the tile.
      int x = 2 + n.Next(28), y = 2 + n.Next(28);
      // Only variants 1 and 5 of each eight get here: the first has yellow petals, the second red.
      int petal = variant % 8 == 1 ? Colour(240, 230, 60) : Colour(230, 80, 90);
      putpixel(b, x - 1, y, petal);
      putpixel(b, x + 1, y, petal);
      putpixel(b, x, y - 1, petal);
      putpixel(b, x, y + 1, petal);
      putpixel(b, x, y, Colour(250, 250, 250));
    }
  }
  if (variant % 4 == 3) {  // a stone
    // A centre from 6 to 25 keeps the whole stone, radius 3, off the tile's edges.
    int x = 6 + n.Next(20), y = 6 + n.Next(20);
    circlefill(b, x, y, 3, Colour(120, 120, 115));
    putpixel(b, x - 1, y - 1, Colour(170, 170, 165));
  }
}

void DrawDirt(BITMAP* b, Noise& n, int variant) {
  // The two cycles of 7 and 5 differ in length, so a pair of red and green values comes back only
  // after 35 variants.
  int r = 140 + variant % 7 * 3, g = 100 + variant % 5 * 3, bl = 60;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The speckle runs from -12 to 11, and blue takes half of it to keep the dirt brown.
      int d = n.Next(24) - 12;
      putpixel(b, x, y, Colour(r + d, g + d, bl + d / 2));
    }
  // Variant 0 gets tracks from top to bottom, variant 1 from side to side, variant 2 none. kDirt
  // and kDirtAcross rely on this.
  if (variant % 3 == 0) {  // wheel tracks along the road
    for (int y = 0; y < 32; ++y) {
      putpixel(b, 9, y, Colour(r - 40, g - 35, bl - 20));
      putpixel(b, 22, y, Colour(r - 40, g - 35, bl - 20));
    }
  } else if (variant % 3 == 1) {
    for (int x = 0; x < 32; ++x) {
      putpixel(b, x, 9, Colour(r - 40, g - 35, bl - 20));
      putpixel(b, x, 22, Colour(r - 40, g - 35, bl - 20));
    }
  }
  for (int i = 0; i < 6; ++i) putpixel(b, n.Next(32), n.Next(32), Colour(200, 190, 170));
}

void DrawBrick(BITMAP* b, Noise& n, int variant) {
  int base = variant % 2 ? 150 : 170;
  int mortar = Colour(190, 185, 175);
  clear_to_color(b, mortar);
  for (int row = 0; row < 4; ++row) {
    int offset = row % 2 ? 8 : 0;
    // Starting at -1 fills the left edge of the shifted rows: there x0 is -8 and the brick covers
    // -7 to 6, cut at 0. The last brick covers 25 to 38, cut at 31, so the joints meet across
    // neighbouring tiles.
    for (int col = -1; col < 2; ++col) {
      int x0 = col * 16 + offset, y0 = row * 8;
      int shade = n.Next(30);
      // Every fifth variant is grey instead of red; kGreyWall is the first of them.
      int c = variant % 5 == 4 ? Colour(110 + shade, 110 + shade, 115 + shade)
                               : Colour(base + shade, 60 + shade / 2, 45);
      // The brick fills 14 by 6 of its 16 by 8 cell, leaving a pixel of mortar on each side.
      rectfill(b, x0 + 1, y0 + 1, x0 + 14, y0 + 6, c);
    }
  }
}

void DrawWater(BITMAP* b, Noise& n, int variant) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The variant shifts the wave sideways by three pixels a step, so variants show the same
      // swell at other phases.
      int wave = (int)(12 * std::sin((x + variant * 3) * 0.4 + y * 0.25));
      putpixel(b, x, y, Colour(20, 70 + wave, 170 + wave));
    }
  for (int i = 0; i < 5; ++i) {
    // x stops at 27, so the four pixel glint ends at 30 at the latest.
    int x = n.Next(28), y = n.Next(32);
    hline(b, x, y, x + 3, Colour(150, 190, 240));
  }
}

void DrawSand(BITMAP* b, Noise& n, int variant) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int d = n.Next(20);
      putpixel(b, x, y, Colour(215 + d, 190 + d, 130 + d / 2));
    }
  if (variant % 4 == 2) {  // a grass edge along the top
    for (int x = 0; x < 32; ++x) {
      // vline draws both ends, so a depth of 3 to 7 gives 4 to 8 green pixels and a ragged edge.
      int depth = 3 + n.Next(5);
      vline(b, x, 0, depth, PureGreen());
    }
  }
  for (int i = 0; i < 3; ++i) putpixel(b, n.Next(32), n.Next(32), Colour(160, 130, 90));
}

void DrawConcrete(BITMAP* b, Noise& n, int variant) {
  int grey = 150 + variant % 6 * 5;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      int d = n.Next(10);
      putpixel(b, x, y, Colour(grey + d, grey + d, grey + d + 4));
    }
  // Drawn after the speckle, which would otherwise cover the border.
  rect(b, 0, 0, 31, 31, Colour(grey - 50, grey - 50, grey - 45));
  if (variant % 2) {  // a painted stripe
    rectfill(b, 14, 2, 17, 29, Colour(230, 200, 40));
  }
}

void DrawCrate(BITMAP* b, Noise& n, int variant) {
  int wood = Colour(170 + n.Next(20), 120 + variant % 4 * 5, 60);
  int dark = Colour(110, 70, 30);
  clear_to_color(b, wood);
  rect(b, 0, 0, 31, 31, dark);
  rect(b, 2, 2, 29, 29, dark);
  line(b, 2, 2, 29, 29, dark);
  line(b, 29, 2, 2, 29, dark);
  // The board lines come after the diagonals and cut across them; they start and end just inside
  // the inner frame.
  for (int y = 5; y < 32; y += 6) hline(b, 3, y, 28, Colour(150, 100, 50));
}

void DrawRock(BITMAP* b, Noise& n, int variant) {
  clear_to_color(b, Colour(95, 90, 85));
  for (int i = 0; i < 7 + variant % 4; ++i) {
    // Boulders may reach over the edge, where Allegro clips them to the bitmap.
    int x = n.Next(32), y = n.Next(32), r = 3 + n.Next(6);
    int g = 100 + n.Next(60);
    circlefill(b, x, y, r, Colour(g, g - 5, g - 10));
    putpixel(b, x - 1, y - 1, Colour(g + 50, g + 45, g + 40));
  }
}

// What MakeTileset needs to know about a kind: how to draw it, and the passability and height
// stored in its tiles.
struct KindInfo {
  void (*draw)(BITMAP*, Noise&, int);
  int passable;
  int height;
};

// Rows follow the order of Kind. A kind added to the enum without a row here would leave a null
// draw pointer, which MakeTileset would call.
const KindInfo kKinds[KIND_COUNT] = {
    {DrawGrass, TILE_LAND, 0},      {DrawDirt, TILE_LAND, 0},   {DrawBrick, TILE_SOLID, 48},
    {DrawWater, TILE_WATER, -6},    {DrawSand, TILE_LAND, 0},   {DrawConcrete, TILE_LAND, 0},
    {DrawCrate, TILE_SOLID, 32},    {DrawRock, TILE_SOLID, 64},
};

// The tile numbers the maps use.
const uint16_t kGrass = 20;  // the editor's default fill
// A number is 32 times the kind plus the variant, so 33 is dirt with variant 1 and 68 is brick
// with variant 4, the grey one. Changing the variant rules in the draw functions changes what
// these show.
const uint16_t kDirt = 32, kDirtAcross = 33, kBrick = 64, kGreyWall = 68, kWater = 96;
// Likewise 130 is sand with variant 2, the one with a grass edge, and 161 is concrete with variant
// 1, which has the stripe.
const uint16_t kSand = 128, kShore = 130, kConcrete = 160, kStriped = 161, kCrate = 192, kRock = 224;

void MakeTileset(const std::string& path) {
  Tileset tiles;
  tiles.EditorMode = true;
  tiles.Reset();
  for (int i = 0; i < TILESET_SIZE; ++i) {
    int kind = (i / 32) % KIND_COUNT;
    // The eight kinds fill 256 tiles and then start again with variants 32 higher. Tile 300 has
    // kind 9 % 8 = 1, dirt, and variant 12 + 32 = 44.
    int variant = i % 32 + (i / (32 * KIND_COUNT)) * 32;
    // The seed depends on the tile number alone, so changing how one tile is drawn leaves the
    // others as they were.
    Noise n((uint32_t)i + 1);
    Tile& t = tiles.Tiles[i];
    if (!t.Bitmap) Fail("no bitmap for tile " + std::to_string(i));
    kKinds[kind].draw(t.Bitmap, n, variant);
    t.Description = std::string(kKindNames[kind]) + " " + std::to_string(variant + 1);
    t.PassableType = (uint16_t)kKinds[kind].passable;
    t.Height = (int16_t)kKinds[kind].height;
  }
  tiles.Tiles[kGrass].Description = "Grass (default)";
  if (!tiles.SaveTileset(path.c_str())) Fail(tiles.LastError);
  tiles.ReleaseTiles();
  printf("worldgen: wrote %s\n", path.c_str());
}

// Names as the definition files give them, index for index.
std::vector<std::string> ReadNames(const char* file, const char* countKey, const char* section) {
  std::string path = baseDir + "/game/" + file;
  if (!PLAT_FileExists(path)) Fail("missing " + path);
  // Makes this the current file for the get_config calls that follow, until another one is set.
  set_config_file(path.c_str());
  int count = get_config_int("info", countKey, 0);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string s = std::string(section) + std::to_string(i);
    // An entry without a name still takes its place as an empty string; skipping it would shift
    // the indexes after it.
    names.push_back(get_config_string(s.c_str(), "name", ""));
  }
  return names;
}

// The maps store indexes into these lists, so they must be filled in the order the game uses.
void LoadNames() {
  for (const std::string& name : ReadNames("ObjectTypes.ini", "ObjectTypesCount", "ObjectType")) {
    ObjectType t;
    t.name = name;
    TheGameData.ObjectTypes.push_back(t);
  }
  // Index 0 is taken by the default, so the entry PowerUp0 of the file becomes index 1.
  TheGameData.PowerUpTypes.push_back(GameData::DefaultPowerUp());
  for (const std::string& name : ReadNames("PowerUps.ini", "PowerUpsCount", "PowerUp")) {
    PowerUpType p;
    p.name = name;
    TheGameData.PowerUpTypes.push_back(p);
  }
  // An empty entry holds index 0, which makes flag.ini 1 and water.ini 2.
  TheGameData.SpriteTypes.push_back(SpriteType());
  for (const char* file : {"flag.ini", "water.ini"}) {
    if (!PLAT_FileExists(baseDir + "/sprites/" + file)) Fail(std::string("missing sprite ") + file);
    SpriteType s;
    s.fileName = file;
    TheGameData.SpriteTypes.push_back(s);
  }
}

// The first match wins. A missing name stops the run, so no map is saved with a bad index.
int ObjectTypeIndex(const char* name) {
  for (size_t i = 0; i < TheGameData.ObjectTypes.size(); ++i)
    if (TheGameData.ObjectTypes[i].name == name) return (int)i;
  Fail(std::string("no object type ") + name + " in ObjectTypes.ini");
}

int PowerUpIndex(const char* name) {
  // Starts past the default power-up at index 0, which is not from the file.
  for (size_t i = 1; i < TheGameData.PowerUpTypes.size(); ++i)
    if (TheGameData.PowerUpTypes[i].name == name) return (int)i;
  Fail(std::string("no power-up ") + name + " in PowerUps.ini");
}

int SpriteIndex(const char* file) {
  for (size_t i = 1; i < TheGameData.SpriteTypes.size(); ++i)
    if (TheGameData.SpriteTypes[i].fileName == file) return (int)i;
  Fail(std::string("no sprite ") + file);
}

// Map building in tiles; placements are given in tiles too and turned into
// world units here.
struct Builder {
  // A reference, so the map must outlive the Builder, and StartMap must have sized its grid first.
  MapClass& m;
  // Both corners are included, and later calls overwrite earlier ones; the levels depend on that
  // order.
  void Fill(int x0, int y0, int x1, int y1, uint16_t tile) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) m.SetTerrainTile(x, y, tile);
  }
  void Frame(int x0, int y0, int x1, int y1, uint16_t tile) {
    Fill(x0, y0, x1, y0, tile);
    Fill(x0, y1, x1, y1, tile);
    Fill(x0, y0, x0, y1, tile);
    Fill(x1, y0, x1, y1, tile);
  }
  void Pond(int cx, int cy, int rx, int ry) {
    for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
      for (int x = cx - rx - 1; x <= cx + rx + 1; ++x) {
        // The squared distance from the centre, scaled so that 1.0 is the ellipse's rim. The casts
        // avoid integer division, and both radii must be above zero.
        double d = (double)(x - cx) * (x - cx) / (rx * rx) + (double)(y - cy) * (y - cy) / (ry * ry);
        // Water replaces whatever is there, while shore replaces grass only. For Pond(22, 12, 7,
        // 4), tile (29, 12) gives 1.0 and is water, (30, 12) gives 64/49, about 1.31, and is
        // shore, and (22, 17) gives 25/16, about 1.56, and is left alone.
        if (d <= 1.0) m.SetTerrainTile(x, y, kWater);
        else if (d <= 1.5 && m.IsOnMap(x, y) && m.GetTerrainTile(x, y) == kGrass)
          m.SetTerrainTile(x, y, kShore);
      }
  }
  // A loop of waypoints; returns the first one's id.
  int Patrol(const std::vector<std::pair<int, int>>& points) {
    int first = -1;
    for (const auto& p : points) {
      // Waypoints sit in the middle of their tile: (14, 20) becomes 464, 656.
      int id = m.AddWaypoint(p.first * 32 + 16, p.second * 32 + 16, true);
      if (first < 0) first = id;
    }
    // Closes the loop by pointing the last waypoint at the first, so the list of points must not
    // be empty.
    m.Waypoints.back().nextId = first;
    return first;
  }
  int Object(const char* type, int tx, int ty, uint8_t angle, int waypoint = -1) {
    int id = m.AddObject(ObjectTypeIndex(type), tx * 32, ty * 32, angle, 0);
    // The placement just added is the last one in the list, and its remaining fields are filled in
    // here.
    ObjectPlacement& o = m.Objects.back();
    o.specifyAngle = true;
    o.waypointId = waypoint;
    return id;
  }
  void PowerUpAt(const char* type, int tx, int ty) { m.AddPowerUp(PowerUpIndex(type), tx * 32 + 8, ty * 32 + 8); }
  void SpriteAt(const char* file, int tx, int ty, uint8_t angle) {
    m.AddSprite(SpriteIndex(file), tx * 32, ty * 32, angle);
  }
  // Position and size are in tiles. Trigger(2, 2, 9, 6) starts at 64, 64 and measures 288 by 192
  // units. The text is a script statement, which is why the callers escape quotes inside it.
  void Trigger(int tx, int ty, int w, int h, const std::string& statement) {
    m.AddMessageTrigger(tx * 32, ty * 32);
    MessageTrigger& t = m.MessageTriggers.back();
    t.width = (int16_t)(w * 32);
    t.height = (int16_t)(h * 32);
    t.text = statement;
  }
  // A zone is two tiles square and replaces the default that StartMap set; n must be below
  // MAP_START_ZONES.
  void Zone(int n, int tx, int ty) { m.StartZones[n] = StartZone{tx * 32, ty * 32, 64, 64}; }
};

void StartMap(MapClass& m, const char* title, int width, int height, int theatre) {
  m.Title = title;
  m.Author = "The Mub3D team";
  m.WebEmail = "maps@mub3d.example";
  m.Width = (int16_t)width;
  m.Height = (int16_t)height;
  m.WorldWidth = width * MAP_TILE_SIZE;
  m.WorldHeight = height * MAP_TILE_SIZE;
  m.Theatre = (int16_t)theatre;
  m.ClearTerrain();
  // The grid must hold exactly width times height tiles, as SetTerrainTile calls that follow draw
  // over this grass.
  m.Tiles.assign((size_t)width * height, kGrass);
  m.ClearObjects();
  m.SetDefaultStartZones();
}

// Level one: a grass field with a pond, a road and a walled compound in the
// east that turrets guard; two tanks patrol the field.
void MakeLevel1(MapClass& m) {
  StartMap(m, "First Landing", 64, 48, 1);
  Builder b{m};
  b.Frame(0, 0, 63, 47, kRock);
  b.Fill(1, 23, 62, 24, kDirtAcross);  // the road
  b.Pond(22, 12, 7, 4);
  b.Pond(18, 36, 5, 3);
  // the compound, open towards the road
  b.Fill(44, 6, 58, 18, kConcrete);
  // The wall goes over the rim of the concrete floor, then the next line cuts a gate three tiles
  // wide in its south side.
  b.Frame(44, 6, 58, 18, kBrick);
  b.Fill(50, 18, 52, 18, kConcrete);
  b.Fill(51, 7, 51, 17, kStriped);
  b.Fill(46, 8, 47, 9, kCrate);
  b.Fill(55, 14, 56, 15, kCrate);
  // cover in the field
  b.Fill(30, 30, 32, 30, kGreyWall);
  b.Fill(36, 34, 36, 37, kGreyWall);
  b.Fill(8, 28, 9, 29, kCrate);

  // Zones stand three to a row, three tiles apart: number 4 lands on tile (6, 6).
  for (int i = 0; i < MAP_START_ZONES; ++i) b.Zone(i, 3 + 3 * (i % 3), 3 + 3 * (i / 3));
  b.SpriteAt("flag.ini", 6, 8, 0);
  b.SpriteAt("water.ini", 21, 11, 0);
  b.SpriteAt("water.ini", 24, 13, 64);
  b.SpriteAt("flag.ini", 51, 12, 128);

  b.Trigger(2, 2, 9, 6, "SC_GameMessage(\"Welcome to First Landing. Clear the compound in the east.\");");
  b.Trigger(42, 19, 6, 3, "SC_GameMessage(\"Turrets ahead: keep moving.\");");

  int fieldLoop = b.Patrol({{14, 20}, {34, 20}, {34, 28}, {14, 28}});
  b.Object("Tank", 14, 20, 64, fieldLoop);
  int eastLoop = b.Patrol({{38, 4}, {60, 4}, {60, 21}, {38, 21}});
  b.Object("Tank", 60, 21, 192, eastLoop);
  b.Object("Turret", 48, 12, 128);
  b.Object("Turret", 54, 10, 192);
  b.Object("Turret", 53, 16, 0);
  // All four corners lie on the first pond: each is 5 across and 2 down or up from its centre,
  // giving 25/49 + 4/16, about 0.76.
  int pondLoop = b.Patrol({{17, 10}, {27, 10}, {27, 14}, {17, 14}});
  b.Object("Hovercraft", 17, 10, 64, pondLoop);

  b.PowerUpAt("Health", 10, 14);
  b.PowerUpAt("Ammo", 12, 6);
  b.PowerUpAt("Ammo", 40, 26);
  b.PowerUpAt("Shells", 33, 31);
  b.PowerUpAt("Health", 44, 25);  // by the road, before the compound
  b.PowerUpAt("Shells", 47, 22);
  b.PowerUpAt("Health", 49, 15);
}

// Level two: snow, a river from north to south with two bridges, a fortress
// on the far bank, gunboats on the river.
void MakeLevel2(MapClass& m) {
  StartMap(m, "River Crossing", 80, 60, 2);
  Builder b{m};
  b.Frame(0, 0, 79, 59, kRock);
  b.Fill(36, 1, 43, 58, kWater);  // the river
  b.Fill(35, 1, 35, 58, kShore);
  b.Fill(44, 1, 44, 58, kShore);
  // The bridges must come after the river and its shores, since they overwrite both.
  b.Fill(35, 14, 44, 16, kConcrete);  // the bridges
  b.Fill(35, 44, 44, 45, kDirtAcross);
  b.Fill(1, 15, 34, 15, kDirtAcross);
  b.Fill(45, 15, 78, 15, kDirtAcross);
  b.Fill(26, 16, 27, 58, kDirt);
  // a fortress on the east bank
  b.Fill(58, 30, 74, 50, kConcrete);
  b.Frame(58, 30, 74, 50, kGreyWall);
  // The gate in the west wall, cut after the wall is built. The keep's opening below is made the
  // same way.
  b.Fill(58, 39, 58, 41, kConcrete);
  b.Frame(64, 36, 68, 44, kBrick);
  b.Fill(66, 44, 66, 44, kConcrete);
  b.Fill(60, 32, 61, 33, kCrate);
  b.Fill(71, 47, 72, 48, kCrate);
  // rocks and a frozen pond on the west bank
  b.Fill(12, 30, 14, 33, kRock);
  b.Fill(22, 40, 23, 44, kRock);
  b.Pond(16, 48, 4, 3);
  b.Fill(50, 6, 56, 9, kSand);

  for (int i = 0; i < MAP_START_ZONES; ++i) b.Zone(i, 4 + 3 * (i % 3), 26 + 3 * (i / 3));
  b.SpriteAt("flag.ini", 5, 24, 0);
  b.SpriteAt("flag.ini", 66, 40, 64);
  b.SpriteAt("water.ini", 39, 30, 0);
  b.SpriteAt("water.ini", 40, 8, 128);

  b.Trigger(2, 24, 10, 8, "SC_GameMessage(\"River Crossing: take a bridge and storm the fortress.\");");
  // Covers the northern bridge and one row of tiles on either side of it.
  b.Trigger(35, 13, 10, 5, "SC_GameMessage(\"Gunboats on the river!\");");
  b.Trigger(56, 38, 3, 5, "SC_GameMessage(\"The fortress gate. Watch the turrets inside.\");");

  // the boats keep between the bridges
  int river = b.Patrol({{39, 18}, {39, 42}});
  b.Object("Gunboat", 39, 18, 128, river);
  int river2 = b.Patrol({{41, 40}, {41, 20}, {37, 20}, {37, 40}});
  b.Object("Gunboat", 41, 40, 0, river2);
  int bank = b.Patrol({{48, 12}, {76, 12}, {76, 26}, {48, 26}});
  b.Object("Tank", 48, 12, 64, bank);
  // This tank stands on the third point of the loop, so it starts with that waypoint. Adding 2
  // relies on the ids of one Patrol call being consecutive.
  b.Object("Tank", 76, 26, 192, bank + 2);
  int west = b.Patrol({{8, 8}, {30, 8}, {30, 52}, {8, 52}});
  // Starts at the loop's second point, (30, 8), hence the 1.
  b.Object("Hovercraft", 30, 8, 128, west + 1);
  b.Object("Turret", 62, 36, 192);
  b.Object("Turret", 62, 46, 192);
  b.Object("Turret", 70, 34, 128);
  b.Object("Turret", 66, 40, 0);
  b.Object("Tank", 72, 42, 192);

  b.PowerUpAt("Health", 10, 20);
  b.PowerUpAt("Ammo", 28, 30);
  b.PowerUpAt("Shells", 20, 12);
  b.PowerUpAt("Ammo", 50, 40);
  b.PowerUpAt("Health", 70, 38);
  b.PowerUpAt("Shells", 46, 50);
  b.PowerUpAt("Laser Gun", 47, 17);  // on the far bank, past the northern bridge
  b.PowerUpAt("Cells", 49, 17);
  b.PowerUpAt("Health", 46, 13);  // for the crossing under the gunboats' fire
  b.PowerUpAt("Ammo", 54, 22);  // on the way down to the fortress
  b.PowerUpAt("Health", 55, 28);
  b.PowerUpAt("Cells", 55, 36);
  b.PowerUpAt("Ammo", 56, 38);
  b.PowerUpAt("Health", 56, 44);
  // inside the fortress: just past the gate, and by the keep's opening
  b.PowerUpAt("Ammo", 59, 39);
  b.PowerUpAt("Shells", 59, 41);
  b.PowerUpAt("Health", 60, 43);
  b.PowerUpAt("Cells", 60, 38);
  b.PowerUpAt("Ammo", 64, 47);
  b.PowerUpAt("Health", 68, 47);
}

std::string MapPath(const std::string& name) {
  return gameDir + "/" + PLAT_NativePath(name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: worldgen <game folder> <authored base folder>");
  gameDir = argv[1];
  baseDir = argv[2];
  // SYSTEM_NONE starts Allegro without a display, which is enough for memory bitmaps and config
  // files.
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) Fail("Allegro did not start");
  set_color_depth(32);
  LoadNames();
  // Called only for its check; the index is not used.
  ObjectTypeIndex("Player");  // the game spawns it; the maps need not place it

  std::string tilesDir = gameDir + "/base/tiles";
  std::string mapsDir = gameDir + "/base/maps";
  // With -p, folders that already exist are no error, so the tool can be run again.
  if (system(("mkdir -p '" + tilesDir + "' '" + mapsDir + "'").c_str()) != 0)
    Fail("cannot make " + tilesDir + " and " + mapsDir);
  MakeTileset(tilesDir + "/mub3d.til");

  std::string listPath = baseDir + "/game/MapList.ini";
  // Replaces the definition file that LoadNames left as the current one.
  set_config_file(listPath.c_str());
  int count = get_config_int("info", "MapsCount", 0);
  // The loop below indexes makers with this count, so it has to match the array's size.
  if (count != 2) Fail(listPath + " should name two maps");
  void (*makers[2])(MapClass&) = {MakeLevel1, MakeLevel2};
  for (int i = 0; i < count; ++i) {
    std::string section = "map" + std::to_string(i);
    std::string name = get_config_string(section.c_str(), "map", "");
    if (name.empty()) Fail(listPath + " has no map in [" + section + "]");
    // A new map for each pass, so nothing carries over from the level before.
    MapClass m;
    makers[i](m);
    std::string path = MapPath(name);
    if (!m.SaveMap(path.c_str())) Fail(m.LastError);
    printf("worldgen: wrote %s (%s)\n", path.c_str(), m.Title.c_str());
  }
  return 0;
}
