// Rotation helpers for skeletal animation. A matrix is 3 rows of 4 floats:
// a rotation in the first three columns and a translation in the fourth.
// Quaternions are x, y, z, w; Euler angles are radians about x, y and z.
#pragma once

// Rz(a[2]) * Ry(a[1]) * Rx(a[0]); the fourth column is set to 0.
void AnglesToMatrix(const float angles[3], float out[3][4]);
// out = a * b (as 4 x 4 matrices with last row 0 0 0 1); out must not be a or b.
void ConcatTransforms(const float a[3][4], const float b[3][4], float out[3][4]);
void AnglesToQuaternion(const float angles[3], float out[4]);
// Writes the rotation part only.
void QuaternionToMatrix(const float q[4], float out[3][4]);
// Takes the shorter arc, negating q in place when that needs it; not normalised.
void QuaternionSlerp(float p[4], float q[4], float t, float out[4]);
