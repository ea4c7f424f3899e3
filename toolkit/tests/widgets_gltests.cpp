// Toolbars, buttons, sliders and edit boxes on a real screen, driven frame
// by frame through the fake input.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <string>

#include "toolkit/pym_button.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_editbox.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_slider.h"
#include "toolkit/pym_toolbar.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/tests/support_input.h"

namespace {

// Runs toolbars, sliders and edit boxes against an open screen and checks the positions, values
// and pixels they leave behind. A test puts mouse and key state into the fake input and then calls
// Frame, which steps that input, clears the screen to black and runs the widgets between the begin
// and end of 2D drawing. The screen is opened once for the suite, while the focus table is reset
// and the scripted input is new for each test. Expected places are built from f, the height of the
// standard font, so they don't depend on one font size.
class Widgets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    // Focus ids are global. Without the reset, boxes of an earlier test could still hold low ids,
    // and the first box of this test would not get id 0 and the focus with it.
    PYM_ResetFocus();
    f = PYM_FontHeight(PYM_FontStandard);
  }
  // One frame: the step's input, then the widgets, on a black screen.
  template <typename F>
  void Frame(F widgets) {
    in.StepFrame();
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_Begin2D();
    widgets();
    PYM_End2D(0);
  }
  ScriptedInput in;
  int f = 0;
};

TEST_F(Widgets, ToolbarLayoutWithASeparator) {
  PYM_Toolbar bar;
  bar.Init(100, 50, false);
  bar.AddButtonByIcon("A", "yes", -1);
  bar.AddSeparator();
  bar.AddButtonByIcon("B", "no", -1);
  bar.Layout();
  ASSERT_EQ(bar.buttons.size(), 3u);
  EXPECT_EQ(bar.buttons[1].type, PYM_ButtonSeparator);
  // The row starts 2 pixels inside the bar, at 102. A button is 32 wide and takes 36 with its gap,
  // so the separator stands at 138; the separator is 6 wide and takes 10, so the next button
  // stands at 148.
  EXPECT_EQ(bar.buttons[0].x, 102);
  EXPECT_EQ(bar.buttons[1].x, 138);
  EXPECT_EQ(bar.buttons[2].x, 148);
  for (const PYM_Button& b : bar.buttons) EXPECT_EQ(b.y, 50 + f + 8);
  int titleWidth = PYM_TextWidth(PYM_FontStandard, "Toolbar") + 6;
  // The bar is as wide as the wider of its title and its button row, which is 4 + 36 + 10 + 36 =
  // 86 here.
  EXPECT_EQ(bar.width, std::max(titleWidth, 4 + 36 + 10 + 36));
  // The buttons start f + 8 below the top and are 32 high, which leaves 8 below them: f + 8 + 32 +
  // 8.
  EXPECT_EQ(bar.height, f + 48);

  bar.SetTitle("%s", "A title far wider than the three buttons of this bar");
  bar.Layout();
  EXPECT_EQ(bar.width, PYM_TextWidth(PYM_FontStandard, bar.title.c_str()) + 6);
  // An empty title no longer sets the width, so the row of 86 does. The status text is added to
  // the row rather than compared with it.
  bar.SetTitle("%s", "");
  bar.SetStatus("%s", "Status text");
  bar.Layout();
  EXPECT_EQ(bar.width, 86 + PYM_TextWidth(PYM_FontStandard, "Status text") + 2);
}

TEST_F(Widgets, ToolbarIsKeptOnTheScreenAsButtonsAreAdded) {
  const struct {
    int x, y, buttons, wantX, wantY;
  } cases[] = {
      {10, 10, 2, 10, 10},
      {630, 10, 1, 640 - 36 - 1, 10},
      {600, 10, 2, 640 - 72 - 1, 10},
      {-50, -20, 1, 0, 0},
      {10, 470, 1, 10, -1},  // -1: 480 - height - 1
  };
  // Neither Layout nor Update is called, so creating the bar and adding buttons must keep it on
  // the screen by themselves. One button at x 630 is moved back to 640 - 36 - 1 = 603; two buttons
  // at 600 are moved to 567.
  for (const auto& c : cases) {
    PYM_Toolbar bar;
    bar.Init(c.x, c.y, false);
    for (int i = 0; i < c.buttons; ++i) bar.AddButtonByIcon("B", "yes", -1);
    EXPECT_EQ(bar.x, c.wantX) << c.x << "," << c.y;
    // The lower limit depends on the bar's height and so on the font, which is why the table holds
    // a marker instead of a number.
    EXPECT_EQ(bar.y, c.wantY == -1 ? 480 - bar.height - 1 : c.wantY) << c.x << "," << c.y;
  }
}

