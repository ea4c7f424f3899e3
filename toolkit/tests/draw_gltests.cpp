/*
 * Checks the 2D drawing calls by drawing small known shapes on a real screen and reading the
 * pixels back. One screen is opened for the whole suite, and each test starts on a cleared black
 * frame between PYM_Begin2D and PYM_End2D, with faked input in place of the mouse. Positions and
 * sizes are proved by counting pixels of one colour, usually once in the exact area and once in a
 * wider one. Since the tests share the toolkit's global state, the fixture ends the frame and
 * removes the fake input after each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <allegro.h>
#include <alleggl.h>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_texture.h"
#include "tests/support/cpp/test_screen.h"

// Leaves each test inside 2D mode on a black screen. Tests that end 2D mode themselves, as
// CursorKinds does, begin it again so that TearDown has a frame to end.
class Draw2D : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    fake = PYM_FakeInput();
    fake.mouseX = 600;
    fake.mouseY = 20;
    // The toolkit is given the address of the member, so a test can move the mouse later just by
    // writing to fake.
    PYM_SetFakeInput(&fake);
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_Begin2D();
  }
  void TearDown() override {
    // Kind 0 draws no cursor. The fake input is removed last, while the fixture that owns it still
    // exists.
    PYM_End2D(0);
    PYM_Flip();
    PYM_SetFakeInput(nullptr);
  }
  TestPixel black{0, 0, 0};
  PYM_FakeInput fake;
};

TEST_F(Draw2D, ClearShowsTheColourInThatFrame) {
  PYM_ClearScreen(PYM_ColourLightBlue);
  EXPECT_EQ(TestReadPixel(5, 5), (TestPixel{129, 162, 255}));
  PYM_ClearScreen(PYM_ColourOrange);
  EXPECT_EQ(TestReadPixel(320, 240), (TestPixel{243, 115, 23}));
}

TEST_F(Draw2D, FilledRectCoversExactlyItsPixels) {
  TestPixel red = TestColour(PYM_ColourRed);
  PYM_DrawRect(10, 10, 19, 14, PYM_ColourRed, true, 255);
  // Both ends are included: columns 10 to 19 are 10 and rows 10 to 14 are 5, so 50 pixels. The
  // wide count shows that nothing spills out, the exact one that nothing is missing.
  EXPECT_EQ(TestCountPixels(0, 0, 40, 40, red), 50);
  EXPECT_EQ(TestCountPixels(10, 10, 19, 14, red), 50);
  PYM_DrawRect(30, 30, 30, 30, PYM_ColourRed, true, 255);  // one pixel
  EXPECT_EQ(TestCountPixels(25, 25, 35, 35, red), 1);
  EXPECT_EQ(TestReadPixel(30, 30), red);
  // The WH form takes a width and a height instead of a second corner: 7 * 3 = 21 pixels.
  PYM_DrawRectWH(100, 100, 7, 3, PYM_ColourGreen, true, 255);
  EXPECT_EQ(TestCountPixels(90, 90, 120, 120, TestColour(PYM_ColourGreen)), 21);
}

TEST_F(Draw2D, OutlineRectIsOnePixelAllRound) {
  TestPixel white = TestColour(PYM_ColourWhite);
  PYM_DrawRect(50, 50, 59, 54, PYM_ColourWhite, false, 255);
  // Two rows of 10 and two columns of 5 count the four corners twice, hence the 4 taken off: 26
  // pixels.
  EXPECT_EQ(TestCountPixels(45, 45, 65, 60, white), 2 * 10 + 2 * 5 - 4);
  EXPECT_EQ(TestCountPixels(51, 51, 58, 53, white), 0);  // hollow
  for (int x = 50; x <= 59; ++x) {
    EXPECT_EQ(TestReadPixel(x, 50), white) << x;
    EXPECT_EQ(TestReadPixel(x, 54), white) << x;
  }
}

TEST_F(Draw2D, BevelBoxWithAndWithoutFill) {
  TestPixel light = TestColour(PYM_ColourBevelLight), dark = TestColour(PYM_ColourBevelShadow),
            fill = TestColour(PYM_ColourButtonFill);
  PYM_DrawBevelBox(100, 100, 140, 120, PYM_ColourBevelLight, PYM_ColourBevelShadow,
                   PYM_ColourButtonFill, 255);
  EXPECT_EQ(TestReadPixel(110, 100), light);  // top
  EXPECT_EQ(TestReadPixel(100, 110), light);  // left
  EXPECT_EQ(TestReadPixel(110, 120), dark);   // bottom
  EXPECT_EQ(TestReadPixel(140, 110), dark);   // right
  // Inside the one-pixel edge, columns 101 to 139 are 39 and rows 101 to 119 are 19. Every one of
  // those 741 pixels must have the fill colour.
  EXPECT_EQ(TestCountPixels(101, 101, 139, 119, fill), 39 * 19);

  // PYM_ColourMask as the fill means no fill, so the inside keeps the black of SetUp.
  PYM_DrawBevelBox(200, 100, 240, 120, PYM_ColourBevelLight, PYM_ColourBevelShadow,
                   PYM_ColourMask, 255);
  EXPECT_EQ(TestReadPixel(210, 100), light);
  EXPECT_EQ(TestReadPixel(240, 110), dark);
  EXPECT_EQ(TestCountPixels(201, 101, 239, 119, black), 39 * 19);  // edges only
}

TEST_F(Draw2D, ClipRectCoversExactlyItsRows) {
  TestPixel green = TestColour(PYM_ColourGreen);
  // The arguments are x, y, width and height: columns 100 to 119 and rows 200 to 209, which is 200
  // pixels.
  PYM_SetClipRect(100, 200, 20, 10);
  EXPECT_TRUE(PYM_ClipOn);
  PYM_DrawRect(0, 0, SCREEN_W - 1, SCREEN_H - 1, PYM_ColourGreen, true, 255);
  PYM_ClearClipRect();
  EXPECT_FALSE(PYM_ClipOn);
  // The total over the screen equals the total inside the clip, so no green pixel lies elsewhere.
  EXPECT_EQ(TestCountPixels(0, 0, SCREEN_W - 1, SCREEN_H - 1, green), 200);
  EXPECT_EQ(TestCountPixels(100, 200, 119, 209, green), 200);
  // The clip is gone: this one draws.
  PYM_DrawRect(0, 0, 0, 0, PYM_ColourGreen, true, 255);
  EXPECT_EQ(TestReadPixel(0, 0), green);
}

// Gives an upright image whose turn can be told from two pixels. The caller owns the bitmap and
// must destroy it.
static BITMAP* TwoColourBitmap(int w, int h) {
  // Top half red, bottom half blue.
  BITMAP* b = create_bitmap(w, h);
  clear_to_color(b, makecol(0, 0, 255));
  rectfill(b, 0, 0, w - 1, h / 2 - 1, makecol(255, 0, 0));
  return b;
}

TEST_F(Draw2D, TextureUprightAndAtAQuarterTurn) {
  BITMAP* b = TwoColourBitmap(32, 32);
  PYM_Texture t;
  t.CreateFromBitmap(b);
  // The bitmap goes before the first draw, so the texture has to hold its own pixels.
  destroy_bitmap(b);
  TestPixel red{255, 0, 0}, blue{0, 0, 255};

  // The position is the top left corner. Row 104 is row 4 of the image, in the red half (0 to 15),
  // and row 127 is row 27, in the blue half.
  PYM_DrawTexture(t, 100, 100, 0, false, 255);
  EXPECT_EQ(TestReadPixel(116, 104), red);   // top row stays on top
  EXPECT_EQ(TestReadPixel(116, 127), blue);

  // Angles run to 256 for a full circle, so 64 is a quarter. The red half now fills the right
  // side: x 227 is column 27 of the square and x 204 is column 4.
  PYM_DrawTexture(t, 200, 100, 64, false, 255);  // clockwise: top goes right
  EXPECT_EQ(TestReadPixel(227, 116), red);
  EXPECT_EQ(TestReadPixel(204, 116), blue);

  PYM_DrawTextureEx(t, 300, 100, 33, 16, 0, false, 255);  // odd width loses a pixel
  int covered = 0;
  // Row 104 crosses the 16 pixel high image, and the scan starts left of it and ends right of it,
  // so a shifted edge still gets counted.
  for (int x = 295; x < 340; ++x)
    if (!(TestReadPixel(x, 104) == black)) ++covered;
  EXPECT_EQ(covered, 32);
  t.Release();
}

TEST_F(Draw2D, MaskCutsOutAndAlphaLeavesNoTint) {
  BITMAP* b = create_bitmap(16, 16);
  // Magenta is Allegro's mask colour. The white square covers 4 to 11, so (101, 101) below falls
  // on the mask and (108, 108) on white.
  clear_to_color(b, makecol(255, 0, 255));
  rectfill(b, 4, 4, 11, 11, makecol(255, 255, 255));
  PYM_Texture t;
  t.CreateFromBitmap(b);
  destroy_bitmap(b);

  PYM_DrawTexture(t, 100, 100, 0, true, 255);
  EXPECT_EQ(TestReadPixel(101, 101), black);  // magenta cut out
  EXPECT_EQ(TestReadPixel(108, 108), (TestPixel{255, 255, 255}));

  // White at alpha 180 over black should come out near 180, and the limits leave room for
  // rounding.
  PYM_DrawTexture(t, 200, 100, 0, true, 180);  // partly transparent (the mask cuts below half)
  TestPixel faded = TestReadPixel(208, 108);
  EXPECT_GT(faded.r, 150);
  EXPECT_LT(faded.r, 215);

  PYM_DrawTexture(t, 300, 100, 0, true, 255);  // opaque again: not tinted
  EXPECT_EQ(TestReadPixel(308, 108), (TestPixel{255, 255, 255}));
  t.Release();
}

TEST_F(Draw2D, TextDrawsAtItsPositionAndPercentSignsStay) {
  TestPixel white{255, 255, 255};
  // PYM_DrawText takes its text literally. Read as a format, this string would ask for arguments
  // that were not passed.
  PYM_DrawText(PYM_FontStandard, 200, 300, PYM_ColourWhite, "H%s%d");
  int w = PYM_TextWidth(PYM_FontStandard, "H%s%d"), h = PYM_FontHeight(PYM_FontStandard);
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 5);
  int inside = TestCountPixels(200, 300, 200 + w - 1, 300 + h - 1, white);
  EXPECT_GT(inside, 10);
  EXPECT_EQ(TestCountPixels(150, 250, 250 + w, 350 + h, white), inside);  // nothing outside
  // A format text that formats to the same characters draws the same pixels.
  PYM_ClearScreen(PYM_ColourBlack);
  PYM_TextPrintf(200, 300, PYM_ColourWhite, "%s", "H%s%d");
  EXPECT_EQ(TestCountPixels(200, 300, 200 + w - 1, 300 + h - 1, white), inside);
}

// The small and tiny fonts draw at 1.25 and 2.5 times the standard size.
TEST_F(Draw2D, FontSizesAreWholeLargerAndLargest) {
  const char* text = "MMMMMMMMMM";
  int ws = PYM_TextWidth(PYM_FontStandard, text), wm = PYM_TextWidth(PYM_FontSmall, text),
      wt = PYM_TextWidth(PYM_FontTiny, text);
  EXPECT_NEAR(wm, ws * 1.25, ws * 0.05 + 1);
  EXPECT_NEAR(wt, ws * 2.5, ws * 0.05 + 1);
  // Measure what is drawn, not what is reported: the box of lit pixels.
  struct Box {
    int w, h;
  };
  // Clears the screen first, so the box holds the pixels of this one font. The scan covers 640 by
  // 120 pixels from the top left, and text reaching beyond that would be measured too small.
  auto drawn = [&](FONT* f) {
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_DrawText(f, 10, 10, PYM_ColourWhite, text);
    // The limits start beyond any real position, so the first lit pixel sets all four. If nothing
    // is lit, right stays -1 and the box is 0 by 0, which the ASSERT_GT lines then catch for the
    // standard font.
    int left = 10000, right = -1, top = 10000, bottom = -1;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 640; ++x)
        if (!(TestReadPixel(x, y) == black)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right < 0 ? Box{0, 0} : Box{right - left + 1, bottom - top + 1};
  };
  Box ds = drawn(PYM_FontStandard), dm = drawn(PYM_FontSmall), dt = drawn(PYM_FontTiny);
  ASSERT_GT(ds.w, 20);
  ASSERT_GT(ds.h, 4);
  EXPECT_NEAR(dm.w, ds.w * 1.25, ds.w * 0.06 + 1);
  EXPECT_NEAR(dt.w, ds.w * 2.5, ds.w * 0.06 + 1);
  EXPECT_NEAR(dm.h, ds.h * 1.25, 1.5);
  EXPECT_NEAR(dt.h, ds.h * 2.5, 2.5);
}

TEST_F(Draw2D, HintNearTheCornerEndsInsideTheScreen) {
  TestPixel shadowless{128, 128, 128};  // half white over black
  // Text starting 5 pixels from the corner would run off the screen, so the hint has to move left
  // and up. Drawing the hints also empties their list, as the two counts show.
  PYM_AddHint(SCREEN_W - 5, SCREEN_H - 5, "%s", "100% hint");
  EXPECT_EQ(PYM_HintCount(), 1);
  PYM_DrawHints();
  EXPECT_EQ(PYM_HintCount(), 0);
  int tw = PYM_TextWidth(PYM_FontStandard, "100% hint"), f = PYM_FontHeight(PYM_FontStandard);
  // The expected left edge of the moved box: on a screen 640 wide, a text of 60 gives x = 576. One
  // pixel inside it is half white, one pixel to the left is still black.
  int x = SCREEN_W - 4 - tw, y = SCREEN_H - f - 4;
  TestPixel corner = TestReadPixel(x + 1, y + 1);
  EXPECT_NEAR(corner.r, shadowless.r, 2);
  EXPECT_EQ(TestReadPixel(x - 1, y + 1), black);
}

TEST_F(Draw2D, CursorKinds) {
  fake.mouseX = 400;
  fake.mouseY = 300;
  TestPixel white{255, 255, 255}, yellow = TestColour(PYM_ColourYellow);
  PYM_End2D(0);  // no cursor
  EXPECT_EQ(TestCountPixels(395, 295, 420, 325, white), 0);
  PYM_Begin2D();
  PYM_End2D(7);  // unknown: none either
  EXPECT_EQ(TestCountPixels(395, 295, 420, 325, white), 0);
  PYM_Begin2D();
  PYM_End2D(1);
  EXPECT_EQ(TestReadPixel(401, 305), white);  // inside the arrow's head
  // Wipes the white arrow, so that the next reading comes from the cursor drawn with a button
  // held, which is yellow.
  PYM_ClearScreen(PYM_ColourBlack);
  fake.mouseButtons = 1;
  PYM_Begin2D();
  PYM_End2D(1);
  EXPECT_EQ(TestReadPixel(401, 305), yellow);
  EXPECT_FALSE(PYM_In2D);
  PYM_End2D(1);  // outside 2D: nothing at all
  PYM_Begin2D();
}

// The mouse stands on the first corner of one rectangle and on the last corner of another, and
// both count as inside. Moving either edge by one pixel puts it outside.
TEST_F(Draw2D, MouseInRectIncludesBothEnds) {
  fake.mouseX = 10;
  fake.mouseY = 20;
  EXPECT_EQ(PYM_MouseInRect(10, 20, 30, 40), 1);
  EXPECT_EQ(PYM_MouseInRect(0, 0, 10, 20), 1);
  EXPECT_EQ(PYM_MouseInRect(11, 20, 30, 40), 0);
  EXPECT_EQ(PYM_MouseInRect(0, 0, 10, 19), 0);
}
