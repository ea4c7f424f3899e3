// The modal dialogs, answered through the fake input frame by frame.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_colourvalue.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_textinput.h"
#include "toolkit/pym_toolbar.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/tests/support_input.h"

namespace {

// A modal call returns only once its dialog closes, so a test queues its whole input script first
// and then makes the call, which uses the script up frame by frame. Later dialogs in the same test
// get a further ScriptedInput, whose frame count starts from zero.
class Dialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    // Focus ids outlive a single dialog. Starting from none lets a test expect PYM_AllocFocus to
    // return 0 once its dialogs have closed.
    PYM_ResetFocus();
    // MUB_SHOTS=<folder> keeps a picture of every frame, to look at.
    if (const char* shots = getenv("MUB_SHOTS")) {
      // The running test's name is part of the prefix, so tests sharing one folder do not
      // overwrite each other's pictures.
      const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
      in.shotPrefix = std::string(shots) + "/" + t->name() + "_";
    }
    // The pointer rests near the top left corner, away from the buttons of the centred dialogs,
    // until a script clicks.
    in.fake.mouseX = 5;
    in.fake.mouseY = 5;
  }
  // Every frame of the script was shown: the dialog stayed open to its end.
  void ExpectWholeScriptRan(int steps) { EXPECT_GE(in.frames, steps); }
  ScriptedInput in;
};

// Where a dialog's window puts its buttons.
PYM_Toolbar QuestionBar(const char* title, const char* text, bool twoButtons) {
  PYM_Toolbar bar;
  // Built from the same title and text as the box under test, because the window's size and button
  // positions follow from them. The text must be the finished message, since nothing is formatted
  // here. Layout has to run before any button coordinate is read.
  PYM_QuestionWindow(&bar, title, text, twoButtons);
  bar.Layout();
  return bar;
}

TEST_F(Dialogs, MessageBoxClosesOnEnterOrAClickOnOk) {
  // The message holds percent signs of its own and goes in as an argument, so it must not be
  // formatted a second time. Two idle frames and three for the tap make the five expected below.
  in.Idle(2).Tap(KEY_ENTER);
  PYM_MessageBox("%s", "Saved 100% of %s");
  EXPECT_EQ(in.frames, 5);

  PYM_Toolbar bar = QuestionBar("! Message", "Error reading base\\maps\\a%d.map", false);
  ScriptedInput click;
  // The first button is OK. The click lands 10 pixels inside it, and the box closes on the frame
  // after the idle one.
  click.Idle(1).Click(bar.buttons[0].x + 10, bar.buttons[0].y + 10);
  PYM_ErrorReadingBox("base\\maps\\a%d.map");
  EXPECT_EQ(click.frames, 2);
}

TEST_F(Dialogs, ALongMessageStaysOnTheScreenWithItsReason) {
  // A failed save of a 300-character name, and a text of one word too long
  // for any line.
  std::string name = "/home/player/maps/" + std::string(300, 'n') + ".map";
  // The name is one word of over 300 characters, so wrapping at spaces alone cannot make it fit;
  // the reason in brackets comes last, where cutting the text short would lose it.
  std::string failedSave = "Error writing Unable to create " + name + " (the folder is read-only)";
  std::string oneWord(400, 'w');
  for (const std::string& text : {failedSave, oneWord, std::string("Short")}) {
    PYM_Toolbar bar = QuestionBar("! Message", text.c_str(), false);
    EXPECT_GE(bar.x, 0) << text;
    EXPECT_GE(bar.y, 0) << text;
    EXPECT_LE(bar.x + bar.width, SCREEN_W) << text;
    EXPECT_LE(bar.y + bar.height, SCREEN_H) << text;
    const PYM_Button& ok = bar.buttons[0];
    EXPECT_TRUE(ok.x >= 0 && ok.x + ok.w <= SCREEN_W && ok.y >= 0 && ok.y + ok.h <= SCREEN_H) << text;
    // Every line fits; put together the lines give back the whole text.
    std::string joined, line;
    std::stringstream lines(bar.status);
    while (std::getline(lines, line)) {
      // Each line is measured with the 38 pixels that precede it in the bar, so a line that fits
      // by its own width can still fail here.
      EXPECT_LE(bar.x + 36 + 2 + PYM_TextWidth(PYM_FontStandard, line.c_str()), bar.x + bar.width)
          << line;
      joined += line;
    }
    // A break at a space drops that space, while a break inside a long word drops nothing. With
    // the spaces removed from both sides, the two kinds of break compare equal and only lost or
    // repeated characters show.
    std::string squeezed = text;
    squeezed.erase(std::remove(squeezed.begin(), squeezed.end(), ' '), squeezed.end());
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    EXPECT_EQ(joined, squeezed);
  }
  PYM_Toolbar bar = QuestionBar("! Message", failedSave.c_str(), false);
  EXPECT_NE(bar.status.find('\n'), std::string::npos);
  // The reason's final ten characters must end the last line, so its position is the line's length
  // less 10.
  EXPECT_EQ(bar.status.substr(bar.status.rfind('\n') + 1).find("read-only)"),
            bar.status.substr(bar.status.rfind('\n') + 1).size() - 10);
  // A click on the OK button where it is drawn closes the box.
  in.Idle(1).Click(bar.buttons[0].x + 10, bar.buttons[0].y + 10);
  PYM_MessageBox("%s", failedSave.c_str());
  EXPECT_EQ(in.frames, 2);
}

