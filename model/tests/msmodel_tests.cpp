/*
 * Checks that msModel::Load reads MS3D files field by field and turns down damaged ones. A typical
 * test takes TestSampleFile, changes some fields, has WriteFixture put it on disk, loads it into
 * an msModel and compares the members or loadError. Damage that the Ms3dFile structure cannot
 * express, such as a cut file or stray words, is made on the bytes from Ms3d_Encode and goes
 * through WriteFixtureBytes. The texture loader is global to the program, so the fixture swaps in
 * a recorder before each test and puts the default back afterwards. The texture path test also
 * depends on the working directory, which it changes and restores.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/msmodel.h"
#include "services/messagelog.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_screen.h"
#include "model/tests/support_fixtures.h"
#include "tools/ms3d/ms3d_shapes.h"

// Material images are not made into textures here: the loader records the
// paths asked for and accepts those whose file exists.
static std::vector<std::string> imagePaths;
// The path is recorded before the existence check, so refused images show up in imagePaths too.
// Loaded is never set here, which is why TextureName() stays 0 even for an image this loader
// accepts.
static bool RecordImage(const char* path, PYM_Texture* texture) {
  imagePaths.push_back(path);
  texture->Width = 1;
  return access(path, F_OK) == 0;
}

// Each test starts with an empty path list and the recording loader. Passing null in TearDown
// restores the default loader, so later tests in the same program do not keep calling RecordImage.
class MsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    imagePaths.clear();
    msModel_SetTextureLoader(RecordImage);
  }
  void TearDown() override { msModel_SetTextureLoader(nullptr); }
};

// Comments are held as plain characters without a terminator, so the string is built from the
// range. An empty vector gives "".
static std::string Text(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// Sets fields in the mandatory blocks and in the optional trailing ones, then compares the loaded
// model with the same Ms3dFile that was written.
TEST_F(MsModelTest, ReadsEveryBlock) {
  Ms3dFile f = TestSampleFile();
  f.vertices[3].flags = 2;
  f.vertices[3].refs = 7;
  f.vertices[5].extraBones[0] = 1;
  f.vertices[5].extraWeights[0] = 60;
  f.vertices[5].extraWeights[1] = 40;
  f.vertices[5].extra = 0xdeadbeef;
  f.triangles[2].smoothing = 9;
  f.materials[0].mode = 0x80;
  f.materials[0].alphaMap = "alpha.tga";
  f.currentTime = 3.5f;
  f.joints[1].colour[1] = 0.25f;
  f.commentsVersion = 1;
  // The sample has two groups, so indices 7 and -1 name none. Their text must still be read past,
  // or the material and joint comments that follow would be taken from the wrong place.
  f.groupComments = {{1, "arm group"}, {7, "no such group"}, {-1, "nor this"}};
  f.materialComments = {{0, "orange"}};
  f.jointComments = {{0, ""}, {1, "the arm"}};
  f.hasModelComment = 1;
  f.modelComment = {0, "a test model"};
  f.vertexExtrasVersion = 2;
  f.jointExtrasVersion = 1;
  f.modelExtrasVersion = 1;
  // These three differ from the values a file without model extras gives (1, 0 and 0.5), so a
  // block that was skipped would be noticed.
  f.jointSize = 2.5f;
  f.transparencyMode = 2;
  f.alphaRef = 0.25f;

  msModel m;
  ASSERT_TRUE(m.Load(WriteFixture("all.ms3d", f).c_str())) << m.loadError;
  ASSERT_EQ(m.vertices.size(), f.vertices.size());
  ASSERT_EQ(m.triangles.size(), f.triangles.size());
  ASSERT_EQ(m.groups.size(), 2u);
  ASSERT_EQ(m.GetMaterialCount(), 1);
  ASSERT_EQ(m.joints.size(), 2u);

  EXPECT_EQ(m.vertices[3].flags, 2);
  EXPECT_EQ(m.vertices[3].referenceCount, 7);
  // Positions are compared exactly, not approximately: loading must hand over the stored floats
  // without any arithmetic on them. Centring is done later, by Model.
  for (size_t i = 0; i < f.vertices.size(); ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m.vertices[i].position[k], f.vertices[i].pos[k]);
    EXPECT_EQ(m.vertices[i].boneId, f.vertices[i].bone);
  }
  EXPECT_EQ(m.vertices[5].boneIds[0], 1);
  EXPECT_EQ(m.vertices[5].weights[0], 60);
  EXPECT_EQ(m.vertices[5].weights[1], 40);
  EXPECT_EQ(m.vertices[5].extra, 0xdeadbeefu);
  for (size_t i = 0; i < f.triangles.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(m.triangles[i].vertexIndices[k], f.triangles[i].v[k]);
      EXPECT_EQ(m.triangles[i].s[k], f.triangles[i].s[k]);
      EXPECT_EQ(m.triangles[i].vertexNormals[k][2], f.triangles[i].normals[k][2]);
    }
    EXPECT_EQ(m.triangles[i].groupIndex, f.triangles[i].group);
  }
  EXPECT_EQ(m.triangles[2].smoothingGroup, 9);
  EXPECT_STREQ(m.groups[0].name, "Body");
  EXPECT_EQ(m.groups[0].triangleIndices, f.groups[0].triangles);
  EXPECT_EQ(m.groups[0].materialIndex, 0);
  EXPECT_EQ(m.groups[1].materialIndex, -1);

  const msMaterial& mat = m.materials[0];
  EXPECT_STREQ(mat.name, "Orange");
  EXPECT_FLOAT_EQ(mat.diffuse[0], 1.0f);
  EXPECT_FLOAT_EQ(mat.diffuse[1], 0.5f);
  // The transparency becomes the alpha of all four colours.
  EXPECT_FLOAT_EQ(mat.ambient[3], 0.5f);
  EXPECT_FLOAT_EQ(mat.diffuse[3], 0.5f);
  EXPECT_FLOAT_EQ(mat.specular[3], 0.5f);
  EXPECT_FLOAT_EQ(mat.emissive[3], 0.5f);
  EXPECT_FLOAT_EQ(mat.shininess, 8.0f);
  EXPECT_EQ(mat.mode, 0x80);
  EXPECT_STREQ(mat.alphamap, "alpha.tga");

  EXPECT_FLOAT_EQ(m.animationFps, 24.0f);
  EXPECT_FLOAT_EQ(m.currentTime, 3.5f);
  EXPECT_EQ(m.totalFrames, 30);
  EXPECT_STREQ(m.joints[1].name, "arm");
  EXPECT_STREQ(m.joints[1].parentName, "root");
  EXPECT_FLOAT_EQ(m.joints[1].position[0], 10.0f);
  // Key times in seconds become frames: 0.5 s at 24 fps is frame 12.
  ASSERT_EQ(m.joints[0].positionKeys.size(), 3u);
  EXPECT_FLOAT_EQ(m.joints[0].positionKeys[1].time, 12.0f);
  EXPECT_FLOAT_EQ(m.joints[0].positionKeys[1].key[1], 2.0f);
  ASSERT_EQ(m.joints[1].rotationKeys.size(), 2u);
  // The second rotation key lies at 1 second, and 1 * 24 fps gives frame 24. Only the time is
  // converted; the key's angles stay as stored.
  EXPECT_FLOAT_EQ(m.joints[1].rotationKeys[1].time, 24.0f);
  EXPECT_FLOAT_EQ(m.joints[1].rotationKeys[1].key[2], 1.5f);

  EXPECT_EQ(Text(m.groups[1].comment), "arm group");
  EXPECT_TRUE(m.groups[0].comment.empty());
  EXPECT_EQ(Text(m.materials[0].comment), "orange");
  EXPECT_TRUE(m.joints[0].comment.empty());
  EXPECT_EQ(Text(m.joints[1].comment), "the arm");
  EXPECT_EQ(Text(m.comment), "a test model");
  EXPECT_FLOAT_EQ(m.joints[1].color[1], 0.25f);
  EXPECT_FLOAT_EQ(m.jointSize, 2.5f);
  EXPECT_EQ(m.transparencyMode, 2);
  EXPECT_FLOAT_EQ(m.alphaRef, 0.25f);
}

// Short extras (6 bytes a vertex) and blocks of unknown sub-versions, which
// take only their own four bytes: what follows must still line up.
TEST_F(MsModelTest, TrailingBlockSizes) {
  // Each pair holds the sub-versions of the comment block and of the vertex extras. Pairs such as
  // 7/1 put an unknown block before a known one, and 1/9 the reverse, so both ways of skipping are
  // tried.
  struct Case {
    int comments, vertexExtras;
  } cases[] = {{1, 1}, {1, 2}, {7, 1}, {0, 2}, {1, 9}, {-1, 1}};
  for (const Case& c : cases) {
    Ms3dFile f = TestSampleFile();
    f.commentsVersion = c.comments;
    f.groupComments = {{0, "body"}};
    f.vertexExtrasVersion = c.vertexExtras;
    f.vertices[0].extraBones[1] = 1;
    f.vertices[0].extraWeights[2] = 33;
    f.vertices[0].extra = 77;
    f.jointExtrasVersion = 1;
    f.joints[0].colour[2] = 0.75f;
    f.modelExtrasVersion = 1;
    f.transparencyMode = 2;
    msModel m;
    std::string label = std::to_string(c.comments) + "/" + std::to_string(c.vertexExtras);
    ASSERT_TRUE(m.Load(WriteFixture("blocks.ms3d", f).c_str())) << label << " " << m.loadError;
    EXPECT_EQ(Text(m.groups[0].comment), c.comments == 1 ? "body" : "") << label;
    bool extras = c.vertexExtras == 1 || c.vertexExtras == 2;
    EXPECT_EQ(m.vertices[0].boneIds[1], extras ? 1 : 0) << label;
    EXPECT_EQ(m.vertices[0].weights[2], extras ? 33 : 0) << label;
    // The 6 byte form holds three bone ids and three weights and has no room for the extra word,
    // so 77 arrives only with sub-version 2. Otherwise the field keeps its default 0.
    EXPECT_EQ(m.vertices[0].extra, c.vertexExtras == 2 ? 77u : 0u) << label;
    // The joint colour and the transparency mode are stored behind the vertex extras. If those
    // were read with a wrong size per vertex, these two would be the first values to come out
    // wrong.
    EXPECT_FLOAT_EQ(m.joints[0].color[2], 0.75f) << label;
    EXPECT_EQ(m.transparencyMode, 2) << label;
  }
}

TEST_F(MsModelTest, EndsAfterTheJoints) {
  Ms3dFile f = TestSampleFile();
  msModel m;
  // A value that is neither the default nor in the file: finding 1 afterwards proves that Load
  // resets the setting itself, and does not just leave what the constructor put there.
  m.jointSize = 9;
  ASSERT_TRUE(m.Load(WriteFixture("plain.ms3d", f).c_str()));
  EXPECT_FLOAT_EQ(m.jointSize, 1.0f);
  EXPECT_EQ(m.transparencyMode, 0);
  EXPECT_FLOAT_EQ(m.alphaRef, 0.5f);
  for (const msVertex& v : m.vertices)
    EXPECT_EQ(v.weights[0] + v.weights[1] + v.weights[2], 0);
  EXPECT_TRUE(m.comment.empty());
}

TEST_F(MsModelTest, FpsBelowOneBecomesOne) {
  for (float fps : {0.0f, -5.0f, 0.5f}) {
    Ms3dFile f = TestSampleFile();
    f.fps = fps;
    msModel m;
    ASSERT_TRUE(m.Load(WriteFixture("fps.ms3d", f).c_str()));
    EXPECT_FLOAT_EQ(m.animationFps, 1.0f) << fps;
    EXPECT_FLOAT_EQ(m.joints[0].positionKeys[1].time, 0.5f) << fps;
  }
}

// Versions on both sides of 4 are refused, and the id is compared to its last character and with
// case. A good file is loaded first so that there is something to clear.
TEST_F(MsModelTest, WrongIdOrVersionLeavesTheModelCleared) {
  struct Case {
    const char* id;
    int version;
  } cases[] = {{"MS3D000000", 3}, {"MS3D000000", 5}, {"MS3D00000X", 4}, {"ms3d000000", 4}};
  for (const Case& c : cases) {
    msModel m;
    ASSERT_TRUE(m.Load(WriteFixture("good.ms3d", TestSampleFile()).c_str()));
    Ms3dFile bad = TestSampleFile();
    bad.id = c.id;
    bad.version = c.version;
    EXPECT_FALSE(m.Load(WriteFixture("bad.ms3d", bad).c_str())) << c.id << " " << c.version;
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.materials.empty());
    EXPECT_TRUE(m.joints.empty());
    // A cleared model is not all zeros: its frame count is 30 and its rate 24 fps.
    EXPECT_EQ(m.totalFrames, 30);
    EXPECT_FLOAT_EQ(m.animationFps, 24.0f);
  }
}

// The opposite of a refused file: when nothing could be read, the model loaded before must
// survive, vertices and joints alike.
TEST_F(MsModelTest, UnopenableLeavesTheModelAsItWas) {
  msModel m;
  ASSERT_TRUE(m.Load(WriteFixture("keep.ms3d", TestSampleFile()).c_str()));
  size_t n = m.vertices.size();
  EXPECT_FALSE(m.Load((TestFolder() + "/missing.ms3d").c_str()));
  EXPECT_FALSE(m.Load(TestFolder().c_str()));  // a folder opens on Linux; it is not a model
  EXPECT_EQ(m.vertices.size(), n);
  EXPECT_EQ(m.joints.size(), 2u);
}

// Every cut of a good file before its last mandatory byte is refused.
TEST_F(MsModelTest, FileCutShortIsRefused) {
  Ms3dFile f = TestSampleFile();
  std::vector<uint8_t> full = Ms3d_Encode(f);
  f.modelExtrasVersion = 1;
  std::vector<uint8_t> withExtras = Ms3d_Encode(f);
  // One model serves for all the cuts, so each load also starts from whatever the refused one
  // before it left behind. The cut at 0 is an empty file.
  msModel m;
  for (size_t cut = 0; cut < full.size(); ++cut) {
    std::vector<uint8_t> part(full.begin(), full.begin() + cut);
    EXPECT_FALSE(m.Load(WriteFixtureBytes("cut.ms3d", part).c_str())) << "cut at " << cut;
    EXPECT_TRUE(m.vertices.empty()) << "cut at " << cut;
  }
  // After the joints come three skipped blocks (a sub-version 0 each) and the
  // model extras (sub-version 1 and 12 bytes). A file may end between blocks,
  // but not inside a sub-version or inside the extras.
  size_t extrasData = withExtras.size() - 12;
  // Starts one byte past the mandatory part, because a file ending exactly there is a good one, as
  // EndsAfterTheJoints shows.
  for (size_t cut = full.size() + 1; cut < withExtras.size(); ++cut) {
    std::vector<uint8_t> part(withExtras.begin(), withExtras.begin() + cut);
    // The tail is 28 bytes: four sub-versions of 4 bytes and the 12 bytes of extras. Cuts at 4, 8
    // and 12 fall between blocks and load. A cut at 16 is also a multiple of 4, but by then
    // sub-version 1 has promised extras that are missing, so the second condition rules it out,
    // along with 20 and 24.
    bool between = (cut - full.size()) % 4 == 0 && cut + 4 <= extrasData;
    EXPECT_EQ(m.Load(WriteFixtureBytes("cut.ms3d", part).c_str()), between) << "cut at " << cut;
  }
  EXPECT_TRUE(m.Load(WriteFixtureBytes("whole.ms3d", withExtras).c_str()));
}

// Each case spoils one thing in an otherwise good file, mostly by the smallest step out of range:
// with two groups, group 2 is the first bad index; with one material, material 1 is. Material -1
// is legal and means none, so -2 is the first bad value below. A joint's parent must stand before
// it in the list, which swapping the two joints breaks.
TEST_F(MsModelTest, BadIndicesAndCountsAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(Ms3dFile&);
  } cases[] = {
      {"triangle vertex", [](Ms3dFile& f) { f.triangles[4].v[1] = (uint16_t)f.vertices.size(); }},
      {"triangle group", [](Ms3dFile& f) { f.triangles[0].group = 2; }},
      {"group triangle", [](Ms3dFile& f) { f.groups[1].triangles.push_back(9999); }},
      {"group material", [](Ms3dFile& f) { f.groups[0].material = 1; }},
      {"group material below -1", [](Ms3dFile& f) { f.groups[1].material = -2; }},
      {"parent listed later", [](Ms3dFile& f) { std::swap(f.joints[0], f.joints[1]); }},
      {"own parent", [](Ms3dFile& f) { f.joints[0].parent = "root"; }},
      {"negative comment length",
       [](Ms3dFile& f) {
         // The third value is the length written to the file in place of the text's real one, here
         // -3 for a text of 3 characters.
         f.commentsVersion = 1;
         f.groupComments = {{0, "abc", -3}};
       }},
      {"comment longer than the file",
       [](Ms3dFile& f) {
         f.commentsVersion = 1;
         f.hasModelComment = 1;
         f.modelComment = {0, "abc", 100000};
       }},
  };
  for (const Case& c : cases) {
    Ms3dFile f = TestSampleFile();
    c.spoil(f);
    msModel m;
    // A refusal has three visible parts: Load returns false, the model is cleared and loadError
    // gives a reason.
    EXPECT_FALSE(m.Load(WriteFixture("spoilt.ms3d", f).c_str())) << c.what;
    EXPECT_TRUE(m.triangles.empty()) << c.what;
    EXPECT_FALSE(m.loadError.empty()) << c.what;
  }
}

// Raw words after the joints: the comment block's counts and lengths.
TEST_F(MsModelTest, CommentBlockWords) {
  // The words are the sub-version, the counts of group, material and joint comments, and the flag
  // for a model comment, whose length follows when the flag is 1. They are appended to a file that
  // ends after its joints.
  struct Case {
    std::vector<int32_t> words;
    bool loads;
  } cases[] = {
      {{1, 0, 0, 0, 0}, true},      // no comments at all
      {{1, 0, 0, 0, 1, 0}, true},   // an empty model comment
      {{5}, true},                  // an unknown comment version, nothing after it
      {{1, -1}, false},             // negative count
      {{1, 2, 0, 0}, false},        // two group comments promised, none there
      {{1, 0, 0, 0, 1, -1}, false}, // negative model comment length
      {{1, 0, 0, 0}, false},        // ends before the model comment flag
  };
  std::vector<uint8_t> base = Ms3d_Encode(TestSampleFile());
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = base;
    // Words go out lowest byte first, so 5 becomes 05 00 00 00. The cast to unsigned makes -1 four
    // bytes of ff without shifting a negative number.
    for (int32_t w : c.words)
      for (int i = 0; i < 4; ++i) bytes.push_back((uint8_t)(((uint32_t)w >> (8 * i)) & 255));
    msModel m;
    EXPECT_EQ(m.Load(WriteFixtureBytes("words.ms3d", bytes).c_str()), c.loads)
        << c.words.size() << " words, " << m.loadError;
  }
}

TEST_F(MsModelTest, CountLargerThanTheFileIsRefusedBeforeAllocating) {
  std::vector<uint8_t> bytes = Ms3d_Encode(Ms3dFile());
  // The vertex count: 65535 vertices in a file of a few bytes.
  bytes[14] = 0xff;
  // The count is a 16 bit number behind the 10 byte id and the 4 byte version, hence offsets 14
  // and 15.
  bytes[15] = 0xff;
  msModel m;
  EXPECT_FALSE(m.Load(WriteFixtureBytes("count.ms3d", bytes).c_str()));
  // The reason must name the vertices: this shows that the count itself was refused, not some
  // later block that ran out of data.
  EXPECT_NE(m.loadError.find("vertex"), std::string::npos);
}

// Each frame is baked as a pose of every triangle: counts past the limits
// are refused before anything is made for them.
TEST_F(MsModelTest, FrameCountBeyondWhatCanBeBakedIsRefused) {
  Ms3dFile f = TestSampleFile();
  const int64_t triangles = (int64_t)f.triangles.size();
  ASSERT_GT(triangles, 0);
  // The largest count that keeps frames times triangles within the limit, rounded down. Up to 100
  // triangles this is 10000 or more and MS_MaxFrames decides; with 200 triangles it would be 5000
  // and the product decides. The cases work out their expectation from it, so they hold if the
  // sample's triangle count changes.
  const int64_t mostFrames = MS_MaxBakedTriangles / triangles;
  struct { int64_t frames; bool loads; } cases[] = {
      {2000000000, false}, {MS_MaxFrames + 1, false}, {MS_MaxFrames, mostFrames >= MS_MaxFrames},
      {mostFrames + 1, false}, {mostFrames < MS_MaxFrames ? mostFrames : MS_MaxFrames, true},
      {96, true}, {0, true}, {-2000000000, true},
  };
  for (const auto& c : cases) {
    // The counts are kept in 64 bits for the arithmetic above, but each of them fits the file's 32
    // bit field.
    f.totalFrames = (int)c.frames;
    msModel m;
    EXPECT_EQ(m.Load(WriteFixture("frames.ms3d", f).c_str()), c.loads) << c.frames << " frames";
    if (!c.loads) {
      EXPECT_EQ(m.loadError, "frame count larger than a model can bake");
      EXPECT_TRUE(m.triangles.empty());
    } else {
      // Zero and negative counts are accepted and bake a single pose, so -2000000000 gives 1 here.
      EXPECT_EQ(m.BakedFrameCount(), c.frames > 0 ? (int)c.frames : 1);
    }
  }
}

// Names that fill or exceed their field leave no room for a terminator, so the last byte is given
// up for it: 32 letters in a 32 byte field come back as 31. FindJointByName then has to be asked
// for the shortened name.
TEST_F(MsModelTest, NamesAreTerminatedInsideTheirField) {
  Ms3dFile f = TestSampleFile();
  f.groups[0].name = std::string(40, 'g');
  f.materials[0].name = std::string(32, 'm');
  f.materials[0].texture = std::string(128, 't');
  f.joints[1].name = std::string(32, 'j');
  f.joints[1].parent = "root";
  msModel m;
  ASSERT_TRUE(m.Load(WriteFixture("names.ms3d", f).c_str()));
  EXPECT_EQ(std::string(m.groups[0].name), std::string(31, 'g'));
  EXPECT_EQ(std::string(m.materials[0].name), std::string(31, 'm'));
  EXPECT_EQ(std::string(m.joints[1].name), std::string(31, 'j'));
  EXPECT_EQ(m.FindJointByName(std::string(31, 'j').c_str()), 1);
}

// Case counts, a mere beginning such as "ar" does not match "arm", and an empty name finds no
// joint instead of the first one.
TEST_F(MsModelTest, FindJointByNameIsExact) {
  msModel m;
  ASSERT_TRUE(m.Load(WriteFixture("joints.ms3d", TestSampleFile()).c_str()));
  EXPECT_EQ(m.FindJointByName("root"), 0);
  EXPECT_EQ(m.FindJointByName("arm"), 1);
  EXPECT_EQ(m.FindJointByName("Root"), -1);
  EXPECT_EQ(m.FindJointByName("ar"), -1);
  EXPECT_EQ(m.FindJointByName(""), -1);
}

TEST_F(MsModelTest, TexturePathIsJoinedToTheModelsFolder) {
  std::string dir = TestFolder() + "/tex";
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/models").c_str(), 0755);
  mkdir((dir + "/models/objects").c_str(), 0755);
  // One byte is enough, since RecordImage looks only at whether the file exists and never at its
  // contents.
  Ms3d_WriteBytes(dir + "/models/objects/tank.bmp", {1});
  Ms3d_WriteBytes(dir + "/flat.bmp", {1});
  char previous[4096];
  // The relative model paths below need dir as the working directory. It belongs to the whole
  // process, so the old one is kept and set again at the end.
  ASSERT_TRUE(getcwd(previous, sizeof previous));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // Backslashes in the model's path and in the texture name both become slashes in the path asked
  // for, while a "./" is passed on as it is. A model without a folder asks for the bare texture
  // name.
  struct Case {
    const char* model;
    std::string texture;
    const char* asked;  // "" when no image is asked for
    bool kept;
  } cases[] = {
      {"models\\objects\\tank.ms3d", "tank.bmp", "models/objects/tank.bmp", true},
      {"models/objects/tank.ms3d", ".\\tank.bmp", "models/objects/./tank.bmp", true},
      {"models\\objects\\tank.ms3d", "gone.bmp", "models/objects/gone.bmp", false},
      {"models\\objects\\tank.ms3d", "", "", false},
      {"flat.ms3d", "flat.bmp", "flat.bmp", true},
  };
  for (const Case& c : cases) {
    Ms3dFile f = TestSampleFile();
    f.materials[0].texture = c.texture.substr(0, 127);
    // The fixture has to be written under a native path, while Load is given the game's form with
    // its backslashes.
    std::string native = c.model;
    for (char& ch : native)
      if (ch == '\\') ch = '/';
    Ms3d_WriteFile(native, f);
    imagePaths.clear();
    msModel m;
    ASSERT_TRUE(m.Load(c.model)) << c.model << " " << m.loadError;
    if (*c.asked) {
      ASSERT_EQ(imagePaths.size(), 1u) << c.texture;
      EXPECT_EQ(imagePaths[0], c.asked);
    } else {
      EXPECT_TRUE(imagePaths.empty()) << c.texture;
    }
    // A texture that loaded keeps the name as stored, backslash included; only the path given to
    // the loader is converted. A refused one is emptied.
    EXPECT_EQ(std::string(m.materials[0].texture), c.kept ? c.texture.substr(0, 127) : "");
    EXPECT_EQ(m.materials[0].TextureName(), 0u);
  }
  // Folder and texture name that do not fit 260 characters: no image, and no overflow.
  std::string deep = "models/" + std::string(200, 'd');
  mkdir(deep.c_str(), 0755);
  Ms3dFile f = TestSampleFile();
  f.materials[0].texture = std::string(100, 'x');
  Ms3d_WriteFile(deep + "/m.ms3d", f);
  imagePaths.clear();
  msModel m;
  EXPECT_TRUE(m.Load((deep + "/m.ms3d").c_str()));
  EXPECT_TRUE(imagePaths.empty());
  EXPECT_STREQ(m.materials[0].texture, "");
  ASSERT_EQ(chdir(previous), 0);
}

// With the game's own image loader: a material image that is missing,
// damaged or of a kind Allegro cannot read is named in the log with its
// reason; the model still loads, without that texture.
TEST_F(MsModelTest, RefusedMaterialImagesAreLogged) {
  ASSERT_TRUE(TestInstallAllegro());
  // Replaces the recorder that SetUp installed, because the log lines come from the default
  // loader. That one makes Allegro bitmaps, so Allegro is installed first.
  msModel_SetTextureLoader(nullptr);
  std::string dir = TestFolder() + "/refused";
  mkdir(dir.c_str(), 0755);
  // 64 by 64 at 24 bits, its pixels stopping after 100 bytes.
  std::vector<uint8_t> shortTga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 64, 0, 24, 0};
  // The header is 18 bytes and promises 64 * 64 * 3 = 12288 bytes of pixels, of which 100 follow.
  shortTga.resize(shortTga.size() + 100, 0x80);
  Ms3d_WriteBytes(dir + "/armour.tga", shortTga);
  Ms3d_WriteBytes(dir + "/photo.png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10});
  mkdir((dir + "/folder.tga").c_str(), 0755);
  struct Case {
    const char* texture;
    const char* reason;  // "" when none is known, null for any
  } cases[] = {
      {"armour.tga", nullptr},
      {"photo.png", "it is not a BMP, LBM, PCX or TGA image"},
      {"folder.tga", "it is not a file"},
      {"gone.tga", ""},
  };
  CloseMessageLog();
  // A temporary file stands in for the message log, so that the lines written during each load can
  // be read back.
  MessageLogFile = tmpfile();
  for (const Case& c : cases) {
    Ms3dFile f = TestSampleFile();
    f.materials[0].texture = c.texture;
    std::string model = dir + "/m.ms3d";
    Ms3d_WriteFile(model, f);
    // The log keeps growing from case to case. The lines already there are counted before the load
    // and dropped afterwards, which leaves those of this case.
    size_t before = TestLogLines(MessageLogFile).size();
    msModel m;
    ASSERT_TRUE(m.Load(model.c_str())) << c.texture << " " << m.loadError;
    EXPECT_STREQ(m.materials[0].texture, "") << c.texture;
    std::vector<std::string> lines = TestLogLines(MessageLogFile);
    lines.erase(lines.begin(), lines.begin() + (long)before);
    ASSERT_EQ(lines.size(), 1u) << c.texture;
    std::string named = "Unable to load bitmap from " + dir + "/" + c.texture;
    if (!c.reason) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix. For the damaged image the wording of the reason is left open, but it must stand in
      // brackets at the end.
      EXPECT_EQ(lines[0].rfind(named + " (", 0), 0u) << lines[0];
      EXPECT_EQ(lines[0].back(), ')') << lines[0];
    } else {
      // With no known reason the line ends after the path, without empty brackets.
      EXPECT_EQ(lines[0], *c.reason ? named + " (" + c.reason + ")" : named);
    }
  }
  CloseMessageLog();
}
