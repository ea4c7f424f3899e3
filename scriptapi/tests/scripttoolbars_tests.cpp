/*
 * Calls the script toolbar functions straight from C++ and compares the global toolbar tables and
 * the message log with what the calls should leave behind. The tables keep their state from one
 * call to the next, so the order of steps within a test matters.
 */
#include "scriptapi/scriptapi.h"
#include "script/scriptmodule.h"
#include "script/scripttoolbars.h"
#include "script/tests/script_test_support.h"
#include "toolkit/pym_button.h"

namespace {

using ScriptToolbarTest = ScriptTest;

TEST_F(ScriptToolbarTest, InvalidNumbersAreRefused) {
  // The tests below use toolbars 0 to 4, so -1 and 5 are the nearest numbers outside that range.
  for (int n : {-1, 5, 100}) {
    ClearLog();
    EXPECT_EQ(SC_CreateToolbar(n, "Bad", 0, 0, 0, 0), 0);
    SC_DestroyToolbar(n, 0);
    SC_AddToolbarButton(n, "b", "", "", 0);
    // The three calls log the same text, under the name of the shared number check and not of the
    // function called.
    std::string expected = "SC_IsToolbarNumberValid: Invalid toolbar number " + std::to_string(n);
    EXPECT_EQ(Log(), std::vector<std::string>(3, expected));
  }
  EXPECT_FALSE(SC_AnyToolbar);
}

TEST_F(ScriptToolbarTest, CreateTwiceStartsAgainWithTheNewTitleAndPlace) {
  // The title's %d must come back untouched, and 0x1ff must come back as 0xff, the most that eight
  // bits hold.
  EXPECT_EQ(SC_CreateToolbar(2, "First %d", 10, 20, 1, 0x1ff), 1);
  EXPECT_TRUE(SC_ToolbarExists[2]);
  EXPECT_TRUE(SC_AnyToolbar);
  EXPECT_EQ(SC_ToolbarLocalOnly[2], 0xff);
  EXPECT_EQ(SC_Toolbars[2].title, "First %d");
  EXPECT_TRUE(SC_Toolbars[2].locked);
  SC_AddToolbarButton(2, "Go", "go.bmp", "Go();", 0);
  // This icon name, spelled just so, is what makes the button a separator.
  SC_AddToolbarButton(2, "", "specialseperatorbutton", "", 0);
  ASSERT_EQ(SC_Toolbars[2].buttons.size(), 2u);
  EXPECT_EQ(SC_Toolbars[2].buttons[0].text, "Go");
  EXPECT_EQ(SC_Toolbars[2].buttons[1].type, PYM_ButtonSeparator);

  EXPECT_EQ(SC_CreateToolbar(2, "Second", 30, 40, 0, 1), 1);
  EXPECT_TRUE(SC_Toolbars[2].buttons.empty());
  EXPECT_EQ(SC_Toolbars[2].title, "Second");
  EXPECT_EQ(SC_Toolbars[2].x, 30);
  EXPECT_EQ(SC_Toolbars[2].y, 40);
  EXPECT_FALSE(SC_Toolbars[2].locked);
}

TEST_F(ScriptToolbarTest, DestroyingAndTheEndOfAMap) {
  // Number 3 is in range but has no toolbar, so here the message names the function called.
  SC_DestroyToolbar(3, 0);
  SC_AddToolbarButton(3, "b", "", "", 0);
  std::vector<std::string> expected = {"SC_DestroyToolbar: Toolbar number 3 does not exist",
                                       "SC_AddToolbarButton: Toolbar number 3 does not exist"};
  EXPECT_EQ(Log(), expected);

  SC_CreateToolbar(1, "One", 0, 0, 0, 0);
  SC_CreateToolbar(4, "Four", 0, 0, 0, 0);
  SC_AddToolbarButton(1, "b", "", "", 0);
  SC_DestroyToolbar(1, 0);
  EXPECT_FALSE(SC_ToolbarExists[1]);
  EXPECT_TRUE(SC_AnyToolbar);  // toolbar 4 is still there
  SC_DestroyToolbar(4, 0);
  EXPECT_FALSE(SC_AnyToolbar);

  // The end of a map clears buttons; the toolbar still counts as existing.
  SC_CreateToolbar(0, "Zero", 0, 0, 0, 0);
  SC_AddToolbarButton(0, "b", "", "", 0);
  SC_DestroyToolbars();
  EXPECT_FALSE(SC_AnyToolbar);
  EXPECT_TRUE(SC_ToolbarExists[0]);
  EXPECT_TRUE(SC_Toolbars[0].buttons.empty());
  ClearLog();
  // The exists flag outlived the clearing, so a button can be added without creating the toolbar
  // again.
  SC_AddToolbarButton(0, "again", "", "", 0);
  EXPECT_EQ(SC_Toolbars[0].buttons.size(), 1u);
  SC_DestroyToolbar(0, 0);
  EXPECT_TRUE(Log().empty());

  // Start-up forgets them all.
  SC_CreateToolbar(3, "Three", 0, 0, 0, 0);
  SC_InitScripting();
  for (bool exists : SC_ToolbarExists) EXPECT_FALSE(exists);
  EXPECT_FALSE(SC_AnyToolbar);
}

}  // namespace