// The text has 61 lines, more than fit. The start and the end must survive, with a line of three
// dots standing for what was dropped between them.
TEST_F(Dialogs, AMessageTallerThanTheScreenKeepsItsLastLines) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line" + std::to_string(i) + "\n";
  text += "the reason";
  PYM_Toolbar bar = QuestionBar("! Message", text.c_str(), false);
  EXPECT_GE(bar.y, 0);
  EXPECT_LE(bar.y + bar.height, SCREEN_H);
  EXPECT_EQ(bar.status.substr(0, 6), "line0\n");
  EXPECT_NE(bar.status.find("\n...\n"), std::string::npos);
  EXPECT_EQ(bar.status.substr(bar.status.size() - 10), "the reason");
}

TEST_F(Dialogs, AnEnterHeldAsTheBoxOpensDoesNotCloseIt) {
  // The key is already down before the box opens. It is released on the sixth frame and stays up
  // for five more, which makes 11 frames with the box still open; only the fresh press then closes
  // it, three frames later. Had the held key counted, the frame count would be lower.
  in.fake.keys[KEY_ENTER] = true;
  in.Idle(5).Frame([](PYM_FakeInput& f) { f.keys[KEY_ENTER] = false; }).Idle(5);
  int open = 11;
  in.Tap(KEY_ENTER);
  PYM_MessageBox("%s", "Held");
  EXPECT_EQ(in.frames, open + 3);
}

TEST_F(Dialogs, YesNoAnswers) {
  // The title and text must match what PYM_YesNoBox shows, or the clicks below would miss the
  // buttons. The scripts refer to this bar, so it has to outlive the loop.
  PYM_Toolbar bar = QuestionBar("Yes or No?", "Delete 50% of it?", true);
  const struct {
    const char* name;
    std::function<void(ScriptedInput&)> script;
    int answer;
  } cases[] = {
      {"Enter", [](ScriptedInput& s) { s.Tap(KEY_ENTER); }, 1},
      {"Escape", [](ScriptedInput& s) { s.Tap(KEY_ESC); }, 0},
      {"click Yes", [&](ScriptedInput& s) { s.Click(bar.buttons[0].x + 5, bar.buttons[0].y + 5); }, 1},
      {"click No", [&](ScriptedInput& s) { s.Click(bar.buttons[1].x + 5, bar.buttons[1].y + 5); }, 0},
  };
  for (const auto& c : cases) {
    ScriptedInput s;
    // One frame with no key down comes before each answer, so that the press is seen as new.
    s.Idle(1);
    c.script(s);
    EXPECT_EQ(PYM_YesNoBox(1, "%s", "Delete 50% of it?"), c.answer) << c.name;
  }
}

