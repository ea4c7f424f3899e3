/*
 * Checks the toolkit's angle, distance, rotation and overlap arithmetic, mostly with small tables
 * whose rows name their inputs when they fail. Angles count 256 to a full turn, with 0 towards -y,
 * 64 towards +x and 32 as 45 degrees; the plain sine and cosine helpers take degrees instead. The
 * later tests build on the earlier ones: point rotation is checked at every byte angle, then used
 * to turn the corners that the box bounds and the rectangle collision are compared with. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "toolkit/pym_math.h"

// The angle is that of the direction from the first point to the second: up and to the right is 45
// degrees, 45 x 256 / 360 = 32. Two equal points have no direction and give 0.
TEST(Math, AngleBetweenPoints) {
  struct Case {
    float x2, y2, angle;
  } cases[] = {
      {1, -1, 32},  {1, 1, 96},  {-1, 1, 160}, {-1, -1, 224}, {0, 5, 128},
      {0, -5, 0},   {5, 0, 64},  {-5, 0, 192}, {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PYM_GetAngle(0, 0, c.x2, c.y2), c.angle, 1e-4) << c.x2 << "," << c.y2;
}

TEST(Math, AngleJustShortOfFullTurnIsZero) {
  // 360 - atan(tiny) degrees rounds to 256.0 as a float: that is angle 0.
  float a = PYM_GetAngle(0, 0, -1e-6f, -1000.0f);
  // The direction is only about 0.00000004 short of a full turn, while floats just under 256 are
  // about 0.000015 apart. The result has to be brought back to 0, or it would leave the range of 0
  // up to 256.
  EXPECT_GE(a, 0.0f);
  EXPECT_LT(a, 256.0f);
  EXPECT_EQ((int)a & 255, 0);
}

// The direction convention: 0 is -y (the world's -z), 64 is +x.
TEST(Math, MoveAlongAngle) {
  // Angles outside one turn are accepted: -64 moves like 192, and 320 like 64. At 64.7 the whole
  // part, 64, decides, so the move is straight along +x. At 32 each axis gets 10 x 0.7071.
  struct Case {
    float angle, dx, dy;
  } cases[] = {
      {0, 0, -10},   {64, 10, 0},    {128, 0, 10},  {192, -10, 0},
      {64.7f, 10, 0}, {-64, -10, 0}, {320, 10, 0},  {32, 7.0710678f, -7.0710678f},
  };
  for (const Case& c : cases) {
    float x = 100, y = 100;
    PYM_MoveAlongAngle(&x, &y, c.angle, 10);
    EXPECT_NEAR(x - 100, c.dx, 1e-4) << c.angle;
    EXPECT_NEAR(y - 100, c.dy, 1e-4) << c.angle;
  }
  // The main directions move exactly, whatever the fraction.
  float x = 0.1f, y = 0.3f;
  PYM_MoveAlongAngle(&x, &y, 64.7f, 0.7f);
  // Compared exactly on purpose. A cosine and sine worked out for a quarter turn could leave a
  // tiny remainder on y, which here must keep its value to the last bit.
  EXPECT_EQ(x, 0.1f + 0.7f);
  EXPECT_EQ(y, 0.3f);
  // Angles that are not numbers do not crash the truncation.
  x = 0, y = 0;
  // A NaN angle is expected to move like angle 0, one step towards -y.
  PYM_MoveAlongAngle(&x, &y, NAN, 1);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, -1.0f);
}

// Yaw turns in the plane of x and z as the flat version does in x and y, and pitch lifts: 64 is
// straight up and 192 straight down, with nothing left sideways. With yaw 64 and pitch 32 the ten
// units split evenly, 7.07 along x and 7.07 up.
TEST(Math, MoveAlongAngle3D) {
  struct Case {
    float yaw, pitch, dx, dy, dz;
  } cases[] = {
      {0, 0, 0, 0, -10}, {64, 0, 10, 0, 0},   {128, 0, 0, 0, 10},
      {0, 64, 0, 10, 0}, {0, 192, 0, -10, 0}, {64, 32, 7.0710678f, 7.0710678f, 0},
  };
  for (const Case& c : cases) {
    float x = 0, y = 0, z = 0;
    PYM_MoveAlongAngle3D(&x, &y, &z, c.yaw, c.pitch, 10);
    EXPECT_NEAR(x, c.dx, 1e-4) << c.yaw << "/" << c.pitch;
    EXPECT_NEAR(y, c.dy, 1e-4) << c.yaw << "/" << c.pitch;
    EXPECT_NEAR(z, c.dz, 1e-4) << c.yaw << "/" << c.pitch;
  }
}

// One turn is added or taken away, not more: -300 becomes -44 and 600 becomes 344, both still out
// of range. Callers must keep their values within a turn of 0 to 256 to get a proper angle.
TEST(Math, WrapAngleAdjustsOnce) {
  struct Case {
    double in, out;
  } cases[] = {{-300, -44}, {-1, 255}, {0, 0}, {255.5, 255.5}, {256, 0}, {600, 344}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PYM_WrapAngle(c.in), c.out) << c.in;
}

// Each difference loses its fraction before it is squared: -3.5 and -4.99 count as -3 and -4,
// which gives 5. Two points less than one unit apart on both axes are at distance 0.
TEST(Math, DistanceTruncatesDifferences) {
  struct Case {
    float x2, y2, d;
  } cases[] = {{1.9f, 0, 1}, {0.9f, 0.9f, 0}, {3, 4, 5}, {-3.5f, -4.99f, 5}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PYM_GetDistance(0, 0, c.x2, c.y2), c.d);
  // Far points do not overflow the integer squares.
  EXPECT_NEAR(PYM_GetDistance(0, 0, 100000, 0), 100000, 1e-3);
}

// The gap is taken the short way round and the tolerance is included: 250 and 10 are 16 apart
// across zero, and 0 and 129 are 127 apart, so 127 accepts them and 126 does not. No two angles
// are more than 128 apart.
TEST(Math, AnglesWithin) {
  struct Case {
    int a, b, tol;
    bool within;
  } cases[] = {{190, 200, 20, true}, {250, 10, 20, true}, {0, 255, 0, false},
               {100, 200, 20, false}, {7, 7, 0, true},     {0, 128, 128, true},
               {0, 129, 126, false},  {0, 129, 127, true}};
  for (const Case& c : cases)
    EXPECT_EQ(PYM_AnglesWithin((uint8_t)c.a, (uint8_t)c.b, (uint8_t)c.tol), c.within)
        << c.a << " " << c.b << " " << c.tol;
}

TEST(Math, Percent) {
  EXPECT_FLOAT_EQ(PYM_GetPercent(25, 200), 12.5f);
  EXPECT_FLOAT_EQ(PYM_GetPercent(-3, 4), -75.0f);
  // A whole of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(PYM_GetPercent(5, 0), 0.0f);
}

// The turn takes the shorter way, across zero if need be: from 250 to 5 is 11 upwards, and a step
// of 10 lands on 260 - 256 = 4. Exactly opposite angles go down from 0 to 128 but up from 128 to
// 0. From 5 to 10, a step of 100 stops at 10.
TEST(Math, TurnToAngle) {
  struct Case {
    float current, target, step, result;
    bool up, down;
  } cases[] = {
      {250, 5, 10, 4, true, false},    {10, 250, 3, 7, false, true},
      {0, 128, 5, 251, false, true},   {128, 0, 5, 133, true, false},
      {5, 10, 100, 10, true, false},   {200, 10, 100, 44, true, false},
      {30, 30, 5, 30, false, false},   {20, 10, 4, 16, false, true},
  };
  for (const Case& c : cases) {
    // Both flags start as the opposite of what is wanted, so the call has to write each of them,
    // also when there is nothing to turn.
    bool up = !c.up, down = !c.down;
    float r = PYM_TurnToAngleEx(c.current, c.target, c.step, &up, &down);
    EXPECT_FLOAT_EQ(r, c.result) << c.current << " -> " << c.target;
    EXPECT_EQ(up, c.up) << c.current << " -> " << c.target;
    EXPECT_EQ(down, c.down) << c.current << " -> " << c.target;
    EXPECT_FLOAT_EQ(PYM_TurnToAngle(c.current, c.target, c.step), c.result);
  }
  // A tiny step down from 0 lands on 256.0 as a float: that is angle 0.
  float r = PYM_TurnToAngle(0.0f, 200.0f, 1e-6f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 256.0f);
}

// The point turns about the centre given last: 15, 5 about 5, 5 is an offset of 10 along x, which
// a quarter turn makes 10 along y, giving 5, 15.
TEST(Math, RotatePoint) {
  struct Case {
    int x, y, angle, cx, cy, ox, oy;
  } cases[] = {
      {10, 0, 64, 0, 0, 0, 10},  // +x into +y
      {10, 0, 128, 0, 0, -10, 0}, {10, 0, 0, 0, 0, 10, 0},
      {0, 10, 64, 0, 0, -10, 0},  {15, 5, 64, 5, 5, 5, 15},
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    PYM_RotatePoint(&x, &y, (uint8_t)c.angle, c.cx, c.cy);
    // One unit of slack, because the result is cut to a whole number and a value a hair under 10
    // comes out as 9.
    EXPECT_NEAR(x, c.ox, 1) << c.x << "," << c.y << " by " << c.angle;
    EXPECT_NEAR(y, c.oy, 1) << c.x << "," << c.y << " by " << c.angle;
  }
}

// Ranges and float rectangles count touching ends as overlapping. PYM_PointInRect does not treat
// its edges alike: left and top are inside, right and bottom are outside, so a 10 wide box holds 0
// to 9.
TEST(Math, RangesAndRects) {
  EXPECT_TRUE(PYM_RangesOverlap(0, 5, 5, 10));
  EXPECT_TRUE(PYM_RangesOverlap(0, 20, 5, 10));
  EXPECT_TRUE(PYM_RangesOverlap(6, 7, 5, 10));
  EXPECT_FALSE(PYM_RangesOverlap(0, 4.9f, 5, 10));
  EXPECT_TRUE(PYM_RectsOverlapF(0, 0, 10, 10, 10, 10, 20, 20));  // touching edges
  EXPECT_FALSE(PYM_RectsOverlapF(0, 0, 10, 10, 10.5f, 0, 20, 10));
  EXPECT_EQ(PYM_PointInRect(0, 0, 0, 0, 10, 10), 1);
  EXPECT_EQ(PYM_PointInRect(10, 5, 0, 0, 10, 10), 0);
  EXPECT_EQ(PYM_PointInRect(5, 10, 0, 0, 10, 10), 0);
  EXPECT_EQ(PYM_PointInRect(9, 9, 0, 0, 10, 10), 1);
}

// The height over the flat distance is taken as a sine: 5 over 10 is 30 degrees, and 30 x 256 /
// 360 = 21.33. Equal height and distance therefore already give 64, and larger ratios are held
// there. With no flat distance the sign of the height decides, and with no distance at all the
// pitch is 0.
TEST(Math, Pitch) {
  struct Case {
    float dx, dy, dz, pitch;
  } cases[] = {
      {10, 0, 0, 0},          {10, 5, 0, 21.333334f}, {10, -5, 0, 234.66667f},
      {0, 10, 10, 64},        {0, -10, 10, 192},      {10, 30, 0, 64},  // steeper than 45 degrees: clamped
      {10, -30, 0, 192},      {0, 7, 0, 64},          {0, -7, 0, 192},  // straight up and down
      {0.5f, 3, 0.5f, 64},    {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    float p = PYM_GetPitch(1, 2, 3, 1 + c.dx, 2 + c.dy, 3 + c.dz);
    EXPECT_TRUE(std::isfinite(p));
    // Level may come out a hair under 256 rather than 0.
    float diff = std::fabs(p - c.pitch);
    // Compares round the circle, so 255.9999 against 0 counts as a difference of 0.0001.
    if (diff > 128) diff = 256 - diff;
    EXPECT_LT(diff, 1e-3) << c.dx << "," << c.dy << "," << c.dz << " gave " << p;
  }
  float yaw, pitch;
  PYM_GetYawAndPitch(0, 0, 0, 10, 10, 0, &yaw, &pitch);
  EXPECT_FLOAT_EQ(yaw, 64);
  EXPECT_NEAR(pitch, 64, 1e-3);
}

// The count is in points, each an x and a y, so four goes with eight numbers. Points on the left
// and top edges are inside, those on the right and bottom are outside, and a polygon without
// points holds nothing.
TEST(Math, PointInPolygon) {
  const int square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  struct Case {
    int x, y, inside;
  } cases[] = {{0, 5, 1}, {5, 0, 1}, {10, 5, 0}, {5, 10, 0}, {5, 5, 1}, {-1, 5, 0}, {11, 11, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(PYM_PointInPolygon(square, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_EQ(PYM_PointInPolygon(square, 0, 5, 5), 0);
  const int triangle[] = {0, 0, 20, 0, 0, 20};
  EXPECT_EQ(PYM_PointInPolygon(triangle, 3, 5, 5), 1);
  EXPECT_EQ(PYM_PointInPolygon(triangle, 3, 15, 15), 0);
}

TEST(Math, PolygonsOverlapByVerticesOnly) {
  const int a[] = {0, 0, 10, 0, 10, 10, 0, 10};
  const int inside[] = {2, 2, 4, 2, 4, 4};
  const int apart[] = {20, 20, 30, 20, 30, 30};
  // A cross of two bars: edges cross but no vertex lies inside the other.
  const int wide[] = {-5, 3, 15, 3, 15, 7, -5, 7};
  const int tall[] = {3, -5, 7, -5, 7, 15, 3, 15};
  // Asked in both orders because only the small shape has corners inside the other. A test of one
  // shape's corners alone would miss one of the two calls.
  EXPECT_EQ(PYM_PolygonsOverlap(a, 4, inside, 3), 1);
  EXPECT_EQ(PYM_PolygonsOverlap(inside, 3, a, 4), 1);
  EXPECT_EQ(PYM_PolygonsOverlap(a, 4, apart, 3), 0);
  EXPECT_EQ(PYM_PolygonsOverlap(wide, 4, tall, 4), 0);
}

TEST(Math, RotatedRects) {
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 0, 10, 10, 0, 10, 0, 10, 10, 0), 1);  // shared edge
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 0, 10, 10, 0, 11, 0, 10, 10, 0), 0);
  // A 40 x 4 bar turned a quarter reaches a box above its centre that it misses unturned.
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 18, 40, 4, 0, 17, 0, 6, 6, 0), 0);
  // The bar covers 0 to 40 by 18 to 22 and turns about its centre at 20, 20. It then covers 18 to
  // 22 by 0 to 40, and its upper end lies in the box at 17 to 23 by 0 to 6.
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 18, 40, 4, 64, 17, 0, 6, 6, 0), 1);
}

// The extents are the full width and height of the upright box round the turned one. At 45 degrees
// both are (20 + 10) x 0.7071 = 21.21.
TEST(Math, RotatedExtents) {
  struct Case {
    int angle;
    float w, h;
  } cases[] = {{0, 20, 10}, {64, 10, 20}, {128, 20, 10}, {32, 21.2132034f, 21.2132034f}};  // 32 is 45 degrees
  for (const Case& c : cases) {
    float w = -1, h = -1;
    PYM_GetRotatedExtents(&w, &h, (uint8_t)c.angle, 20, 10);
    EXPECT_NEAR(w, c.w, 1e-3) << c.angle;
    EXPECT_NEAR(h, c.h, 1e-3) << c.angle;
  }
  float w, h;
  PYM_GetRotatedExtents(&w, &h, 0, 20, 10);
  // Without a turn the sizes must come back exactly, not just within the tolerance above.
  EXPECT_EQ(w, 20.0f);
  EXPECT_EQ(h, 10.0f);
}

TEST(Math, SinCosDegreesAndTypes) {
  EXPECT_NEAR(PYM_SinDeg(30), 0.5f, 1e-6);
  EXPECT_NEAR(PYM_CosDeg(60), 0.5f, 1e-6);
  EXPECT_EQ(PYM_FAbs(-2.5f), 2.5f);
  Orientation o;
  o.x = 1;
  o.y = 2;
  o.z = 3;
  o.Reset();
  EXPECT_EQ(o.x.angle + o.y.angle + o.z.angle, 0.0f);
  Vertex3 v;
  v.Set(1, 2, 3);
  EXPECT_EQ(v.z, 3.0f);
  Vector3 p;
  // A new Vector3 starts at zero without being set.
  EXPECT_EQ(p.x + p.y + p.z, 0.0f);
}

// The rotation's sine and cosine are those of the byte angle in radians
// taken in double and kept as float, for every angle.
TEST(Math, RotatePointAtEveryAngle) {
  for (int a = 0; a < 256; ++a) {
    // 0.0078125 is 1/128, so 128 is pi and 64 is a quarter turn.
    double r = a * 0.0078125 * 3.141592653589793;
    float c = (float)std::cos(r), s = (float)std::sin(r);
    float dx = 37, dy = -11;
    int x = 137, y = 89;
    PYM_RotatePoint(&x, &y, (uint8_t)a, 100, 100);
    // The centre is added before the fraction is cut, and the order matters: cutting the offset
    // first would round negative offsets the other way. At 64 the offset 37, -11 becomes 11, 37,
    // and the point lands on 111, 137.
    EXPECT_EQ(x, (int)(c * dx - s * dy + 100)) << a;
    EXPECT_EQ(y, (int)(s * dx + c * dy + 100)) << a;
  }
}

// The bounds of a turned box hold its turned corners at every angle, so
// the early rejection of far polygons never loses a contact.
TEST(Math, TurnedBoxBoundsHoldTheTurnedCorners) {
  // Each row is two opposite corners and the centre to turn about. Among them are a single point,
  // a box without height, negative places and a centre that lies outside its box.
  const int boxes[][6] = {{0, 0, 16, 16, 8, 8},        {100, 40, 130, 52, 115, 46},
                          {-7, -3, 9, 30, 1, 13},      {5000, 4000, 5001, 4000, 5000, 4000},
                          {300, 300, 300, 300, 300, 300}, {10, 10, 50, 14, 13, 40}};
  for (const auto& b : boxes) {
    for (int a = 0; a < 256; ++a) {
      PYM_IntBox bounds;
      PYM_TurnedBoxBounds(b[0], b[1], b[2], b[3], (uint8_t)a, b[4], b[5], &bounds);
      int corners[8] = {b[0], b[1], b[2], b[1], b[2], b[3], b[0], b[3]};
      for (int k = 0; k < 4; ++k) {
        int x = corners[k * 2], y = corners[k * 2 + 1];
        PYM_RotatePoint(&x, &y, (uint8_t)a, b[4], b[5]);
        EXPECT_TRUE(bounds.x1 <= x && x <= bounds.x2 && bounds.y1 <= y && y <= bounds.y2)
            << "box " << b[0] << "," << b[1] << " angle " << a << " corner " << k;
      }
      // Holding the corners alone would also be true of bounds that are far too large. Unturned,
      // these two sides must fit exactly.
      if (a == 0) {
        EXPECT_EQ(bounds.x1, std::min(b[0], b[2]));
        EXPECT_EQ(bounds.y2, std::max(b[1], b[3]));
      }
    }
  }
}

// The rejection by bounds gives the same answer as the full test of the
// two turned rectangles, over a spread of sizes, places and angles.
TEST(Math, RotatedRectsCollideAsTheFullPolygonTest) {
  // A fixed seed gives the same rectangles on every run, so the index printed on failure is enough
  // to find the case again.
  unsigned seed = 7;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    // Takes the upper bits, since the low bits of this kind of generator repeat after a short
    // while.
    return (int)((seed >> 16) % (unsigned)n);
  };
  int contacts = 0;
  for (int i = 0; i < 20000; ++i) {
    // Every fourth first rectangle is large, so it often holds the other.
    const int big = i % 4 == 0 ? 200 : 40;
    int x1 = next(200) - (big == 200 ? 60 : 0), y1 = next(200) - (big == 200 ? 60 : 0);
    // Sizes start at -5, so empty and inside-out rectangles are compared too.
    int w1 = next(big) - 5, h1 = next(big) - 5;
    int x2 = next(200), y2 = next(200), w2 = next(40), h2 = next(40);
    // Every third first rectangle is left unturned, a case that random angles would rarely give.
    uint8_t a1 = (uint8_t)(i % 3 == 0 ? 0 : next(256)), a2 = (uint8_t)next(256);
    int a[8] = {x1, y1, x1 + w1, y1, x1 + w1, y1 + h1, x1, y1 + h1};
    int b[8] = {x2, y2, x2 + w2, y2, x2 + w2, y2 + h2, x2, y2 + h2};
    for (int k = 0; k < 4; ++k) {
      // The centre uses whole-number halves, as the collision call has to for the two answers to
      // agree; half a unit of difference could move a corner across an edge.
      PYM_RotatePoint(&a[k * 2], &a[k * 2 + 1], a1, x1 + w1 / 2, y1 + h1 / 2);
      PYM_RotatePoint(&b[k * 2], &b[k * 2 + 1], a2, x2 + w2 / 2, y2 + h2 / 2);
    }
    int full = PYM_PolygonsOverlap(a, 4, b, 4);
    contacts += full;
    ASSERT_EQ(PYM_RotatedRectsCollide(x1, y1, w1, h1, a1, x2, y2, w2, h2, a2), full) << i;
  }
  // Guards against a spread in which nearly nothing touches, where two functions that always
  // answered no would agree.
  EXPECT_GT(contacts, 500);

  // Flat and thin rectangles on and just inside the edges of an unturned
  // one: the edges' own points lie outside at the right and the bottom.
  const int edges[][5] = {{10, 2, 0, 5, 0},  {9, 2, 0, 5, 0},  {2, 10, 5, 0, 0}, {2, 9, 5, 0, 0},
                          {0, 2, 0, 5, 0},   {10, 10, 0, 0, 0}, {9, 9, 0, 0, 0},  {2, 2, 8, 8, 0},
                          {2, 2, 7, 7, 0},   {3, 3, 4, 4, 64},  {10, 2, 1, 5, 0}, {-1, -1, 12, 12, 0}};
  // Each row is x, y, width, height and angle. Both orders are tried because a flat rectangle
  // holds no points itself, so a contact can only come from its own corners lying in the other.
  for (const auto& e : edges) {
    int a[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    int b[8] = {e[0], e[1], e[0] + e[2], e[1], e[0] + e[2], e[1] + e[3], e[0], e[1] + e[3]};
    for (int k = 0; k < 4; ++k)
      PYM_RotatePoint(&b[k * 2], &b[k * 2 + 1], (uint8_t)e[4], e[0] + e[2] / 2, e[1] + e[3] / 2);
    EXPECT_EQ(PYM_RotatedRectsCollide(0, 0, 10, 10, 0, e[0], e[1], e[2], e[3], (uint8_t)e[4]),
              PYM_PolygonsOverlap(a, 4, b, 4))
        << e[0] << "," << e[1] << " " << e[2] << "x" << e[3];
    EXPECT_EQ(PYM_RotatedRectsCollide(e[0], e[1], e[2], e[3], (uint8_t)e[4], 0, 0, 10, 10, 0),
              PYM_PolygonsOverlap(b, 4, a, 4))
        << e[0] << "," << e[1] << " " << e[2] << "x" << e[3];
  }
  // Fixed answers for the same upright line at x = 10 and x = 9, so that the two functions cannot
  // pass just by sharing a mistake.
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 0, 10, 10, 0, 10, 2, 0, 5, 0), 0);
  EXPECT_EQ(PYM_RotatedRectsCollide(0, 0, 10, 10, 0, 9, 2, 0, 5, 0), 1);
}

// The step of a move along an angle is the move itself, bit for bit.
TEST(Math, AngleVectorIsTheMoveStep) {
  // Besides the main directions there are fractions just past them, a negative angle and one over
  // a full turn, since the vector must treat all of these as the move does.
  const float angles[] = {0, 64, 128, 192, 64.5f, 0.25f, 13, 101.7f, 250, 255.9f, 300, -20};
  const float dists[] = {0, 5, 10, 35, 2.5f, 1000};
  for (float a : angles) {
    float ux, uy;
    PYM_AngleVector(a, &ux, &uy);
    for (float d : dists) {
      float x = 123.25f, y = 77.5f;
      PYM_MoveAlongAngle(&x, &y, a, d);
      // Exact equality holds only if both sides multiply and add in the same way. It lets a caller
      // work out the vector once and use it for many distances without drifting from the plain
      // move.
      EXPECT_EQ(x, 123.25f + ux * d) << a << " " << d;
      EXPECT_EQ(y, 77.5f + uy * d) << a << " " << d;
    }
  }
}
