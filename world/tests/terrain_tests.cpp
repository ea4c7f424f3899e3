/*
 * Checks the terrain's quads without opening a screen. Letter maps go through
 * Terrain_MakePolygons, and the tops and walls it returns are compared with expected corners; the
 * emit tests then send polygons to a sink that records the calls and vertices in place of drawing
 * them. A tile is 32 units square, with x running along a row, z down the rows and y up. Most
 * comparisons are exact and by index, so the order of quads and of corners is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "world/map.h"
#include "world/terrain.h"

namespace {

// A map from rows of letters: 'A' is tile 1, 'B' tile 2 and so on.
struct TestMap {
  MapClass map;
  // The width comes from the first row alone, so the rows must be equally long for the cells to
  // line up.
  TestMap(std::vector<std::string> rows) {
    map.Height = (int16_t)rows.size();
    map.Width = rows.empty() ? 0 : (int16_t)rows[0].size();
    for (const std::string& r : rows)
      for (char c : r) map.Tiles.push_back((uint16_t)(c - 'A' + 1));
  }
  // Heights belong to tile numbers, not cells: this raises every cell that carries the letter.
  void SetHeight(char tile, int h) { map.TileSet.Tiles[tile - 'A' + 1].Height = (int16_t)h; }
};

struct Quad {
  int tile;
  float x0, z0, x1, z1;  // a top's extent
};

// Picks the polygons whose normal points straight up and keeps their order. Corners 0 and 2 lie
// diagonally opposite, at the low and the high x and z, so the two give the whole extent.
std::vector<Quad> Tops(const std::vector<TerrainPolygon>& polys) {
  std::vector<Quad> out;
  for (const TerrainPolygon& p : polys)
    if (p.Normal.y == 1.0f) out.push_back({p.TileNumber, p.Corners[0].x, p.Corners[0].z,
                                           p.Corners[2].x, p.Corners[2].z});
  return out;
}

// Records what the build sends, quad by quad.
struct RecordedVertex {
  float s, t, x, y, z;
};
// One normal and the vertices that arrived after it.
struct RecordedQuad {
  float nx, ny, nz;
  std::vector<RecordedVertex> v;
};
class RecordingSink : public TerrainSink {
 public:
  // Normals and vertices are not logged here, so this list shows just the bindings and the batch
  // borders.
  std::vector<std::string> calls;  // "bind N", "begin", "end"
  std::vector<RecordedQuad> quads;
  void BindTile(int n) override { calls.push_back("bind " + std::to_string(n)); }
  void BeginQuads() override { calls.push_back("begin"); }
  void EndQuads() override { calls.push_back("end"); }
  // The normal opens a new quad, so it has to arrive before that quad's vertices. Two quads sent
  // under one normal would show up as a single quad with eight vertices.
  void Normal(float x, float y, float z) override { quads.push_back({x, y, z, {}}); }
  void Vertex(float s, float t, float x, float y, float z) override {
    // A failed ASSERT returns from Vertex, so back() is not reached on an empty vector.
    ASSERT_FALSE(quads.empty());
    quads.back().v.push_back({s, t, x, y, z});
  }
};

}  // namespace

struct TopCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Quad> quads;  // in build order
};

// Equal neighbours in a row make one run: AABA gives x 0 to 64, 64 to 96 and 96 to 128. Only rows
// made wholly of one tile merge downwards. In ABB over BBB the Bs therefore stay two quads,
// because the first row is mixed.
TEST(TerrainTops, RunsAndWholeRowMerges) {
  const TopCase cases[] = {
      {"one tile everywhere", {"AAAAA", "AAAAA", "AAAAA", "AAAAA"}, {{1, 0, 0, 160, 128}}},
      {"A A B A", {"AABA"}, {{1, 0, 0, 64, 32}, {2, 64, 0, 96, 32}, {1, 96, 0, 128, 32}}},
      {"two rows of A, a row of B", {"AAA", "AAA", "BBB"}, {{1, 0, 0, 96, 64}, {2, 0, 64, 96, 96}}},
      {"whole row then a mixed row",
       {"AAA", "ABA"},
       {{1, 0, 0, 96, 32}, {1, 0, 32, 32, 64}, {2, 32, 32, 64, 64}, {1, 64, 32, 96, 64}}},
      {"a row that ends whole but began with a run",
       {"ABB", "BBB"},
       {{1, 0, 0, 32, 32}, {2, 32, 0, 96, 32}, {2, 0, 32, 96, 64}}},
      {"merged rows stop at the first other row",
       {"AA", "AA", "AB", "AA"},
       {{1, 0, 0, 64, 64}, {1, 0, 64, 32, 96}, {2, 32, 64, 64, 96}, {1, 0, 96, 64, 128}}},
      {"one column", {"A", "A", "B", "B", "A"}, {{1, 0, 0, 32, 64}, {2, 0, 64, 32, 128}, {1, 0, 128, 32, 160}}},
  };
  for (const TopCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m(c.rows);
    // Tile 1 stands at 8 and the others stay at 0, so the corner heights show which tile a quad
    // took its height from.
    m.SetHeight('A', 8);
    std::vector<TerrainPolygon> polys = Terrain_MakePolygons(m.map, false);
    std::vector<Quad> got = Tops(polys);
    // Tops drops whatever is not a top, so equal sizes mean that polys[i] below is the polygon
    // behind got[i].
    ASSERT_EQ(polys.size(), got.size()) << "only tops without walls";
    ASSERT_EQ(got.size(), c.quads.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].tile, c.quads[i].tile);
      EXPECT_EQ(got[i].x0, c.quads[i].x0);
      EXPECT_EQ(got[i].z0, c.quads[i].z0);
      EXPECT_EQ(got[i].x1, c.quads[i].x1);
      EXPECT_EQ(got[i].z1, c.quads[i].z1);
      // Every corner at the tile's height, in the order 1 to 4.
      const TerrainPolygon& p = polys[i];
      float h = got[i].tile == 1 ? 8.0f : 0.0f;
      for (const Vertex3& v : p.Corners) EXPECT_EQ(v.y, h);
      // With corners 0 and 2 taken from the extent, these four checks fix the cycle: (x0, z0),
      // (x1, z0), (x1, z1), (x0, z1).
      EXPECT_EQ(p.Corners[1].x, got[i].x1);
      EXPECT_EQ(p.Corners[1].z, got[i].z0);
      EXPECT_EQ(p.Corners[3].x, got[i].x0);
      EXPECT_EQ(p.Corners[3].z, got[i].z1);
    }
  }
}

TEST(TerrainTops, AnUnusableGridGivesNoQuads) {
  TestMap empty({});
  EXPECT_TRUE(Terrain_MakePolygons(empty.map, true).empty());
  // Two rows without columns: the height is 2 but the width is 0.
  TestMap noColumns({"", ""});
  EXPECT_TRUE(Terrain_MakePolygons(noColumns.map, true).empty());
  // Sizes kept after the grid was cleared: nothing is read beyond the vector.
  TestMap cleared({"AB", "BA"});
  cleared.map.ClearTerrain();
  EXPECT_TRUE(Terrain_MakePolygons(cleared.map, true).empty());
}

TEST(TerrainTops, TileNumbersBeyondTheTilesetStandFlat) {
  TestMap m({"AA"});
  // This index is a cell, the right one of the two; the index on the next line is a tile number,
  // the letter A's.
  m.map.Tiles[1] = 5000;
  m.map.TileSet.Tiles[1].Height = 16;
  std::vector<TerrainPolygon> polys = Terrain_MakePolygons(m.map, true);
  // A's top, a wall down to the flat stranger, and its top at 0.
  ASSERT_EQ(polys.size(), 3u);
  // Tops come before walls in the list, so index 1 is the stranger's top and index 2 is the wall.
  EXPECT_EQ(polys[1].Corners[0].y, 0.0f);
  EXPECT_EQ(polys[1].TileNumber, 5000);
}

// An expected wall: its level normal and its corners, which run upper left, upper right, lower
// right, lower left as seen from outside.
struct Wall {
  float nx, nz;
  Vertex3 c[4];
};
static Vertex3 V(float x, float y, float z) {
  Vertex3 v;
  v.Set(x, y, z);
  return v;
}

// A wall belongs to the higher tile and runs from its top down to the neighbour's height: with 64,
// 40 and 0 in a row, one goes from 64 to 40 and the next from 40 to 0. A tile at height 0 gets
// none, even beside one at -5. Around one tile the walls come north, south, east, west.
TEST(TerrainWalls, OnlyDownToLowerNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<char, int>> heights;
    std::vector<Wall> walls;  // in build order
  } cases[] = {
      {"a step of 32 down to the east",
       {"AB"},
       {{'A', 32}},
       {{1, 0, {V(32, 32, 32), V(32, 32, 0), V(32, 0, 0), V(32, 0, 32)}}}},
      {"height 0 beside water", {"AB"}, {{'B', -5}}, {}},
      {"a raised corner tile gets its two inner sides",
       {"ABB", "BBB", "BBB"},
       {{'A', 16}},
       {{0, 1, {V(0, 16, 32), V(32, 16, 32), V(32, 0, 32), V(0, 0, 32)}},
        {1, 0, {V(32, 16, 32), V(32, 16, 0), V(32, 0, 0), V(32, 0, 32)}}}},
      {"a raised middle tile, north south east west",
       {"BBB", "BAB", "BBB"},
       {{'A', 24}, {'B', 4}},
       {{0, -1, {V(64, 24, 32), V(32, 24, 32), V(32, 4, 32), V(64, 4, 32)}},
        {0, 1, {V(32, 24, 64), V(64, 24, 64), V(64, 4, 64), V(32, 4, 64)}},
        {1, 0, {V(64, 24, 64), V(64, 24, 32), V(64, 4, 32), V(64, 4, 64)}},
        {-1, 0, {V(32, 24, 32), V(32, 24, 64), V(32, 4, 64), V(32, 4, 32)}}}},
      {"raised on raised: each step its own wall",
       {"ABC"},
       {{'A', 64}, {'B', 40}, {'C', 0}},
       {{1, 0, {V(32, 64, 32), V(32, 64, 0), V(32, 40, 0), V(32, 40, 32)}},
        {1, 0, {V(64, 40, 32), V(64, 40, 0), V(64, 0, 0), V(64, 0, 32)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m(c.rows);
    for (auto& h : c.heights) m.SetHeight(h.first, h.second);
    std::vector<TerrainPolygon> withWalls = Terrain_MakePolygons(m.map, true);
    std::vector<TerrainPolygon> without = Terrain_MakePolygons(m.map, false);
    // The same map gives the same number of tops either way, so the extra polygons must be the
    // walls. They follow the tops, which makes without.size() the index of the first one.
    ASSERT_EQ(withWalls.size(), without.size() + c.walls.size());
    for (size_t i = 0; i < c.walls.size(); ++i) {
      SCOPED_TRACE(i);
      const TerrainPolygon& p = withWalls[without.size() + i];
      EXPECT_EQ(p.Normal.x, c.walls[i].nx);
      EXPECT_EQ(p.Normal.y, 0.0f);
      EXPECT_EQ(p.Normal.z, c.walls[i].nz);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.Corners[k].x, c.walls[i].c[k].x) << "corner " << k + 1;
        EXPECT_EQ(p.Corners[k].y, c.walls[i].c[k].y) << "corner " << k + 1;
        EXPECT_EQ(p.Corners[k].z, c.walls[i].c[k].z) << "corner " << k + 1;
      }
    }
  }
}

TEST(TerrainWalls, NeighbourHeightsBeyondTheEdgeAreOwn) {
  TestMap m({"AB", "CD"});
  m.SetHeight('B', 10);
  m.SetHeight('C', 20);
  m.SetHeight('D', 30);
  float n, s, e, w;
  // The height passed in differs from the tile's own in the tileset (99 against 0 here, -3 against
  // 30 below), so the results show that the argument is what stands in for a missing neighbour.
  Terrain_GetNeighbourHeights(m.map, 0, 0, 99, n, s, e, w);
  EXPECT_EQ(n, 99);
  EXPECT_EQ(s, 20);
  EXPECT_EQ(e, 10);
  EXPECT_EQ(w, 99);
  Terrain_GetNeighbourHeights(m.map, 1, 1, -3, n, s, e, w);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(s, -3);
  EXPECT_EQ(e, -3);
  EXPECT_EQ(w, 20);
}

// Newell's normal of the quad in the order sent: counter-clockwise seen from
// the side it points to.
static void WoundNormal(const RecordedQuad& q, double* n) {
  n[0] = n[1] = n[2] = 0;
  for (int i = 0; i < 4; ++i) {
    const RecordedVertex& a = q.v[i];
    const RecordedVertex& b = q.v[(i + 1) % 4];
    // Summing over the edges gives a vector twice the quad's area long. A one-tile top sent as
    // (32, 0), (0, 0), (0, 32), (32, 32) in x and z gets n[1] = 32 * 64 = 2048 from its last edge
    // and 0 from the others: positive, so it faces up.
    n[0] += (double)(a.y - b.y) * (a.z + b.z);
    n[1] += (double)(a.z - b.z) * (a.x + b.x);
    n[2] += (double)(a.x - b.x) * (a.y + b.y);
  }
}

TEST(TerrainEmit, FrontsFaceUpAndOut) {
  // Raised tiles with walls on every side, a pit, and a run of tops.
  TestMap m({"BBBBB", "BACAB", "BBBBB", "BBDBB"});
  m.SetHeight('A', 48);
  m.SetHeight('C', 16);
  m.SetHeight('D', -8);
  m.SetHeight('B', 4);
  std::vector<TerrainPolygon> polys = Terrain_MakePolygons(m.map, true);
  RecordingSink sink;
  // Each quad goes straight to EmitTerrainQuad, without batching, so sink.quads[i] matches
  // polys[i].
  for (const TerrainPolygon& p : polys)
    EmitTerrainQuad(sink, p.Corners[0], p.Corners[1], p.Corners[2], p.Corners[3], p.Normal);
  ASSERT_EQ(sink.quads.size(), polys.size());
  int walls = 0;
  for (size_t i = 0; i < sink.quads.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedQuad& q = sink.quads[i];
    ASSERT_EQ(q.v.size(), 4u);
    double n[3];
    WoundNormal(q, n);
    double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A quad without area has no direction, and the divisions below need a length above 0.
    ASSERT_GT(len, 0.0);
    EXPECT_NEAR(n[0] / len, q.nx, 1e-9);
    EXPECT_NEAR(n[1] / len, q.ny, 1e-9);
    EXPECT_NEAR(n[2] / len, q.nz, 1e-9);
    if (q.ny == 0) ++walls;
  }
  // Each A: 4; C between the As: north and south; three Bs round the pit.
  EXPECT_EQ(walls, 4 + 4 + 2 + 3);
}

// On tops the texture repeats once a tile: 160 by 96 units give s = 5 and t = 3. A wall takes it
// once whatever its height, so 200 units still give t = 1. The wall of AB is quad 2, after the two
// tops.
TEST(TerrainEmit, VertexOrderAndTextureRepeats) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int height;
    size_t quad;  // which quad to look at
    float s, t;
  } cases[] = {
      {"a uniform map repeats once a tile", {"AAAAA", "AAAAA", "AAAAA"}, 0, 0, 5, 3},
      {"a run of two", {"AAB"}, 0, 0, 2, 1},
      {"a high wall repeats once", {"AB"}, 200, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m(c.rows);
    m.SetHeight('A', c.height);
    std::vector<TerrainPolygon> polys = Terrain_MakePolygons(m.map, true);
    ASSERT_LT(c.quad, polys.size());
    const TerrainPolygon& p = polys[c.quad];
    RecordingSink sink;
    EmitTerrainQuad(sink, p.Corners[0], p.Corners[1], p.Corners[2], p.Corners[3], p.Normal);
    ASSERT_EQ(sink.quads.size(), 1u);
    const std::vector<RecordedVertex>& v = sink.quads[0].v;
    ASSERT_EQ(v.size(), 4u);
    // Corners 2, 1, 4, 3 with (s, t), (0, t), (0, 0), (s, 0).
    const int order[4] = {1, 0, 3, 2};
    const float st[4][2] = {{c.s, c.t}, {0, c.t}, {0, 0}, {c.s, 0}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(v[i].x, p.Corners[order[i]].x);
      EXPECT_EQ(v[i].y, p.Corners[order[i]].y);
      EXPECT_EQ(v[i].z, p.Corners[order[i]].z);
      EXPECT_EQ(v[i].s, st[i][0]);
      EXPECT_EQ(v[i].t, st[i][1]);
    }
  }
}

TEST(TerrainEmit, OneBatchPerTileNumber) {
  std::vector<TerrainPolygon> polys(5);
  // Equal numbers already stand side by side, and a batch ends where the number changes, which
  // makes three batches out of five quads. The leading -1 would lose its binding if the emitter
  // used -1 to mean that nothing is bound yet.
  const int16_t tiles[5] = {-1, 3, 3, 7, 7};
  for (int i = 0; i < 5; ++i) {
    polys[i].TileNumber = tiles[i];
    // The corners span one tile of 32 by 32, hence the s and t of 1 checked on the first vertex
    // below.
    polys[i].Corners[1].x = 32;
    polys[i].Corners[2].x = 32;
    polys[i].Corners[2].z = 32;
    polys[i].Corners[3].z = 32;
  }
  RecordingSink textured;
  // The result counts quads, not batches.
  EXPECT_EQ(Terrain_EmitPolygons(textured, polys, true), 5);
  const std::vector<std::string> expected = {"bind -1", "begin", "end", "bind 3", "begin",
                                             "end",     "bind 7", "begin", "end"};
  EXPECT_EQ(textured.calls, expected);
  EXPECT_EQ(textured.quads.size(), 5u);

  // Untextured: the same batches, no binding, coordinates still sent.
  RecordingSink plain;
  EXPECT_EQ(Terrain_EmitPolygons(plain, polys, false), 5);
  const std::vector<std::string> batches = {"begin", "end", "begin", "end", "begin", "end"};
  EXPECT_EQ(plain.calls, batches);
  ASSERT_EQ(plain.quads.size(), 5u);
  EXPECT_EQ(plain.quads[0].v[0].s, 1.0f);
  EXPECT_EQ(plain.quads[0].v[0].t, 1.0f);

  RecordingSink none;
  // Without polygons there is no batch at all, not even an empty begin and end.
  EXPECT_EQ(Terrain_EmitPolygons(none, {}, true), 0);
  EXPECT_TRUE(none.calls.empty());
}

TEST(TerrainEmit, SortedByTileNumberAsSigned) {
  TerrainPolygon a, b;
  a.TileNumber = -2;
  b.TileNumber = 5;
  // Read as unsigned 16-bit numbers, -2 would be 65534 and sort after 5.
  EXPECT_TRUE(CompareTerrainPolygons(a, b));
  EXPECT_FALSE(CompareTerrainPolygons(b, a));
  // Equal elements must compare false both ways, as the standard sorts require of their ordering.
  EXPECT_FALSE(CompareTerrainPolygons(a, a));
}
