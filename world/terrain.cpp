/*
 * Builds a map's ground as textured quads and keeps it in an OpenGL display list. Terrain_Build
 * runs the whole path: Terrain_MakePolygons turns the grid into quads, a sort groups them by tile
 * number, and Terrain_EmitPolygons sends them to a sink that records GL calls while the list is
 * open. Geometry and GL are kept apart by the sink, so the first steps need no GL context.
 * Terrain_Draw then replays the list, so a change to the grid or the tileset's heights shows only
 * after another build.
 */
#include "world/terrain.h"

#include <GL/gl.h>

#include <algorithm>

#include "services/messagelog.h"
#include "services/game_switches.h"
#include "toolkit/pym_texture.h"
#include "world/map.h"

// Equal tile numbers compare as equal and std::sort is not stable, so the order of quads within
// one tile number is unspecified.
bool CompareTerrainPolygons(const TerrainPolygon& a, const TerrainPolygon& b) {
  return a.TileNumber < b.TileNumber;
}

// A tile number from the grid that is not in the tileset stands flat at 0.
static float TileHeight(const Tileset& tiles, unsigned tile) {
  return tile < (unsigned)TILESET_SIZE ? (float)tiles.Tiles[tile].Height : 0.0f;
}

// The grid holds no tiles to build from unless it holds width x height.
static bool GridUsable(const MapClass& map) {
  return map.Width > 0 && map.Height > 0 &&
         map.Tiles.size() >= (size_t)map.Width * (size_t)map.Height;
}

void Terrain_GetNeighbourHeights(const MapClass& map, int x, int y, float own, float& north,
                                 float& south, float& east, float& west) {
  // Checks the coordinates against the map's size but not against the grid's length, so the grid
  // must hold width x height tiles; Terrain_MakePolygons makes sure of that before it calls.
  auto at = [&](int tx, int ty) {
    if (tx < 0 || ty < 0 || tx >= map.Width || ty >= map.Height) return own;
    return TileHeight(map.TileSet, map.Tiles[(size_t)ty * map.Width + tx]);
  };
  north = at(x, y - 1);
  south = at(x, y + 1);
  east = at(x + 1, y);
  west = at(x - 1, y);
}

static void AddQuad(std::vector<TerrainPolygon>& out, unsigned tile, float nx, float ny, float nz,
                    const float c[4][3]) {
  TerrainPolygon p;
  // A grid number above 32767 turns negative here; GLTerrainSink::BindTile answers a negative
  // number with the default texture.
  p.TileNumber = (int16_t)tile;
  p.Normal.Set(nx, ny, nz);
  for (int i = 0; i < 4; ++i) p.Corners[i].Set(c[i][0], c[i][1], c[i][2]);
  out.push_back(p);
}

