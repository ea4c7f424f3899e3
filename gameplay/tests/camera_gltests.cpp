/*
 * Checks the camera against a live 640 by 480 OpenGL screen: the matrices it loads, how it treats
 * unusable views, reading a world position back from the depth buffer, and switching first person.
 * The tests set up a view or draw known depths, then compare what OpenGL holds with what the
 * camera code reports. They share the GL matrices and modes, the settings, the message lines and
 * the input source, so each sets what it depends on.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <GL/glu.h>

#include <cmath>

#include "services/messagelog.h"
#include "services/settings.h"
#include "gameplay/camera.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_input.h"

// The screen is made ready once, before the first test, because GL calls need a current context.
class CameraScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
};

// Multiplies a column-major matrix with the point (x, y, z, 1); elements 12 to 14 are the
// translation. The fourth row is left out, as a view matrix keeps w at 1.
static void EyeOf(const double* mv, double x, double y, double z, double* out) {
  for (int r = 0; r < 3; ++r) out[r] = mv[r] * x + mv[4 + r] * y + mv[8 + r] * z + mv[12 + r];
}

TEST_F(CameraScreen, ApplySetsTheProjectionAndKeepsTheView) {
  CameraClass cam;
  cam.SetPosition(100, 1000, 200);
  cam.SetTarget(100, 0, 200);
  cam.SetUpVector(0, 0, -1);
  cam.Apply();
  GLdouble proj[16], mv[16];
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  // Half of a 48 degree vertical field of view. The depth terms below belong to a near plane at 1
  // and a far plane at 4000: -(4000 + 1) / (4000 - 1) and -2 * 4000 * 1 / 3999.
  double f = 1.0 / std::tan(24.0 * M_PI / 180.0);
  EXPECT_NEAR(proj[0], f / (640.0 / 480.0), 1e-5);
  EXPECT_NEAR(proj[5], f, 1e-5);
  EXPECT_NEAR(proj[10], -4001.0 / 3999.0, 1e-5);
  EXPECT_NEAR(proj[14], -8000.0 / 3999.0, 1e-4);
  EXPECT_EQ(proj[11], -1.0);
  // Compared exactly, since the camera must hold the very matrix that GL uses.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cam.modelview[i], mv[i]) << i;
  // The target lies 1000 ahead; -z of the world points up the screen.
  double e[3];
  EyeOf(cam.modelview, 100, 0, 200, e);
  EXPECT_NEAR(e[0], 0, 1e-3);
  EXPECT_NEAR(e[1], 0, 1e-3);
  EXPECT_NEAR(e[2], -1000, 1e-3);
  EyeOf(cam.modelview, 100, 0, 150, e);
  EXPECT_NEAR(e[1], 50, 1e-3);

  cam.ExtractFrustum();
  EXPECT_TRUE(cam.SphereInFrustum(100, 0, 200, 1));
  EXPECT_TRUE(cam.SphereInFrustum(100 + 550, 0, 200, 1));  // the right edge is 594 out
  EXPECT_FALSE(cam.SphereInFrustum(100 + 640, 0, 200, 1));
  EXPECT_FALSE(cam.SphereInFrustum(100, 1100, 200, 1));  // behind the eye
}

TEST_F(CameraScreen, ADegenerateViewKeepsTheLastGoodOne) {
  CameraClass cam;
  cam.SetPosition(50, 800, 60);
  cam.SetTarget(50, 0, 60);
  cam.SetUpVector(0, 0, -1);
  cam.Apply();
  double good[16];
  for (int i = 0; i < 16; ++i) good[i] = cam.modelview[i];

  struct Case {
    const char* name;
    float eye[3], target[3], up[3];
  } cases[] = {
      {"above the target with first person's up vector", {50, 800, 60}, {50, 20, 60}, {0, 1, 0}},
      {"follow at distance 0", {50, 20, 60}, {50, 20, 60}, {0, 0, -1}},
  };
  // The cases run on one camera without a reset, so the second also shows that a refused view
  // leaves the good one in place for the next attempt.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam.SetPosition(c.eye[0], c.eye[1], c.eye[2]);
    cam.SetTarget(c.target[0], c.target[1], c.target[2]);
    cam.SetUpVector(c.up[0], c.up[1], c.up[2]);
    cam.Apply();
    GLdouble mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(mv[i], good[i]) << i;
      EXPECT_EQ(cam.modelview[i], good[i]) << i;
      EXPECT_TRUE(std::isfinite(mv[i])) << i;
    }
    // Planes taken after a refused view must still be those of the good one, which sees the ground
    // below its eye.
    cam.ExtractFrustum();
    EXPECT_TRUE(cam.SphereInFrustum(50, 0, 60, 1));
  }
}

TEST_F(CameraScreen, MouseWorldPosReadsThePixelUnderThePointer) {
  // Window pixels as world x and y; each strip of rows at its own depth.
  glViewport(0, 0, 640, 480);
  // With this projection a window pixel equals a world unit, so the expected x and y can be read
  // off the pointer. Mouse rows count from the top and GL rows from the bottom: mouse y 10 is row
  // 479 - 10 = 469, drawn at depth 3.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 640, 0, 480, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  auto strip = [](int row, float z) {  // one window row, counted from the bottom
    glBegin(GL_QUADS);
    glVertex3f(0, (float)row, z);
    glVertex3f(640, (float)row, z);
    glVertex3f(640, (float)row + 1, z);
    glVertex3f(0, (float)row + 1, z);
    glEnd();
  };
  strip(479, 5);  // the top row
  strip(478, -2);
  strip(469, 3);
  strip(470, -3);
  strip(0, 7);  // the bottom row
  glEnable(GL_CULL_FACE);

  // Rows 478 and 479, and 469 and 470, lie side by side at different depths, so an error of one
  // row shows up in z.
  struct Case {
    int mouseX, mouseY;
    float z;
  } cases[] = {{100, 0, 5}, {5, 1, -2}, {300, 10, 3}, {639, 9, -3}, {20, 479, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << "," << c.mouseY);
    float x = 0, y = 0, z = 0;
    GetMouseWorldPos(c.mouseX, c.mouseY, &x, &y, &z);
    EXPECT_NEAR(z, c.z, 0.01f);
    EXPECT_NEAR(x, c.mouseX, 0.01f);
    EXPECT_NEAR(y, 479 - c.mouseY, 0.01f);
  }
  // A pointer beyond the window reads the nearest pixel on it.
  float x, y, z;
  // Row -5 is held to the top row at depth 5; the point (-20, 600) is held to the bottom left
  // pixel at depth 7.
  GetMouseWorldPos(100, -5, &x, &y, &z);
  EXPECT_NEAR(z, 5, 0.01f);
  GetMouseWorldPos(-20, 600, &x, &y, &z);
  EXPECT_NEAR(z, 7, 0.01f);
  EXPECT_NEAR(x, 0, 0.01f);
}

TEST_F(CameraScreen, ToggleFirstPerson) {
  PYM_FakeInput fake;
  // Starts away from the middle, so that the jump to 320, 240 can be seen.
  fake.mouseX = 3;
  fake.mouseY = 4;
  PYM_SetFakeInput(&fake);
  TheSettings.FirstPerson = false;
  MessageLines.clear();
  Game_ToggleFirstPerson();
  EXPECT_TRUE(TheSettings.FirstPerson);
  EXPECT_EQ(fake.mouseX, 320);
  EXPECT_EQ(fake.mouseY, 240);
  ASSERT_EQ(MessageLines.size(), 2u);
  EXPECT_EQ(MessageLines[0].text, "First person mode on");
  EXPECT_EQ(MessageLines[1].text, "Press F to toggle");

  fake.mouseX = 7;
  Game_ToggleFirstPerson();
  EXPECT_FALSE(TheSettings.FirstPerson);
  EXPECT_EQ(fake.mouseX, 7);  // the pointer stays
  ASSERT_EQ(MessageLines.size(), 4u);
  EXPECT_EQ(MessageLines[2].text, "First person mode off");
  EXPECT_EQ(MessageLines[3].text, "Press F to toggle");
  // The fake is a local variable and must be detached before it goes out of scope.
  PYM_SetFakeInput(nullptr);
}
