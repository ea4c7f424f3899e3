// Byte-angle maths (256 units to the full turn) and small 2D geometry.
//
// Direction convention in a plane (x, y), for the world the x/z plane:
// angle 0 points to -y, 64 to +x, 128 to +y, 192 to -x. A pitch is a byte
// angle above the horizontal: small values point up, values under 256 down.
#pragma once
#include <cstdint>

struct Vector3 {
  float x, y, z;
  Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
};

struct Angle {
  float angle;
  Angle() : angle(0.0f) {}
  Angle(float value) : angle(value) {}
};

// Byte angles about the x, y and z axes; y is a game object's heading.
struct Orientation {
  Angle x, y, z;
  Orientation() { Reset(); }
  void Reset();
};

struct Vertex3 {
  float x, y, z;
  Vertex3() : x(0.0f), y(0.0f), z(0.0f) {}
  void Set(float nx, float ny, float nz);
};

float PYM_FAbs(float v);
float PYM_SinDeg(float degrees);
float PYM_CosDeg(float degrees);

// Width and height of the axis-aligned box round a w x h rectangle turned by
// a byte angle.
void PYM_GetRotatedExtents(float* outW, float* outH, uint8_t angle, int w, int h);

// Brings an angle into 0..256 by one adjustment at most.
double PYM_WrapAngle(double angle);

// Moves a point dist along a byte angle; the four main directions are exact.
void PYM_MoveAlongAngle(float* x, float* y, float angle, float dist);
// The step of PYM_MoveAlongAngle: for a finite dist the move adds exactly
// ux * dist to x and uy * dist to y.
void PYM_AngleVector(float angle, float* ux, float* uy);
void PYM_MoveAlongAngle3D(float* x, float* y, float* z, float yaw, float pitch, float dist);

// Byte angle from point 1 towards point 2.
float PYM_GetAngle(float x1, float y1, float x2, float y2);
// Distance with each difference truncated to whole units.
float PYM_GetDistance(float x1, float y1, float x2, float y2);
bool PYM_AnglesWithin(uint8_t a, uint8_t b, uint8_t tolerance);
// part / whole as a percentage; 0 when whole is 0.
float PYM_GetPercent(float part, float whole);

// Turns current towards target by at most maxStep, the shorter way round.
float PYM_TurnToAngleEx(float current, float target, float maxStep, bool* turnedUp,
                        bool* turnedDown);
float PYM_TurnToAngle(float current, float target, float maxStep);

// Turns the point about (cx, cy); 64 takes +x into +y.
void PYM_RotatePoint(int* x, int* y, uint8_t angle, int cx, int cy);
// The same for n points of a polygon: x and y point at its first pair and
// step two ints a point.
void PYM_RotatePoints(int* x, int* y, int n, uint8_t angle, int cx, int cy);

// Inclusive integer bounds.
struct PYM_IntBox {
  int x1, y1, x2, y2;
};
inline bool PYM_BoxesTouch(const PYM_IntBox& a, const PYM_IntBox& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}
// The bounds of a polygon's corners.
void PYM_PolygonBounds(const int* xy, int n, PYM_IntBox* box);
// Bounds that hold the box (x1, y1)-(x2, y2) turned with PYM_RotatePoint by
// angle about (cx, cy): exact at angle 0, a little wider otherwise. Two
// polygons whose bounds do not touch never overlap (PYM_PolygonsOverlap).
void PYM_TurnedBoxBounds(int x1, int y1, int x2, int y2, uint8_t angle, int cx, int cy,
                         PYM_IntBox* box);
bool PYM_RangesOverlap(float a1, float a2, float b1, float b2);

// Byte-angle pitch from point 1 towards point 2 (x/z horizontal, y up).
float PYM_GetPitch(float x1, float y1, float z1, float x2, float y2, float z2);
void PYM_GetYawAndPitch(float x1, float y1, float z1, float x2, float y2, float z2, float* yaw,
                        float* pitch);

// Polygons are n pairs x, y.
int PYM_PointInPolygon(const int* xy, int n, int px, int py);
int PYM_PolygonsOverlap(const int* a, int na, const int* b, int nb);
int PYM_RotatedRectsCollide(int x1, int y1, int w1, int h1, uint8_t angle1, int x2, int y2, int w2,
                            int h2, uint8_t angle2);
bool PYM_RectsOverlapF(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2,
                       float by2);
// The far edges are outside.
int PYM_PointInRect(int px, int py, int x1, int y1, int x2, int y2);
