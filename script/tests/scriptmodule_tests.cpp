/*
 * Checks script compilation against real files: source text is written into a scratch data folder,
 * compiled through the SC_ helpers or a local ScriptModule, and judged by the module's flag, error
 * text and engine together with the captured message log. GameScript and MapScript are shared
 * globals, which is why the fixture unloads them around the tests. Script names use backslashes
 * and are relative to base, while the files are written with forward slashes and the full relative
 * path. The remaining tests cover the callback's line format, the function name taken from a
 * statement, lookup across both scripts and the life of script globals.
 */
#include <angelscript.h>

#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "script/tests/script_test_support.h"

using namespace AngelScript;

namespace {

using ScriptModuleTest = ScriptTest;

TEST_F(ScriptModuleTest, CompilesTheGameScriptFromTheDataFolder) {
  Write("base/game/game.c", "void OnMapStart() {}\nint Twice(int v) { return v * 2; }\n");
  SC_CompileGameScript("game\\game.c");
  EXPECT_TRUE(GameScript.compiled);
  EXPECT_EQ(GameScript.GetLastError(), "");
  ASSERT_NE(GameScript.engine, nullptr);
  EXPECT_TRUE(Logged("Compiled base\\game\\game.c"));
  // The lookup takes a whole statement and uses the part before the bracket, so Twice(4); is
  // answered by finding Twice.
  EXPECT_TRUE(GameScript.FunctionExists("OnMapStart();"));
  EXPECT_TRUE(GameScript.FunctionExists("Twice(4);"));
  EXPECT_FALSE(GameScript.FunctionExists("OnMapEnd();"));
}

TEST_F(ScriptModuleTest, MapScriptSitsBesideItsMapAndItsResultIsAlwaysLogged) {
  Write("base/maps/level1.c", "void OnMapStart() {}\n");
  SC_CompileMapScript("maps\\level1.c");
  EXPECT_TRUE(MapScript.compiled);
  EXPECT_TRUE(Logged("Compiled base\\maps\\level1.c"));
  // The empty error text of a good compile is logged too.
  EXPECT_TRUE(Logged(""));

  // Emptying the log first means that the line checked below can only come from the second
  // compile.
  ClearLog();
  SC_CompileMapScript("maps\\level2.c");
  // The module held a good compile of level1 a moment ago, so a false flag shows that a skipped
  // compile resets it too.
  EXPECT_FALSE(MapScript.compiled);
  EXPECT_TRUE(Logged("Skipping compile for maps\\level2.c because the file does not exist"));
}

TEST_F(ScriptModuleTest, FilesThatCannotBeCompiled) {
  Write("base/game/empty.c", "");
  // This makes something that exists under a script's name but is not a regular file. The
  // command's relative path relies on the scratch folder being the working directory.
  ASSERT_EQ(system("mkdir -p base/game/folder.c"), 0);
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"game\\missing.c", "Skipping compile for game\\missing.c because the file does not exist"},
      {"game\\empty.c", "Failed to load script file base\\game\\empty.c"},
      {"game\\folder.c",
       "Skipping compile for game\\folder.c because the file does not exist"},
  };
  // A new module for each case keeps the error text of one case from satisfying the next.
  for (const Case& c : cases) {
    ScriptModule module;
    EXPECT_FALSE(module.Compile(c.name)) << c.name;
    EXPECT_FALSE(module.compiled) << c.name;
    EXPECT_EQ(module.GetLastError(), c.error);
  }
  // Handed a folder directly, the loader says it cannot open it.
  ScriptModule module;
  // LoadAndBuild takes the path with base already in it and reports the failed open itself, where
  // Compile reports the folder as a missing file.
  EXPECT_FALSE(module.LoadAndBuild("base\\game\\folder.c"));
  EXPECT_EQ(module.lastError, "Unable to open file base\\game\\folder.c");
}

TEST_F(ScriptModuleTest, SyntaxErrorIsLoggedAndLeavesTheModuleWithoutAnEngine) {
  Write("base/game/game.c", "void OnMapStart() {}\n");
  // A good compile comes first, so the null engine checked further down proves that a failed build
  // does not leave the earlier engine in place.
  ASSERT_TRUE(GameScript.Compile("game\\game.c"));
  Write("base/game/game.c", "void OnMapStart() {}\nvoid Broken( {\n");
  ClearLog();
  SC_CompileGameScript("game\\game.c");
  EXPECT_FALSE(GameScript.compiled);
  EXPECT_EQ(GameScript.engine, nullptr);
  EXPECT_EQ(GameScript.lastError, "Build() failed: base\\game\\game.c");
  EXPECT_TRUE(Logged("Build() failed: base\\game\\game.c"));
  EXPECT_TRUE(Logged("base\\game\\game.c (line 2, col ", true));
  bool errorLine = false;
  for (const std::string& line : Log())
    if (line.find(" : ERR  : ") != std::string::npos) errorLine = true;
  EXPECT_TRUE(errorLine);
  // Without an engine the lookup has to answer false, even though the script compiled first did
  // define this function.
  EXPECT_FALSE(GameScript.FunctionExists("OnMapStart();"));
}

