#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/model_matrix.h"
#include "model/msmodel.h"

static const float HalfPi = 1.5707963f;

static void ExpectPoint(const float* got, float x, float y, float z, const char* what) {
  EXPECT_NEAR(got[0], x, 1e-4) << what;
  EXPECT_NEAR(got[1], y, 1e-4) << what;
  EXPECT_NEAR(got[2], z, 1e-4) << what;
}

TEST(Skinning, AnglesToMatrixMatchesTheQuaternion) {
  const float cases[][3] = {{0, 0, 0},         {HalfPi, 0, 0},      {0, HalfPi, 0},
                            {0, 0, HalfPi},    {0.3f, -1.2f, 2.5f}, {-2.9f, 0.7f, -0.4f},
                            {3.1f, 3.1f, 3.1f}};
  for (const auto& a : cases) {
    float m[3][4], q[4], mq[3][4];
    AnglesToMatrix(a, m);
    AnglesToQuaternion(a, q);
    QuaternionToMatrix(q, mq);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(m[r][c], mq[r][c], 1e-5) << a[0] << "," << a[1] << "," << a[2];
      EXPECT_EQ(m[r][3], 0.0f);
    }
  }
  // The order is Rz * Ry * Rx: a quarter about x takes +y to +z, which the
  // quarter about z then leaves alone.
  const float a[3] = {HalfPi, 0, HalfPi};
  float m[3][4];
  AnglesToMatrix(a, m);
  float p[3] = {m[0][1], m[1][1], m[2][1]};
  ExpectPoint(p, 0, 0, 1, "Rz*Rx of +y");
  float px[3] = {m[0][0], m[1][0], m[2][0]};  // +x: x leaves it, z takes it to +y
  ExpectPoint(px, 0, 1, 0, "Rz*Rx of +x");
}

TEST(Skinning, ConcatTransformsAppliesBThenA) {
  const float ra[3] = {0, 0, HalfPi};
  float a[3][4], b[3][4], out[3][4];
  AnglesToMatrix(ra, a);
  a[0][3] = 1;
  a[1][3] = 2;
  a[2][3] = 3;
  const float rb[3] = {HalfPi, 0, 0};
  AnglesToMatrix(rb, b);
  b[0][3] = 10;
  ConcatTransforms(a, b, out);
  // b takes (0, 1, 0) to (10, 0, 1); a turns that about z to (0, 10, 1) and adds (1, 2, 3).
  float p[3];
  for (int r = 0; r < 3; ++r) p[r] = out[r][1] + out[r][3];
  ExpectPoint(p, 1, 12, 4, "a*b");
}

TEST(Skinning, SlerpEndsAndMiddle) {
  const float zero[3] = {0, 0, 0}, quarter[3] = {0, 0, HalfPi};
  float p[4], q[4], out[4];
  AnglesToQuaternion(zero, p);
  AnglesToQuaternion(quarter, q);
  QuaternionSlerp(p, q, 0.0f, out);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], p[i], 1e-6);
  QuaternionSlerp(p, q, 1.0f, out);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], q[i], 1e-6);
  QuaternionSlerp(p, q, 0.5f, out);
  const float eighth[3] = {0, 0, HalfPi / 2};
  float half[4];
  AnglesToQuaternion(eighth, half);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], half[i], 1e-6);

  // With its own negation: q is flipped in place, and the result is the quaternion.
  const float some[3] = {0.4f, -0.2f, 1.0f};
  AnglesToQuaternion(some, p);
  for (int i = 0; i < 4; ++i) q[i] = -p[i];
  QuaternionSlerp(p, q, 0.3f, out);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[i], p[i], 1e-6);
    EXPECT_NEAR(q[i], p[i], 1e-6);
  }
}

