/*
 * Works out directions, distances and turns in byte angles, and tests simple shapes for overlap.
 * Angles become degrees or radians only inside a calculation and come back as byte angles. Integer
 * points turn through one shared table of sines and cosines. The collision test for turned
 * rectangles goes from cheap to costly: bounds first, then full containment, and only then turned
 * corners tested against polygons.
 */
#include "toolkit/pym_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

static const double Pi = 3.141592653589793;
static const double DegToRad = 0.01745329251994;
static const double RadToDeg = 57.29577951;
// 256 / 360, so 90 degrees become 64 units.
static const double DegToByte = 0.7111111111111;

void Orientation::Reset() {
  x = 0.0f;
  y = 0.0f;
  z = 0.0f;
}

void Vertex3::Set(float nx, float ny, float nz) {
  x = nx;
  y = ny;
  z = nz;
}

// A byte angle stored as float can round up to exactly 256; that is 0.
static float FoldFullTurn(float a) { return a >= 256.0f ? a - 256.0f : a; }

// The low eight bits of an angle truncated towards zero, without relying on
// an int conversion of a value that may be out of range.
static int LowByte(float angle) {
  // The remainder of an infinity is not a number, and converting that to int is undefined.
  if (!std::isfinite(angle)) return 0;
  // 300.7 leaves 44.7 and gives 44; -1.5 truncates to -1, which the mask turns into 255.
  return (int)std::fmod(angle, 256.0f) & 255;
}

float PYM_FAbs(float v) { return v < 0.0f ? -v : v; }

float PYM_SinDeg(float degrees) {
  float r = (float)(degrees * DegToRad);
  return (float)std::sin(r);
}

float PYM_CosDeg(float degrees) {
  float r = (float)(degrees * DegToRad);
  return (float)std::cos(r);
}

void PYM_GetRotatedExtents(float* outW, float* outH, uint8_t angle, int w, int h) {
  if (angle == 0) {
    *outW = (float)w;
    *outH = (float)h;
    return;
  }
  // The angle is cut to whole degrees: 32 gives 45, but 1 gives 1 rather than 1.40625. At 32, a
  // 100 x 50 rectangle needs about 106 both ways.
  int d = (int)(angle * 1.40625);
  float c = PYM_FAbs(PYM_CosDeg((float)d));
  float s = PYM_FAbs(PYM_SinDeg((float)d));
  *outW = w * c + h * s;
  *outH = w * s + h * c;
}

// Right for input from -256 up to but not including 512; -300 would come out as -44.
double PYM_WrapAngle(double angle) {
  if (angle < 0.0) return angle + 256.0;
  if (angle >= 256.0) return angle - 256.0;
  return angle;
}

void PYM_AngleVector(float angle, float* ux, float* uy) {
  // The low byte ignores the fraction, so 64.9 also points exactly along +x. Without these cases,
  // the rounded sine or cosine of a quarter turn would leave a small sideways part.
  switch (LowByte(angle)) {
    case 0: *ux = 0.0f; *uy = -1.0f; return;
    case 64: *ux = 1.0f; *uy = 0.0f; return;
    case 128: *ux = 0.0f; *uy = 1.0f; return;
    case 192: *ux = -1.0f; *uy = 0.0f; return;
  }
  // 0.0078125 is 1 / 128, so 128 units make Pi. An angle of 32 gives about (0.707, -0.707).
  float r = (float)(angle * 0.0078125 * Pi);
  *ux = (float)std::sin(r);
  *uy = -(float)std::cos(r);
}

void PYM_MoveAlongAngle(float* x, float* y, float angle, float dist) {
  // These cases must stay the same as in PYM_AngleVector, since callers may use its step in place
  // of this move.
  switch (LowByte(angle)) {
    case 0: *y -= dist; return;
    case 64: *x += dist; return;
    case 128: *y += dist; return;
    case 192: *x -= dist; return;
  }
  float r = (float)(angle * 0.0078125 * Pi);
  *x += (float)std::sin(r) * dist;
  *y -= (float)std::cos(r) * dist;
}

void PYM_MoveAlongAngle3D(float* x, float* y, float* z, float yaw, float pitch, float dist) {
  float yr = (float)(yaw * 0.0078125 * Pi);
  float pr = (float)(pitch * 0.0078125 * Pi);
  *y += (float)std::sin(pr) * dist;
  // The horizontal share of the distance, which yaw then splits. With dist 10 and pitch 32, y
  // gains 7.07 and 7.07 is left for x and z.
  float hd = (float)std::cos(pr) * dist;
  *x += (float)std::sin(yr) * hd;
  *z -= (float)std::cos(yr) * hd;
}

