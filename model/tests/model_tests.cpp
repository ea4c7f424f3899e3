// Model parts that need no screen: measuring, animation timing, failed
// loads and the projection pictures (memory bitmaps).
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "model/model.h"
#include "model/tests/support_fixtures.h"
#include "platform/plat_clock.h"
#include "tools/ms3d/ms3d_shapes.h"

static int64_t fakeNow = 0;
static int64_t FakeClock() { return fakeNow; }

// A Model holding an msModel read from the file, centred and measured, without display lists.
static void Measure(Model& m, const Ms3dFile& f, const char* name = "measure.ms3d") {
  m.ModelData = new msModel();
  m.OwnsModelData = true;
  ASSERT_TRUE(m.ModelData->Load(WriteFixture(name, f).c_str())) << m.ModelData->loadError;
  m.CentreAndMeasure();
}

static Ms3dFile BoxFile(float x0, float y0, float z0, float x1, float y1, float z1) {
  Ms3dFile f;
  int mat = Ms3d_AddMaterial(f, "Paint", 1.0f, 0.5f, 0.0f);
  int g = Ms3d_AddGroup(f, "Box", mat);
  Ms3d_AddBox(f, g, x0, y0, z0, x1, y1, z1, -1);
  return f;
}

TEST(Model, CentresInXAndZAndMeasures) {
  Ms3dFile f = BoxFile(5, 2, 30, 45, 12, 50);
  Ms3d_AddJoint(f, "root", "", 0, 0, 0, 1, 1, 1);
  Ms3d_AddJoint(f, "child", "root", 0, 0, 0, 3, 3, 3);
  Ms3d_AddJoint(f, "orphan", "nobody", 0, 0, 0, 0, 0, 0);
  Model m;
  Measure(m, f);
  EXPECT_FLOAT_EQ(m.Width, 40);
  EXPECT_FLOAT_EQ(m.Height, 10);
  EXPECT_FLOAT_EQ(m.Depth, 20);
  EXPECT_FLOAT_EQ(m.HalfWidth, 20);
  EXPECT_FLOAT_EQ(m.HalfHeight, 5);
  EXPECT_FLOAT_EQ(m.HalfDepth, 10);
  EXPECT_FLOAT_EQ(m.LargestExtent, 40);
  EXPECT_FLOAT_EQ(m.HalfLargestExtent, 20);
  EXPECT_FLOAT_EQ(m.CentreOffset.x, -25);
  EXPECT_FLOAT_EQ(m.CentreOffset.y, 0);
  EXPECT_FLOAT_EQ(m.CentreOffset.z, -40);
  EXPECT_FLOAT_EQ(m.BoxMin.x, -20);
  EXPECT_FLOAT_EQ(m.BoxMin.y, 2);  // the height above the origin is kept
  EXPECT_FLOAT_EQ(m.BoxMin.z, -10);
  EXPECT_FLOAT_EQ(m.BoxMax.x, 20);
  EXPECT_FLOAT_EQ(m.BoxMax.y, 12);
  EXPECT_FLOAT_EQ(m.BoxMax.z, 10);
  for (const msVertex& v : m.ModelData->vertices) {
    EXPECT_GE(v.position[0], -20);
    EXPECT_LE(v.position[0], 20);
    EXPECT_GE(v.position[2], -10);
    EXPECT_LE(v.position[2], 10);
  }
  // Roots move with the vertices; children move with their parents.
  EXPECT_FLOAT_EQ(m.ModelData->joints[0].position[0], -24);
  EXPECT_FLOAT_EQ(m.ModelData->joints[0].position[2], -39);
  EXPECT_FLOAT_EQ(m.ModelData->joints[1].position[0], 3);
  EXPECT_FLOAT_EQ(m.ModelData->joints[2].position[0], -25);
  m.Unload();
  EXPECT_EQ(m.ModelData, nullptr);
}

TEST(Model, EmptyModelHasAnEmptyBox) {
  Model m;
  Measure(m, Ms3dFile());
  EXPECT_EQ(m.Width + m.Height + m.Depth + m.LargestExtent, 0.0f);
  EXPECT_EQ(m.BoxMin.x, 0.0f);
  m.Unload();
}