TEST_F(ScriptModuleTest, MessageCallbackForm) {
  // The message text contains percent signs, so it would come out changed if the callback used it
  // as a format. The value 3 lies outside the three message types AngelScript defines and must
  // fall back to ERR.
  struct Case {
    asEMsgType type;
    const char* expected;
  } cases[] = {
      {asMSGTYPE_ERROR, "level1.c (line 12, col 5) : ERR  : 100% wrong %d"},
      {asMSGTYPE_WARNING, "level1.c (line 12, col 5) : WARN : 100% wrong %d"},
      {asMSGTYPE_INFORMATION, "level1.c (line 12, col 5) : INFO : 100% wrong %d"},
      {(asEMsgType)3, "level1.c (line 12, col 5) : ERR  : 100% wrong %d"},
  };
  for (const Case& c : cases) {
    ClearLog();
    asSMessageInfo info{"level1.c", 12, 5, c.type, "100% wrong %d"};
    SC_MessageCallback(&info, nullptr);
    // This has to be an assertion, because the next line indexes the first log entry.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], c.expected);
  }
}

TEST_F(ScriptModuleTest, FunctionNameOfAStatement) {
  // The name ends at the first opening bracket after the first character. In "(a(b)" the bracket
  // at index 0 is skipped and the one at index 2 ends the name, giving "(a"; without a later
  // bracket the whole text is returned.
  struct Case {
    const char* statement;
    const char* name;
  } cases[] = {
      {"OnMapStart();", "OnMapStart"},
      {"OnPlayerOverTile_5(3,4)", "OnPlayerOverTile_5"},
      {"OnFireWeapon( 1,2,3,4,5,6,7)", "OnFireWeapon"},
      {"OnMapStart", "OnMapStart"},
      {"(OnMapStart", "(OnMapStart"},
      {"(a(b)", "(a"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SC_StatementFunctionName(c.statement), c.name);
}

TEST_F(ScriptModuleTest, FunctionExistsInEitherScriptAndOverloadsCount) {
  Write("base/game/game.c", "void OnMapStart_Global() {}\n");
  // Hit has two overloads. AngelScript's GetFunctionByName returns null when several functions
  // share a name, so a lookup relying on that result alone would deny that Hit(1); exists.
  Write("base/maps/m.c",
        "void OnPlayerOverTile_5(int x, int y) {}\n"
        "void Hit(int a) {}\nvoid Hit(float a) {}\n");
  SC_CompileGameScript("game\\game.c");
  SC_CompileMapScript("maps\\m.c");
  struct Case {
    const char* statement;
    bool exists;
  } cases[] = {
      {"OnMapStart_Global();", true}, {"OnPlayerOverTile_5(1,2)", true},
      {"OnPlayerOverTile_6(1,2)", false}, {"Hit(1);", true},
      {"SC_EndLevel();", false},  // an API function is no script function
      {"OnMapStart();", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SC_FunctionExists(c.statement), c.exists) << c.statement;
  // Unloading one script at a time shows that the combined lookup still consults the other.
  SC_UnloadMapScript();
  EXPECT_FALSE(SC_FunctionExists("OnPlayerOverTile_5(1,2)"));
  EXPECT_TRUE(SC_FunctionExists("OnMapStart_Global();"));
  SC_UnloadGameScript();
  EXPECT_FALSE(SC_FunctionExists("OnMapStart_Global();"));
  // Unloading keeps the engine for the next compile to replace.
  EXPECT_NE(GameScript.engine, nullptr);
}

TEST_F(ScriptModuleTest, EveryCompileStartsAFreshEngineWithFreshGlobals) {
  Write("base/game/game.c",
        "int shots = 0;\nvoid Fire() { shots++; SC_ConsoleMessage(\"shots \" + shots); }\n");
  SC_CompileGameScript("game\\game.c");
  SC_AddScriptToQueue("Fire();", false);
  SC_AddScriptToQueue("Fire();", false);
  SC_RunScriptQueue();
  EXPECT_TRUE(Logged("shots 2"));

  // The old engine is released (the leak check of the sanitizer build
  // would see it otherwise) and its globals with it.
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled);
  ClearLog();
  SC_AddScriptToQueue("Fire();", false);
  SC_RunScriptQueue();
  // A counter that survived the second compile would make this third call log "shots 3"; 1 shows
  // that the global was initialised again.
  EXPECT_TRUE(Logged("shots 1"));
}

}  // namespace
