/*
 * Drives the statement queue from text to effect: statements are added as strings, one
 * SC_RunScriptQueue call compiles and runs them, and the message log shows what ran, in which
 * script and in what order. The queue, the two script modules and the flags SC_LevelComplete and
 * SC_MapChanged are globals shared by all these steps. A script must be compiled before anything
 * can be queued, and the log is cleared after compiling so that whole logs can be compared. The
 * tests pin down the choice between map and game script, the capacity, how failures are handled
 * and what outlives an unload.
 */
#include <angelscript.h>

#include <string>

#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "script/scripttext.h"
#include "script/tests/script_test_support.h"

using namespace AngelScript;

namespace {

// Both() is defined in the two scripts with different texts, so its log line tells which engine
// was chosen. The other handlers exist in one script each.
class ScriptQueueTest : public ScriptTest {
 protected:
  // Game and map scripts that log where each handler ran.
  void CompileBoth() {
    Write("base/game/game.c",
          "void OnMapStart() { SC_ConsoleMessage(\"game OnMapStart\"); }\n"
          "void OnObjectDie_3() { SC_ConsoleMessage(\"game OnObjectDie_3\"); }\n"
          "void Both() { SC_ConsoleMessage(\"game Both\"); }\n");
    Write("base/maps/m.c",
          "void OnObjectDie_4() { SC_ConsoleMessage(\"map OnObjectDie_4\"); }\n"
          "void Both() { SC_ConsoleMessage(\"map Both\"); }\n");
    SC_CompileGameScript("game\\game.c");
    SC_CompileMapScript("maps\\m.c");
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(GameScript.compiled);
    ASSERT_TRUE(MapScript.compiled);
    ClearLog();
  }
};

TEST_F(ScriptQueueTest, StatementsRunInTheEngineOfTheScriptThatDefinesThem) {
  CompileBoth();
  SC_AddScriptToQueue("OnObjectDie_4();", false);
  SC_AddScriptToQueue("Both();", false);
  SC_AddScriptToQueue("OnMapStart();", false);
  SC_AddScriptToQueue("OnObjectDie_3()", false);  // no closing semicolon
  SC_AddScriptToQueue("SC_ConsoleMessage(\"typed\");", false);
  SC_RunScriptQueue();
  // Both() is answered by the map script although the game script defines it as well, so the map
  // script takes precedence. Comparing the entire log also fixes the order across the two engines.
  std::vector<std::string> expected = {"map OnObjectDie_4", "map Both", "game OnMapStart",
                                       "game OnObjectDie_3", "typed"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(TheScriptQueue.count, 0);
}

TEST_F(ScriptQueueTest, OnlyIfDefinedDropsStatementsNoScriptHandles) {
  CompileBoth();
  SC_AddScriptToQueue("OnMapStart();", true);
  SC_AddScriptToQueue("OnObjectDie_4();", true);
  SC_AddScriptToQueue("OnMapStart_Global();", true);
  SC_AddScriptToQueue("OnUpdateIDs();", true);
  // Four statements were added and the two without a handler dropped. The assertion guards the
  // indexing below.
  ASSERT_EQ(TheScriptQueue.count, 2);
  EXPECT_EQ(TheScriptQueue.statements[0], "OnMapStart();");
  EXPECT_EQ(TheScriptQueue.statements[1], "OnObjectDie_4();");
  // Dropping a statement is silent, unlike the overflow of a full queue.
  EXPECT_TRUE(Log().empty());
}

TEST_F(ScriptQueueTest, NothingIsQueuedWhileNoScriptIsCompiled) {
  // The second argument is false, so this refusal comes from having no compiled script and not
  // from the missing handler.
  SC_AddScriptToQueue("OnMapStart();", false);
  EXPECT_EQ(TheScriptQueue.count, 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(ScriptQueueTest, TheQueueHolds512AndLogsTheNext) {
  // Count(i) raises n only when i equals n, so n reaches 512 only if 0 to 511 all ran in order. If
  // Count(5) ran before Count(4), n would stop at 5, because no later call would match it.
  Write("base/game/game.c", "int n = 0;\nvoid Count(int i) { if (i == n) n++; }\n"
                            "void Report() { SC_ConsoleMessage(\"in order \" + n); }\n");
  SC_CompileGameScript("game\\game.c");
  ClearLog();
  for (int i = 0; i < 512; i++)
    SC_AddScriptToQueue(("Count(" + std::to_string(i) + ");").c_str(), false);
  EXPECT_TRUE(Log().empty());
  // This is the 513th statement; it is refused and logged while the 512 already waiting stay
  // untouched.
  SC_AddScriptToQueue("Count(512);", false);
  EXPECT_EQ(TheScriptQueue.count, 512);
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "SC_AddScriptToQueue: Unable to run Count(512);, script queue is full"});
  SC_RunScriptQueue();
  EXPECT_EQ(TheScriptQueue.count, 0);
  ClearLog();
  SC_AddScriptToQueue("Report();", false);
  SC_RunScriptQueue();
  EXPECT_EQ(Log(), std::vector<std::string>{"in order 512"});
}

// A host function a statement can call to queue another while the run goes.
void QueueFromScript(const ScriptString& statement) {
  SC_AddScriptToQueue(SC_ScriptText(statement).c_str(), false);
}

TEST_F(ScriptQueueTest, StatementsQueuedDuringARunRunInTheSamePass) {
  CompileBoth();
  // The function is registered on the game script's engine alone, because that is where a
  // statement runs when no script defines its function and a game script is compiled.
  ASSERT_GE(GameScript.engine->RegisterGlobalFunction("void Test_Queue(const string &in)",
                                                      asFUNCTION(QueueFromScript), asCALL_CDECL),
            0);
  SC_AddScriptToQueue("Test_Queue(\"OnMapStart();\");", false);
  SC_AddScriptToQueue("SC_ConsoleMessage(\"second\");", false);
  SC_RunScriptQueue();
  // The statement queued from inside the run goes to the tail, behind "second", and is still
  // reached before the run returns.
  std::vector<std::string> expected = {"second", "game OnMapStart"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(TheScriptQueue.count, 0);
}

TEST_F(ScriptQueueTest, FailingStatementsAreLoggedAndTheRunGoesOn) {
  Write("base/game/game.c",
        "int Divide(int a, int b) { return a / b; }\n"
        "void Crash() { SC_ConsoleMessage(\"crash \" + Divide(1, 0)); }\n");
  SC_CompileGameScript("game\\game.c");
  ClearLog();
  // Three different failures follow: an unknown function, a runtime exception and a syntax error.
  // The last statement shows that none of them ends the run.
  SC_AddScriptToQueue("OnObjectTypeDie( 2, 7, 10, 0, 20);", false);
  SC_AddScriptToQueue("Crash();", false);
  SC_AddScriptToQueue("this is not a statement", false);
  SC_AddScriptToQueue("SC_ConsoleMessage(\"still running\");", false);
  SC_RunScriptQueue();
  std::vector<std::string> log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "still running");
  EXPECT_TRUE(Logged("ExecuteString (line 1, col 1) : ERR  : No matching symbol 'OnObjectTypeDie'"));
  EXPECT_TRUE(Logged("SC_RunScriptQueue: Crash(); failed: Divide by zero in int Divide(int, int), line 1"));
  // Column 15 is the word "statement": AngelScript takes "is" and "not" as operators, reads "this
  // is not a" as an expression and expects it to end there.
  EXPECT_TRUE(Logged("ExecuteString (line 1, col 15) : ERR  : Expected ';'"));
  // The exception strikes while the message argument is still being built, so SC_ConsoleMessage is
  // not reached.
  EXPECT_FALSE(Logged("crash ", true));
}

TEST_F(ScriptQueueTest, FlagsDescribeOnlyTheLastRun) {
  CompileBoth();
  SC_AddScriptToQueue("SC_EndLevel();", false);
  // Ending the level only sets a flag; statements queued behind it still run in the same pass.
  SC_AddScriptToQueue("SC_ConsoleMessage(\"after the end\");", false);
  SC_RunScriptQueue();
  EXPECT_TRUE(SC_LevelComplete);
  EXPECT_TRUE(Logged("after the end"));
  // The flag is set by hand and the queue is empty, so the next run shows that clearing the flags
  // does not depend on having a statement to run.
  SC_MapChanged = true;
  SC_RunScriptQueue();
  EXPECT_FALSE(SC_LevelComplete);
  EXPECT_FALSE(SC_MapChanged);
}

TEST_F(ScriptQueueTest, LeftoverStatementsWaitForTheNextMapsScripts) {
  CompileBoth();
  // Only the text waits in the queue. The script that handles it is chosen when it runs, so the
  // next map's Both() answers.
  SC_AddScriptToQueue("Both();", false);
  SC_UnloadGameScript();
  SC_UnloadMapScript();
  SC_LevelComplete = true;
  SC_RunScriptQueue();  // nothing compiled: flags cleared, queue kept
  EXPECT_FALSE(SC_LevelComplete);
  EXPECT_EQ(TheScriptQueue.count, 1);
  EXPECT_TRUE(Log().empty());

  Write("base/maps/m.c", "void Both() { SC_ConsoleMessage(\"next map Both\"); }\n");
  // The game script from CompileBoth is still on disk, so only the map file had to be rewritten.
  SC_CompileGameScript("game\\game.c");
  SC_CompileMapScript("maps\\m.c");
  ClearLog();
  SC_RunScriptQueue();
  EXPECT_EQ(Log(), std::vector<std::string>{"next map Both"});
}

TEST_F(ScriptQueueTest, WithoutAGameScriptTheMapScriptRunsPlainStatements) {
  Write("base/maps/m.c", "void OnMapStart() { SC_ConsoleMessage(\"map start\"); }\n");
  SC_CompileMapScript("maps\\m.c");
  ClearLog();
  // No script defines this function, and with no game script compiled it runs in the map script's
  // engine. Its text reaches the message log too.
  SC_AddScriptToQueue("SC_GameMessage(\"trigger text\");", false);
  SC_AddScriptToQueue("OnMapStart();", true);
  SC_RunScriptQueue();
  std::vector<std::string> expected = {"trigger text", "map start"};
  EXPECT_EQ(Log(), expected);
}

}  // namespace
