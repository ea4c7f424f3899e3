// Models baked into display lists and drawn on a real screen, read back by pixel.
#include <gtest/gtest.h>
// After the test framework: the X headers behind these define None.
#include <allegro.h>
#include <alleggl.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "model/model.h"
#include "model/tests/support_fixtures.h"
#include "platform/plat_clock.h"
#include "tests/support/cpp/test_screen.h"
#include "tools/ms3d/ms3d_shapes.h"

static int64_t fakeNow = 0;
static int64_t FakeClock() { return fakeNow; }

// Looking straight down: world x to the right, world z down the screen, one
// pixel a unit, the origin at the centre (320, 240). One white light from
// above, no ambient light, so a lit top face shows its diffuse colour.
static void TopDownCamera() {
  glViewport(0, 0, 640, 480);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-320, 320, -240, 240, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, towardsViewer[4] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glRotatef(90, 1, 0, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The pixel at x, y (y down) within 3 of the colour on each channel.
static ::testing::AssertionResult PixelIs(int x, int y, int r, int g, int b) {
  TestPixel p = TestReadPixel(x, y);
  if (std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << p.r << "," << p.g
                                       << "," << p.b << ", not " << r << "," << g << "," << b;
}

class ModelGL : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override { TopDownCamera(); }
};

// A green body with a red nose towards -z, 10 wide, 10 high and 40 long.
static Ms3dFile ArrowFile() {
  Ms3dFile f;
  f.totalFrames = 1;
  int green = Ms3d_AddMaterial(f, "Green", 0, 1, 0);
  int red = Ms3d_AddMaterial(f, "Red", 1, 0, 0);
  for (Ms3dMaterial& m : f.materials) m.specular[0] = m.specular[1] = m.specular[2] = 0;
  int g = Ms3d_AddGroup(f, "Body", green);
  Ms3d_AddBox(f, g, -5, 0, -30, 5, 10, 0, -1);
  g = Ms3d_AddGroup(f, "Nose", red);
  Ms3d_AddBox(f, g, -5, 0, -40, 5, 10, -30, -1);
  return f;
}

TEST_F(ModelGL, DrawsAtItsPositionAndHeading) {
  Model m;
  ASSERT_TRUE(m.Load(WriteFixture("arrow.ms3d", ArrowFile()).c_str())) << m.ErrorText;
  EXPECT_TRUE(m.ListsBuilt);
  EXPECT_EQ(m.ListCount, 1);
  // Centred: the nose spans z -20..-10, the body -10..20.
  m.Draw(100, 0, 50, 0, 0, 0, -1);
  EXPECT_TRUE(PixelIs(420, 275, 255, 0, 0));
  EXPECT_TRUE(PixelIs(420, 290, 0, 255, 0));
  EXPECT_TRUE(PixelIs(440, 290, 0, 0, 0));
  EXPECT_TRUE(PixelIs(320, 240, 0, 0, 0));

  // Heading 64 turns the nose from -z to +x.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.Draw(100, 0, 50, 0, 64, 0, -1);
  EXPECT_TRUE(PixelIs(435, 290, 255, 0, 0));
  EXPECT_TRUE(PixelIs(405, 290, 0, 255, 0));
  EXPECT_TRUE(PixelIs(420, 275, 0, 0, 0));

  // Heading 128 points it to +z.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.Draw(0, 0, 0, 0, 128, 0, -1);
  EXPECT_TRUE(PixelIs(320, 255, 255, 0, 0));
  EXPECT_TRUE(PixelIs(320, 225, 0, 255, 0));

  // At a corner: the box's minimum x/z corner at (0, 0).
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.DrawAtCorner(0, 0, 0, 0, 0, 0, -1);
  EXPECT_TRUE(PixelIs(325, 245, 255, 0, 0));
  EXPECT_TRUE(PixelIs(325, 270, 0, 255, 0));
  EXPECT_TRUE(PixelIs(315, 245, 0, 0, 0));

  // Drawing leaves the neutral state.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_TRUE(mask);
  m.Unload();
  EXPECT_FALSE(m.Loaded);
  m.Draw(0, 0, 0, 0, 0, 0, -1);  // unloaded: nothing
}

// A 10 x 10 red box on a joint that slides 100 along x between frames 0 and 10.
static Ms3dFile SlidingFile(int totalFrames) {
  Ms3dFile f;
  f.fps = 10;
  f.totalFrames = totalFrames;
  int red = Ms3d_AddMaterial(f, "Red", 1, 0, 0);
  f.materials[red].specular[0] = f.materials[red].specular[1] = f.materials[red].specular[2] = 0;
  int g = Ms3d_AddGroup(f, "Box", red);
  Ms3d_AddBox(f, g, -5, 0, -5, 5, 10, 5, 0);
  Ms3d_AddJoint(f, "slide", "", 0, 0, 0, 0, 0, 0);
  f.joints[0].positionKeys = {{0.0f, {0, 0, 0}}, {1.0f, {100, 0, 0}}};
  return f;
}

TEST_F(ModelGL, EachFrameHasItsOwnSkinnedList) {
  fakeNow = 1000;
  PLAT_SetClockSource(FakeClock);
  Model m;
  ASSERT_TRUE(m.Load(WriteFixture("slide.ms3d", SlidingFile(11)).c_str())) << m.ErrorText;
  EXPECT_EQ(m.ListCount, 11);
  struct Case {
    int frame;
    int x;  // screen column of the box centre, -1 when nothing is drawn
  } cases[] = {{0, 320}, {10, 420}, {5, 370}, {11, -1}, {-2, -1}};
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.Draw(0, 0, 0, 0, 0, 0, c.frame);
    if (c.x >= 0) {
      EXPECT_TRUE(PixelIs(c.x, 240, 255, 0, 0));
    } else {
      EXPECT_EQ(TestCountPixels(0, 0, 639, 479, TestPixel{0, 0, 0}), 640 * 480) << c.frame;
    }
  }
  // The current frame: half a second at 10 fps is frame 5.
  fakeNow += 500;
  m.Animate();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.Draw(0, 0, 0, 0, 0, 0, -1);
  EXPECT_TRUE(PixelIs(370, 240, 255, 0, 0));
  m.Unload();
  PLAT_SetClockSource(nullptr);
}

TEST_F(ModelGL, ModelsOfOneOrNoFramesStillDraw) {
  fakeNow = 1000;
  PLAT_SetClockSource(FakeClock);
  for (int frames : {1, 0, -4}) {
    Model m;
    ASSERT_TRUE(m.Load(WriteFixture("few.ms3d", SlidingFile(frames)).c_str()));
    EXPECT_EQ(m.ListCount, 1) << frames;
    for (int step : {10, 5000, 90, 1000000}) {
      fakeNow += step;
      m.Animate();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      m.Draw(0, 0, 0, 0, 0, 0, -1);
      EXPECT_TRUE(PixelIs(320, 240, 255, 0, 0));
    }
    m.Unload();
  }
  PLAT_SetClockSource(nullptr);
}

TEST_F(ModelGL, MaterialTextureBesideTheModel) {
  std::vector<uint8_t> blue;
  for (int i = 0; i < 8 * 8; ++i) blue.insert(blue.end(), {0, 0, 255});
  ASSERT_TRUE(Ms3d_WriteTga(TestFolder() + "/blue.tga", 8, 8, blue));
  Ms3dFile f;
  int tex = Ms3d_AddMaterial(f, "Skin", 1, 1, 1, "blue.tga");
  int gone = Ms3d_AddMaterial(f, "Gone", 1, 1, 1, "gone.tga");
  f.materials[tex].specular[0] = f.materials[tex].specular[1] = f.materials[tex].specular[2] = 0;
  int g = Ms3d_AddGroup(f, "Box", tex);
  Ms3d_AddBox(f, g, -10, 0, -10, 10, 10, 10, -1);
  g = Ms3d_AddGroup(f, "Unused", gone);
  Model m;
  ASSERT_TRUE(m.Load(WriteFixture("skin.ms3d", f).c_str())) << m.ErrorText;
  EXPECT_NE(m.ModelData->materials[tex].TextureName(), 0u);
  EXPECT_STREQ(m.ModelData->materials[tex].texture, "blue.tga");
  EXPECT_EQ(m.ModelData->materials[gone].TextureName(), 0u);
  EXPECT_STREQ(m.ModelData->materials[gone].texture, "");
  m.Draw(0, 0, 0, 0, 0, 0, -1);
  EXPECT_TRUE(PixelIs(320, 240, 0, 0, 255));
  m.Unload();
}

TEST_F(ModelGL, ProjectionsInTheScreenDepth) {
  Ms3dFile f;
  int mat = Ms3d_AddMaterial(f, "M", 1.0f, 0.5f, 0.0f);
  int g = Ms3d_AddGroup(f, "G", mat);
  Ms3d_AddBox(f, g, 0, 0, 0, 40, 10, 20, -1);
  Model m;
  ASSERT_TRUE(m.Load(WriteFixture("proj.ms3d", f).c_str()));
  ASSERT_TRUE(m.BuildProjections(1.0f));
  ASSERT_TRUE(m.ProjectionsBuilt);
  EXPECT_EQ(m.TopView->w, 40);
  EXPECT_EQ(m.TopView->h, 20);
  EXPECT_EQ(m.SideView->w, 20);
  EXPECT_EQ(m.SideView->h, 10);
  int depth = bitmap_color_depth(screen);
  EXPECT_EQ(bitmap_color_depth(m.TopView), depth);
  int c = getpixel(m.TopView, 10, 10);
  EXPECT_EQ(getr_depth(depth, c), 255);
  EXPECT_EQ(getg_depth(depth, c), 127);
  EXPECT_EQ(getb_depth(depth, c), 0);
  m.Unload();
  EXPECT_FALSE(m.ProjectionsBuilt);
  EXPECT_EQ(m.TopView, nullptr);
}

// The sample game's models load, bake and draw.
TEST_F(ModelGL, SampleModels) {
  const char* game = std::getenv("MUB_GAME_DIR");
  ASSERT_NE(game, nullptr);
  struct Case {
    const char* name;
    bool textured;
    bool animated;
  } cases[] = {
      {"objects/player.ms3d", true, true},   {"objects/tank.ms3d", false, false},
      {"objects/turret.ms3d", false, true},  {"objects/hover.ms3d", false, true},
      {"PowerUps/health.ms3d", false, false}, {"PowerUps/ammo.ms3d", true, false},
      {"PowerUps/shells.ms3d", false, false}, {"projectiles/rocket.ms3d", false, false},
  };
  for (const Case& c : cases) {
    std::string path = std::string(game) + "/base/models/" + c.name;
    Model m;
    ASSERT_TRUE(m.Load(path.c_str())) << m.ErrorText;
    const msModel& d = *m.ModelData;
    EXPECT_EQ(d.materials[0].TextureName() != 0, c.textured) << c.name;
    EXPECT_EQ(d.joints.size() >= 2 && d.totalFrames > 1, c.animated) << c.name;
    EXPECT_GT(m.Width, 1.0f) << c.name;
    EXPECT_LT(m.LargestExtent, 64.0f) << c.name;
    for (int frame = 0; frame < m.ListCount; frame += 7) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      m.Draw(0, 0, 0, 0, 32, 0, frame);
      int dark = TestCountPixels(280, 200, 360, 280, TestPixel{0, 0, 0});
      EXPECT_LT(dark, 81 * 81) << c.name << " frame " << frame << " drew nothing";
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask) << c.name;
    EXPECT_TRUE(m.BuildProjections(1.0f)) << c.name;
    m.Unload();
  }
}