std::vector<TerrainPolygon> Terrain_MakePolygons(const MapClass& map, bool drawTileSides) {
  std::vector<TerrainPolygon> out;
  if (!GridUsable(map)) return out;
  const int w = map.Width, h = map.Height;
  const uint16_t* grid = map.Tiles.data();
  auto tileAt = [&](int x, int y) { return grid[(size_t)y * w + x]; };
  auto rowIsAll = [&](int y, uint16_t t) {
    const uint16_t* row = grid + (size_t)y * w;
    for (int x = 0; x < w; ++x)
      if (row[x] != t) return false;
    return true;
  };

  // Tops: runs of equal tiles along a row; a row of one tile takes in the
  // rows below it that are the same tile throughout.
  for (int y = 0; y < h;) {
    bool wholeRow = true;
    int lastRow = y;
    for (int x = 0; x < w;) {
      uint16_t t = tileAt(x, y);
      int end = x;
      while (end + 1 < w && tileAt(end + 1, y) == t) ++end;
      // Once a run stops short of the right edge, no later run in this row may grow downwards,
      // even one that ends at the edge.
      if (end + 1 < w) wholeRow = false;
      int rowEnd = y;
      // Only a run over the full width gets here, so the quad stays a rectangle. A 4 x 3 map of
      // one tile becomes a single quad of 128 by 96 units.
      if (end == w - 1 && wholeRow)
        while (rowEnd + 1 < h && rowIsAll(rowEnd + 1, t)) ++rowEnd;
      float top = TileHeight(map.TileSet, t);
      float x0 = 32.0f * x, x1 = 32.0f * (end + 1);
      float z0 = 32.0f * y, z1 = 32.0f * (rowEnd + 1);
      const float c[4][3] = {{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}};
      AddQuad(out, t, 0, 1, 0, c);
      lastRow = std::max(lastRow, rowEnd);
      x = end + 1;
    }
    // Skips the rows a full-width quad has already covered; without a merge this is just the next
    // row.
    y = lastRow + 1;
  }

  if (!drawTileSides) return out;
  // Walls down to every lower neighbour; the map's edges get none.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t t = tileAt(x, y);
      float top = TileHeight(map.TileSet, t);
      // Tiles at height 0 get no walls, which also spares flat ground the neighbour lookups.
      if (top == 0.0f) continue;
      float n[4];
      // Passing top as the tile's own height makes a neighbour beyond the edge equal to it, so
      // none of the tests below adds a wall there.
      Terrain_GetNeighbourHeights(map, x, y, top, n[0], n[1], n[2], n[3]);
      float x0 = 32.0f * x, x1 = x0 + 32.0f, z0 = 32.0f * y, z1 = z0 + 32.0f;
      // In each wall, corners 1 and 2 lie on the tile's top edge and corners 3 and 4 at the
      // neighbour's height. EmitTerrainQuad relies on this order for the texture's upright
      // direction and for the outward face.
      if (n[0] < top) {
        const float c[4][3] = {{x1, top, z0}, {x0, top, z0}, {x0, n[0], z0}, {x1, n[0], z0}};
        AddQuad(out, t, 0, 0, -1, c);
      }
      if (n[1] < top) {
        const float c[4][3] = {{x0, top, z1}, {x1, top, z1}, {x1, n[1], z1}, {x0, n[1], z1}};
        AddQuad(out, t, 0, 0, 1, c);
      }
      if (n[2] < top) {
        const float c[4][3] = {{x1, top, z1}, {x1, top, z0}, {x1, n[2], z0}, {x1, n[2], z1}};
        AddQuad(out, t, 1, 0, 0, c);
      }
      if (n[3] < top) {
        const float c[4][3] = {{x0, top, z0}, {x0, top, z1}, {x0, n[3], z1}, {x0, n[3], z0}};
        AddQuad(out, t, -1, 0, 0, c);
      }
    }
  return out;
}

void EmitTerrainQuad(TerrainSink& sink, const Vertex3& c1, const Vertex3& c2, const Vertex3& c3,
                     const Vertex3& c4, const Vertex3& normal) {
  float s, t;
  // Corners 1 and 3 of a top share one height, while a wall's never do, since walls are made only
  // for lower neighbours. A top of 3 tiles by 2 rows gets s = 3 and t = 2.
  if (c1.y == c3.y) {
    s = (float)(int)((c2.x - c1.x) / 32.0f);
    t = (float)(int)((c3.z - c1.z) / 32.0f);
  } else {
    // A wall facing north or south has one z throughout, so its width runs along x; the others run
    // along z. The texture is stretched over the full height of the wall, however tall it is.
    float a = c1.z == c3.z ? c1.x : c1.z, b = c1.z == c3.z ? c2.x : c2.z;
    s = (float)(int)((std::max(a, b) - std::min(a, b)) / 32.0f);
    t = 1.0f;
  }
  sink.Normal(normal.x, normal.y, normal.z);
  sink.Vertex(s, t, c2.x, c2.y, c2.z);
  sink.Vertex(0, t, c1.x, c1.y, c1.z);
  sink.Vertex(0, 0, c4.x, c4.y, c4.z);
  sink.Vertex(s, 0, c3.x, c3.y, c3.z);
}

