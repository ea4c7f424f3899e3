/*
 * Checks the light set-ups by calling them and reading the resulting state back from OpenGL. Each
 * test starts from an identity modelview matrix, zeroed and disabled lights and the lighting
 * setting switched on, so whatever is read afterwards comes from the call under test. The tests
 * cover both set-ups, the effect of the camera's matrix on the positions, and the case where the
 * setting is off.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "services/settings.h"
#include "world/lights.h"
#include "tests/support/cpp/test_screen.h"

namespace {

struct LightValues {
  float position[4], ambient[4], diffuse[4], specular[4];
};

LightValues ReadLight(GLenum light) {
  LightValues v;
  // OpenGL returns the position in eye coordinates, as transformed by the modelview matrix at the
  // time it was set, not the numbers passed in.
  glGetLightfv(light, GL_POSITION, v.position);
  glGetLightfv(light, GL_AMBIENT, v.ambient);
  glGetLightfv(light, GL_DIFFUSE, v.diffuse);
  glGetLightfv(light, GL_SPECULAR, v.specular);
  return v;
}

void ExpectLight(const LightValues& v, const LightValues& want) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(v.position[i], want.position[i], 1e-5f) << "position";
    EXPECT_NEAR(v.ambient[i], want.ambient[i], 1e-5f) << "ambient";
    EXPECT_NEAR(v.diffuse[i], want.diffuse[i], 1e-5f) << "diffuse";
    EXPECT_NEAR(v.specular[i], want.specular[i], 1e-5f) << "specular";
  }
}

// OpenGL's own defaults are not zero (light 0 starts with white diffuse and specular), so the
// values are cleared by hand; otherwise a set-up that skipped one could go unnoticed.
void ResetLights() {
  const float zero[4] = {0, 0, 0, 0};
  for (GLenum l : {GL_LIGHT0, GL_LIGHT1}) {
    glDisable(l);
    glLightfv(l, GL_POSITION, zero);
    glLightfv(l, GL_AMBIENT, zero);
    glLightfv(l, GL_DIFFUSE, zero);
    glLightfv(l, GL_SPECULAR, zero);
  }
  glDisable(GL_LIGHTING);
}

}  // namespace

class LightSetUps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  void SetUp() override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ResetLights();
    // The setting is global and the last test turns it off, so it is set again before every test.
    TheSettings.EnableLighting = true;
  }
};

TEST_F(LightSetUps, GameLights) {
  Lights lights;
  lights.SetGameLights();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  // The fourth position value is 0, which makes the light directional: only its direction counts,
  // and moving the camera without turning it has no effect.
  ExpectLight(ReadLight(GL_LIGHT0), {{-1, 0.5f, -1, 0}, {0.2f, 0.2f, 0.2f, 0.5f},
                                     {0.5f, 0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f, 1.0f}});
  ExpectLight(ReadLight(GL_LIGHT1), {{1, 0.5f, 1, 0}, {0.1f, 0.1f, 0.1f, 0.5f},
                                     {0.15f, 0.15f, 0.15f, 0.5f}, {0, 0, 0, 0}});
  lights.Disable();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

TEST_F(LightSetUps, ViewerLight) {
  Lights lights;
  lights.SetViewerLight();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  ExpectLight(ReadLight(GL_LIGHT0), {{1, 0.5f, 1, 0}, {0.3f, 0.3f, 0.3f, 0.5f},
                                     {0.6f, 0.6f, 0.6f, 0.5f}, {0.8f, 0.8f, 0.8f, 1.0f}});
}

TEST_F(LightSetUps, PositionsFollowTheCameraAndTheMatrixIsKept) {
  // A camera turned a quarter about y: (x, y, z) is seen at (z, y, -x).
  glRotatef(90, 0, 1, 0);
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  Lights().SetGameLights();
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
  GLfloat p[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, p);
  // The light set at (-1, 0.5, -1) is seen at (z, y, -x), which is (-1, 0.5, 1).
  EXPECT_NEAR(p[0], -1, 1e-5f);
  EXPECT_NEAR(p[1], 0.5f, 1e-5f);
  EXPECT_NEAR(p[2], 1, 1e-5f);
  EXPECT_EQ(p[3], 0);
}

TEST_F(LightSetUps, SettingOffChangesNothingButDisableStillWorks) {
  TheSettings.EnableLighting = false;
  Lights lights;
  lights.SetGameLights();
  lights.SetViewerLight();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  LightValues zero = {};
  ExpectLight(ReadLight(GL_LIGHT0), zero);
  ExpectLight(ReadLight(GL_LIGHT1), zero);

  // The set-ups above left the lights off, so they are switched on by hand to give Disable
  // something to undo.
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  lights.Disable();
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}
