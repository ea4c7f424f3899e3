// The script's modal boxes on a real screen, answered through fake input:
// the input box edits the script's own string in place, the time a box
// stays open does not count against the statement's time budget, a
// statement opens a limited number of boxes, and a close request ends the
// box showing and stops its statement.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "script/scriptlimits.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "script/tests/script_test_support.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/tests/support_input.h"

namespace {

class ScriptDialogsTest : public ScriptTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void TearDown() override {
    PYM_ClearCloseRequest();
    ScriptTest::TearDown();
  }

  void Run(const char* statement) {
    SC_AddScriptToQueue(statement, false);
    SC_RunScriptQueue();
  }
};

// A frame step that keeps the box open for longer than a statement may run.
void Wait(PYM_FakeInput&) { usleep((SC_SCRIPT_TIME_BUDGET_MS + 200) * 1000); }

TEST_F(ScriptDialogsTest, TheInputBoxStartsWithTheScriptsTextAndChangesItOnlyWhenConfirmed) {
  Write("base/game/game.c",
        "string name = \"Rookie\";\n"
        "void Ask() {\n"
        "  int r = SC_StringInputBox(name, 20, \"Call sign?\");\n"
        "  SC_ConsoleMessage(r + \" [\" + name + \"]\");\n"
        "}\n"
        "void AskLocal() {\n"
        "  string s = \"abc\";\n"
        "  string@ same = s;\n"
        "  int r = SC_StringInputBox(s, 5, \"Short\");\n"
        "  SC_ConsoleMessage(r + \" [\" + s + \"] [\" + same + \"]\");\n"
        "}\n");
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  ClearLog();
  struct Case {
    const char* statement;
    const char* typed;
    int key;
    const char* logged;
  } cases[] = {
      {"Ask();", "", KEY_ENTER, "1 [Rookie]"},     // confirmed as it came: the script's text
      {"Ask();", " 7", KEY_ENTER, "1 [Rookie 7]"},  // typed after the script's text
      {"Ask();", "zz", KEY_ESC, "0 [Rookie 7]"},    // cancelled: left as it was
      {"AskLocal();", "defgh", KEY_ENTER, "1 [abcd] [abcd]"},  // held to MaxLen, in place
  };
  for (const Case& c : cases) {
    ScriptedInput in;
    in.Idle(1).Type(c.typed).Tap(c.key);
    ClearLog();
    Run(c.statement);
    EXPECT_EQ(Log(), std::vector<std::string>{c.logged}) << c.statement << " " << c.typed;
  }
}

TEST_F(ScriptDialogsTest, TimeInAModalBoxDoesNotCountAgainstTheStatement) {
  Write("base/game/game.c",
        "void Spin(int turns) { int n = 0; while (n < turns) n++; }\n"
        "void Boxes() {\n"
        "  SC_MessageBox(\"Wait for it\");\n"
        "  Spin(1000);\n"
        "  int yes = SC_ConfirmBox(\"Still there?\");\n"
        "  string s = \"x\";\n"
        "  SC_StringInputBox(s, 10, \"Anything?\");\n"
        "  Spin(1000);\n"
        "  SC_ConsoleMessage(\"all answered \" + yes);\n"
        "}\n");
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  ScriptedInput in;
  in.Frame(Wait).Tap(KEY_ENTER).Frame(Wait).Tap(KEY_ENTER).Frame(Wait).Tap(KEY_ENTER);
  ClearLog();
  Run("Boxes();");
  // Over three budgets went by in the boxes; the statement ran to its end.
  EXPECT_EQ(Log(), std::vector<std::string>{"all answered 1"});
}

// A statement that opens box after box, as a trap for the player.
std::string TrapScript(const char* box) {
  return std::string("int n = 0;\n"
                     "void Trap() {\n"
                     "  n = 0; string s = \"a\"; while (true) { n++; ") +
         box + " }\n}\nvoid Count() { SC_ConsoleMessage(\"calls \" + n); }\n";
}

TEST_F(ScriptDialogsTest, AStatementOpensAtMostItsLimitOfBoxes) {
  const char* const boxes[] = {
      "SC_MessageBox(\"trap \" + n);",
      "SC_ConfirmBox(\"trap \" + n);",
      "SC_StringInputBox(s, 5, \"trap \" + n);",
  };
  for (const char* box : boxes) {
    SCOPED_TRACE(box);
    Write("base/game/game.c", TrapScript(box));
    SC_CompileGameScript("game\\game.c");
    ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
    ScriptedInput in;
    for (int i = 0; i < 3 * SC_SCRIPT_BOX_LIMIT; ++i) in.Tap(KEY_ENTER);  // enough for every box
    ClearLog();
    Run("Trap();");
    Run("Count();");
    // The box past the limit did not open; the game's statements run on.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "SC_RunScriptQueue: Trap(); stopped: it opened more than 20 modal boxes "
                         "(void Trap(), line 3)",
                         "calls 21"}));
  }
}

TEST_F(ScriptDialogsTest, ACloseRequestEndsTheBoxAndStopsItsStatement) {
  Write("base/game/game.c", TrapScript("SC_MessageBox(\"trap \" + n);"));
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  const struct {
    const char* name;
    bool before;  // requested before the statement runs, else while its first box shows
    int calls;
  } cases[] = {{"while the box shows", false, 1}, {"before the statement", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PYM_ClearCloseRequest();
    if (c.before) PYM_RequestClose();
    ScriptedInput in;
    in.Idle(2).Frame([](PYM_FakeInput&) { PYM_RequestClose(); });
    in.graceFrames = 3;
    ClearLog();
    Run("Trap();");
    Run("Count();");
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "SC_RunScriptQueue: Trap(); stopped: the program is closing (void Trap(), "
                         "line 3)",
                         "calls " + std::to_string(c.calls)}));
  }
}

}  // namespace