TEST_F(Widgets, ToolbarDragsByItsTitleUnlessLocked) {
  for (bool locked : {false, true}) {
    PYM_Toolbar bar;
    bar.Init(100, 100, locked);
    bar.AddButtonByIcon("A", "yes", -1);
    in.fake.mouseX = 110;
    // Half a text line below the top edge lies in the title strip, above the buttons, so the press
    // takes hold of the bar and not of a button.
    in.fake.mouseY = 100 + f / 2;
    in.fake.mouseButtons = 1;
    Frame([&] { bar.Update(); });  // grabs
    in.fake.mouseX += 30;
    in.fake.mouseY += 20;
    Frame([&] { bar.Update(); });  // moves with the mouse
    // The bar follows the mouse by the same distance, from 100,100 to 130,120. A locked bar gets
    // the same input and must stay where it was.
    int dx = locked ? 0 : 30, dy = locked ? 0 : 20;
    EXPECT_EQ(bar.x, 100 + dx) << locked;
    EXPECT_EQ(bar.y, 100 + dy) << locked;
    in.fake.mouseButtons = 0;
    Frame([&] { bar.Update(); });  // let go
    // Moving on after the release shows that the drag has ended. The button is also up again for
    // the second pass of the loop, which shares this input.
    in.fake.mouseX += 50;
    Frame([&] { bar.Update(); });
    EXPECT_EQ(bar.x, 100 + dx) << locked;
    EXPECT_FALSE(bar.dragging);
  }
}

TEST_F(Widgets, ToolbarOffTheLeftEdgeCreepsBackWhileTheMouseTouchesIt) {
  PYM_Toolbar bar;
  bar.Init(0, 100, false);
  bar.AddButtonByIcon("A", "yes", -1);
  // Set directly and after the button is added, because adding a button moves a bar with a
  // negative x back to 0. One button makes the bar at least 40 wide, so at -30 it still reaches
  // under the mouse at x 0.
  bar.x = -30;
  in.fake.mouseX = 0;
  in.fake.mouseY = 110;
  Frame([&] { bar.Update(); });
  Frame([&] { bar.Update(); });
  // Two frames bring the bar back by 6 pixels in total.
  EXPECT_EQ(bar.x, -24);
  in.fake.mouseButtons = 2;  // any button held: no nudge
  Frame([&] { bar.Update(); });
  EXPECT_EQ(bar.x, -24);
}

TEST_F(Widgets, MousePressCountsOnlyWhenReleasedOnTheButton) {
  PYM_Toolbar bar;
  bar.Init(100, 100, false);
  bar.AddButtonByIcon("A", "yes", -1);
  bar.AddButtonByIcon("B", "no", -1);
  bar.Layout();
  int bx = bar.buttons[1].x + 10, by = bar.buttons[1].y + 10;
  in.fake.mouseX = bx;
  in.fake.mouseY = by;
  in.fake.mouseButtons = 1;
  // -2 is neither an index nor the -1 for no press, so a result that was not assigned would show.
  int result = -2;
  Frame([&] { result = bar.Update(); });  // the wait releases in place
  EXPECT_EQ(result, 1);
  EXPECT_EQ(in.fake.mouseButtons, 0);

  // Moved off before the release: nothing, then or after.
  in.OnRest([](PYM_FakeInput& fi) { fi.mouseX += 40; });
  // The rest callback moves the mouse during the wait for the release. From 10 pixels inside a 32
  // wide button, 40 more lands beyond its right edge, and as this is the last button there is no
  // other one to hit.
  in.fake.mouseX = bx;
  in.fake.mouseButtons = 1;
  Frame([&] { result = bar.Update(); });
  EXPECT_EQ(result, -1);
  in.fake.mouseButtons = 0;
  Frame([&] { result = bar.Update(); });
  EXPECT_EQ(result, -1);
}