TEST_F(Dialogs, TextInputBoxEditsConfirmsAndCancels) {
  // The buffer is one byte longer than the length passed, for the terminator. The result, "hello
  // w%d", has nine characters, which is the most that typing can reach with a length of 10, and
  // its percent sign must come back as plain text.
  char buffer[11] = "hello";
  in.Type(" w%d").Tap(KEY_ENTER);
  EXPECT_EQ(PYM_TextInputBox(buffer, 10, "%s", "Name"), 1);
  EXPECT_STREQ(buffer, "hello w%d");

  ScriptedInput cancel;
  cancel.Type("xyz").Tap(KEY_ESC);
  EXPECT_EQ(PYM_TextInputBox(buffer, 10, "%s", "Name"), 0);
  EXPECT_STREQ(buffer, "hello w%d");
  // The box gave its focus id back each time.
  EXPECT_EQ(PYM_AllocFocus(), 0);
}

TEST_F(Dialogs, TextInputBoxNeverWritesPastTheCallersBuffer) {
  const struct {
    const char* start;
    const char* typed;
    int maxLength;
    const char* result;
  } cases[] = {
      {"abcdefghij", "", 4, "abcd"},   // cut to maxLength
      {"", "abcdefgh", 4, "abc"},      // typing stops at maxLength - 1
      {"abcdefghij", "xyz", 4, "abcd"},
      {"", "xyz", 1, ""},
      {"", "xyz", 0, ""},
  };
  for (const auto& c : cases) {
    char memory[64];
    // Every byte starts as a known pattern, so a write outside the caller's part of the array
    // shows up afterwards.
    memset(memory, 0x5a, sizeof memory);
    size_t len = strlen(c.start);
    memcpy(memory, c.start, len + 1);
    if ((int)len > c.maxLength) {
      // The caller's buffer is maxLength + 1: its terminator sits there.
      memory[c.maxLength] = '\0';
      // Puts the pattern back over the tail of the long start text. With "abcdefghij" and a length
      // of 4, index 4 becomes the terminator and indexes 5 to 63 hold the pattern again.
      memset(memory + c.maxLength + 1, 0x5a, sizeof memory - c.maxLength - 1);
    }
    ScriptedInput s;
    s.Type(c.typed).Idle(1).Tap(KEY_ENTER);
    EXPECT_EQ(PYM_TextInputBox(memory, c.maxLength, "%s", "Text"), 1) << c.maxLength;
    EXPECT_STREQ(memory, c.result) << c.start << " + " << c.typed;
    // Index maxLength may hold the terminator, so the check starts one past it. With a length of 0
    // only the first byte belongs to the caller.
    for (size_t i = (size_t)c.maxLength + 1; i < sizeof memory; ++i)
      ASSERT_EQ((unsigned char)memory[i], 0x5a) << "written at " << i;
  }
}

TEST_F(Dialogs, TextInputBoxOkByClick) {
  char buffer[21] = "";
  // A second dialog with the same prompt and length serves only to find where Ok lies. It is
  // closed before the modal call, so the two are never open together.
  PYM_TextInputDialog layout;
  layout.Init(buffer, "Prompt", 20);
  layout.ShowCount();
  int okX = layout.okButton.x + 5, okY = layout.okButton.y + 5;
  layout.Close();
  in.Type("ab").Click(okX, okY);
  EXPECT_EQ(PYM_TextInputBox(buffer, 20, "%s", "Prompt"), 1);
  EXPECT_STREQ(buffer, "ab");
}

TEST_F(Dialogs, TextInputDialogIsAsWideAsItsPrompt) {
  std::string prompt;
  while (PYM_TextWidth(PYM_FontStandard, prompt.c_str()) < 700) prompt += "W";
  char buffer[8] = "";
  PYM_TextInputDialog d;
  d.Init(buffer, prompt.c_str(), 7);
  // A prompt of 700 pixels or more is past the 450 minimum, so the prompt plus 20 sets the width;
  // for the short prompt below, the minimum or the edit box plus 40 does.
  EXPECT_EQ(d.w, PYM_TextWidth(PYM_FontStandard, prompt.c_str()) + 20);
  EXPECT_TRUE(PYM_FocusedId == d.editBox.focusId);
  d.Close();
  PYM_TextInputDialog small;
  small.Init(buffer, "x", 7);
  int boxW = small.editBox.w;
  EXPECT_EQ(small.w, std::max(450, boxW + 40));
  small.Close();
}

