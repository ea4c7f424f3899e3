/*
 * Builds and combines the rotations used to pose joints, from Euler angles or through quaternions.
 * AnglesToMatrix and AnglesToQuaternion follow the same axis order, so both routes give the same
 * rotation.
 */
#include "model/model_matrix.h"

#include <cmath>

void AnglesToMatrix(const float angles[3], float out[3][4]) {
  double sx = std::sin(angles[0]), cx = std::cos(angles[0]);
  double sy = std::sin(angles[1]), cy = std::cos(angles[1]);
  double sz = std::sin(angles[2]), cz = std::cos(angles[2]);
  out[0][0] = (float)(cy * cz);
  out[0][1] = (float)(sx * sy * cz - cx * sz);
  out[0][2] = (float)(cx * sy * cz + sx * sz);
  out[1][0] = (float)(cy * sz);
  out[1][1] = (float)(sx * sy * sz + cx * cz);
  out[1][2] = (float)(cx * sy * sz - sx * cz);
  out[2][0] = (float)(-sy);
  out[2][1] = (float)(sx * cy);
  out[2][2] = (float)(cx * cy);
  // No translation is set here; a caller that needs one fills the fourth column afterwards.
  out[0][3] = out[1][3] = out[2][3] = 0.0f;
}

// A point passed through the result meets b first, then a. Entries are written while a and b are
// still being read, hence the separate out.
void ConcatTransforms(const float a[3][4], const float b[3][4], float out[3][4]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    // The translation of b is turned by a before a's own is added.
    out[i][3] = a[i][0] * b[0][3] + a[i][1] * b[1][3] + a[i][2] * b[2][3] + a[i][3];
  }
}

// Uses half angles: a quarter turn about z gives about (0, 0, 0.707, 0.707).
void AnglesToQuaternion(const float angles[3], float out[4]) {
  double sx = std::sin(angles[0] * 0.5), cx = std::cos(angles[0] * 0.5);
  double sy = std::sin(angles[1] * 0.5), cy = std::cos(angles[1] * 0.5);
  double sz = std::sin(angles[2] * 0.5), cz = std::cos(angles[2] * 0.5);
  out[0] = (float)(sx * cy * cz - cx * sy * sz);
  out[1] = (float)(cx * sy * cz + sx * cy * sz);
  out[2] = (float)(cx * cy * sz - sx * sy * cz);
  out[3] = (float)(cx * cy * cz + sx * sy * sz);
}

// Expects a unit quaternion, since the lengths are not divided out; the fourth column keeps its
// old contents.
void QuaternionToMatrix(const float q[4], float out[3][4]) {
  float x = q[0], y = q[1], z = q[2], w = q[3];
  out[0][0] = 1 - 2 * y * y - 2 * z * z;
  out[0][1] = 2 * x * y - 2 * w * z;
  out[0][2] = 2 * x * z + 2 * w * y;
  out[1][0] = 2 * x * y + 2 * w * z;
  out[1][1] = 1 - 2 * x * x - 2 * z * z;
  out[1][2] = 2 * y * z - 2 * w * x;
  out[2][0] = 2 * x * z - 2 * w * y;
  out[2][1] = 2 * y * z + 2 * w * x;
  out[2][2] = 1 - 2 * x * x - 2 * y * y;
}

void QuaternionSlerp(float p[4], float q[4], float t, float out[4]) {
  float d = 0, s = 0;
  for (int i = 0; i < 4; ++i) {
    d += (p[i] - q[i]) * (p[i] - q[i]);
    s += (p[i] + q[i]) * (p[i] + q[i]);
  }
  // q and -q are the same rotation, so the sign nearer to p gives the shorter way round.
  if (d > s)
    for (int i = 0; i < 4; ++i) q[i] = -q[i];
  float c = p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3];
  float kp, kq;
  // For equal inputs sin(omega) would be 0 and the division meaningless; plain linear weights
  // serve there.
  if (1.0f - c > 1e-8f) {
    // A dot product a hair over 1 from rounding would have no arc cosine.
    double omega = std::acos(c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c));
    double so = std::sin(omega);
    kp = (float)(std::sin((1.0 - t) * omega) / so);
    kq = (float)(std::sin(t * omega) / so);
  } else {
    kp = 1.0f - t;
    kq = t;
  }
  for (int i = 0; i < 4; ++i) out[i] = kp * p[i] + kq * q[i];
}