TEST_F(Widgets, HotkeysPressOnceAndTheLowerIndexWins) {
  PYM_Toolbar bar;
  bar.Init(100, 100, false);
  bar.AddButtonByIcon("A", "yes", KEY_A);
  bar.AddButtonByIcon("B", "no", KEY_B);
  in.fake.mouseX = 5;
  in.fake.mouseY = 400;
  auto run = [&](bool a, bool b) {
    in.fake.keys[KEY_A] = a;
    in.fake.keys[KEY_B] = b;
    int r = -2;
    Frame([&] { r = bar.Update(); });
    return r;
  };
  EXPECT_EQ(run(false, false), -1);
  EXPECT_EQ(run(true, true), -1);
  EXPECT_EQ(run(false, false), -1);
  // A's press is returned and B's is used up in the same frame: the next call gives -1, not 1.
  EXPECT_EQ(run(false, false), 0);  // both in this frame: the lower index
  EXPECT_EQ(run(false, false), -1);  // once per press
  EXPECT_EQ(run(false, true), -1);
  EXPECT_EQ(run(false, false), -1);
  EXPECT_EQ(run(false, false), 1);
}

TEST_F(Widgets, FinishedTextsAreDrawnWithTheirPercentSigns) {
  const char* text = "100% done %d %s";
  PYM_Toolbar bar;
  bar.Init(20, 100, false);
  bar.AddButtonByIcon("A", "yes", -1);
  bar.SetTitle("%s", text);
  bar.SetStatus("%s", text);
  EXPECT_EQ(bar.title, text);
  EXPECT_EQ(bar.status, text);
  in.fake.mouseX = 5;
  in.fake.mouseY = 400;
  // Ink is whatever is not the panel's fill.
  TestPixel fill = TestColour(PYM_ColourButtonFill);
  int sx = bar.x + 36 + 2, sy = bar.y + bar.height - f - 10;
  int w = PYM_TextWidth(PYM_FontStandard, text);
  // The counted rectangle includes both corners, so w + 20 and f give (w + 21) * (f + 1) pixels.
  // Taking the fill pixels away from that leaves the ink.
  int area = (w + 21) * (f + 1);
  int drawn = 0, reference = 0;
  Frame([&] {
    bar.Update();
    drawn = area - TestCountPixels(sx, sy, sx + w + 20, sy + f, fill);
  });
  // The same window drawn by hand, the status text drawn where it stands.
  Frame([&] {
    // This frame has to come second, since it takes the bar's size as Update left it. If Update
    // used the finished text as a format again, %d and %s would be replaced and the ink would
    // differ.
    PYM_DrawPanel(bar.x, bar.y, bar.x + bar.width - 1, bar.y + bar.height - 1, 255, "%s", text);
    PYM_DrawText(PYM_FontStandard, sx, sy, PYM_ColourText, text);
    reference = area - TestCountPixels(sx, sy, sx + w + 20, sy + f, fill);
  });
  // Two blank areas would compare equal as well, so the reference must first be shown to hold some
  // ink.
  EXPECT_GT(reference, 20);
  EXPECT_EQ(drawn, reference);
}