// Root at the origin turning about z from 0 to a quarter over frames 0 to 10;
// child "arm" 10 along x, without keys.
static void ChainModel(msModel& m) {
  m.joints.resize(2);
  std::strcpy(m.joints[0].name, "root");
  m.joints[0].rotationKeys = {{0.0f, {0, 0, 0}}, {10.0f, {0, 0, HalfPi}}};
  std::strcpy(m.joints[1].name, "arm");
  std::strcpy(m.joints[1].parentName, "root");
  m.joints[1].position[0] = 10;
  m.SetupJoints();
}

static msVertex BoundVertex(int bone, float x, float y, float z) {
  msVertex v;
  v.boneId = (int8_t)bone;
  v.position[0] = x;
  v.position[1] = y;
  v.position[2] = z;
  return v;
}

TEST(Skinning, TwoJointChainBetweenKeys) {
  msModel m;
  ChainModel(m);
  EXPECT_EQ(m.joints[0].parentIndex, -1);
  EXPECT_EQ(m.joints[1].parentIndex, 0);
  EXPECT_FLOAT_EQ(m.joints[1].matGlobalSkeleton[0][3], 10.0f);
  msVertex v = BoundVertex(1, 10, 5, 0);
  const float up[3] = {0, 1, 0};
  struct Case {
    float frame, x, y;
    float nx, ny;
  } cases[] = {
      {0, 10, 5, 0, 1},
      {10, -5, 10, -1, 0},
      {25, -5, 10, -1, 0},  // after the last key: the last key
      // Half-way, the chain has turned by an eighth.
      {5, 10 * 0.70710678f - 5 * 0.70710678f, 10 * 0.70710678f + 5 * 0.70710678f, -0.70710678f,
       0.70710678f},
  };
  for (const Case& c : cases) {
    m.SetFrame(c.frame);
    EXPECT_FLOAT_EQ(m.currentTime, c.frame);
    float out[3], n[3];
    m.TransformVertex(v, out);
    ExpectPoint(out, c.x, c.y, 0, "vertex");
    m.TransformNormal(v, up, n);
    ExpectPoint(n, c.nx, c.ny, 0, "normal");
  }
  // A joint without keys keeps its bind pose relative to its parent.
  m.SetFrame(7);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m.joints[1].matLocal[r][c], m.joints[1].matLocalSkeleton[r][c]);
}

TEST(Skinning, BindPoseAndUnboundVerticesStayPut) {
  msModel m;
  ChainModel(m);
  m.joints[0].rotation[1] = 0.8f;  // a turned bind pose
  m.SetupJoints();
  const float n[3] = {0.6f, 0.8f, 0};
  struct Case {
    int bone;
    float frame;
  } cases[] = {{1, -1}, {0, -1}, {-1, 10}, {2, 10}, {100, 10}};
  for (const Case& c : cases) {
    m.SetFrame(c.frame);
    msVertex v = BoundVertex(c.bone, 3, 4, 5);
    float out[3], on[3];
    m.TransformVertex(v, out);
    ExpectPoint(out, 3, 4, 5, "position");
    m.TransformNormal(v, n, on);
    ExpectPoint(on, 0.6f, 0.8f, 0, "normal");
  }
}

TEST(Skinning, PositionKeys) {
  msModel m;
  m.joints.resize(1);
  std::strcpy(m.joints[0].name, "j");
  m.joints[0].positionKeys = {{2.0f, {0, 0, 0}}, {6.0f, {8, 0, 0}}};
  m.SetupJoints();
  msVertex v = BoundVertex(0, 0, 0, 0);
  struct Case {
    float frame, x;
  } cases[] = {
      {0, 0},  {2, 0}, {6, 8}, {9, 8},
      {4, 4},  // eases: h2 = 0.5 in the middle
      {3, 8 * 0.15625f},  // s = 0.25: h2 = -2/64 + 3/16
  };
  for (const Case& c : cases) {
    m.SetFrame(c.frame);
    float out[3];
    m.TransformVertex(v, out);
    EXPECT_NEAR(out[0], c.x, 1e-5) << c.frame;
  }
  for (const msTangent& t : m.joints[0].tangents) EXPECT_EQ(t.tangentOut[0], 0.0f);
}

