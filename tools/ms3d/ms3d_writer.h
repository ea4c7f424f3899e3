// Writes MS3D (version 4) model files: the sample models and the loader's
// test fixtures. Everything a file can hold is a plain field here, including
// values a good file would never carry, so fixtures can be made wrong on purpose.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Ms3dVertex {
  uint8_t flags = 0;
  float pos[3] = {0, 0, 0};
  int8_t bone = -1;
  uint8_t refs = 0;
  int8_t extraBones[3] = {-1, -1, -1};  // written only in the vertex extras
  uint8_t extraWeights[3] = {0, 0, 0};
  uint32_t extra = 0;
};

struct Ms3dTriangle {
  uint16_t flags = 0;
  uint16_t v[3] = {0, 0, 0};
  float normals[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  float s[3] = {0, 0, 0};
  float t[3] = {0, 0, 0};
  uint8_t smoothing = 1;
  uint8_t group = 0;
};

struct Ms3dGroup {
  uint8_t flags = 0;
  std::string name;  // cut to 32 bytes; exactly 32 leaves no NUL
  std::vector<uint16_t> triangles;
  int8_t material = -1;
};

struct Ms3dMaterial {
  std::string name;
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  float specular[4] = {0, 0, 0, 1};
  float emissive[4] = {0, 0, 0, 1};
  float shininess = 0;
  float transparency = 1;
  uint8_t mode = 0;
  std::string texture;  // 128 bytes
  std::string alphaMap;
};

struct Ms3dKey {
  float time;  // seconds
  float value[3];
};

struct Ms3dJoint {
  uint8_t flags = 0;
  std::string name;
  std::string parent;
  float rotation[3] = {0, 0, 0};
  float position[3] = {0, 0, 0};
  std::vector<Ms3dKey> rotationKeys;
  std::vector<Ms3dKey> positionKeys;
  float colour[3] = {1, 1, 1};  // joint extras
};

struct Ms3dComment {
  int32_t index;
  std::string text;
  int32_t length = INT32_MIN;  // the length written; INT32_MIN writes text.size()
};

struct Ms3dFile {
  std::string id = "MS3D000000";
  int32_t version = 4;
  std::vector<Ms3dVertex> vertices;
  std::vector<Ms3dTriangle> triangles;
  std::vector<Ms3dGroup> groups;
  std::vector<Ms3dMaterial> materials;
  float fps = 24;
  float currentTime = 0;
  int32_t totalFrames = 30;
  std::vector<Ms3dJoint> joints;

  // The trailing blocks, in file order. A sub-version of -1 leaves the block
  // out; when a later block is written, a left-out one before it is written
  // as sub-version 0, which readers skip. Sub-versions other than the known
  // ones (comments 1, vertex extras 1 or 2, joint and model extras 1) are
  // written alone, without data.
  int32_t commentsVersion = -1;
  std::vector<Ms3dComment> groupComments, materialComments, jointComments;
  int32_t hasModelComment = 0;
  Ms3dComment modelComment{0, ""};
  int32_t vertexExtrasVersion = -1;
  int32_t jointExtrasVersion = -1;
  int32_t modelExtrasVersion = -1;
  float jointSize = 1;
  int32_t transparencyMode = 0;
  float alphaRef = 0.5f;
};

// The file as bytes.
std::vector<uint8_t> Ms3d_Encode(const Ms3dFile& file);
// Writes the bytes (creating no folders); false when the file cannot be written.
bool Ms3d_WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool Ms3d_WriteFile(const std::string& path, const Ms3dFile& file);

// Uncompressed 24-bit TGA of w x h pixels, rgb holding 3 bytes a pixel, top row first.
bool Ms3d_WriteTga(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
