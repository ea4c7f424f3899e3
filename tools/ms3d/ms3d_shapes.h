// Simple solids for MS3D files: each face gets its own corners with a flat
// normal, wound counter-clockwise seen from outside (so back-face culling
// keeps the outside), and texture coordinates 0..1 across each side.
#pragma once
#include <string>

#include "tools/ms3d/ms3d_writer.h"

// A material of diffuse colour r, g, b (ambient a third of it), with an optional texture file.
int Ms3d_AddMaterial(Ms3dFile& file, const std::string& name, float r, float g, float b,
                     const std::string& texture = "");
// An empty group using a material (-1 for none); returns its index.
int Ms3d_AddGroup(Ms3dFile& file, const std::string& name, int material);
// A joint with its bind rotation (radians) and position; returns its index.
int Ms3d_AddJoint(Ms3dFile& file, const std::string& name, const std::string& parent, float rx,
                  float ry, float rz, float px, float py, float pz);

// One triangle; the winding is chosen so its normal faces away from inside.
void Ms3d_AddFace(Ms3dFile& file, int group, const float a[3], const float b[3], const float c[3],
                  const float inside[3], int bone);
// Axis-aligned box from lo to hi.
void Ms3d_AddBox(Ms3dFile& file, int group, float x0, float y0, float z0, float x1, float y1,
                 float z1, int bone);
// A ramp in the box lo..hi: full height at z1, down to the floor at z0 (a nose towards -z).
void Ms3d_AddWedge(Ms3dFile& file, int group, float x0, float y0, float z0, float x1, float y1,
                   float z1, int bone);
// A closed cylinder round an axis (0 x, 1 y, 2 z) through (cx, cy, cz), centred along it.
void Ms3d_AddCylinder(Ms3dFile& file, int group, float cx, float cy, float cz, float radius,
                      float length, int axis, int segments, int bone);