static float AtanDeg(float v) { return (float)(std::atan(v) * RadToDeg); }

float PYM_GetAngle(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1, dy = y2 - y1;
  // Settling equal coordinates first keeps zero out of the divisions below. Two identical points
  // give 0.
  if (x1 == x2) return dy > 0.0f ? 128.0f : 0.0f;
  if (y1 == y2) return dx > 0.0f ? 64.0f : 192.0f;
  float ax = PYM_FAbs(dx), ay = PYM_FAbs(dy);
  // Each quadrant adds to or subtracts from a main direction. From (0, 0) to (10, 10) is 90 + 45 =
  // 135 degrees, or 96 units; to (-10, -10) is 360 - 45 = 315, or 224.
  float degrees;
  if (dx > 0.0f && dy < 0.0f)
    degrees = AtanDeg(ax / ay);
  else if (dx > 0.0f && dy > 0.0f)
    degrees = 90.0f + AtanDeg(ay / ax);
  else if (dx < 0.0f && dy > 0.0f)
    degrees = 270.0f - AtanDeg(ay / ax);
  else
    degrees = 360.0f - AtanDeg(ax / ay);
  return FoldFullTurn((float)PYM_WrapAngle(degrees * DegToByte));
}

float PYM_GetDistance(float x1, float y1, float x2, float y2) {
  // From (0, 0) to (3.9, 4.9) counts as 3 and 4, so the result is 5. Points less than one unit
  // apart on both axes have distance 0.
  double dx = std::trunc(std::fabs((double)x2 - x1));
  double dy = std::trunc(std::fabs((double)y2 - y1));
  return (float)std::sqrt(dx * dx + dy * dy);
}

bool PYM_AnglesWithin(uint8_t a, uint8_t b, uint8_t tolerance) {
  if (a == b) return true;
  int d = a > b ? a - b : b - a;
  // Takes the shorter way round: 250 and 5 differ by 245, which becomes 11.
  if (d >= 128) d = 256 - d;
  return d <= tolerance;
}

float PYM_GetPercent(float part, float whole) {
  if (whole == 0.0f) return 0.0f;
  return (float)((double)part / whole * 100.0);
}

float PYM_TurnToAngleEx(float current, float target, float maxStep, bool* turnedUp,
                        bool* turnedDown) {
  *turnedUp = false;
  *turnedDown = false;
  if (current == target) return current;
  float d = PYM_FAbs(target - current);
  float step = maxStep > d ? d : maxStep;
  // From 250 to 5 the target is lower but 245 away, so the turn goes up through 0. At exactly 128
  // apart the start decides: 0 to 128 turns down, 128 to 0 turns up.
  bool up = target > current ? d < 128.0f : !(d < 128.0f);
  float r;
  if (up) {
    r = current + step;
    *turnedUp = true;
  } else {
    r = current - step;
    *turnedDown = true;
  }
  // Turning down 5 from 2 gives -3, which becomes 253.
  if (r < 0.0f) r += 256.0f;
  if (r >= 256.0f) r -= 256.0f;
  return FoldFullTurn(r);
}

float PYM_TurnToAngle(float current, float target, float maxStep) {
  bool up, down;
  return PYM_TurnToAngleEx(current, target, maxStep, &up, &down);
}

// Cosine and sine of every byte angle, as the rotation has always taken them.
namespace {
struct TurnTable {
  float cosine[256], sine[256];
  TurnTable() {
    for (int a = 0; a < 256; ++a) {
      double r = a * 0.0078125 * Pi;
      cosine[a] = (float)std::cos(r);
      sine[a] = (float)std::sin(r);
    }
  }
};
const TurnTable& Turns() {
  // Built on the first call, so a rotation made during another file's static initialisation also
  // finds it filled.
  static const TurnTable table;
  return table;
}
}  // namespace

void PYM_RotatePoint(int* x, int* y, uint8_t angle, int cx, int cy) {
  // With one point only index 0 is used, so x and y need not lie next to each other.
  PYM_RotatePoints(x, y, 1, angle, cx, cy);
}

