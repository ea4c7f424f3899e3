// The terrain mesh of a map: merged flat quads for the tile tops, walls where
// a tile stands above its neighbour, compiled into one display list.
#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/pym_math.h"

class MapClass;

struct TerrainPolygon {
  int16_t TileNumber = 0;  // selects the texture
  Vertex3 Normal;
  Vertex3 Corners[4];  // corners 1 to 4
};

// Orders quads by tile number.
bool CompareTerrainPolygons(const TerrainPolygon& a, const TerrainPolygon& b);

// Where a built terrain goes: OpenGL for the display list, a recorder in tests.
class TerrainSink {
 public:
  virtual ~TerrainSink() = default;
  virtual void BindTile(int tileNumber) = 0;  // only while texturing
  virtual void BeginQuads() = 0;
  virtual void EndQuads() = 0;
  virtual void Normal(float x, float y, float z) = 0;
  virtual void Vertex(float s, float t, float x, float y, float z) = 0;
};

// The quads of a map's tiles in build order: tops, then walls when wanted.
std::vector<TerrainPolygon> Terrain_MakePolygons(const MapClass& map, bool drawTileSides);

// One quad inside an open batch: the normal, then corners 2, 1, 4, 3 with
// one texture repeat per tile, so that fronts face up and out.
void EmitTerrainQuad(TerrainSink& sink, const Vertex3& c1, const Vertex3& c2, const Vertex3& c3,
                     const Vertex3& c4, const Vertex3& normal);

// Sends quads sorted by tile number, one batch per run of equal tile
// numbers, binding each run's tile when texturing. Returns the quads sent.
int Terrain_EmitPolygons(TerrainSink& sink, const std::vector<TerrainPolygon>& sorted,
                         bool texture);

// The tileset heights of the tiles north (y - 1), south, east (x + 1) and
// west of (x, y); a neighbour beyond the map's edge gives own.
void Terrain_GetNeighbourHeights(const MapClass& map, int x, int y, float own, float& north,
                                 float& south, float& east, float& west);

// Rebuilds the map's terrain display list with the game's switches and logs
// "Rebuilt terrain".
void Terrain_Build(MapClass& map);
// Calls the list when there is one.
void Terrain_Draw(const MapClass& map);
