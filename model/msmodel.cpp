/*
 * Reads an MS3D model file into vertices, triangles, groups, materials and joints, refusing files
 * whose counts or indexes do not hold together. Load takes the whole file into memory and walks it
 * once, front to back, through Reader, whose fail flag stays set after the first short read.
 * Counts are tested against the bytes left before anything is sized from them, and indexes against
 * their tables as soon as those tables are known. A refusal empties the model and leaves the
 * reason in loadError. Images come last, through a loader that can be replaced for the whole
 * process.
 */
#include "model/msmodel.h"

#include <allegro.h>
#include <alleggl.h>

#include <cstdio>
#include <cstring>

#include "platform/plat_path.h"
#include "services/messagelog.h"
#include "toolkit/pym_imagecheck.h"

// The built-in loader. It makes an OpenGL texture, so it needs a current context; the bitmap is
// only an intermediate and is destroyed whether or not the texture was made.
static bool LoadTextureImage(const char* path, PYM_Texture* texture) {
  BITMAP* bitmap = PYM_LoadCheckedBitmap(path, nullptr, &texture->Error);
  if (!bitmap) return false;
  texture->TextureName = allegro_gl_make_texture(bitmap);
  texture->Width = bitmap->w;
  texture->Height = bitmap->h;
  texture->HalfWidth = bitmap->w / 2;
  texture->HalfHeight = bitmap->h / 2;
  texture->Loaded = texture->TextureName != 0;
  destroy_bitmap(bitmap);
  return texture->Loaded;
}

// Null selects LoadTextureImage. Shared by all models, so a replacement stays in force until it is
// set again.
static msTextureLoader textureLoader = nullptr;

void msModel_SetTextureLoader(msTextureLoader loader) { textureLoader = loader; }

msModel::msModel() { Clear(); }

msModel::~msModel() { Clear(); }

// Back to an empty model with default settings. The images are released first, while the materials
// that hold them still exist. loadError is left alone, so a reason survives a later Clear.
void msModel::Clear() {
  for (msMaterial& m : materials) m.image.Release();
  vertices.clear();
  triangles.clear();
  groups.clear();
  materials.clear();
  joints.clear();
  comment.clear();
  animationFps = 24.0f;
  currentTime = 1.0f;
  totalFrames = 30;
  jointSize = 1.0f;
  transparencyMode = 0;
  alphaRef = 0.5f;
}

int msModel::GetMaterialCount() const { return (int)materials.size(); }

// Exact, case-sensitive match; with duplicate names the first joint wins.
int msModel::FindJointByName(const char* name) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (std::strcmp(joints[i].name, name) == 0) return (int)i;
  return -1;
}

namespace {

// Little-endian fields from the file's bytes. A read past the end fails the
// whole file.
struct Reader {
  const std::vector<uint8_t>& b;
  // Stays within b.size(), because each advance is checked against Left() first; the subtraction
  // in Left() relies on that.
  size_t pos = 0;
  // Once false it stays false, so a caller may read several fields and test it once afterwards.
  bool ok = true;

