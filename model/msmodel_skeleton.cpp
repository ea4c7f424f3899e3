// Skeleton set-up, posing from keys, and skinning of vertices and normals.
#include <cstring>

#include "model/model_matrix.h"
#include "model/msmodel.h"

// Poses the skeleton and skins vertices and normals to it. SetupJoints builds the bind matrices
// that everything else reads, so it must run before posing. SetFrame then fills each joint's
// matLocal and matGlobal from its keys, and the Transform methods carry bind-pose points to that
// pose. They share currentTime: when it is negative, vertices and normals come back unchanged.
static void CopyMatrix(const float in[3][4], float out[3][4]) { std::memcpy(out, in, sizeof(float) * 12); }

void msModel::SetupJoints() {
  // A joint with no parent name, or one that matches no joint, gets -1 and is treated as a root.
  for (msJoint& j : joints) j.parentIndex = j.parentName[0] ? FindJointByName(j.parentName) : -1;
  // One pass in array order reads the parent's global matrix, so a parent must stand before its
  // children.
  for (msJoint& j : joints) {
    AnglesToMatrix(j.rotation, j.matLocalSkeleton);
    for (int i = 0; i < 3; ++i) j.matLocalSkeleton[i][3] = j.position[i];
    if (j.parentIndex < 0)
      CopyMatrix(j.matLocalSkeleton, j.matGlobalSkeleton);
    else
      ConcatTransforms(joints[j.parentIndex].matGlobalSkeleton, j.matLocalSkeleton,
                       j.matGlobalSkeleton);
  }
  SetupTangents();
}

void msModel::SetupTangents() {
  for (msJoint& j : joints) {
    size_t n = j.positionKeys.size();
    j.tangents.assign(n, msTangent());
    // With one or two keys the tangents stay zero, so movement between two keys eases in and out
    // instead of being linear.
    if (n <= 2) continue;
    for (size_t k = 0; k < n; ++k) {
      size_t prev = k == 0 ? n - 1 : k - 1;
      size_t next = k == n - 1 ? 0 : k + 1;
      const msKeyframe& p = j.positionKeys[prev];
      const msKeyframe& c = j.positionKeys[k];
      const msKeyframe& x = j.positionKeys[next];
      float dt1 = c.time - p.time, dt2 = x.time - c.time;
      float sum = dt1 + dt2;
      if (sum == 0.0f) continue;  // keys at one time: no slope to share out
      for (int i = 0; i < 3; ++i) {
        float d = x.key[i] - p.key[i];
        // The change between the neighbours is shared out by time. Keys at 0, 10 and 30 with
        // values 0, 30 and 60 give the middle key 60 * 10 / 30 = 20 in and 40 out.
        j.tangents[k].tangentIn[i] = d * dt1 / sum;
        j.tangents[k].tangentOut[i] = d * dt2 / sum;
      }
    }
  }
}

void msModel::SetFrame(float frame) {
  if (frame < 0.0f) {
    for (msJoint& j : joints) {
      CopyMatrix(j.matLocalSkeleton, j.matLocal);
      CopyMatrix(j.matGlobalSkeleton, j.matGlobal);
    }
  } else {
    // Array order again: EvaluateJoint reads the parent's matGlobal, which must already belong to
    // this frame.
    for (size_t i = 0; i < joints.size(); ++i) EvaluateJoint((int)i, frame);
  }
  currentTime = frame;
}

// The key pair round a frame: i with t_i <= f < t_(i+1), or -1.
static int FindSpan(const std::vector<msKeyframe>& keys, float frame) {
  // The upper bound is strict, so two keys at one time never form a span and callers can divide by
  // its length.
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    if (keys[i].time <= frame && frame < keys[i + 1].time) return (int)i;
  return -1;
}

void msModel::EvaluateJoint(int index, float frame) {
  if (index < 0 || index >= (int)joints.size()) return;
  msJoint& j = joints[index];

  float pos[3] = {0, 0, 0};
  const std::vector<msKeyframe>& pk = j.positionKeys;
  if (!pk.empty()) {
    int i = FindSpan(pk, frame);
    if (i >= 0) {
      float s = (frame - pk[i].time) / (pk[i + 1].time - pk[i].time);
      float s2 = s * s, s3 = s2 * s;
      // Hermite weights: h1 and h2 blend the two key values, h3 and h4 their tangents.
      float h1 = 2 * s3 - 3 * s2 + 1, h2 = -2 * s3 + 3 * s2, h3 = s3 - 2 * s2 + s, h4 = s3 - s2;
      // Tangents are zero until SetupTangents has sized them.
      bool haveTangents = j.tangents.size() == pk.size();
      for (int c = 0; c < 3; ++c) {
        pos[c] = h1 * pk[i].key[c] + h2 * pk[i + 1].key[c];
        if (haveTangents)
          pos[c] += h3 * j.tangents[i].tangentOut[c] + h4 * j.tangents[i + 1].tangentIn[c];
      }
    } else if (frame < pk[0].time) {
      // Outside the keyed range the nearest end key holds.
      std::memcpy(pos, pk[0].key, sizeof pos);
    } else if (pk.back().time <= frame) {
      std::memcpy(pos, pk.back().key, sizeof pos);
    }
  }

  float quat[4] = {0, 0, 0, 1};
  const std::vector<msKeyframe>& rk = j.rotationKeys;
  if (!rk.empty()) {
    int i = FindSpan(rk, frame);
    if (i >= 0) {
      float s = (frame - rk[i].time) / (rk[i + 1].time - rk[i].time);
      float q1[4], q2[4];
      AnglesToQuaternion(rk[i].key, q1);
      AnglesToQuaternion(rk[i + 1].key, q2);
      QuaternionSlerp(q1, q2, s, quat);
    } else if (frame < rk[0].time) {
      AnglesToQuaternion(rk[0].key, quat);
    } else if (rk.back().time <= frame) {
      AnglesToQuaternion(rk.back().key, quat);
    }
  }

  float m[3][4];
  QuaternionToMatrix(quat, m);
  for (int c = 0; c < 3; ++c) m[c][3] = pos[c];
  // Keys are relative to the bind pose: a joint without keys gets an identity m and keeps its
  // matLocalSkeleton.
  ConcatTransforms(j.matLocalSkeleton, m, j.matLocal);
  if (j.parentIndex < 0)
    CopyMatrix(j.matLocal, j.matGlobal);
  else
    ConcatTransforms(joints[j.parentIndex].matGlobal, j.matLocal, j.matGlobal);
}