TEST(Skinning, TangentsOfThreeKeysAndOfKeysAtOneTime) {
  msModel m;
  m.joints.resize(1);
  m.joints[0].positionKeys = {{0.0f, {0, 0, 0}}, {4.0f, {4, 0, 0}}, {12.0f, {0, 0, 0}}};
  m.SetupTangents();
  ASSERT_EQ(m.joints[0].tangents.size(), 3u);
  // Key 1: D = P2 - P0 = 0, so its tangents are 0. Key 0 takes the last key as
  // its previous one: D = P1 - P2 = 4, dt1 = 0 - 12, dt2 = 4 - 0, so
  // in = 4 * -12 / -8 = 6 and out = 4 * 4 / -8 = -2.
  EXPECT_FLOAT_EQ(m.joints[0].tangents[1].tangentIn[0], 0.0f);
  EXPECT_FLOAT_EQ(m.joints[0].tangents[0].tangentIn[0], 6.0f);
  EXPECT_FLOAT_EQ(m.joints[0].tangents[0].tangentOut[0], -2.0f);

  m.joints[0].positionKeys = {{3.0f, {0, 0, 0}}, {3.0f, {4, 0, 0}}, {3.0f, {1, 0, 0}}};
  m.SetupJoints();
  for (const msTangent& t : m.joints[0].tangents)
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(std::isfinite(t.tangentIn[i]));
      EXPECT_TRUE(std::isfinite(t.tangentOut[i]));
    }
  m.SetFrame(3);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(std::isfinite(m.joints[0].matGlobal[r][3]));
}

TEST(Skinning, BoneWeights) {
  // Joint 0 moves by +10 x, joint 1 by +10 y, joint 2 by +10 z.
  msModel m;
  m.joints.resize(3);
  const char* names[3] = {"a", "b", "c"};
  for (int j = 0; j < 3; ++j) {
    std::strcpy(m.joints[j].name, names[j]);
    msKeyframe k;
    k.key[j] = 10;
    m.joints[j].positionKeys = {k};
  }
  m.SetupJoints();
  m.SetFrame(0);
  struct Case {
    int ids[4];
    int w[3];
    float x, y, z;
    int wantWeights[4];
  } cases[] = {
      {{0, 1, -1, -1}, {60, 40, 0}, 6, 4, 0, {60, 40, 0, 0}},
      {{0, 1, -1, -1}, {50, 30, 0}, 5, 3, 0, {50, 30, 0, 20}},  // the 0.2 left over is not applied
      {{0, 1, -1, -1}, {0, 50, 0}, 10, 0, 0, {0, 50, 0, 50}},   // first weight 0: ids[0] alone
      {{0, 1, 2, -1}, {0, 0, 0}, 10, 0, 0, {100, 0, 0, 0}},     // no extra weights
      {{1, 0, 2, 2}, {20, 30, 40}, 3, 2, 5, {20, 30, 40, 10}},  // four joints
      {{0, 7, 2, -1}, {50, 50, 0}, 5, 0, 0, {50, 50, 0, 0}},    // an id past the joints stops it
  };
  for (const Case& c : cases) {
    msVertex v = BoundVertex(c.ids[0], 0, 0, 0);
    for (int k = 0; k < 3; ++k) {
      v.boneIds[k] = (int8_t)c.ids[k + 1];
      v.weights[k] = (uint8_t)c.w[k];
    }
    int ids[4], weights[4];
    m.GetBoneWeights(v, ids, weights);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(ids[k], c.ids[k]);
      EXPECT_EQ(weights[k], c.wantWeights[k]) << c.w[0] << "/" << c.w[1] << "/" << c.w[2];
    }
    float out[3];
    m.TransformVertex(v, out);
    ExpectPoint(out, c.x, c.y, c.z, "weighted vertex");
  }
}
