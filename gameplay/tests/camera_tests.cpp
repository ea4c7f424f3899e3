/*
 * Checks the camera's arithmetic without a screen. The controller tests feed subjects and modes
 * into Update and compare the target, eye and up vector it leaves behind; others decide which
 * views are unusable, and the frustum tests build matrices by hand, extract six planes and try
 * spheres against them. Most are tables of named cases, so a new case is usually one more row.
 * Angles are bytes with 256 to the turn: 0 faces -z and 64 faces +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay/camera.h"

namespace {

// Lets the case tables write a point in place.
Vector3 V(float x, float y, float z) {
  Vector3 v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

void ExpectVec(const Vector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-3f);
  EXPECT_NEAR(v.y, y, 1e-3f);
  EXPECT_NEAR(v.z, z, 1e-3f);
}

}  // namespace

TEST(CameraController, TargetAndPositionByMode) {
  CameraSubject player;
  player.centreX = 100;
  player.centreY = 20;
  player.centreZ = 300;
  player.heading = 64;  // facing +x
  CameraSubject other;
  other.centreX = -50;
  other.centreY = 8;
  other.centreZ = 70;

  // The rows expect 1, 2, 3 for the target, 4, 5, 6 for the eye and 7, 8, 9 for the up vector
  // wherever Update must leave a value alone, since every case starts from these. In this table
  // the up vector changes only when both modes count as 0 and there is a player.
  struct Case {
    const char* name;
    int targetMode, positionMode;
    bool withPlayer, withFollowed, firstPerson;
    int followDistance;
    uint8_t followAngle;
    Vector3 target, eye, up;
  } cases[] = {
      // The default: straight down on the player from the camera height, -z up the screen.
      {"player, default", 0, 0, true, false, false, 0, 0, V(100, 20, 300), V(100, 1000, 300), V(0, 0, -1)},
      // First person: from the centre, 100 ahead along the heading.
      {"player, first person", 0, 0, true, false, true, 0, 0, V(200, 20, 300), V(100, 20, 300), V(0, 1, 0)},
      {"no player: all stays", 0, 0, false, false, false, 0, 0, V(1, 2, 3), V(4, 5, 6), V(7, 8, 9)},
      {"an unknown mode counts as 0", 9, 9, true, false, false, 0, 0, V(100, 20, 300), V(100, 1000, 300), V(0, 0, -1)},
      {"object above", 1, 1, true, true, false, 0, 0, V(-50, 8, 70), V(-50, 1000, 70), V(7, 8, 9)},
      {"object gone: last target", 1, 1, true, false, false, 0, 0, V(1, 2, 3), V(1, 1000, 3), V(7, 8, 9)},
      {"point, follow 200 at angle 0", 2, 2, true, true, false, 200, 0, V(1, 2, 3), V(1, 202, -197), V(7, 8, 9)},
      {"point, follow 50 at angle 64", 2, 2, true, true, false, 50, 64, V(1, 2, 3), V(51, 52, 3), V(7, 8, 9)},
      {"object, fixed eye", 1, 3, true, true, false, 0, 0, V(-50, 8, 70), V(4, 5, 6), V(7, 8, 9)},
      {"player, fixed eye", 0, 3, true, false, false, 0, 0, V(100, 20, 300), V(4, 5, 6), V(7, 8, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh controller for each case, because Update writes its results into the same points it
    // reads.
    CameraController cc;
    cc.targetMode = c.targetMode;
    cc.positionMode = c.positionMode;
    cc.targetPoint = V(1, 2, 3);
    cc.positionPoint = V(4, 5, 6);
    cc.upVector = V(7, 8, 9);  // as a script set it
    // The distance serves both as height and as horizontal offset. From target (1, 2, 3), 200 at
    // angle 0 puts the eye at y 2 + 200 = 202 and z 3 - 200 = -197; 50 at angle 64 puts it at x
    // 51, y 52.
    cc.followDistance = c.followDistance;
    cc.followAngle = c.followAngle;
    CameraFrameInput in;
    in.player = c.withPlayer ? &player : nullptr;
    in.followed = c.withFollowed ? &other : nullptr;
    in.firstPerson = c.firstPerson;
    in.cameraHeight = 1000;
    cc.Update(in);
    ExpectVec(cc.targetPoint, c.target.x, c.target.y, c.target.z);
    ExpectVec(cc.positionPoint, c.eye.x, c.eye.y, c.eye.z);
    ExpectVec(cc.upVector, c.up.x, c.up.y, c.up.z);
  }
}

TEST(CameraController, FirstPersonLooksAlongThePitch) {
  CameraSubject player;
  player.centreX = 10;
  player.centreY = 40;
  player.centreZ = 10;
  player.heading = 0;  // facing -z
  CameraController cc;
  CameraFrameInput in;
  in.player = &player;
  in.firstPerson = true;
  // The pitch tilts the 100 units of sight rather than adding to them: 70.7 go up and 70.7
  // forward, so the target is at y 110.7 and z -60.7.
  in.firstPersonPitch = 32;  // 45 degrees up
  cc.Update(in);
  float d = 100.0f / std::sqrt(2.0f);
  ExpectVec(cc.targetPoint, 10, 40 + d, 10 - d);
  ExpectVec(cc.positionPoint, 10, 40, 10);
}

// Release is checked for its modes at once, and for the view only after another Update, which is
// what moves the points back over the player.
TEST(CameraController, ReleaseReturnsToTheDefaultView) {
  CameraSubject player;
  player.centreX = 32;
  player.centreZ = 64;
  CameraController cc;
  cc.targetMode = CAMERA_TARGET_POINT;
  cc.positionMode = CAMERA_POSITION_POINT;
  cc.targetPoint = V(500, 0, 500);
  cc.positionPoint = V(0, 50, 0);
  CameraFrameInput in;
  in.player = &player;
  in.cameraHeight = 640;
  cc.Update(in);
  ExpectVec(cc.positionPoint, 0, 50, 0);
  cc.Release();
  EXPECT_EQ(cc.targetMode, CAMERA_TARGET_PLAYER);
  EXPECT_EQ(cc.positionMode, CAMERA_POSITION_DEFAULT);
  cc.Update(in);
  ExpectVec(cc.targetPoint, 32, 0, 64);
  ExpectVec(cc.positionPoint, 32, 640, 64);
  ExpectVec(cc.upVector, 0, 0, -1);
}

// A view is unusable when the eye sits on the target, when the up vector is zero or parallel to
// the line of sight, or when a coordinate is NaN. Sign and length of a parallel up vector don't
// matter, as (0, -3, 0) shows. The last row guards against too wide a tolerance: an up vector
// about half a degree off the line still counts as usable.
TEST(CameraView, DegenerateViewsAreKnown) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vector3 eye, target, up;
    bool degenerate;
  } cases[] = {
      {"top-down game view", V(0, 1000, 0), V(0, 0, 0), V(0, 0, -1), false},
      {"first person", V(0, 20, 0), V(100, 20, 0), V(0, 1, 0), false},
      {"above the target after first person", V(5, 1000, 5), V(5, 20, 5), V(0, 1, 0), true},
      {"up pointing at the target", V(5, 1000, 5), V(5, 20, 5), V(0, -3, 0), true},
      {"follow at distance 0: eye on the target", V(5, 20, 5), V(5, 20, 5), V(0, 0, -1), true},
      {"no up vector", V(0, 100, 0), V(0, 0, 0), V(0, 0, 0), true},
      {"not a number", V(nan, 100, 0), V(0, 0, 0), V(0, 0, -1), true},
      {"nearly but not quite along the line of sight", V(0, 1000, 0), V(0, 0, 0), V(0.01f, 1, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Camera_ViewIsDegenerate(c.eye, c.target, c.up), c.degenerate);
  }
}

// Column-major matrices as OpenGL keeps them.
static void Identity(float* m) {
  // Every fifth element, 0, 5, 10 and 15, is on the diagonal.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}
// Builds the matrix that glOrtho would. The bounds of each pair must differ, and n and f are
// distances along -z.
static void Ortho(float* m, float l, float r, float b, float t, float n, float f) {
  Identity(m);
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
}

TEST(CameraFrustum, PlanesOfAnOrthographicBox) {
  CameraClass cam;
  float proj[16], mv[16];
  Ortho(proj, -16, 16, -8, 8, 0, 64);
  Identity(mv);
  // Moving the world by -4 puts the eye at x 4, so the box runs from 4 - 16 = -12 to 4 + 16 = 20.
  // This gives the first two planes, -x + 20 and x + 12.
  mv[12] = -4;  // eye at x = 4
  cam.ExtractFrustumFrom(proj, mv);
  // Inside where a x + b y + c z + d >= 0: x in 4 +- 16, y in +-8, z in -64..0.
  const float expected[6][4] = {{-1, 0, 0, 20}, {1, 0, 0, 12}, {0, 1, 0, 8},
                                {0, -1, 0, 8},  {0, 0, 1, 64}, {0, 0, -1, 0}};
  // Exact comparison works because the scales are powers of two (1/16, 1/8, 1/32), so normalising
  // the planes loses nothing.
  for (int p = 0; p < 6; ++p)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(cam.planes[p][c], expected[p][c]) << p << "," << c;
}

TEST(CameraFrustum, SpheresAgainstThePlanes) {
  CameraClass cam;
  float proj[16], mv[16];
  Ortho(proj, -16, 16, -8, 8, 0, 64);
  Identity(mv);
  cam.ExtractFrustumFrom(proj, mv);
  // A sphere is inside while its centre lies less than its radius beyond each plane. At x 16.5 the
  // centre is 0.5 outside, less than the radius of 1; at 17 it is exactly 1 outside and no longer
  // counts. The last centre is outside three planes, by 100 at most, which a radius of 1000
  // outweighs.
  struct Case {
    float x, y, z, r;
    bool in;
  } cases[] = {
      {0, 0, -32, 1, true},      // the middle
      {16.5f, 0, -32, 1, true},  // outside the right plane by less than its radius
      {17, 0, -32, 1, false},    // exactly its radius outside
      {-17, 0, -32, 1, false},   // left
      {0, -9, -32, 1, false},    // bottom
      {0, 8.75f, -32, 1, true},  // top, touching
      {0, 0, -65, 1, false},     // beyond the far plane
      {0, 0, 1, 1, false},       // behind the near plane
      {0, 0, 0.5f, 1, true},
      {100, 100, 100, 1000, true},  // big enough to reach in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " r " << c.r);
    EXPECT_EQ(cam.SphereInFrustum(c.x, c.y, c.z, c.r), c.in);
  }
}

TEST(CameraFrustum, PerspectiveLookingDown) {
  // 90 degrees, square, near 1, far 100; the eye at y = 50 looking down with
  // -z up the screen (as the game's view).
  float proj[16] = {};
  // A scale of 1 is the cotangent of 45 degrees, half the field of view.
  proj[0] = 1;
  proj[5] = 1;
  proj[10] = -101.0f / 99.0f;
  proj[11] = -1;
  proj[14] = -200.0f / 99.0f;
  // Rows of the view: eye x = world x, eye y = -world z, eye z = world y - 50.
  float mv[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -50, 1};
  CameraClass cam;
  cam.ExtractFrustumFrom(proj, mv);
  // The normals must have length 1, or the plane distances couldn't be compared with a sphere's
  // radius.
  for (auto& p : cam.planes)
    EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0f, 1e-5f);
  // The near plane faces down (-y), the far one up.
  EXPECT_NEAR(cam.planes[FRUSTUM_NEAR][1], -1.0f, 1e-5f);
  // With the eye at y 50, the near plane lies at y 49 and the far one at 50 - 100 = -50, so their
  // offsets are 49 and 50.
  EXPECT_NEAR(cam.planes[FRUSTUM_NEAR][3], 49.0f, 1e-3f);
  EXPECT_NEAR(cam.planes[FRUSTUM_FAR][1], 1.0f, 1e-5f);
  EXPECT_NEAR(cam.planes[FRUSTUM_FAR][3], 50.0f, 1e-3f);
  // On the ground, 50 below the eye, the view reaches 50 to each side. A centre at 55 is 5 past
  // the edge, about 3.5 measured square to the slanted plane, and so out of reach for a radius of
  // 1.
  struct Case {
    const char* name;
    float x, y, z;
    bool in;
  } cases[] = {
      {"ground under the eye", 0, 0, 0, true},
      {"ground at the edge of view", 45, 0, 0, true},
      {"ground beyond the right edge", 55, 0, 0, false},
      {"ground beyond the left edge", -55, 0, 0, false},
      {"beyond the top of the screen (-z)", 0, 0, -55, false},
      {"beyond the bottom (+z)", 0, 0, 55, false},
      {"above the eye", 0, 60, 0, false},
      {"below the far plane", 0, -60, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cam.SphereInFrustum(c.x, c.y, c.z, 1.0f), c.in);
  }
}