TEST_F(Widgets, SliderByMouse) {
  int v = 0;
  PYM_Slider s;
  PYM_InitSlider(&s, "Red", 10, 50, 200, 15, 0, 255, false, 10, &v, -1);
  // The handle of 10 is raised to 20, which leaves 180 pixels of travel starting at x 20. At 24
  // that is 4 * 100 / 180 = 2 per cent, and 2 per cent of 255 is 5.1, cut to 5.
  const int cases[][2] = {{22, 2}, {24, 5}, {26, 7}, {10, 0}, {210, 255}, {110, 127}};
  for (const auto& c : cases) {
    in.fake.mouseX = c[0];
    in.fake.mouseY = 55;
    in.fake.mouseButtons = 1;
    Frame([&] { PYM_UpdateSlider(&s); });
    EXPECT_EQ(v, c[1]) << c[0];
  }
  in.fake.mouseButtons = 0;
  // With the button down, x 50 would give 16 per cent, or 40. Hovering must leave the 127 of the
  // last press.
  in.fake.mouseX = 50;
  Frame([&] { PYM_UpdateSlider(&s); });
  EXPECT_EQ(v, 127);
  EXPECT_EQ(PYM_HintCount(), 0);  // drawn at the end of the frame
}

TEST_F(Widgets, SliderWithMaxZeroShowsOnlyItsTrack) {
  int v = 0;
  TestPixel handle = TestColour(PYM_ColourHandleFill);
  // The pass with 255 is the control: it shows that the pixel count does find a handle at this
  // place when one is drawn.
  for (int max : {0, 255}) {
    PYM_Slider s;
    PYM_InitSlider(&s, "Level", 100, 100, 200, 20, 0, max, false, -1, &v, -1);
    in.fake.mouseX = 150;
    in.fake.mouseY = 110;
    in.fake.mouseButtons = 1;
    int handlePixels = -1;
    Frame([&] {
      PYM_UpdateSlider(&s);
      handlePixels = TestCountPixels(100, 100, 300, 120, handle);
    });
    if (max == 0) {
      EXPECT_EQ(handlePixels, 0);
      EXPECT_EQ(v, 0);
    } else {
      EXPECT_GT(handlePixels, 100);
      EXPECT_EQ(v, 56);  // (150 - 100 - 10) * 100 / 180 = 22 per cent of 255
    }
  }
}

TEST_F(Widgets, SliderWhoseHandleFillsTheTrackTakesClicks) {
  const struct {
    int length, handle, page;
  } cases[] = {{20, -1, -1}, {30, 300, -1}, {100, -1, 100}};
  // In these cases the handle is at least as long as the track: 20 on 20, 300 replaced by 32 on
  // 30, and 100 * 100 / 10 = 1000 on 100. The travel the mouse position is divided by would be
  // zero or negative, so clicks must leave the value at 4.
  for (const auto& c : cases) {
    int v = 4;
    PYM_Slider s;
    PYM_InitSlider(&s, "Fit", 100, 100, c.length, 20, 0, 9, false, c.handle, &v, c.page);
    for (int mx = 100; mx <= 100 + c.length; mx += 5) {
      in.fake.mouseX = mx;
      in.fake.mouseY = 110;
      in.fake.mouseButtons = 1;
      Frame([&] { PYM_UpdateSlider(&s); });
      EXPECT_EQ(v, 4) << c.length << " at " << mx;
    }
  }
}

TEST_F(Widgets, EditBoxTakesFocusByClickAndOneKeyPerUpdate) {
  PYM_EditBox a, b;
  a.Init("", "First", 20, 100, 200, 20);
  b.Init("", "Second", 20, 200, 200, 20);
  ASSERT_TRUE(a.HasFocus());
  in.fake.mouseX = 30;
  in.fake.mouseY = 205;
  in.fake.mouseButtons = 1;
  Frame([&] { a.Update(); b.Update(); });
  EXPECT_TRUE(b.HasFocus());
  in.fake.mouseButtons = 0;
  for (char c : std::string("hi%d")) PYM_FakePushKey(&in.fake, TestKeyFor(c));
  // A buffered key holds the scancode above the low 8 bits and the character in them; 13 is the
  // carriage return.
  PYM_FakePushKey(&in.fake, KEY_ENTER << 8 | 13);
  Frame([&] { a.Update(); b.Update(); });
  EXPECT_EQ(b.text, "h");
  EXPECT_EQ(in.fake.keyCount, 4);
  // Four more updates take i, the percent sign, d and Enter. Box a is updated first in each frame
  // but has no focus, so it must leave the keys alone.
  for (int i = 0; i < 4; ++i) Frame([&] { a.Update(); b.Update(); });
  EXPECT_EQ(b.text, "hi%d");
  EXPECT_EQ(a.text, "");
  // Enter went back to the buffer for the owner.
  ASSERT_EQ(in.fake.keyCount, 1);
  EXPECT_EQ(in.fake.keyBuffer[0], KEY_ENTER << 8 | 13);
}

