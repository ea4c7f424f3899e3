// The scripts' counted string: what scripts do with it, run in a compiled
// script through the queue.
#include <angelscript.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "script/scriptstring.h"
#include "script/tests/script_test_support.h"

namespace {

using ScriptStringTest = ScriptTest;

TEST_F(ScriptStringTest, OperatorsAndMethods) {
  // Some steps need tracing. With b as "Tank 2", substr(1, 2) gives "an", substr(5) gives "2" and
  // substr(9), past the end, gives an empty string. The variable e goes from "abc" to "aXYbc",
  // "XYbc", "zYbc" and finally "zYb"; e[1] prints as 89, the code of Y. Pass takes its argument by
  // value, so a stays "Tank".
  Write("base/game/game.c",
        "void Say(const string &in s) { SC_ConsoleMessage(s); }\n"
        "string Pass(string s) { s += \"!\"; return s; }\n"
        "void Run() {\n"
        "  string a = \"Tank\";\n"
        "  string b = a;\n"
        "  b += \" 2\";\n"
        "  Say(a + \"|\" + b);\n"
        "  Say(\"n=\" + 7 + \" f=\" + 1.5f + \" d=\" + 0.25 + \" b=\" + true + \" \" + -3);\n"
        "  string c; c = 42; c += false; Say(c);\n"
        "  Say(\"\" + (a == \"Tank\") + (a != b) + (a < b) + (\"b\" > \"a\"));\n"
        "  Say(\"len \" + a.length() + \" \" + a.isEmpty() + \" \" + string().isEmpty());\n"
        "  Say(b.substr(1, 2) + \"|\" + b.substr(5) + \"|\" + b.substr(9) + \"|\");\n"
        "  Say(\"find \" + b.findFirst(\"a\") + \" \" + b.findLast(\"a\") + \" \" + b.findFirst(\"x\"));\n"
        "  string e = \"abc\"; e.insert(1, \"XY\"); e.erase(0, 1); e[0] = 122; e.resize(3);\n"
        "  Say(e + \" \" + e[1]);\n"
        "  Say(Pass(a) + \" \" + a);\n"
        "}\n"
        "void OutOfRange() { string s = \"ab\"; Say(\"\" + s[2]); }\n");
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  ClearLog();
  SC_AddScriptToQueue("Run();", false);
  SC_AddScriptToQueue("OutOfRange();", false);
  SC_RunScriptQueue();
  // Index 2 is one past the end of "ab" and raises an exception. The 18 is the line of OutOfRange
  // in the script above, so it changes when script lines are added or removed.
  std::vector<std::string> expected = {
      "Tank|Tank 2",
      "n=7 f=1.5 d=0.25 b=true -3",
      "42false",
      "truetruetruetrue",
      "len 4 false true",
      "an|2||",
      "find 1 1 -1",
      "zYb 89",
      "Tank! Tank",
      "SC_RunScriptQueue: OutOfRange(); failed: Out of range in void OutOfRange(), line 18",
  };
  EXPECT_EQ(Log(), expected);
}

TEST(ScriptStringConstantsTest, EveryConstantIsGivenBackWithItsEngine) {
  // Counts are compared with this starting value, so constants held elsewhere do not matter.
  size_t before = SC_ScriptStringConstantCount();
  // The first script uses "unique one" twice but adds only two constants. The second fails because
  // a string cannot initialise an int, and whatever it took must still be given back.
  struct Case {
    const char* script;
    bool builds;
  } cases[] = {
      {"string a = \"unique one\"; string b = \"unique two\" + \"unique one\";", true},
      {"string a = \"unique three\"; int x = \"unique four\";", false},
  };
  for (const Case& c : cases) {
    AngelScript::asIScriptEngine* engine = AngelScript::asCreateScriptEngine(ANGELSCRIPT_VERSION);
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(SC_RegisterScriptString(engine));
    AngelScript::asIScriptModule* m = engine->GetModule("m", AngelScript::asGM_ALWAYS_CREATE);
    m->AddScriptSection("s", c.script);
    EXPECT_EQ(m->Build() >= 0, c.builds) << c.script;
    if (c.builds) EXPECT_EQ(SC_ScriptStringConstantCount(), before + 2);
    engine->ShutDownAndRelease();
    EXPECT_EQ(SC_ScriptStringConstantCount(), before) << c.script;
  }
}

}  // namespace