void PYM_RotatePoints(int* x, int* y, int n, uint8_t angle, int cx, int cy) {
  const TurnTable& t = Turns();
  const float c = t.cosine[angle], s = t.sine[angle];
  for (int i = 0; i < n; ++i) {
    // Both differences are taken before either coordinate is overwritten, since each result needs
    // both.
    float dx = (float)(x[i * 2] - cx), dy = (float)(y[i * 2] - cy);
    // The cast cuts the whole sum, centre included, towards zero; it does not round.
    x[i * 2] = (int)(c * dx - s * dy + cx);
    y[i * 2] = (int)(s * dx + c * dy + cy);
  }
}

bool PYM_RangesOverlap(float a1, float a2, float b1, float b2) {
  // Ranges that only touch count as overlapping. The first two tests find an end of a within b,
  // the last two an end of b within a; each range must be given low end first.
  if (a1 >= b1 && a1 <= b2) return true;
  if (a2 >= b1 && a2 <= b2) return true;
  if (b1 >= a1 && b1 <= a2) return true;
  if (b2 >= a1 && b2 <= a2) return true;
  return false;
}

float PYM_GetPitch(float x1, float y1, float z1, float x2, float y2, float z2) {
  float h = PYM_GetDistance(x1, z1, x2, z2);
  if (h == 0.0f) {
    // Straight above or below; the same point counts as level.
    if (y2 > y1) return 64.0f;
    if (y2 < y1) return 192.0f;
    return 0.0f;
  }
  float ratio = (y1 - y2) / h;
  // acos gives no number outside -1..1, and a height difference greater than h would take the
  // ratio there.
  if (ratio > 1.0f) ratio = 1.0f;
  if (ratio < -1.0f) ratio = -1.0f;
  // Equal heights give ratio 0, 90 degrees and so 64 units, which less 64 is level. A lower target
  // with ratio 0.5 gives 60 degrees, 42.67 - 64 = -21.33, wrapped to 234.67.
  double degrees = std::acos(ratio) * RadToDeg;
  return FoldFullTurn((float)PYM_WrapAngle(degrees * DegToByte - 64.0));
}

void PYM_GetYawAndPitch(float x1, float y1, float z1, float x2, float y2, float z2, float* yaw,
                        float* pitch) {
  *yaw = PYM_GetAngle(x1, z1, x2, z2);
  *pitch = PYM_GetPitch(x1, y1, z1, x2, y2, z2);
}

int PYM_PointInPolygon(const int* xy, int n, int px, int py) {
  if (n < 1) return 0;
  int inside = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    int xi = xy[i * 2], yi = xy[i * 2 + 1];
    int xj = xy[j * 2], yj = xy[j * 2 + 1];
    // Each edge includes its upper end but not its lower one, so a corner shared by two edges is
    // not counted twice. Horizontal edges fail both tests, which keeps the divisor below from
    // being zero.
    if ((yi <= py && py < yj) || (yj <= py && py < yi)) {
      int64_t cross = ((int64_t)py - yi) * ((int64_t)xj - xi) / ((int64_t)yj - yi) + xi;
      // Every edge crossed to the right of the point flips the answer; an odd number means inside.
      if (px < cross) inside = !inside;
    }
  }
  return inside;
}

// Overlap here means that a corner of one polygon lies inside the other.
int PYM_PolygonsOverlap(const int* a, int na, const int* b, int nb) {
  for (int i = 0; i < na; ++i)
    if (PYM_PointInPolygon(b, nb, a[i * 2], a[i * 2 + 1])) return 1;
  for (int i = 0; i < nb; ++i)
    if (PYM_PointInPolygon(a, na, b[i * 2], b[i * 2 + 1])) return 1;
  return 0;
}

static void RectCorners(int x, int y, int w, int h, uint8_t angle, int out[8]) {
  // Halves are cut to whole units: a width of 5 at x 0 turns about 2. PYM_RotatedRectsCollide
  // passes the same centre for its bounds, and the two must agree.
  int cx = x + w / 2, cy = y + h / 2;
  int corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
  for (int i = 0; i < 8; ++i) out[i] = corners[i];
  PYM_RotatePoints(&out[0], &out[1], 4, angle, cx, cy);
}

void PYM_PolygonBounds(const int* xy, int n, PYM_IntBox* box) {
  box->x1 = box->x2 = n > 0 ? xy[0] : 0;
  box->y1 = box->y2 = n > 0 ? xy[1] : 0;
  for (int i = 1; i < n; ++i) {
    if (xy[i * 2] < box->x1) box->x1 = xy[i * 2];
    if (xy[i * 2] > box->x2) box->x2 = xy[i * 2];
    if (xy[i * 2 + 1] < box->y1) box->y1 = xy[i * 2 + 1];
    if (xy[i * 2 + 1] > box->y2) box->y2 = xy[i * 2 + 1];
  }
}

