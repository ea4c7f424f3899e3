// The options dialog, answered through the fake input.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <vector>

#include "services/propertypanel.h"
#include "services/settings.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/tests/support_input.h"

namespace {

class Options : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    PYM_ResetFocus();
    h = PYM_FontHeight(PYM_FontStandard);
    y0 = 2 * h + 96;
  }
  // The middle of the n-th visible row of the dialog's panel.
  int RowY(int visibleIndex) { return y0 + (h + 4) * (1 + visibleIndex) + h / 2; }
  int h = 0, y0 = 0;
};

TEST_F(Options, InvertMouseAndSensitivityWithinZeroToTwenty) {
  Settings s;
  s.MouseSensitivity = 10;
  ScriptedInput in;
  in.fake.mouseX = 5;
  in.fake.mouseY = 5;
  // Rows: Game, First Person View, Invert Mouse, Mouse Sensitivity, Video.
  in.Idle(1).Click(100, RowY(0));    // open "Game"
  in.Click(100, RowY(2));            // "Invert Mouse"
  in.Click(100, RowY(3)).Type("25").Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER);  // out of range
  in.Click(100, RowY(3)).Type("-1").Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER);
  in.Click(100, RowY(3)).Type("20").Idle(1).Tap(KEY_ENTER);
  in.Idle(1).Tap(KEY_ENTER);  // Done
  s.OptionsDialog();
  EXPECT_TRUE(s.InvertMouse);
  EXPECT_FALSE(s.FirstPerson);
  EXPECT_EQ(s.MouseSensitivity, 20);
}

TEST_F(Options, VideoRowsAndTheShadeModel) {
  Settings s;
  s.EnableFog = true;
  ScriptedInput in;
  in.fake.mouseX = 5;
  in.fake.mouseY = 5;
  // Rows with "Video" open: Game, Video, Flat Shaded, Enable Lighting, Enable Fog.
  in.Idle(1).Click(100, RowY(1)).Click(100, RowY(2)).Click(100, RowY(4)).Idle(1).Tap(KEY_ENTER);
  s.OptionsDialog();
  EXPECT_TRUE(s.FlatShaded);
  EXPECT_FALSE(s.EnableLighting);
  EXPECT_FALSE(s.EnableFog);
  GLint model = 0;
  glGetIntegerv(GL_SHADE_MODEL, &model);
  EXPECT_EQ(model, GL_FLAT);

  ScriptedInput again;
  again.Idle(1).Click(100, RowY(1)).Click(100, RowY(2)).Idle(1).Tap(KEY_ENTER);
  s.OptionsDialog();
  EXPECT_FALSE(s.FlatShaded);
  glGetIntegerv(GL_SHADE_MODEL, &model);
  EXPECT_EQ(model, GL_SMOOTH);
}

}  // namespace
