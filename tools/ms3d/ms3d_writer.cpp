/*
 * Turns an Ms3dFile into bytes in memory and saves byte vectors to disk. Ms3d_Encode walks the
 * struct through Out, which appends to a single vector, so the order of its calls is the file
 * layout and moving one shifts all that follows. Model values go out as they stand, without being
 * checked against each other. The model and TGA writers both finish in Ms3d_WriteBytes, which
 * reports failure by its result.
 */
#include "tools/ms3d/ms3d_writer.h"

#include <cstdio>
#include <cstring>

namespace {

// Holds a reference, so the vector must outlive it. Numbers are split by shifts, low byte first,
// whatever the byte order of the machine: 0x1234 is written as 34 12.
struct Out {
  std::vector<uint8_t>& b;
  void U8(uint8_t v) { b.push_back(v); }
  void I8(int8_t v) { b.push_back((uint8_t)v); }
  void U16(uint16_t v) {
    b.push_back((uint8_t)(v & 255));
    b.push_back((uint8_t)(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((uint8_t)((v >> (8 * i)) & 255));
  }
  void I32(int32_t v) { U32((uint32_t)v); }
  void F(float v) {
    uint32_t u;
    // Copies the bit pattern; a cast would convert the value instead. 1.0f goes out as 00 00 80
    // 3F.
    std::memcpy(&u, &v, 4);
    U32(u);
  }
  void Fs(const float* v, int n) {
    for (int i = 0; i < n; ++i) F(v[i]);
  }
  // n bytes, NUL-padded; a longer text is cut.
  void Text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) b.push_back(i < s.size() ? (uint8_t)s[i] : 0);
  }
  void Comment(const Ms3dComment& c, bool withIndex) {
    if (withIndex) I32(c.index);
    // A length set by hand changes only the number; the whole text still follows it.
    I32(c.length != INT32_MIN ? c.length : (int32_t)c.text.size());
    b.insert(b.end(), c.text.begin(), c.text.end());
  }
};

}  // namespace

