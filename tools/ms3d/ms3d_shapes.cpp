/*
 * Builds flat-shaded solids by appending to the vectors of an Ms3dFile. The box, wedge and
 * cylinder builders cut their sides into quads and triangles, and every triangle ends up in
 * Ms3d_AddFace, which settles winding, normal and texture coordinates. Parts refer to one another
 * by index, so a group must be added before faces are put in it. Vertex and triangle indices are
 * kept in 16 bits, and group, material and bone numbers in 8, so a model has to stay within those
 * ranges.
 */
#include "tools/ms3d/ms3d_shapes.h"

#include <cmath>

int Ms3d_AddMaterial(Ms3dFile& file, const std::string& name, float r, float g, float b,
                     const std::string& texture) {
  Ms3dMaterial m;
  m.name = name;
  const float c[3] = {r, g, b};
  // Only the three colour components are set; the fourth of each array keeps the struct's default
  // of 1.
  for (int i = 0; i < 3; ++i) {
    m.ambient[i] = c[i] / 3;
    m.diffuse[i] = c[i];
    m.specular[i] = 0.1f;
  }
  m.shininess = 8;
  m.texture = texture;
  file.materials.push_back(m);
  return (int)file.materials.size() - 1;
}

int Ms3d_AddGroup(Ms3dFile& file, const std::string& name, int material) {
  Ms3dGroup g;
  g.name = name;
  // Held in a signed byte, so material numbers from -1 to 127 survive the cast.
  g.material = (int8_t)material;
  file.groups.push_back(g);
  return (int)file.groups.size() - 1;
}

// The parent is linked by name and not looked up here, so joints can be added in any order as far
// as this function goes.
int Ms3d_AddJoint(Ms3dFile& file, const std::string& name, const std::string& parent, float rx,
                  float ry, float rz, float px, float py, float pz) {
  Ms3dJoint j;
  j.name = name;
  j.parent = parent;
  j.rotation[0] = rx;
  j.rotation[1] = ry;
  j.rotation[2] = rz;
  j.position[0] = px;
  j.position[1] = py;
  j.position[2] = pz;
  file.joints.push_back(j);
  return (int)file.joints.size() - 1;
}

static void Sub(const float a[3], const float b[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

// Texture coordinates: the face's corners projected on the two axes along
// which it is widest, scaled to 0..1 over the face.
static void FaceUV(const float* p[3], const float n[3], float s[3], float t[3]) {
  // Drops the axis the normal leans on most, since the face looks largest seen along it. A normal
  // of (0, 0, 1) drops z and leaves u = x, v = y; on a tie the lower axis is dropped.
  int drop = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(n[i]) > std::fabs(n[drop])) drop = i;
  int u = drop == 0 ? 2 : 0, v = drop == 1 ? 2 : 1;
  float lo[2] = {p[0][u], p[0][v]}, hi[2] = {p[0][u], p[0][v]};
  for (int k = 1; k < 3; ++k) {
    lo[0] = std::fmin(lo[0], p[k][u]);
    hi[0] = std::fmax(hi[0], p[k][u]);
    lo[1] = std::fmin(lo[1], p[k][v]);
    hi[1] = std::fmax(hi[1], p[k][v]);
  }
  for (int k = 0; k < 3; ++k) {
    // A face with no extent along an axis gets 0 there instead of a division by zero. Corners at
    // 2, 4 and 6 become 0, 0.5 and 1.
    s[k] = hi[0] > lo[0] ? (p[k][u] - lo[0]) / (hi[0] - lo[0]) : 0;
    t[k] = hi[1] > lo[1] ? (p[k][v] - lo[1]) / (hi[1] - lo[1]) : 0;
  }
}

void Ms3d_AddFace(Ms3dFile& file, int group, const float a[3], const float b[3], const float c[3],
                  const float inside[3], int bone) {
  const float* p[3] = {a, b, c};
  float e1[3], e2[3], n[3], out[3];
  Sub(b, a, e1);
  Sub(c, a, e2);
  n[0] = e1[1] * e2[2] - e1[2] * e2[1];
  n[1] = e1[2] * e2[0] - e1[0] * e2[2];
  n[2] = e1[0] * e2[1] - e1[1] * e2[0];
  Sub(a, inside, out);
  // The cross product points to the side from which a, b, c run counter-clockwise. If that is the
  // side of inside, two corners are swapped and the normal is turned with them, so both stay in
  // step. With a = (0,0,0), b = (0,1,0), c = (1,0,0) and inside = (0,0,-1), n is (0,0,-1) and the
  // dot product -1, so the order becomes a, c, b and n (0,0,1).
  if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0) {
    p[1] = c;
    p[2] = b;
    for (float& x : n) x = -x;
  }
  float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A face without area keeps a zero normal.
  if (len > 0)
    for (float& x : n) x /= len;

  Ms3dTriangle t;
  t.group = (uint8_t)group;
  FaceUV(p, n, t.s, t.t);
  for (int k = 0; k < 3; ++k) {
    Ms3dVertex v;
    for (int i = 0; i < 3; ++i) v.pos[i] = p[k][i];
    v.bone = (int8_t)bone;
    v.refs = 1;
    // The size before the push is the index the new vertex will have; the triangle's own index is
    // found the same way below.
    t.v[k] = (uint16_t)file.vertices.size();
    file.vertices.push_back(v);
    for (int i = 0; i < 3; ++i) t.normals[k][i] = n[i];
  }
  file.groups[group].triangles.push_back((uint16_t)file.triangles.size());
  file.triangles.push_back(t);
}