void PYM_TurnedBoxBounds(int x1, int y1, int x2, int y2, uint8_t angle, int cx, int cy,
                         PYM_IntBox* box) {
  const int64_t far = 1 << 22;  // beyond this, float steps could exceed the margin
  // The widest box touches every other, so large coordinates are never ruled out by their bounds.
  if (std::llabs((int64_t)x1) > far || std::llabs((int64_t)x2) > far ||
      std::llabs((int64_t)y1) > far || std::llabs((int64_t)y2) > far ||
      std::llabs((int64_t)cx) > far || std::llabs((int64_t)cy) > far) {
    *box = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    return;
  }
  if (angle == 0) {
    // No turn: the corners stay exactly where they are.
    box->x1 = x1 < x2 ? x1 : x2;
    box->x2 = x1 < x2 ? x2 : x1;
    box->y1 = y1 < y2 ? y1 : y2;
    box->y2 = y1 < y2 ? y2 : y1;
    return;
  }
  // A turned corner stays within |dx| + |dy| of the centre, and the
  // truncation moves it by less than one unit more.
  int64_t dx = std::max(std::llabs((int64_t)x1 - cx), std::llabs((int64_t)x2 - cx));
  int64_t dy = std::max(std::llabs((int64_t)y1 - cy), std::llabs((int64_t)y2 - cy));
  // For (0, 0)-(10, 4) about (5, 2), r is 5 + 2 + 2 = 9 and the box is (-4, -7)-(14, 11).
  int64_t r = dx + dy + 2;
  box->x1 = (int)(cx - r);
  box->x2 = (int)(cx + r);
  box->y1 = (int)(cy - r);
  box->y2 = (int)(cy + r);
}

int PYM_RotatedRectsCollide(int x1, int y1, int w1, int h1, uint8_t angle1, int x2, int y2, int w2,
                            int h2, uint8_t angle2) {
  // Polygons whose bounds are apart cannot overlap (no corner of one lies
  // inside the other): most pairs end here without turning a corner.
  PYM_IntBox ba, bb;
  PYM_TurnedBoxBounds(x1, y1, x1 + w1, y1 + h1, angle1, x1 + w1 / 2, y1 + h1 / 2, &ba);
  PYM_TurnedBoxBounds(x2, y2, x2 + w2, y2 + h2, angle2, x2 + w2 / 2, y2 + h2 / 2, &bb);
  if (!PYM_BoxesTouch(ba, bb)) return 0;
  // An unturned rectangle holds a point when x1 <= px < x2 and y1 <= py < y2:
  // one whose inside holds the other's bounds holds its corners.
  if (angle1 == 0 && w1 > 0 && h1 > 0 && ba.x1 == x1 && ba.x2 == (int64_t)x1 + w1 &&
      ba.x1 <= bb.x1 && bb.x2 < ba.x2 &&
      ba.y1 <= bb.y1 && bb.y2 < ba.y2)
    return 1;
  // The same with the roles swapped. Comparing the bounds with the rectangle's own edges, added in
  // 64 bits, rules out the widest box and a sum that overflowed.
  if (angle2 == 0 && w2 > 0 && h2 > 0 && bb.x1 == x2 && bb.x2 == (int64_t)x2 + w2 &&
      bb.x1 <= ba.x1 && ba.x2 < bb.x2 &&
      bb.y1 <= ba.y1 && ba.y2 < bb.y2)
    return 1;
  int a[8], b[8];
  RectCorners(x1, y1, w1, h1, angle1, a);
  RectCorners(x2, y2, w2, h2, angle2, b);
  return PYM_PolygonsOverlap(a, 4, b, 4);
}

bool PYM_RectsOverlapF(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2,
                       float by2) {
  // Edges that only touch count as overlap, unlike the far edges in PYM_PointInRect.
  return bx1 <= ax2 && bx2 >= ax1 && by1 <= ay2 && by2 >= ay1;
}

int PYM_PointInRect(int px, int py, int x1, int y1, int x2, int y2) {
  return (x1 <= px && px < x2 && y1 <= py && py < y2) ? 1 : 0;
}