TEST_F(Widgets, EditBoxMovesTheCaretToTheEndWhenTheTextChangesFromOutside) {
  PYM_EditBox box;
  box.Init("abc", "", 20, 100, 200, 20);
  in.fake.mouseX = 5;
  in.fake.mouseY = 400;
  PYM_FakePushKey(&in.fake, KEY_LEFT << 8);
  Frame([&] { box.Update(); });
  EXPECT_EQ(box.caret, 2);
  // Written past the box's own methods, so Update has to notice the change itself, and before it
  // takes the key. With the caret still at 2 the result would be "abxcdef".
  box.text = "abcdef";
  PYM_FakePushKey(&in.fake, KEY_X << 8 | 'x');
  Frame([&] { box.Update(); });
  EXPECT_EQ(box.text, "abcdefx");
}

TEST_F(Widgets, LongTextScrollsOneCharacterPerUpdate) {
  PYM_EditBox box;
  box.Init("", "", 20, 100, 60, 200);
  box.SetText(std::string(80, 'W').c_str());
  in.fake.mouseX = 5;
  in.fake.mouseY = 400;
  int last = 0, steps = 0;
  // The loop ends when an update no longer scrolls. The bound of 200 is well above the 80
  // characters, so it only stops a scroll that would not settle.
  for (int i = 0; i < 200; ++i) {
    Frame([&] { box.Update(); });
    if (box.scroll == last) break;
    EXPECT_EQ(box.scroll, last + 1);
    last = box.scroll;
    ++steps;
  }
  EXPECT_GT(steps, 40);
  int shown = PYM_TextWidth(PYM_FontStandard, box.text.substr(box.scroll).c_str());
  EXPECT_LE(shown, 60);
  // Back to the start: one character per update the other way.
  for (int i = 0; i < 3; ++i) PYM_FakePushKey(&in.fake, KEY_HOME << 8);
  // The caret is placed by hand because Home does not move it.
  box.caret = 0;
  // Keeps Update from taking the text as changed from outside, which would send the caret back to
  // the end.
  box.lastSeen = box.text;
  Frame([&] { box.Update(); });
  EXPECT_EQ(box.scroll, last - 1);
}

TEST_F(Widgets, EditBoxCountLineForAFullBox) {
  PYM_EditBox box;
  box.Init("", "Name", 20, 100, 200, 6);
  box.showCount = true;
  in.fake.mouseX = 5;
  in.fake.mouseY = 400;
  for (char c : std::string("abcdefg")) PYM_FakePushKey(&in.fake, TestKeyFor(c));
  for (int i = 0; i < 7; ++i) Frame([&] { box.Update(); });
  EXPECT_EQ(box.text, "abcde");
  TestPixel black = TestColour(PYM_ColourBlack);
  int drawn = 0, reference = 0;
  // Frame clears to black, where black text could not be counted, so this frame is put together by
  // hand on white.
  PYM_ClearScreen(PYM_ColourWhite);
  in.StepFrame();
  PYM_ClearScreen(PYM_ColourWhite);
  PYM_Begin2D();
  box.Update();
  drawn = TestCountPixels(20, 100 + f + 10, 400, 100 + 2 * f + 10, black);
  PYM_ClearScreen(PYM_ColourWhite);
  // The same line is drawn at the same place on a fresh white screen. A maximum length of 6 holds
  // 5 characters, and the count line shows that usable number, not 6.
  PYM_DrawText(PYM_FontStandard, 20, 100 + f + 10, PYM_ColourBlack, "5 of 5 character(s)");
  reference = TestCountPixels(20, 100 + f + 10, 400, 100 + 2 * f + 10, black);
  PYM_End2D(0);
  EXPECT_GT(reference, 20);
  EXPECT_EQ(drawn, reference);
}

}  // namespace