void msModel::GetBoneWeights(const msVertex& v, int ids[4], int weights[4]) const {
  ids[0] = v.boneId;
  for (int i = 0; i < 3; ++i) ids[i + 1] = v.boneIds[i];
  weights[0] = 100;
  weights[1] = weights[2] = weights[3] = 0;
  if (v.weights[0] || v.weights[1] || v.weights[2]) {
    for (int i = 0; i < 3; ++i) weights[i] = v.weights[i];
    // The fourth weight is the remainder: 50, 30 and 10 leave 10 for the last bone id.
    weights[3] = 100 - v.weights[0] - v.weights[1] - v.weights[2];
  }
}

// The joints a vertex follows and their weights; 0 when it follows none
// (unbound, a bone id outside the skeleton, or the bind pose).
int msModel::CountBoneLinks(const msVertex& v, int ids[4], float w[4]) const {
  int weights[4];
  GetBoneWeights(v, ids, weights);
  int count = (int)joints.size();
  if (ids[0] < 0 || ids[0] >= count || currentTime < 0.0f) return 0;
  // Links count only up to the first without weight or with an id outside the skeleton.
  int n = 0;
  while (n < 4 && weights[n] > 0 && ids[n] >= 0 && ids[n] < count) ++n;
  for (int k = 0; k < n; ++k) w[k] = weights[k] / 100.0f;
  // The first id is known to be valid here, so it takes the full weight.
  if (n == 0) {
    n = 1;
    w[0] = 1.0f;
  }
  return n;
}

void msModel::TransformVertex(const msVertex& v, float out[3]) const {
  int ids[4];
  float w[4];
  int n = CountBoneLinks(v, ids, w);
  if (n == 0) {
    std::memcpy(out, v.position, sizeof(float) * 3);
    return;
  }
  // Cleared before v.position is read, so out must not be that same array.
  out[0] = out[1] = out[2] = 0.0f;
  for (int k = 0; k < n; ++k) {
    const msJoint& j = joints[ids[k]];
    const auto& B = j.matGlobalSkeleton;
    const auto& G = j.matGlobal;
    float d[3] = {v.position[0] - B[0][3], v.position[1] - B[1][3], v.position[2] - B[2][3]};
    float u[3];
    // The transposed bind rotation undoes it, giving the point in joint space. With unrotated
    // joints, a vertex at x 12 on a joint bound at 10 gives 2, and lands at 52 once the joint is
    // at 50.
    for (int r = 0; r < 3; ++r) u[r] = B[0][r] * d[0] + B[1][r] * d[1] + B[2][r] * d[2];
    for (int r = 0; r < 3; ++r)
      out[r] += w[k] * (G[r][0] * u[0] + G[r][1] * u[1] + G[r][2] * u[2] + G[r][3]);
  }
}

void msModel::TransformNormal(const msVertex& v, const float normal[3], float out[3]) const {
  int ids[4];
  float w[4];
  int n = CountBoneLinks(v, ids, w);
  if (n == 0) {
    std::memcpy(out, normal, sizeof(float) * 3);
    return;
  }
  out[0] = out[1] = out[2] = 0.0f;
  for (int k = 0; k < n; ++k) {
    const msJoint& j = joints[ids[k]];
    const auto& B = j.matGlobalSkeleton;
    const auto& G = j.matGlobal;
    float u[3];
    for (int r = 0; r < 3; ++r)
      u[r] = B[0][r] * normal[0] + B[1][r] * normal[1] + B[2][r] * normal[2];
    // Directions take no translation. The blended result is not renormalised, so several joints
    // can shorten it.
    for (int r = 0; r < 3; ++r) out[r] += w[k] * (G[r][0] * u[0] + G[r][1] * u[1] + G[r][2] * u[2]);
  }
}

int msModel::BakedFrameCount() const { return totalFrames > 0 ? totalFrames : 1; }

void msModel::ForEachBakedFrame(void (*pose)(void* context, int frame), void* context) {
  int count = BakedFrameCount();
  for (int i = 0; i < count; ++i) {
    // Starts at frame 0, so the bind pose is not visited, and the model is left in the last baked
    // pose.
    SetFrame((float)i);
    pose(context, i);
  }
}
