// One MS3D (version 4) model as read from its file: vertices, triangles,
// groups, materials with their textures, animation settings and the skeleton.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"

struct msVertex {
  uint8_t flags = 0;
  float position[3] = {0, 0, 0};
  int8_t boneId = -1;
  uint8_t referenceCount = 0;
  int8_t boneIds[3] = {0, 0, 0};   // extra bone ids, from the vertex extras
  uint8_t weights[3] = {0, 0, 0};  // extra weights, percent; all 0: boneId alone
  uint32_t extra = 0;
};

struct msTriangle {
  uint16_t flags = 0;
  uint16_t vertexIndices[3] = {0, 0, 0};
  float vertexNormals[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  float s[3] = {0, 0, 0};
  float t[3] = {0, 0, 0};
  uint8_t smoothingGroup = 0;
  uint8_t groupIndex = 0;
};

struct msGroup {
  uint8_t flags = 0;
  char name[32] = {0};
  std::vector<uint16_t> triangleIndices;
  int8_t materialIndex = -1;
  std::vector<char> comment;
};

struct msMaterial {
  char name[32] = {0};
  float ambient[4] = {0, 0, 0, 0};
  float diffuse[4] = {0, 0, 0, 0};
  float specular[4] = {0, 0, 0, 0};
  float emissive[4] = {0, 0, 0, 0};
  float shininess = 0;
  float transparency = 0;
  uint8_t mode = 0;        // 0x40 forces blending, 0x80 sphere mapping
  char texture[128] = {0};  // relative to the model's folder; emptied when it did not load
  char alphamap[128] = {0};
  PYM_Texture image;        // the loaded texture; not Loaded when there is none
  std::vector<char> comment;

  // The OpenGL texture name, 0 when the material has no texture.
  unsigned int TextureName() const { return image.Loaded ? image.TextureName : 0; }
};

struct msKeyframe {
  float time = 0;  // a frame number once loaded
  float key[3] = {0, 0, 0};
};

struct msTangent {
  float tangentIn[3] = {0, 0, 0};
  float tangentOut[3] = {0, 0, 0};
};

struct msJoint {
  uint8_t flags = 0;
  char name[32] = {0};
  char parentName[32] = {0};
  float rotation[3] = {0, 0, 0};
  float position[3] = {0, 0, 0};
  std::vector<msKeyframe> rotationKeys;
  std::vector<msKeyframe> positionKeys;
  std::vector<msTangent> tangents;
  std::vector<char> comment;
  float color[3] = {0, 0, 0};
  int parentIndex = -1;
  float matLocalSkeleton[3][4] = {{0}};
  float matGlobalSkeleton[3][4] = {{0}};
  float matLocal[3][4] = {{0}};
  float matGlobal[3][4] = {{0}};
};

// Loads a material's image from a native path; false when it cannot.
typedef bool (*msTextureLoader)(const char* path, PYM_Texture* texture);

class msModel {
 public:
  msModel();
  virtual ~msModel();
  msModel(const msModel&) = delete;  // it owns its textures
  msModel& operator=(const msModel&) = delete;

  // Reads an MS3D file (path in the game's form). A file that cannot be
  // opened leaves the model as it was; a file that fails any check is
  // refused and leaves it cleared, with the reason in loadError.
  bool Load(const char* path);
  void Clear();
  int GetMaterialCount() const;
  // First joint of exactly that name, -1 when none.
  int FindJointByName(const char* name) const;

  // Skeleton and pose.
  void SetupJoints();
  void SetupTangents();
  void SetFrame(float frame);  // below 0: the bind pose
  void EvaluateJoint(int index, float frame);
  void TransformVertex(const msVertex& vertex, float out[3]) const;
  void TransformNormal(const msVertex& vertex, const float normal[3], float out[3]) const;
  void GetBoneWeights(const msVertex& vertex, int ids[4], int weights[4]) const;

  // The frames baked one pose each: the total frames, at least 1.
  int BakedFrameCount() const;
  // Sets the pose of every baked frame in turn and calls pose(context, i)
  // for each; Model bakes its display lists through this.
  void ForEachBakedFrame(void (*pose)(void* context, int frame), void* context);

  std::vector<msVertex> vertices;
  std::vector<msTriangle> triangles;
  std::vector<msGroup> groups;
  std::vector<msMaterial> materials;
  float animationFps;
  float currentTime;
  int totalFrames;
  std::vector<msJoint> joints;
  std::vector<char> comment;
  float jointSize;
  int transparencyMode;
  float alphaRef;

  std::string loadError;  // why the last load failed, "" after a good one

 private:
  int CountBoneLinks(const msVertex& vertex, int ids[4], float weights[4]) const;
};

// The most frames a model may bake, and the most triangles over all of them
// (frames times triangles, about 130 MB of display lists and a second of
// baking): a file beyond either is refused as damaged. The sample models use
// at most 96 frames of a few hundred triangles.
const int MS_MaxFrames = 10000;
const int64_t MS_MaxBakedTriangles = 1000000;

// How material images are loaded: by default an Allegro bitmap made into an
// OpenGL texture. Tests and tools without a screen install their own; null
// restores the default.
void msModel_SetTextureLoader(msTextureLoader loader);