// Whether two rectangles (left, top, width, height) share a pixel.
bool Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  // Rectangles that only touch do not overlap: one from 0 with width 10 and one from 10 give 10 <
  // 10, which is false. Callers add 1 to widths and heights to count the far edge as part of the
  // shape.
  return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}

TEST_F(Dialogs, TextInputButtonsStandClearOfTheBoxItsLabelAndItsCount) {
  const int f = PYM_FontHeight(PYM_FontStandard);
  std::string wide;
  while (PYM_TextWidth(PYM_FontStandard, wide.c_str()) < 560) wide += "W";
  const struct {
    const char* prompt;
    int maxLength;
    bool count;
  } cases[] = {
      {"Enter a new number (0 to 20)", 6, true},  // the options dialog's number box
      {"Enter a new string value", 64, true},
      {"Name", 10, false},
      {"", 10, true},  // no label: no count either
      {wide.c_str(), 20, true},
  };
  for (const auto& c : cases) {
    char buffer[80] = "";
    PYM_TextInputDialog d;
    d.Init(buffer, c.prompt, c.maxLength);
    if (c.count) d.ShowCount();
    const PYM_EditBox& e = d.editBox;
    // Stands for a wide count line, so the buttons stay clear of it even when the numbers have
    // five digits.
    const int countW = PYM_TextWidth(PYM_FontStandard, "99999 of 99999 character(s)");
    const int labelW = PYM_TextWidth(PYM_FontStandard, c.prompt);
    for (const PYM_Button* b : {&d.okButton, &d.cancelButton}) {
      EXPECT_FALSE(Overlap(b->x, b->y, b->w + 1, b->h + 1, e.x, e.y, e.w + 1, e.h + 1)) << c.prompt;
      if (c.prompt[0]) {
        // The label occupies one font height ending 2 pixels above the box; the count starts 10
        // pixels below the first font height of the box.
        EXPECT_FALSE(Overlap(b->x, b->y, b->w + 1, b->h + 1, e.x, e.y - f - 2, labelW, f)) << c.prompt;
        if (c.count) {
          EXPECT_FALSE(Overlap(b->x, b->y, b->w + 1, b->h + 1, e.x, e.y + f + 10, countW, f))
              << c.prompt;
        }
      }
      // Inside the window.
      EXPECT_GE(b->x, d.x) << c.prompt;
      EXPECT_LE(b->y + b->h, d.y + d.h) << c.prompt;
    }
    // One row, Cancel 10 inside the right edge, Ok 10 left of it.
    EXPECT_EQ(d.okButton.y, d.cancelButton.y) << c.prompt;
    EXPECT_EQ(d.cancelButton.x + d.cancelButton.w, d.x + d.w - 10) << c.prompt;
    EXPECT_EQ(d.okButton.x + d.okButton.w, d.cancelButton.x - 10) << c.prompt;
    EXPECT_GE(d.h, 6 * f) << c.prompt;
    d.Close();
  }
}