// A sample model whose frame field claims two thousand million frames is
// refused before any list is made for it.
TEST_F(ModelGL, SampleModelWithAHugeFrameCountIsRefused) {
  const char* game = std::getenv("MUB_GAME_DIR");
  ASSERT_NE(game, nullptr);
  std::string path = std::string(game) + "/base/models/objects/player.ms3d";
  msModel sample;
  ASSERT_TRUE(sample.Load(path.c_str())) << sample.loadError;
  FILE* in = fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::vector<uint8_t> bytes;
  for (int c; (c = fgetc(in)) != EOF;) bytes.push_back((uint8_t)c);
  fclose(in);
  // The animation settings: current time and total frames, as stored.
  uint8_t field[8];
  std::memcpy(field, &sample.currentTime, 4);
  std::memcpy(field + 4, &sample.totalFrames, 4);
  size_t at = 0;
  for (size_t i = 0; i + 8 <= bytes.size(); ++i)
    if (std::memcmp(&bytes[i], field, 8) == 0) at = i + 4;
  ASSERT_GT(at, 0u);
  const int32_t huge = 2000000000;
  std::memcpy(&bytes[at], &huge, 4);
  std::string damaged = WriteFixtureBytes("huge_frames.ms3d", bytes);

  GLuint before = glGenLists(1);
  Model m;
  EXPECT_FALSE(m.Load(damaged.c_str()));
  EXPECT_EQ(m.ErrorText, "Unable to load model from " + damaged);
  EXPECT_FALSE(m.Loaded);
  EXPECT_EQ(m.ListCount, 0);
  GLuint after = glGenLists(1);
  EXPECT_EQ(after, before + 1);  // no list names were taken in between
  glDeleteLists(before, 1);
  glDeleteLists(after, 1);

  // The untouched file still loads.
  EXPECT_TRUE(m.Load(path.c_str())) << m.ErrorText;
  m.Unload();
}
