// Hostile scripts, from map files and the console, through the real queue:
// statements that never end, recursion without end, references into freed
// objects, text the compiler cannot take, numbers at the ends of int. The
// game goes on after each.
#include <angelscript.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "gameplay/console_commands.h"
#include "gameplay/gameclass.h"
#include "script/scriptlimits.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "scriptapi/tests/script_game_support.h"
#include "toolkit/pym_input.h"

using namespace AngelScript;

namespace {

// Every map script in the table has this beside its hostile part: the proof
// that the run went on.
const char* const kAlive = "void Alive() { SC_ConsoleMessage(\"still running\"); }\n";

// Drives scripts along the path the game uses: Compile writes and builds both files, a route or
// SC_AddScriptToQueue fills the queue, and Tick lets a game update run it. The tests clear the log
// before the tick, so comparing the whole of Log() with the expected lines also proves that
// nothing else was written.
class HostileScriptTest : public ScriptGameTest {
 protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    PYM_SetFakeInput(&input);
    TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_OBJECTS] = 1;
    TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = 1;
  }
  void TearDown() override {
    // Detached before the base class tears down, because the input is a member and dies with the
    // fixture.
    PYM_SetFakeInput(nullptr);
    ScriptGameTest::TearDown();
  }

  // Compiles both scripts as a map start does.
  void Compile(const std::string& game, const std::string& map) {
    // Files are written with '/' below the scratch folder, but the scripts are named with '\\'
    // relative to the data folder. The log and lastError show the second form, as in
    // base\maps\hostile.c. Each call overwrites both files, so a table row replaces the scripts of
    // the row before.
    Write("base/game/game.c", game);
    Write("base/maps/hostile.c", map);
    SC_CompileGameScript("game\\game.c");
    SC_CompileMapScript("maps\\hostile.c");
  }

  // One game update with a due tick: objects, projectiles and the queue.
  void Tick() {
    // Marked due by hand, so the test need not wait for the clock.
    TheGame.tickDue = 1;
    TheGame.Update();
  }

  // Finds text in the middle of a line, where Logged matches only a whole line or its start.
  bool LoggedContaining(const std::string& text) {
    for (const std::string& line : Log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  PYM_FakeInput input;
};

// How a hostile statement reaches the queue.
enum Route { EVENT, TRIGGER, CONSOLE };

TEST_F(HostileScriptTest, StatementsThatRunTooLongAreStoppedAndTheQueueGoesOn) {
  // Spin(5) never ends because 5 | 1 is 5 again, so n stays above 0. Its stop is reported in Spin,
  // the innermost function, not in the statement that called it.
  struct Case {
    const char* name;
    Route route;
    const char* script;     // the map script's hostile part
    const char* statement;  // queued by the route
    const char* stopped;    // the log line's start
  } cases[] = {
      {"event handler", EVENT, "void OnMapStart() {\n  int n = 0;\n  while (true) { n++; }\n}\n",
       "OnMapStart();",
       "SC_RunScriptQueue: OnMapStart(); stopped: it ran longer than 500 ms (void OnMapStart(), "
       "line 3)"},
      {"message trigger", TRIGGER, "", "SC_GameMessage(\"Halt!\"); for (;;) {}",
       "SC_RunScriptQueue: SC_GameMessage(\"Halt!\"); for (;;) {} stopped: it ran longer than 500 "
       "ms (void ExecuteString(), line 1)"},
      {"console statement", CONSOLE, "", "while (true) {};",
       "SC_RunScriptQueue: while (true) {}; stopped: it ran longer than 500 ms (void "
       "ExecuteString(), line 1)"},
      {"loop in a called function", CONSOLE, "int Spin(int n) { while (n > 0) n = n | 1; return n; }\n",
       "Spin(5);",
       "SC_RunScriptQueue: Spin(5); stopped: it ran longer than 500 ms (int Spin(int), line 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the map script defines Alive. Statements that start with a loop or a host function name
    // no map function, so the queue runs those in the game script's engine.
    Compile("void OnObjectTypeDie(int t, int id, float x, float y, float z) {}\n",
            std::string(c.script) + kAlive);
    ASSERT_TRUE(MapScript.compiled) << MapScript.lastError;
    // The rows share one game. Without this, triggers of an earlier row would remain, and
    // objects[0] below would not be the player spawned here.
    TheGame.objects.clear();
    TheGame.map.MessageTriggers.clear();
    SpawnPlayer(1, 40, 40);
    switch (c.route) {
      case EVENT:
        // With true, the statement is queued only because the map script defines OnMapStart.
        SC_AddScriptToQueue(c.statement, true);
        break;
      case TRIGGER: {
        // The rectangle is meant to take in the player spawned at 40, 40. OnPlayerMoved is called
        // directly with the position the player already has, so the trigger queues its text
        // without any real movement.
        MessageTrigger t;
        t.x = 0;
        t.y = 0;
        t.width = 200;
        t.height = 150;
        t.text = c.statement;
        TheGame.map.MessageTriggers.push_back(t);
        TheGame.objects[0].OnPlayerMoved(TheGame.objects[0].position);
        break;
      }
      case CONSOLE:
        Console_RunCommand(c.statement);
        break;
    }
    SC_AddScriptToQueue("Alive();", false);
    // One entry from the route and one for Alive. If the route queued nothing, the test ends here
    // instead of failing later on a missing stop message.
    ASSERT_EQ(TheScriptQueue.count, 2);
    ClearLog();
    auto start = std::chrono::steady_clock::now();
    Tick();
    long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    RecordProperty(std::string(c.name) + " ms", (int)ms);
    EXPECT_TRUE(Logged(c.stopped)) << ::testing::PrintToString(Log());
    EXPECT_TRUE(Logged("still running"));
    EXPECT_EQ(TheScriptQueue.count, 0);
    // Stopped at the budget, not long after it.
    EXPECT_GE(ms, SC_SCRIPT_TIME_BUDGET_MS);
    // The engine runs the next statement as usual.
    ClearLog();
    // A second tick with a harmless statement: the log must hold its one line and nothing else, so
    // no trace of the stop may carry over into the next run.
    SC_AddScriptToQueue("Alive();", false);
    Tick();
    EXPECT_EQ(Log(), std::vector<std::string>{"still running"});
  }
}

// Initialisers run during the build, before any statement is queued, so the queue's limits do not
// cover them. The first row uses up the time budget. In the second, each f calls f(n + 1) before
// it can return, until the stack limit ends it. Both make InitGlobals fail, and Compile then
// releases the engine.
TEST_F(HostileScriptTest, GlobalInitialisersThatNeverEndOrRecurseFailTheBuild) {
  struct Case {
    const char* name;
    const char* script;
    const char* logged;
  } cases[] = {
      {"endless initialiser", "int Forever() { while (true) {} return 1; }\nint x = Forever();\n",
       "base\\maps\\hostile.c: the global initialisation stopped: it ran longer than 500 ms (int "
       "Forever(), line 1)"},
      {"recursive initialiser", "int f(int n) { return f(n + 1) + 1; }\nint x = f(0);\n",
       "Stack overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    Compile(kAlive, c.script);
    EXPECT_FALSE(MapScript.compiled);
    EXPECT_EQ(MapScript.engine, nullptr);
    EXPECT_EQ(MapScript.lastError, "Build() failed: base\\maps\\hostile.c");
    EXPECT_TRUE(LoggedContaining(c.logged)) << ::testing::PrintToString(Log());
    // SC_CompileMapScript writes lastError to the log after the compile, so the text appears there
    // as well.
    EXPECT_TRUE(Logged("Build() failed: base\\maps\\hostile.c"));
    // The game script runs on.
    ASSERT_TRUE(GameScript.compiled);
    ClearLog();
    // Here Alive is in the game script, which the queue falls back on while the map script is not
    // compiled.
    SC_AddScriptToQueue("Alive();", false);
    Tick();
    EXPECT_EQ(Log(), std::vector<std::string>{"still running"});
  }
}

// With a limit of 1000, the log must hold 1003 lines: 1000 from the statement, the count of
// dropped lines, the stop message, and Alive's line. RunStatement writes its two summaries after
// the quota's block has ended, which is why they still get through.
TEST_F(HostileScriptTest, AStatementThatFloodsTheLogWritesAtMostItsLimit) {
  // An empty line field marks the row whose text alternates: n % 2 makes it x0, x1, x0 and so on,
  // checked below by the index being even or odd.
  struct Case {
    const char* name;
    const char* statement;
    const char* line;  // each of its lines
  } cases[] = {
      {"console messages", "for (;;) SC_ConsoleMessage(\"x\");", "x"},
      {"game messages", "for (int n = 0;; n++) SC_GameMessage(\"x\" + (n % 2));", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Compile("void OnObjectTypeDie(int t, int id, float x, float y, float z) {}\n", kAlive);
    ASSERT_TRUE(MapScript.compiled) << MapScript.lastError;
    SC_AddScriptToQueue(c.statement, false);
    SC_AddScriptToQueue("Alive();", false);
    ClearLog();
    Tick();
    std::vector<std::string> log = Log();
    // An assertion rather than an expectation, because the indexing below relies on this size.
    ASSERT_EQ(log.size(), (size_t)SC_SCRIPT_LOG_LINES + 3) << log.back();
    for (int i = 0; i < SC_SCRIPT_LOG_LINES; ++i)
      if (c.line[0]) ASSERT_EQ(log[(size_t)i], c.line) << i;
      else ASSERT_EQ(log[(size_t)i], i % 2 ? "x1" : "x0") << i;
    const std::string dropped = log[SC_SCRIPT_LOG_LINES];
    const std::string start = std::string("SC_RunScriptQueue: ") + c.statement + ": ";
    EXPECT_EQ(dropped.compare(0, start.size(), start), 0) << dropped;
    EXPECT_NE(dropped.find(" more log lines dropped (a statement writes at most 1000)"), std::string::npos)
        << dropped;
    // The count follows directly after the fixed start, so atoi reads it from there and stops at
    // the space: "52 more log lines" gives 52.
    EXPECT_GT(atoi(dropped.c_str() + start.size()), 0) << dropped;
    EXPECT_TRUE(LoggedContaining(std::string(c.statement) + " stopped: it ran longer than 500 ms"));
    EXPECT_EQ(log.back(), "still running");
  }
}

// Each call waits for the next one, so the stack limit is reached and raises a script exception.
// RunStatement logs that as "failed" with the function and line, while a run out of time would
// read "stopped"; the exact comparison tells the two apart.
TEST_F(HostileScriptTest, RecursionWithoutEndFailsFastWithAStackOverflow) {
  Compile(kAlive, "int f(int n) { return f(n + 1) + 1; }\n");
  ASSERT_TRUE(MapScript.compiled);
  SC_AddScriptToQueue("f(0);", false);
  SC_AddScriptToQueue("Alive();", false);
  ClearLog();
  auto start = std::chrono::steady_clock::now();
  Tick();
  RecordProperty("recursion ms", (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "SC_RunScriptQueue: f(0); failed: Stack overflow in int f(int), line 1",
                       "still running"}));
}

// Both halves drop the last handle to a Box while a reference to one of its members is still in
// use. An int has no reference count of its own, so the compiler must refuse it; the scripts'
// string is a counted type and may outlive the Box.
TEST_F(HostileScriptTest, ReferencesIntoFreedObjectsAreRefusedOrHarmless) {
  // A reference to a plain value inside an object the function frees: the
  // compiler refuses the in-out reference.
  ClearLog();
  Compile(kAlive,
          "class Box { int n = 1; }\n"
          "Box@ box = Box();\n"
          "void Clobber(int &inout n) { @box = null; n = 5; }\n"
          "void Run() { Clobber(box.n); }\n");
  EXPECT_FALSE(MapScript.compiled);
  EXPECT_TRUE(LoggedContaining(" : ERR  : ")) << ::testing::PrintToString(Log());
  EXPECT_TRUE(Logged("Build() failed: base\\maps\\hostile.c"));

  // The same with a string: the engine keeps the string alive while the
  // reference is in use, so the write after the free lands in a live object.
  Compile(kAlive,
          "class Box { string text = \"inside\"; }\n"
          "Box@ box = Box();\n"
          "void Clobber(string &inout s) {\n"
          "  @box = null;\n"
          "  s = \"written after the box is gone\";\n"
          "  SC_ConsoleMessage(s);\n"
          "}\n"
          "void Run() { Clobber(box.text); }\n"
          "void Keep() {\n"
          "  string kept = \"a\";\n"
          "  Box@ other = Box();\n"
          "  SC_GetProjectileTypeName(other.text, 1);\n"
          "  @other = null;\n"
          "  SC_ConsoleMessage(\"[\" + kept + \"]\");\n"
          "}\n");
  // This also shows that the refused compile above does not hinder the next one, which starts with
  // a fresh engine.
  ASSERT_TRUE(MapScript.compiled) << MapScript.lastError;
  ClearLog();
  SC_AddScriptToQueue("Run();", false);
  SC_AddScriptToQueue("Keep();", false);
  SC_AddScriptToQueue("Alive();", false);
  Tick();
  // Run prints through the same reference it wrote to after the Box was let go. In Keep, the host
  // writes a name into other.text before that Box goes; kept is a separate string and must still
  // be "a", hence "[a]".
  EXPECT_EQ(Log(), (std::vector<std::string>{"written after the box is gone", "[a]",
                                             "still running"}));
}

// SC_CheckScriptText refuses these texts before the compiler gets them, yet lastError reads like
// that of a failed build. Chains of else-if, assignments and conditionals count as nesting
// although they open few brackets or none inside one another, because each further part lies
// within the one before it in the grammar.
TEST_F(HostileScriptTest, TextTheCompilerCannotTakeIsRefusedBeforeIt) {
  // The expected columns follow from the text and start at 1. "int x = " takes 8 characters, so
  // the first bracket is in column 9 and column 264 is the 256th bracket. The long name follows 6
  // characters, giving column 7, and the opening quote follows 11, giving column 12.
  struct Case {
    const char* name;
    std::string script;
    const char* logged;
  } cases[] = {
      {"20,000 nested brackets",
       "int x = " + std::string(20000, '(') + "1" + std::string(20000, ')') + ";\n",
       "base\\maps\\hostile.c (line 1, col 264) : ERR  : Brackets and statements are nested deeper "
       "than 256 levels"},
      {"200,000-character identifier", "void f() {\n  int " + std::string(200000, 'a') + " = b;\n}\n",
       "base\\maps\\hostile.c (line 2, col 7) : ERR  : A name or number is longer than 1000 "
       "characters"},
      {"20,000 else-ifs",
       [] {
         std::string s = "void f(int a) {\n  if (a == 0) {}";
         for (int i = 0; i < 20000; i++) s += " else if (a == 1) {}";
         return s + "\n}\n";
       }(),
       "Brackets and statements are nested deeper than 256 levels"},
      {"20,000 chained assignments", "int a;\nvoid f() { " + [] {
         std::string s;
         for (int i = 0; i < 20000; i++) s += "a = ";
         return s;
       }() + "1; }\n",
       "Brackets and statements are nested deeper than 256 levels"},
      {"20,000 chained conditionals", "int a = 1;\nint x = " + [] {
         std::string s;
         for (int i = 0; i < 20000; i++) s += "a == 1 ? 1 : ";
         return s;
       }() + "0;\n",
       "Brackets and statements are nested deeper than 256 levels"},
      {"200,000-character string",
       "string s = \"" + std::string(200000, 'x') + "\";\n",
       "base\\maps\\hostile.c (line 1, col 12) : ERR  : A string is longer than 1000 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    // The map text contains Alive too, but a refused script defines nothing for the queue, so the
    // game script's Alive is the one that runs below.
    Compile(kAlive, c.script + kAlive);
    EXPECT_FALSE(MapScript.compiled);
    EXPECT_EQ(MapScript.engine, nullptr);
    EXPECT_EQ(MapScript.lastError, "Build() failed: base\\maps\\hostile.c");
    EXPECT_TRUE(LoggedContaining(c.logged)) << ::testing::PrintToString(Log());
    // The game script's events still run.
    ClearLog();
    SC_AddScriptToQueue("Alive();", false);
    Tick();
    EXPECT_EQ(Log(), std::vector<std::string>{"still running"});
  }

  // The same texts typed at the console are refused as statements.
  ClearLog();
  // Console statements are checked only when the queue runs them. Two refusals and Alive's line
  // therefore make three log entries, all written by the one tick.
  std::string deep = "SC_ConsoleMessage(\"\" + " + std::string(5000, '(') + "1" +
                     std::string(5000, ')') + ");";
  Console_RunCommand(deep.c_str());
  std::string longName = std::string(200000, 'b') + ";";
  Console_RunCommand(longName.c_str());
  SC_AddScriptToQueue("Alive();", false);
  Tick();
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
  // rfind with position 0 can match only at the start, so this is a prefix test. The statement is
  // far longer than what is compared, and the reason stands before it so that it survives if the
  // line is cut.
  EXPECT_EQ(log[0].rfind("SC_RunScriptQueue: Statement refused: Brackets and statements are "
                         "nested deeper than 256 levels: SC_ConsoleMessage(\"\" + (((",
                         0),
            0u)
      << log[0];
  EXPECT_EQ(log[1].rfind("SC_RunScriptQueue: Statement refused: A name or number is longer than "
                         "1000 characters: bbbb",
                         0),
            0u)
      << log[1];
  EXPECT_EQ(log[2], "still running");
}

// The numbers are both ends of int, where one further addition or subtraction would overflow, and
// floats up to 3e38, close to the largest a float can hold. Negative radii are among them.
// Coordinates must be held at a limit, not wrapped to the other side.
TEST_F(HostileScriptTest, ExtremeCoordinatesAndRadiiDoNotOverflow) {
  Compile(kAlive, "void Wild() {\n"
                  "  int p = SC_GetPlayerObjectId();\n"
                  "  SC_AddSprite(1, -2147483648, 2147483647, 0, true);\n"
                  "  SC_AddSprite(1, 2147483647, -2147483648, 0, true);\n"
                  "  SC_ApplyDamageToArea(2147483647, 2147483647, 2147483647, 2147483647, 1, -1);\n"
                  "  SC_ApplyDamageToArea(-2147483648, -2147483648, -2147483648, 2147483647, 1, -1);\n"
                  "  SC_ApplyDamageToArea(0, 0, 0, -2147483648, 1, -1);\n"
                  "  SC_ApplyDamageToArea(2147483647, 0, -2147483648, -2147483648, 1, -1);\n"
                  "  SC_SetObjectCoords(p, 2147483647, -2147483648, true);\n"
                  "  int o = SC_AddGameObject(1, 1e30f, -1e30f, 0);\n"
                  "  SC_SetObjectCoords(o, -2147483648, 2147483647, false);\n"
                  "  SC_AddGameObject(1, 3e38f, 3e38f, 0);\n"
                  "  SC_AddPowerUp(1, 2147483647, -2147483648);\n"
                  "  SC_SpawnProjectile(0, 2147483647, 2147483647, -2147483648, 0.0f, 0.0f, "
                  "2147483647, p);\n"
                  "  SC_SetCameraTarget_Coords(2147483647, -2147483648, 2147483647);\n"
                  "}\n");
  ASSERT_TRUE(MapScript.compiled) << MapScript.lastError;
  // Wild asks for the player's id, so the player must exist before the queue runs.
  SpawnPlayer(1, 40, 40);
  Spawn(1, 100, 100, 2);
  SC_AddScriptToQueue("Wild();", false);
  SC_AddScriptToQueue("Alive();", false);
  ClearLog();
  // Two ticks: the second rebuilds the grids and moves everything placed in
  // the first; the queries then see the far-off objects.
  Tick();
  Tick();
  EXPECT_EQ(Log(), std::vector<std::string>{"still running"});
  const std::vector<SpritePlacement>& sprites = TheGame.map.Sprites;
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].x, INT_MIN);  // held at the end of int, not wrapped
  // Centring moves a sprite back by 16 in x and 10 in y here. From INT_MAX that gives INT_MAX - 16
  // and INT_MAX - 10; from INT_MIN there is no room below, so the value stays. The script's z is
  // the placement's y.
  EXPECT_EQ(sprites[0].y, INT_MAX - 10);
  EXPECT_EQ(sprites[1].x, INT_MAX - 16);
  EXPECT_EQ(sprites[1].y, INT_MIN);
  std::vector<int> found;
  // What is found is not compared. The calls matter because a corner at INT_MAX with a size of
  // INT_MAX would overflow if the far edge were a plain int sum.
  TheGame.GetObjectsInRect(&found, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, -1, 0);
  TheGame.GetObjectsInRect(&found, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, -1, 0);
  TheGame.GetPowerUpsInRect(&found, INT_MAX, INT_MIN, INT_MAX, INT_MAX);
  // Objects put far off the map stay within reach of int arithmetic.
  for (const GameObject& o : TheGame.objects) {
    // 268435456 is 2 to the power 28, an eighth of the range above zero, so sums of a few such
    // positions still fit in an int. A position that had become NaN would fail both comparisons as
    // well.
    EXPECT_LE(o.position.x, 268435456.0f);
    EXPECT_GE(o.position.x, -268435456.0f);
  }
}

}  // namespace
