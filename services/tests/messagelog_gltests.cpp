/*
 * Draws messages with OpenGL and checks the pixels that come out. Each test logs or shows text,
 * reads the back buffer into a Frame and looks for lit or green pixels where the layout puts them.
 * Expected positions are worked out from the font's measurements, so they follow the font, but a
 * screen of 640 by 480 is assumed.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "services/messagelog.h"
#include "platform/plat_clock.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

namespace {

PLAT_UtcTime FixedUtc() { return PLAT_UtcTime{2026, 3, 5, 9, 7, 3, 0}; }

// Pixels of one buffer, x right and y down.
struct Frame {
  int w, h;
  std::vector<unsigned char> rgba;
  explicit Frame(GLenum buffer) : w(SCREEN_W), h(SCREEN_H), rgba((size_t)SCREEN_W * SCREEN_H * 4) {
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  // OpenGL returns the bottom row first: with h = 480, y = 0 reads row 479 of the data.
  const unsigned char* At(int x, int y) const { return &rgba[((size_t)(h - 1 - y) * w + x) * 4]; }
  bool Lit(int x, int y) const { return At(x, y)[0] > 60 || At(x, y)[1] > 60 || At(x, y)[2] > 60; }
  bool Green(int x, int y) const { return At(x, y)[1] > 200 && At(x, y)[0] < 60; }
};

class MessageScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestOpenScreen());
  }
  void SetUp() override {
    // A clock that stands still keeps the lines from ageing during the test.
    PLAT_SetUtcSource(FixedUtc);
    MessageLines.clear();
  }
  void TearDown() override {
    PLAT_SetUtcSource(nullptr);
    MessageLines.clear();
  }
};

}  // namespace

TEST_F(MessageScreen, LinesSitAboveTheBottomWithAGreenBracket) {
  LogMessage("WWWW first");
  LogMessage("WWWW second");
  LogMessage("WWWW third");
  PYM_ClearScreen(PYM_ColourBlack);
  PYM_Begin2D();
  DrawMessages();
  // Read before PYM_Flip, while the frame just drawn is still in the back buffer.
  Frame f(GL_BACK);
  PYM_End2D(0);
  PYM_Flip();

  int h = PYM_FontHeight(PYM_FontStandard);
  // With a font 8 high, top is 480 - 10 * 14 = 340 and the bracket runs down to 364.
  int top = 480 - 10 * (h + 6);
  ASSERT_GT(h, 5);
  // The bracket: x = 1 from top to top + 3h, strokes out to x = 3 at both ends.
  int bracket = 0;
  // The loop covers 3h + 1 pixels, so the check below lets one be missing.
  for (int y = top; y <= top + 3 * h; ++y) bracket += f.Green(1, y);
  EXPECT_GE(bracket, 3 * h);
  EXPECT_TRUE(f.Green(3, top));
  EXPECT_TRUE(f.Green(3, top + 3 * h));
  EXPECT_FALSE(f.Green(1, top - 3));
  EXPECT_FALSE(f.Green(1, top + 3 * h + 3));
  // Each line's text in its own row, nothing drawn above the list.
  for (int row = 0; row < 3; ++row) {
    int lit = 0;
    for (int y = top + row * h; y < top + (row + 1) * h; ++y)
      for (int x = 4; x < 200; ++x) lit += f.Lit(x, y);
    EXPECT_GT(lit, 20) << "row " << row;
  }
  int above = 0;
  for (int y = 0; y < top - 1; ++y)
    for (int x = 0; x < 640; ++x) above += f.Lit(x, y);
  EXPECT_EQ(above, 0);
}

TEST_F(MessageScreen, StatusScreenIsCentredAndShownAtOnce) {
  ShowStatusScreen("%s", "Loading 100%");
  // Already flipped; the software renderer keeps the frame it showed in the
  // back buffer.
  Frame f(GL_BACK);
  // The bounds start inverted: the first lit pixel replaces all four, and right stays -1 on a
  // blank screen.
  int left = 640, right = -1, topLit = 480, bottomLit = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (f.Lit(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        topLit = std::min(topLit, y);
        bottomLit = std::max(bottomLit, y);
      }
  ASSERT_GE(right, 0) << "nothing on screen";
  int width = PYM_TextWidth(PYM_FontTiny, "Loading 100%");
  EXPECT_NEAR((left + right) / 2.0, 320.0, 3.0);
  EXPECT_NEAR(right - left + 1, width, 3);
  EXPECT_GE(topLit, 240);  // from half the screen height down
  EXPECT_LT(bottomLit, 240 + PYM_FontHeight(PYM_FontTiny) + 2);
}