  size_t Left() const { return b.size() - pos; }
  bool AtEnd() const { return pos >= b.size(); }
  // Whether count records of size bytes each can still be there.
  bool Fits(uint64_t count, uint64_t size) {
    // The product is taken in 64 bits, so a 32-bit count times a small record size cannot wrap
    // round and pass.
    if (ok && count * size > Left()) ok = false;
    return ok;
  }
  void Bytes(void* out, size_t n) {
    if (!ok || Left() < n) {
      ok = false;
      // A failed read still gives zeros, so the callers' fields are defined even before ok is
      // tested.
      std::memset(out, 0, n);
      return;
    }
    std::memcpy(out, b.data() + pos, n);
    pos += n;
  }
  uint8_t U8() {
    uint8_t v;
    Bytes(&v, 1);
    return v;
  }
  // Byte 255 becomes -1, which is how a group says it has no material.
  int8_t I8() { return (int8_t)U8(); }
  uint16_t U16() {
    uint8_t v[2];
    Bytes(v, 2);
    return (uint16_t)(v[0] | (v[1] << 8));
  }
  uint32_t U32() {
    uint8_t v[4];
    Bytes(v, 4);
    // Each byte is widened before its shift, so a top byte of 128 or more does not shift into the
    // sign bit of an int.
    return (uint32_t)v[0] | ((uint32_t)v[1] << 8) | ((uint32_t)v[2] << 16) | ((uint32_t)v[3] << 24);
  }
  int32_t I32() { return (int32_t)U32(); }
  float F() {
    uint32_t u = U32();
    float f;
    // Copies the bit pattern unchanged, so NaN and infinity can come out of a file; range tests on
    // floats must allow for them.
    std::memcpy(&f, &u, 4);
    return f;
  }
  void Floats(float* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = F();
  }
  // A text field of n bytes, always terminated inside them.
  void Text(char* out, size_t n) {
    Bytes(out, n);
    // A field filled to its last byte loses that byte: a 32-byte name keeps at most 31 characters.
    out[n - 1] = 0;
  }
  // A comment's length and bytes; a negative length fails the file.
  bool Comment(std::vector<char>* out) {
    int32_t length = I32();
    if (!ok || length < 0 || (size_t)length > Left()) return ok = false;
    const char* p = (const char*)b.data() + pos;
    // With no target the text is skipped, but pos still moves past it so the next record lines up.
    if (out) out->assign(p, p + length);
    pos += (size_t)length;
    return true;
  }
};

}  // namespace

// The texture's path: the model's folder, '/', the stored file name. False
// when it does not fit the 260-character buffer.
static bool TexturePath(const char* modelPath, const char* texture, char out[260]) {
  // Example: "models/tank.ms3d" with "skin.bmp" gives "models/skin.bmp".
  size_t n = std::strlen(modelPath);
  if (n >= 260) return false;
  std::memcpy(out, modelPath, n + 1);
  char* cut = nullptr;
  for (char* p = out + n; p > out; --p)
    if (p[-1] == '\\' || p[-1] == '/') {
      cut = p - 1;
      break;
    }
  if (!cut) {
    // A model in the working folder: its textures lie there too.
    if (std::strlen(texture) >= 260) return false;
    std::strcpy(out, texture);
    return true;
  }
  *cut = 0;
  n = std::strlen(out);
  while (n > 0 && (out[n - 1] == '\\' || out[n - 1] == '/')) out[--n] = 0;
  // snprintf returns the length it needed, so a result equal to the space left also means the text
  // was cut, the terminator having no room.
  int written = std::snprintf(out + n, 260 - n, "/%s", texture);
  return written >= 0 && (size_t)written < 260 - n;
}