TEST(Model, FailedLoadKeepsItsDataForTheNextLoad) {
  Model m;
  std::string missing = TestFolder() + "/no such model.ms3d";
  EXPECT_FALSE(m.Load(missing.c_str()));
  EXPECT_EQ(m.ErrorText, "Unable to load model from " + missing);
  EXPECT_FALSE(m.Loaded);
  ASSERT_NE(m.ModelData, nullptr);
  EXPECT_TRUE(m.OwnsModelData);
  msModel* data = m.ModelData;
  Ms3dFile old = TestSampleFile();
  old.version = 3;
  EXPECT_FALSE(m.Load(WriteFixture("old.ms3d", old).c_str()));
  EXPECT_EQ(m.ModelData, data);
  // Not loaded: drawing and animating do nothing (there is no screen to draw on here).
  m.Draw(0, 0, 0, 0, 0, 0, -1);
  m.Animate();
  EXPECT_EQ(m.CurrentFrame, 0.0f);
  m.Unload();  // frees the data even though nothing loaded
  EXPECT_EQ(m.ModelData, nullptr);
  EXPECT_FALSE(m.OwnsModelData);
}

class ModelAnimate : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeNow = 5000;
    PLAT_SetClockSource(FakeClock);
  }
  void TearDown() override { PLAT_SetClockSource(nullptr); }
  // A loaded-looking model of the given frame count at 24 fps.
  void Start(Model& m, int frames) {
    m.ModelData = new msModel();
    m.OwnsModelData = true;
    m.ModelData->totalFrames = frames;
    m.ListCount = frames;
    m.Loaded = true;
  }
};

TEST_F(ModelAnimate, AdvancesByTheClock) {
  Model m;
  Start(m, 30);
  for (int i = 1; i <= 5; ++i) {
    fakeNow += 10;
    m.Animate();
    EXPECT_NEAR(m.CurrentFrame, 0.24f * i, 1e-4);
  }
  fakeNow += 5000;  // a long pause restarts once, at frame 1
  m.Animate();
  EXPECT_FLOAT_EQ(m.CurrentFrame, 1.0f);
  fakeNow += 1000;  // exactly to frame 25
  m.Animate();
  EXPECT_FLOAT_EQ(m.CurrentFrame, 25.0f);
  fakeNow += 208;  // 4.992 frames: just short of 30
  m.Animate();
  EXPECT_LT(m.CurrentFrame, 30.0f);
  EXPECT_GT(m.CurrentFrame, 29.9f);
  m.Unload();
}

TEST_F(ModelAnimate, ReachingTheLastFrameRestarts) {
  struct Case {
    int frames;
    int64_t step;
    float after;
  } cases[] = {
      {30, 1250, 1.0f},  // exactly 30.0
      {30, 1249, 29.976f},
      {1, 10, 0.24f},
      {1, 100000, 0.0f},  // a one-frame model restarts at 0, its one list
      {2, 60, 1.44f},
      {2, 84, 1.0f},  // 2.016 frames: restarts at 1
  };
  for (const Case& c : cases) {
    Model m;
    Start(m, c.frames);
    fakeNow += c.step;
    m.Animate();
    EXPECT_NEAR(m.CurrentFrame, c.after, 1e-3) << c.frames << " frames, " << c.step << " ms";
    EXPECT_LT(m.CurrentFrame, (float)c.frames);
    m.Unload();
  }
}

class Projections : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }
  static void Expect(BITMAP* b, int x, int y, int r, int g, int bl, const char* what) {
    ASSERT_TRUE(x >= 0 && y >= 0 && x < b->w && y < b->h) << what;
    int c = getpixel(b, x, y);
    EXPECT_EQ(getr32(c), r) << what << " at " << x << "," << y;
    EXPECT_EQ(getg32(c), g) << what << " at " << x << "," << y;
    EXPECT_EQ(getb32(c), bl) << what << " at " << x << "," << y;
  }
};

