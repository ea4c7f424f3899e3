// A close request (the window's close button, a signal) while a modal loop
// runs: each ends as its own Cancel, Esc or Done does, with what was edited
// in it thrown away, and the request stays for the screens below.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_colourvalue.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_iconmenu.h"
#include "toolkit/pym_objectpicker.h"
#include "toolkit/pym_toolbar.h"
#include "toolkit/tests/support_input.h"

namespace {

class CloseRequest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    PYM_ResetFocus();
    PYM_ClearCloseRequest();
  }
  void TearDown() override { PYM_ClearCloseRequest(); }
};

void Close(PYM_FakeInput&) { PYM_RequestClose(); }

TEST_F(CloseRequest, EndsEachModalLoopAsItsCancel) {
  struct Case {
    const char* name;
    // Input before the request: something edited that the cancel must drop.
    std::function<void(ScriptedInput&)> before;
    // Runs the loop; true when it ended as its cancel.
    std::function<bool()> run;
  } cases[] = {
      {"message box", [](ScriptedInput&) {}, [] {
         PYM_MessageBox("%s", "Read this");
         return true;
       }},
      {"yes/no box, Enter held back", [](ScriptedInput&) {},
       [] { return PYM_YesNoBox(0, "%s", "Sure?") == 0; }},
      {"text input box", [](ScriptedInput& in) { in.Type("typed"); }, [] {
         char buffer[16] = "kept";
         return PYM_TextInputBox(buffer, 10, "%s", "Name") == 0 && strcmp(buffer, "kept") == 0;
       }},
      {"angle box", [](ScriptedInput& in) { in.Tap(KEY_R); }, [] { return PYM_AngleSelectBox(77) == 77; }},
      {"colour box", [](ScriptedInput& in) { in.Click((SCREEN_W - 320) / 2 + 310, (SCREEN_H - 240) / 2 + 37); },
       [] {
         PYM_ColourValue colour;
         colour.Set(makecol(10, 20, 30));
         colour.SelectBox();
         return colour.Get() == makecol(10, 20, 30);
       }},
      {"file selector", [](ScriptedInput&) {}, [] {
         TestScratchFolder scratch("mubclosegl");  // the working folder while it lives
         scratch.Write("a.map", "x");
         PYM_FileSelector s;
         s.Clear();
         s.Init();
         s.SetTitle("Select Map");
         s.SetPath((scratch.Path() + "/a.map").c_str());
         s.AddExtension("map");
         bool chosen = s.Run();
         s.Clear();
         return !chosen;
       }},
      {"icon menu",
       [](ScriptedInput& in) {
         in.Frame([](PYM_FakeInput& f) { f.keys[KEY_DOWN] = true; })
             .OnRest([](PYM_FakeInput& f) { f.keys[KEY_DOWN] = false; });
       },
       [] {
         PYM_IconMenu menu;
         menu.AddItem("Select", "yes");
         menu.AddItem("Cancel", "cancel");
         menu.ResetSelection();
         return menu.Run(100, 100) == -1;
       }},
      {"object picker", [](ScriptedInput&) {}, [] {
         PYM_ObjectPicker picker;
         BITMAP* b = create_bitmap(32, 32);
         clear_to_color(b, makecol(200, 40, 40));
         picker.AddBitmap(b, "%s", "Tile");
         destroy_bitmap(b);
         picker.SetTitle("Select Tile");
         picker.Layout();
         int edit = 0;
         int picked = picker.Run(0, &edit);
         picker.Clear();
         return picked == -1 && edit == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PYM_ClearCloseRequest();
    ScriptedInput in;
    in.fake.mouseX = 5;
    in.fake.mouseY = 5;
    in.Idle(2);
    c.before(in);
    in.Frame(Close);
    // Enter held down from here on: a box that would take it as Yes or OK
    // has not ended through it.
    in.Frame([](PYM_FakeInput& f) { f.keys[KEY_ENTER] = true; });
    in.graceFrames = 3;  // ended within a few frames of the request
    EXPECT_TRUE(c.run());
    EXPECT_TRUE(PYM_CloseRequested()) << "the request is gone for the screens below ";
  }
}

TEST_F(CloseRequest, EndsTheWaitsForAReleaseAndAButtonHeldDown) {
  ScriptedInput in;
  in.fake.keys[KEY_ESC] = true;
  in.fake.mouseButtons = 1;
  in.OnRest(Close);
  PYM_WaitKeyReleased(KEY_ESC);
  PYM_ClearCloseRequest();
  in.OnRest(Close);
  PYM_WaitMouseReleased();

  PYM_ClearCloseRequest();
  PYM_Toolbar bar;
  bar.Init(100, 100, false);
  bar.AddButtonByIcon("A", "yes", -1);
  bar.Layout();
  in.fake.mouseX = bar.buttons[0].x + 10;
  in.fake.mouseY = bar.buttons[0].y + 10;
  in.fake.mouseButtons = 1;
  in.OnRest(Close);
  PYM_ClearScreen(PYM_ColourBlack);
  PYM_Begin2D();
  EXPECT_EQ(bar.Update(), -1) << "a press cut short by the request counts as no press";
  PYM_End2D(0);
  bar.Clear();
}

TEST_F(CloseRequest, TheExitQuestionIsAskedWithTheRequestSetAside) {
  struct Case {
    const char* name;
    bool answer;
    bool requestedAgain;  // a new request while the question shows
    bool ends;
  } cases[] = {
      {"Yes", true, false, true},
      {"No", false, false, false},
      {"No, asked again meanwhile", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PYM_RequestClose();
    bool setAside = false;
    bool ends = PYM_AskExitQuestion([&] {
      setAside = !PYM_CloseRequested();
      if (c.requestedAgain) PYM_RequestClose();
      return c.answer;
    });
    EXPECT_TRUE(setAside);
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(PYM_CloseRequested(), c.ends);
  }
}

}  // namespace