// As drawn: the count line under the box has its ink and none of a button's
// bevel in the whole band from the label to the count.
TEST_F(Dialogs, NumberBoxDrawsItsCountWhereNoButtonIs) {
  const int f = PYM_FontHeight(PYM_FontStandard);
  char buffer[8] = "12";
  PYM_TextInputDialog d;
  d.Init(buffer, "Enter a new number (0 to 20)", 6);
  d.ShowCount();
  // No modal loop runs here: the test advances the input itself, opens the frame and calls Update
  // once. The pixels are counted before the frame is ended and flipped.
  in.Idle(1).StepFrame();
  PYM_ClearAndBegin2D();
  d.Update();
  const PYM_EditBox& e = d.editBox;
  const TestPixel bevel = TestColour(PYM_ColourBevelLight), ink = TestColour(PYM_ColourBlack);
  EXPECT_EQ(TestCountPixels(d.x + 1, e.y - f - 2, d.x + d.w - 1, e.y + 2 * f + 10, bevel), 0);
  EXPECT_GT(TestCountPixels(e.x, e.y + f + 10, e.x + 200, e.y + 2 * f + 10, ink), 20);
  // Shows that the bevel colour really is drawn around Ok, so the zero counted in the band above
  // cannot come from looking for a wrong colour.
  EXPECT_GT(TestCountPixels(d.okButton.x - 1, d.okButton.y - 1, d.okButton.x + d.okButton.w,
                            d.okButton.y + d.okButton.h, bevel), 20);
  PYM_End2DAndFlip();
  d.Close();
}

TEST_F(Dialogs, NumberInputBox) {
  const struct {
    const char* typed;
    int min, max;
    bool outOfRange;  // then a message box must be answered too
    int result, value;
  } cases[] = {
      {"42", 0, 255, false, 1, 42},
      {"300", 0, 255, true, 0, -7},
      {"abc", 0, 255, false, 1, 0},
      {"1234567", 0, 99999, false, 1, 12345},  // five characters at most
      {"-3", -5, 5, false, 1, -3},
      {"21", 0, 20, true, 0, -7},
  };
  for (const auto& c : cases) {
    ScriptedInput s;
    s.Type(c.typed).Idle(1).Tap(KEY_ENTER);
    // One frame for each typed character, one idle and three for the tap: "42" needs 6.
    int steps = (int)strlen(c.typed) + 4;
    if (c.outOfRange) {
      // The range message opens after the number box and needs its own Enter. Its two idle frames
      // and the tap add 5, so "300" needs 12; without that message the script would not run to its
      // end.
      s.Idle(2).Tap(KEY_ENTER);
      steps += 5;
    }
    // A value no case enters, so finding it afterwards proves that a refused number left the
    // caller's variable alone.
    int value = -7;
    EXPECT_EQ(PYM_NumberInputBox(&value, c.min, c.max, "%s", "Count"), c.result) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_GE(s.frames, steps) << c.typed;
  }
  ScriptedInput cancel;
  cancel.Type("12").Tap(KEY_ESC);
  int value = 3;
  EXPECT_EQ(PYM_NumberInputBox(&value, 0, 20, "%s", ""), 0);
  EXPECT_EQ(value, 3);
}

TEST_F(Dialogs, AngleSelectBox) {
  // Gives a script that keeps a key down for the given number of frames: the pressing frame,
  // frames - 1 idle ones, then the release. The inner function copies both arguments because it
  // runs after this one has returned.
  auto held = [](int scancode, int frames) {
    return [scancode, frames](ScriptedInput& s) {
      s.Frame([scancode](PYM_FakeInput& f) { f.keys[scancode] = true; });
      s.Idle(frames - 1);
      s.Frame([scancode](PYM_FakeInput& f) { f.keys[scancode] = false; });
    };
  };
  // Up and Down turn by 32 and wrap within 256: 10 - 32 gives 234 and 250 + 32 gives 26. Left and
  // Right move by 1 for each frame held and stop at 0 and 255, so three frames from 50 give 47.
  const struct {
    const char* name;
    int start;
    std::function<void(ScriptedInput&)> script;
    int result;
  } cases[] = {
      {"rotate left", 10, [](ScriptedInput& s) { s.Tap(KEY_UP).Tap(KEY_ENTER); }, 234},
      {"rotate right", 250, [](ScriptedInput& s) { s.Tap(KEY_DOWN).Tap(KEY_ENTER); }, 26},
      {"cancel after changes", 10, [](ScriptedInput& s) { s.Tap(KEY_UP).Tap(KEY_R).Tap(KEY_ESC); }, 10},
      {"reset", 99, [](ScriptedInput& s) { s.Tap(KEY_R).Tap(KEY_ENTER); }, 0},
      {"left held at 0", 2, [&](ScriptedInput& s) { held(KEY_LEFT, 6)(s); s.Tap(KEY_ENTER); }, 0},
      {"right held at 255", 253, [&](ScriptedInput& s) { held(KEY_RIGHT, 6)(s); s.Tap(KEY_ENTER); }, 255},
      {"left held 3 frames", 50, [&](ScriptedInput& s) { held(KEY_LEFT, 3)(s); s.Tap(KEY_ENTER); }, 47},
      {"enter a value", 5,
       [](ScriptedInput& s) { s.Tap(KEY_V).Type("77").Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER); }, 77},
      {"enter a value out of range", 5,
       [](ScriptedInput& s) {
         // Three Enters answer three windows in turn: the number box, its range message and the
         // angle dialog, which keeps its 5.
         s.Tap(KEY_V).Type("777").Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER);
       },
       5},
  };
  for (const auto& c : cases) {
    ScriptedInput s;
    s.fake.mouseX = 5;
    s.fake.mouseY = 5;
    s.Idle(1);  // the buttons first see the keys up
    c.script(s);
    EXPECT_EQ(PYM_AngleSelectBox((uint8_t)c.start), c.result) << c.name;
  }
}