std::vector<uint8_t> Ms3d_Encode(const Ms3dFile& f) {
  std::vector<uint8_t> bytes;
  Out o{bytes};
  o.Text(f.id, 10);
  o.I32(f.version);

  // The counts of vertices, triangles, groups, materials, joints and keys are 16-bit, so each list
  // must hold at most 65535 entries for its count to match the records after it.
  o.U16((uint16_t)f.vertices.size());
  for (const Ms3dVertex& v : f.vertices) {
    o.U8(v.flags);
    o.Fs(v.pos, 3);
    o.I8(v.bone);
    o.U8(v.refs);
  }
  o.U16((uint16_t)f.triangles.size());
  for (const Ms3dTriangle& t : f.triangles) {
    o.U16(t.flags);
    for (int i = 0; i < 3; ++i) o.U16(t.v[i]);
    for (int i = 0; i < 3; ++i) o.Fs(t.normals[i], 3);
    o.Fs(t.s, 3);
    o.Fs(t.t, 3);
    o.U8(t.smoothing);
    o.U8(t.group);
  }
  o.U16((uint16_t)f.groups.size());
  for (const Ms3dGroup& g : f.groups) {
    o.U8(g.flags);
    o.Text(g.name, 32);
    o.U16((uint16_t)g.triangles.size());
    for (uint16_t t : g.triangles) o.U16(t);
    o.I8(g.material);
  }
  o.U16((uint16_t)f.materials.size());
  for (const Ms3dMaterial& m : f.materials) {
    o.Text(m.name, 32);
    o.Fs(m.ambient, 4);
    o.Fs(m.diffuse, 4);
    o.Fs(m.specular, 4);
    o.Fs(m.emissive, 4);
    o.F(m.shininess);
    o.F(m.transparency);
    o.U8(m.mode);
    o.Text(m.texture, 128);
    o.Text(m.alphaMap, 128);
  }
  o.F(f.fps);
  o.F(f.currentTime);
  o.I32(f.totalFrames);
  o.U16((uint16_t)f.joints.size());
  for (const Ms3dJoint& j : f.joints) {
    o.U8(j.flags);
    o.Text(j.name, 32);
    o.Text(j.parent, 32);
    o.Fs(j.rotation, 3);
    o.Fs(j.position, 3);
    // Both key counts come before either list of keys.
    o.U16((uint16_t)j.rotationKeys.size());
    o.U16((uint16_t)j.positionKeys.size());
    for (const Ms3dKey& k : j.rotationKeys) {
      o.F(k.time);
      o.Fs(k.value, 3);
    }
    for (const Ms3dKey& k : j.positionKeys) {
      o.F(k.time);
      o.Fs(k.value, 3);
    }
  }

  // Finds the last block that is asked for, so that the blocks before it keep their places. With
  // versions -1, 2, -1, -1 it is 1: a 0 is written for the comments, then 2 and the vertex extras,
  // and nothing more. With all at -1 the loop below does not run.
  int last = -1;
  const int32_t versions[4] = {f.commentsVersion, f.vertexExtrasVersion, f.jointExtrasVersion,
                               f.modelExtrasVersion};
  for (int i = 0; i < 4; ++i)
    if (versions[i] >= 0) last = i;
  for (int i = 0; i <= last; ++i) {
    int32_t v = versions[i] < 0 ? 0 : versions[i];
    o.I32(v);
    if (i == 0 && v == 1) {
      const std::vector<Ms3dComment>* lists[3] = {&f.groupComments, &f.materialComments,
                                                  &f.jointComments};
      for (const auto* list : lists) {
        o.I32((int32_t)list->size());
        for (const Ms3dComment& c : *list) o.Comment(c, true);
      }
      // The flag is written as given, but only a value of 1 brings a comment after it, and that
      // one has no index.
      o.I32(f.hasModelComment);
      if (f.hasModelComment == 1) o.Comment(f.modelComment, false);
    } else if (i == 1 && (v == 1 || v == 2)) {
      for (const Ms3dVertex& x : f.vertices) {
        for (int k = 0; k < 3; ++k) o.I8(x.extraBones[k]);
        for (int k = 0; k < 3; ++k) o.U8(x.extraWeights[k]);
        // Sub-version 1 takes 6 bytes a vertex, sub-version 2 takes 10.
        if (v == 2) o.U32(x.extra);
      }
    } else if (i == 2 && v == 1) {
      for (const Ms3dJoint& j : f.joints) o.Fs(j.colour, 3);
    } else if (i == 3 && v == 1) {
      o.F(f.jointSize);
      o.I32(f.transparencyMode);
      o.F(f.alphaRef);
    }
  }
  return bytes;
}

bool Ms3d_WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  // An empty vector may have a null data pointer, so fwrite is skipped for it.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  // Closing comes first in the test, so the file is closed even after a short write. It also
  // flushes the buffer, which is where a full disk may first show.
  return std::fclose(fp) == 0 && ok;
}

bool Ms3d_WriteFile(const std::string& path, const Ms3dFile& file) {
  return Ms3d_WriteBytes(path, Ms3d_Encode(file));
}

bool Ms3d_WriteTga(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  // The header has 16 bits for each dimension. The cast makes the product a size_t before it can
  // overflow an int, and the exact size keeps the loop below within rgb.
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || rgb.size() != (size_t)w * h * 3) return false;
  // The bytes of the 18-byte header left at zero mean no image ID, no colour map and an origin of
  // 0, 0.
  std::vector<uint8_t> b(18, 0);
  b[2] = 2;  // uncompressed true-colour
  b[12] = (uint8_t)(w & 255);
  b[13] = (uint8_t)(w >> 8);
  b[14] = (uint8_t)(h & 255);
  b[15] = (uint8_t)(h >> 8);
  b[16] = 24;
  b[17] = 0x20;  // top row first
  for (size_t i = 0; i < rgb.size(); i += 3) {
    b.push_back(rgb[i + 2]);  // stored blue, green, red
    b.push_back(rgb[i + 1]);
    b.push_back(rgb[i]);
  }
  return Ms3d_WriteBytes(path, b);
}