TEST_F(Projections, Sizes) {
  struct Case {
    float w, h, d, scale;
    int topW, topH, sideW, sideH;
  } cases[] = {
      {40, 10, 20, 1, 40, 20, 20, 10},
      {32.7f, 5, 5, 1, 32, 5, 5, 5},
      {40, 10, 20, 0.5f, 20, 10, 10, 5},
      {8, 4, 2, 3, 24, 6, 6, 12},
  };
  for (const Case& c : cases) {
    Model m;
    Measure(m, BoxFile(0, 0, 0, c.w, c.h, c.d));
    ASSERT_TRUE(m.BuildProjections(c.scale)) << c.w;
    EXPECT_TRUE(m.ProjectionsBuilt);
    EXPECT_EQ(m.TopView->w, c.topW);
    EXPECT_EQ(m.TopView->h, c.topH);
    EXPECT_EQ(m.SideView->w, c.sideW);
    EXPECT_EQ(m.SideView->h, c.sideH);
    EXPECT_EQ(bitmap_color_depth(m.TopView), 32);
    m.Loaded = true;  // so that Unload destroys the pictures
    m.Unload();
  }
}

TEST_F(Projections, PicturesUnderOnePixelAreRefused) {
  struct Case {
    float w, h, d, scale;
  } cases[] = {{10, 0, 10, 1}, {10, 10, 0.5f, 1}, {10, 10, 10, 0}, {10, 10, 10, -1}, {0.9f, 5, 5, 1}};
  for (const Case& c : cases) {
    Model m;
    Ms3dFile f = BoxFile(0, 0, 0, c.w, c.h, c.d);
    Measure(m, f);
    EXPECT_FALSE(m.BuildProjections(c.scale)) << c.w << " " << c.h << " " << c.d;
    EXPECT_FALSE(m.ProjectionsBuilt);
    EXPECT_EQ(m.TopView, nullptr);
    m.Unload();
  }
}

TEST_F(Projections, ColoursClampedFromTheDiffuse) {
  struct Case {
    bool material;
    float r, g, b;
    int er, eg, eb;
  } cases[] = {
      {true, 1.0f, 0.5f, 0.0f, 255, 127, 0},
      {false, 1, 1, 1, 0, 0, 0},  // a group without material is black
      {true, 2.0f, -1.0f, 0.5f, 255, 0, 127},
      {true, 0.2f, 1.5f, -0.01f, 51, 255, 0},
  };
  for (const Case& c : cases) {
    Ms3dFile f;
    int mat = Ms3d_AddMaterial(f, "M", c.r, c.g, c.b);
    int g = Ms3d_AddGroup(f, "G", c.material ? mat : -1);
    Ms3d_AddBox(f, g, 0, 0, 0, 10, 10, 10, -1);
    Model m;
    Measure(m, f);
    ASSERT_TRUE(m.BuildProjections(1));
    Expect(m.TopView, 5, 5, c.er, c.eg, c.eb, "top");
    Expect(m.SideView, 5, 5, c.er, c.eg, c.eb, "side");
    m.Loaded = true;
    m.Unload();
  }
}

// A wedge, tall at the back (+z) and flat at the front: in the side view z
// grows to the left and y upwards, so the empty corner is top right.
TEST_F(Projections, AxesOfTheTwoViews) {
  Ms3dFile f;
  int mat = Ms3d_AddMaterial(f, "M", 1.0f, 0.5f, 0.0f);
  int g = Ms3d_AddGroup(f, "G", mat);
  Ms3d_AddWedge(f, g, 0, 0, 0, 40, 10, 20, -1);
  // A small black marker at the far x end of the top view.
  int marker = Ms3d_AddGroup(f, "Marker", -1);
  Ms3d_AddBox(f, marker, 36, 0, 8, 40, 1, 12, -1);
  Model m;
  Measure(m, f);
  ASSERT_TRUE(m.BuildProjections(1));
  BITMAP* top = m.TopView;
  BITMAP* side = m.SideView;
  Expect(top, 0, 0, 255, 127, 0, "box minimum in the top view");
  Expect(top, 38, 10, 0, 0, 0, "marker at large x");
  Expect(top, 2, 10, 255, 127, 0, "small x");
  Expect(side, side->w - 1, side->h - 1, 255, 127, 0, "box minimum in the side view");
  Expect(side, 0, 0, 255, 127, 0, "tall back at the left");
  Expect(side, side->w - 1, 0, 255, 0, 255, "magenta above the low front");
  m.Loaded = true;
  m.Unload();
}