TEST_F(Dialogs, AngleSliderTakesTheMouse) {
  int f = PYM_FontHeight(PYM_FontStandard);
  // The corner of a centred 400 by 250 window. The slider's offsets are written out by hand, so a
  // change to the dialog's layout must be repeated here.
  int dx = (SCREEN_W - 400) / 2, dy = (SCREEN_H - 250) / 2;
  // The far end of the track is 255; then OK.
  in.Click(dx + 3 + 394, dy + f + 7 + 12).Idle(1).Tap(KEY_ENTER);
  EXPECT_EQ(PYM_AngleSelectBox(10), 255);
}

TEST_F(Dialogs, AngleSelectBoxWithoutItsImageLogsAndGivesTheAngleBack) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // mkdtemp writes the finished name over the X characters, so this has to be a writable array.
  char folder[] = "/tmp/angleXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // In an empty working folder the image cannot be found, and the log, opened by its relative
  // name, lands there as well. It must therefore be read before changing back.
  ASSERT_EQ(chdir(folder), 0);
  uint8_t result = PYM_AngleSelectBox(77);
  std::ifstream log(PYM_ErrorLogName);
  std::stringstream text;
  text << log.rdbuf();
  // The old folder is restored before the results are checked, so a failed check does not leave
  // later tests in the temporary one.
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(result, 77);
  EXPECT_EQ(in.frames, 0);
  EXPECT_NE(text.str().find("PYM_AngleSelectBox: Unable to read \"_rotate\" entry from datafile"),
            std::string::npos);
  // rmdir removes only an empty folder, so the log has to go first.
  remove((std::string(folder) + "/" + PYM_ErrorLogName).c_str());
  rmdir(folder);
  // This flag is global and would otherwise stay set for the tests that follow.
  PYM_ErrorsLogged = false;
}

TEST_F(Dialogs, ColourSelectBox) {
  // The corner of a centred 320 by 240 window; the tracks start 10 pixels in and are 300 long.
  // Green is never clicked and must keep its 20.
  int dx = (SCREEN_W - 320) / 2, dy = (SCREEN_H - 240) / 2;
  PYM_ColourValue colour;
  colour.Set(makecol(10, 20, 30));
  // Red to the far end, blue to the start, then Ok.
  in.Click(dx + 10 + 300, dy + 30 + 7).Click(dx + 10, dy + 110 + 7).Tap(KEY_ENTER);
  colour.SelectBox();
  EXPECT_EQ(colour.GetR(), 255);
  EXPECT_EQ(colour.GetG(), 20);
  EXPECT_EQ(colour.GetB(), 0);

  ScriptedInput cancel;
  // Red is dragged to 0 before Escape, so getting 255 back shows that cancelling restores the
  // colour from before the dialog opened.
  cancel.Click(dx + 10, dy + 30 + 7).Tap(KEY_ESC);
  colour.SelectBox();
  EXPECT_EQ(colour.Get(), makecol(255, 20, 0));
}

}  // namespace