// The corners must go round the edge in order, either way, because a to c is the diagonal both
// halves share. On an axis-aligned rectangle each half spans the full width and height, so their
// texture coordinates agree along the diagonal.
static void AddQuad(Ms3dFile& file, int group, const float a[3], const float b[3],
                    const float c[3], const float d[3], const float inside[3], int bone) {
  Ms3d_AddFace(file, group, a, b, c, inside, bone);
  Ms3d_AddFace(file, group, a, c, d, inside, bone);
}

void Ms3d_AddBox(Ms3dFile& file, int group, float x0, float y0, float z0, float x1, float y1,
                 float z1, int bone) {
  float c[8][3];
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 is binary 101, giving x1, y0, z1. Neighbours round each
    // side in the table below differ in one bit.
    c[i][0] = (i & 1) ? x1 : x0;
    c[i][1] = (i & 2) ? y1 : y0;
    c[i][2] = (i & 4) ? z1 : z0;
  }
  const float mid[3] = {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2};
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) AddQuad(file, group, c[f[0]], c[f[1]], c[f[2]], c[f[3]], mid, bone);
}

void Ms3d_AddWedge(Ms3dFile& file, int group, float x0, float y0, float z0, float x1, float y1,
                   float z1, int bone) {
  const float a[3] = {x0, y0, z0}, b[3] = {x1, y0, z0};      // front floor edge
  const float c[3] = {x0, y0, z1}, d[3] = {x1, y0, z1};      // back floor edge
  const float e[3] = {x0, y1, z1}, f[3] = {x1, y1, z1};      // back top edge
  // The centroid of the triangular cross-section. The middle of the box would lie on the slope
  // itself, where the dot product in Ms3d_AddFace is zero and cannot tell outside from inside.
  const float mid[3] = {(x0 + x1) / 2, y0 + (y1 - y0) / 3, z0 + (z1 - z0) * 2 / 3};
  AddQuad(file, group, a, b, d, c, mid, bone);  // floor
  AddQuad(file, group, c, d, f, e, mid, bone);  // back
  AddQuad(file, group, a, b, f, e, mid, bone);  // slope
  Ms3d_AddFace(file, group, a, c, e, mid, bone);
  Ms3d_AddFace(file, group, b, d, f, mid, bone);
}

void Ms3d_AddCylinder(Ms3dFile& file, int group, float cx, float cy, float cz, float radius,
                      float length, int axis, int segments, int bone) {
  if (segments < 3) segments = 3;
  const float centre[3] = {cx, cy, cz};
  // The two axes across the cylinder: y and z for axis 0, x and z for axis 1, x and y for axis 2.
  int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
  auto point = [&](int k, float side, float out[3]) {
    double a = 2 * 3.141592653589793 * k / segments;
    out[0] = centre[0];
    out[1] = centre[1];
    out[2] = centre[2];
    out[axis] += side * length / 2;
    out[u] += (float)(std::cos(a) * radius);
    out[v] += (float)(std::sin(a) * radius);
  };
  float end0[3] = {cx, cy, cz}, end1[3] = {cx, cy, cz};
  end0[axis] -= length / 2;
  end1[axis] += length / 2;
  // Each step adds a side quad and one triangle of the fan on each end, four triangles in all, so
  // 12 segments make 48 triangles and 144 vertices.
  for (int k = 0; k < segments; ++k) {
    float a0[3], a1[3], b0[3], b1[3];
    point(k, -1, a0);
    point(k + 1, -1, a1);
    point(k, 1, b0);
    point(k + 1, 1, b1);
    AddQuad(file, group, a0, a1, b1, b0, centre, bone);
    Ms3d_AddFace(file, group, end0, a0, a1, centre, bone);
    Ms3d_AddFace(file, group, end1, b0, b1, centre, bone);
  }
}