static bool ReadComments(Reader& r, size_t tableSize, std::vector<std::vector<char>*> targets) {
  int32_t count = r.I32();
  // 8 bytes is the smallest record: an index and a length of zero.
  if (!r.ok || count < 0 || !r.Fits((uint64_t)count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    // An index outside the table does not fail the file; its comment is read and dropped. A
    // repeated index keeps the last comment.
    int32_t index = r.I32();
    std::vector<char>* target =
        (index >= 0 && (size_t)index < tableSize) ? targets[(size_t)index] : nullptr;
    if (!r.Comment(target)) return false;
  }
  return true;
}

bool msModel::Load(const char* path) {
  if (!path || PLAT_FolderExists(path)) {
    loadError = "not a file";
    return false;
  }
  FILE* fp = std::fopen(PLAT_NativePath(path).c_str(), "rb");
  if (!fp) {
    loadError = "cannot be opened";
    return false;
  }
  // Earlier failures leave the previously loaded model in place; from here on it is gone.
  Clear();
  std::vector<uint8_t> bytes;
  long length = -1;
  if (std::fseek(fp, 0, SEEK_END) == 0) length = std::ftell(fp);
  bool readOk = length >= 0 && std::fseek(fp, 0, SEEK_SET) == 0;
  if (readOk) {
    bytes.resize((size_t)length);
    // An empty file passes this step and is refused by the header test.
    readOk = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  }
  std::fclose(fp);

  auto refuse = [&](const char* why) {
    Clear();
    loadError = why;
    return false;
  };
  if (!readOk) return refuse("cannot be read");

  Reader r{bytes};
  char id[10];
  r.Bytes(id, 10);
  if (!r.ok || std::memcmp(id, "MS3D000000", 10) != 0) return refuse("not an MS3D file");
  if (r.I32() != 4 || !r.ok) return refuse("not MS3D version 4");

  uint16_t count = r.U16();
  // Record size on disk: 1 flag byte, 12 for the position, 1 bone, 1 reference count. The sizes in
  // the later tests are made up the same way.
  if (!r.Fits(count, 15)) return refuse("vertex count larger than the file");
  vertices.resize(count);
  for (msVertex& v : vertices) {
    v.flags = r.U8();
    r.Floats(v.position, 3);
    v.boneId = r.I8();
    v.referenceCount = r.U8();
  }

  count = r.U16();
  if (!r.Fits(count, 70)) return refuse("triangle count larger than the file");
  triangles.resize(count);
  for (msTriangle& t : triangles) {
    t.flags = r.U16();
    for (uint16_t& i : t.vertexIndices) i = r.U16();
    for (auto& n : t.vertexNormals) r.Floats(n, 3);
    r.Floats(t.s, 3);
    r.Floats(t.t, 3);
    t.smoothingGroup = r.U8();
    t.groupIndex = r.U8();
    for (uint16_t i : t.vertexIndices)
      if (i >= vertices.size()) return refuse("triangle names a vertex that is not there");
  }

  count = r.U16();
  // 36 is a group without triangles; its index list is extra and gets its own test below.
  if (!r.Fits(count, 36)) return refuse("group count larger than the file");
  groups.resize(count);
  for (msGroup& g : groups) {
    g.flags = r.U8();
    r.Text(g.name, 32);
    uint16_t n = r.U16();
    if (!r.Fits(n, 2)) return refuse("group triangle count larger than the file");
    g.triangleIndices.resize(n);
    for (uint16_t& i : g.triangleIndices) {
      i = r.U16();
      if (i >= triangles.size()) return refuse("group names a triangle that is not there");
    }
    g.materialIndex = r.I8();
  }
  if (!r.ok) return refuse("file ends inside the groups");
  // Groups follow triangles in the file, so this index can only be checked now.
  for (const msTriangle& t : triangles)
    if (t.groupIndex >= groups.size()) return refuse("triangle names a group that is not there");

  count = r.U16();
  if (!r.Fits(count, 361)) return refuse("material count larger than the file");
  materials.resize(count);
  for (msMaterial& m : materials) {
    r.Text(m.name, 32);
    r.Floats(m.ambient, 4);
    r.Floats(m.diffuse, 4);
    r.Floats(m.specular, 4);
    r.Floats(m.emissive, 4);
    m.shininess = r.F();
    m.transparency = r.F();
    m.mode = r.U8();
    r.Text(m.texture, 128);
    r.Text(m.alphamap, 128);
    // The transparency replaces the alpha stored with each of the four colours.
    m.ambient[3] = m.diffuse[3] = m.specular[3] = m.emissive[3] = m.transparency;
  }
  for (const msGroup& g : groups)
    if (g.materialIndex < -1 || g.materialIndex >= (int)materials.size())
      return refuse("group names a material that is not there");

  animationFps = r.F();
  // Written as a negated test so that NaN also becomes 1. It must precede the joints, whose key
  // times are multiplied by this rate.
  if (!(animationFps >= 1.0f)) animationFps = 1.0f;
  currentTime = r.F();
  totalFrames = r.I32();
  if (!r.ok) return refuse("file ends before the animation settings");
  // Every frame becomes a baked pose of every triangle: a count beyond the
  // limits cannot be a real animation.
  if (BakedFrameCount() > MS_MaxFrames ||
      (int64_t)BakedFrameCount() * (int64_t)triangles.size() > MS_MaxBakedTriangles)
    return refuse("frame count larger than a model can bake");

  count = r.U16();
  if (!r.Fits(count, 93)) return refuse("joint count larger than the file");
  joints.resize(count);
  for (msJoint& j : joints) {
    j.flags = r.U8();
    r.Text(j.name, 32);
    r.Text(j.parentName, 32);
    r.Floats(j.rotation, 3);
    r.Floats(j.position, 3);
    uint16_t nr = r.U16(), np = r.U16();
    if (!r.Fits((uint64_t)nr + np, 16)) return refuse("joint key count larger than the file");
    j.rotationKeys.resize(nr);
    j.positionKeys.resize(np);
    for (msKeyframe& k : j.rotationKeys) {
      // Key times become frames: 0.5 at 24 frames a second is stored as 12.
      k.time = r.F() * animationFps;
      r.Floats(k.key, 3);
    }
    for (msKeyframe& k : j.positionKeys) {
      k.time = r.F() * animationFps;
      r.Floats(k.key, 3);
    }
  }
  if (!r.ok) return refuse("file ends inside the joints");
  // Poses are built parents first: a parent must come before its children.
  for (size_t i = 0; i < joints.size(); ++i) {
    if (!joints[i].parentName[0]) continue;
    int parent = FindJointByName(joints[i].parentName);
    // Equality also refuses a joint that names itself. A name matching no joint gives -1 and
    // passes.
    if (parent >= (int)i) return refuse("joint comes before its parent");
  }

  // The blocks from here on are optional, and a file may end before any of them.
  if (!r.AtEnd() && r.I32() == 1) {
    std::vector<std::vector<char>*> targets;
    for (msGroup& g : groups) targets.push_back(&g.comment);
    bool ok = ReadComments(r, groups.size(), targets);
    targets.clear();
    for (msMaterial& m : materials) targets.push_back(&m.comment);
    ok = ok && ReadComments(r, materials.size(), targets);
    targets.clear();
    for (msJoint& j : joints) targets.push_back(&j.comment);
    ok = ok && ReadComments(r, joints.size(), targets);
    if (ok && r.I32() == 1) ok = r.Comment(&comment);
    if (!ok || !r.ok) return refuse("bad comment block");
  }
  if (!r.AtEnd()) {
    int32_t sub = r.I32();
    if (sub == 1 || sub == 2) {
      // Three bone ids and three weights make 6 bytes; sub-version 2 adds a 4-byte value.
      if (!r.Fits(vertices.size(), sub == 2 ? 10 : 6)) return refuse("vertex extras cut short");
      for (msVertex& v : vertices) {
        for (int8_t& b : v.boneIds) b = r.I8();
        for (uint8_t& w : v.weights) w = r.U8();
        if (sub == 2) v.extra = r.U32();
      }
    }
  }
  if (!r.AtEnd() && r.I32() == 1) {
    if (!r.Fits(joints.size(), 12)) return refuse("joint extras cut short");
    for (msJoint& j : joints) r.Floats(j.color, 3);
  }
  if (!r.AtEnd() && r.I32() == 1) {
    jointSize = r.F();
    transparencyMode = r.I32();
    alphaRef = r.F();
  }
  // Also catches one to three stray bytes at the end, too few for a block's version number.
  // Further bytes after the last known block are ignored.
  if (!r.ok) return refuse("file ends inside a trailing block");

  // Images are loaded only once the whole file has been accepted.
  msTextureLoader load = textureLoader ? textureLoader : LoadTextureImage;
  // A missing image does not refuse the model: it is logged and the material's texture name is
  // emptied.
  for (msMaterial& m : materials) {
    if (!m.texture[0]) continue;
    char joined[260];
    PYM_Texture image;
    if (!TexturePath(path, m.texture, joined)) {
      LogMessage("Unable to load bitmap for %s: the path of its image %s is longer than 259 characters", path,
                 m.texture);
      m.texture[0] = 0;
    } else if (load(PLAT_NativePath(joined).c_str(), &image)) {
      m.image = image;
    } else {
      LogMessage("%s", image.Error.empty() ? ("Unable to load bitmap from " + PLAT_NativePath(joined)).c_str()
                                           : image.Error.c_str());
      m.texture[0] = 0;
    }
  }
  loadError.clear();
  return true;
}