int Terrain_EmitPolygons(TerrainSink& sink, const std::vector<TerrainPolygon>& sorted,
                         bool texture) {
  if (sorted.empty()) return 0;
  int count = 0;
  int16_t current = sorted[0].TileNumber;
  if (texture) sink.BindTile(current);
  sink.BeginQuads();
  for (const TerrainPolygon& p : sorted) {
    if (p.TileNumber != current) {
      // A texture cannot be bound between glBegin and glEnd, so the open batch is closed before
      // the tile changes. Unsorted quads would still be drawn, but in more batches.
      sink.EndQuads();
      current = p.TileNumber;
      if (texture) sink.BindTile(current);
      sink.BeginQuads();
    }
    EmitTerrainQuad(sink, p.Corners[0], p.Corners[1], p.Corners[2], p.Corners[3], p.Normal);
    ++count;
  }
  sink.EndQuads();
  return count;
}

namespace {

// Compiles into the display list being made.
class GLTerrainSink : public TerrainSink {
 public:
  explicit GLTerrainSink(const Tileset& tiles) : tiles_(tiles), default_(PYM_GetDefaultTexture()) {}
  void BindTile(int tileNumber) override {
    // A tile whose texture was never made (the tileset did not load) shows
    // the default texture.
    unsigned name = default_.TextureName;
    if (tileNumber >= 0 && tileNumber < TILESET_SIZE && tiles_.Tiles[tileNumber].Texture.Loaded)
      name = tiles_.Tiles[tileNumber].Texture.TextureName;
    glBindTexture(GL_TEXTURE_2D, name);
  }
  void BeginQuads() override { glBegin(GL_QUADS); }
  void EndQuads() override { glEnd(); }
  void Normal(float x, float y, float z) override { glNormal3f(x, y, z); }
  void Vertex(float s, float t, float x, float y, float z) override {
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
  }

 private:
  const Tileset& tiles_;
  PYM_Texture default_;
};

}  // namespace

void Terrain_Build(MapClass& map) {
  map.DeleteTerrainList();
  const bool texture = Game_Switches.TextureTerrain();
  std::vector<TerrainPolygon> polygons = Terrain_MakePolygons(map, Game_Switches.DrawTileSides());
  // Sorting brings equal tile numbers together, so each texture is bound once for the whole
  // terrain.
  std::sort(polygons.begin(), polygons.end(), CompareTerrainPolygons);

  // Set to zero first so that a failed glGenLists leaves no count from an earlier build.
  map.PolygonCount = 0;
  GLuint list = glGenLists(1);
  if (list == 0) {
    LogMessage("BuildTerrain: Unable to create the terrain display list");
    return;
  }
  map.TerrainList = list;
  // GL_COMPILE records without drawing. The state calls below become part of the list, so each
  // Terrain_Draw sets them again, and the colour, material and blend settings stay in force after
  // the list has run.
  glNewList(list, GL_COMPILE);
  if (texture) glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  const GLfloat ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
  const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat specular[4] = {0.5f, 0.5f, 0.5f, 0.0f};
  const GLfloat emission[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.5f);
  GLTerrainSink sink(map.TileSet);
  map.PolygonCount = Terrain_EmitPolygons(sink, polygons, texture);
  if (texture) glDisable(GL_TEXTURE_2D);
  glEndList();
  // Set only once the list is closed, because Terrain_Draw takes this flag as leave to call it.
  map.TerrainListValid = true;
  LogMessage("Rebuilt terrain");
}

void Terrain_Draw(const MapClass& map) {
  if (!map.TerrainListValid) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glCallList(map.TerrainList);
  glPopMatrix();
}

void MapClass::BuildTerrain() { Terrain_Build(*this); }

void MapClass::DrawTerrain() { Terrain_Draw(*this); }

void MapClass::GetNeighbourHeights(int x, int y, float own, float& north, float& south,
                                   float& east, float& west) const {
  Terrain_GetNeighbourHeights(*this, x, y, own, north, south, east, west);
}
