#include <gtest/gtest.h>

#include <allegro.h>

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_console.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_textblock.h"
#include "tests/support/cpp/test_screen.h"

// Text is smoothed into the background: count pixels by their hue instead.
static int CountWhere(int x1, int y1, int x2, int y2, const std::function<bool(int, int, int)>& test) {
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (w <= 0 || h <= 0) return 0;
  std::vector<unsigned char> buf((size_t)w * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x1, SCREEN_H - 1 - y2, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  int n = 0;
  for (int i = 0; i < w * h; ++i)
    if (test(buf[i * 4], buf[i * 4 + 1], buf[i * 4 + 2])) ++n;
  return n;
}
static bool Reddish(int r, int g, int) { return r > g + 60; }
static bool Greenish(int r, int g, int) { return g > r + 60; }
static bool Light(int r, int g, int b) { return r > 90 && r == g && b > r; }  // white over the blue fill

class ConsoleDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_Begin2D();
  }
  void TearDown() override {
    PYM_End2D(0);
    PYM_Flip();
  }
};

// With the input line on, the newest lines and then the input fill the text
// area down to its bottom; the title bar sits above it.
TEST_F(ConsoleDraw, InputLineIsTheBottomRowUnderTheTitle) {
  PYM_ConsoleBox box;
  box.Init(20, 20, 400, 200, 512, true);
  box.SetTitle("Console");
  box.backColour = makecol(0, 0, 128);
  box.textColour = PYM_ColourGreen;
  box.inputColour = PYM_ColourRed;
  box.titleColour = makecol(64, 64, 64);
  for (int i = 0; i < 40; ++i) box.AddLine("WWWWWWWW line %d", i);
  box.input = "WWWWWWWW";
  box.Draw();

  int bottom = box.y + box.h - 1;
  // The input text lies in the last row of the text area, nowhere else.
  EXPECT_GT(CountWhere(box.x, bottom - box.lineHeight + 1, box.x + 200, bottom, Reddish), 20);
  EXPECT_EQ(CountWhere(0, 0, 639, bottom - box.lineHeight, Reddish), 0);
  // Lines above it, none spilling outside the text area.
  EXPECT_GT(CountWhere(box.x, box.y, box.x + 200, bottom - box.lineHeight, Greenish), 100);
  EXPECT_EQ(CountWhere(0, bottom + 1, 639, 479, Greenish), 0);
  EXPECT_EQ(CountWhere(0, 0, 639, box.y - 1, Greenish), 0);
  // The fill of the text area and of the title bar.
  EXPECT_EQ(TestReadPixel(box.x + box.w - 3, box.y + 3), (TestPixel{0, 0, 128}));
  EXPECT_EQ(TestReadPixel(box.x + box.w - 3, box.y - 3), (TestPixel{64, 64, 64}));
  EXPECT_EQ(TestReadPixel(box.x + box.w - 3, 10), (TestPixel{0, 0, 0}));  // above the box
}

// Scrolled to the top without an input line, the first line is drawn at the
// top and lines past the bottom are cut off by the clip.
TEST_F(ConsoleDraw, LinesAreClippedToTheTextArea) {
  PYM_ConsoleBox box;
  box.Init(20, 20, 400, 100, 512, false);
  box.backColour = makecol(0, 0, 128);
  for (int i = 0; i < 40; ++i) box.AddLine("WWWWWWWW %d", i);
  box.Draw();
  EXPECT_GT(CountWhere(box.x, box.y, box.x + 200, box.y + box.lineHeight - 1, Light), 20);
  EXPECT_EQ(CountWhere(0, box.y + box.h, 639, 479, Light), 0);
  EXPECT_EQ(TestReadPixel(box.x + 3, box.y + box.h + 3), (TestPixel{0, 0, 0}));
}

// The lines are one image, made again only when what it shows changes: the
// same lines drawn again reuse it, a changed line, a scroll or a new size
// make it anew, and the colour comes with the quad.
TEST_F(ConsoleDraw, TextBlockIsMadeAgainOnlyWhenItsLinesChange) {
  PYM_TextBlock block;
  std::vector<std::string> lines = {"WWWW one", "WWWW two", "WWWW three"};
  block.Draw(lines, 0, 2, 20, 20, 200, 60, 0, 12, PYM_ColourGreen);
  EXPECT_EQ(block.Renders(), 1);
  EXPECT_GT(CountWhere(20, 20, 220, 80, Greenish), 60);
  EXPECT_EQ(CountWhere(0, 81, 639, 479, Greenish), 0);
  block.Draw(lines, 0, 2, 20, 20, 200, 60, 0, 12, PYM_ColourRed);
  EXPECT_EQ(block.Renders(), 1);
  EXPECT_GT(CountWhere(20, 20, 220, 80, Reddish), 60);
  lines[1] = "WWWW 2";
  block.Draw(lines, 0, 2, 20, 20, 200, 60, 0, 12, PYM_ColourGreen);
  EXPECT_EQ(block.Renders(), 2);
  block.Draw(lines, 0, 2, 20, 20, 200, 60, -4, 12, PYM_ColourGreen);
  EXPECT_EQ(block.Renders(), 3);
  block.Draw(lines, 0, 2, 20, 20, 180, 60, -4, 12, PYM_ColourGreen);
  EXPECT_EQ(block.Renders(), 4);
  // A copy draws with an image of its own.
  PYM_TextBlock copy = block;
  copy.Draw(lines, 0, 2, 20, 20, 180, 60, -4, 12, PYM_ColourGreen);
  EXPECT_EQ(copy.Renders(), 1);
}
