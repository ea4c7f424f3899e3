/*
 * Exercises the script API in three ways: by registering it with a bare AngelScript engine, by
 * compiling and running real scripts that call it, and by calling single functions directly. A
 * script test writes a source file, compiles it with SC_CompileGameScript, queues statements with
 * SC_AddScriptToQueue and runs them with SC_RunScriptQueue, in that order. Results come back
 * mainly through the message log, so a test that compares the whole log clears it after compiling.
 * The queue, the random source and the tables in TheGameData are global, and a test that fills or
 * replaces them has to reset them for the next one.
 */
#include <angelscript.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "platform/plat_random.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "script/tests/script_test_support.h"

using namespace AngelScript;

namespace {

// The script API as scripts see it, in registration order.
const char* const kDeclarations[] = {
    "void SC_ReleaseCamera()",
    "void SC_SetCameraUpVector(int, int, int)",
    "void SC_SetCameraTarget_Object(int)",
    "void SC_SetCameraTarget_Coords(int, int, int)",
    "void SC_SetCameraPos_AboveTarget()",
    "void SC_SetCameraPos_FollowTarget(int, int, int)",
    "void SC_SetCameraPos_Coords(int, int, int)",
    "void SC_SetMapTile(int, int, int)",
    "void SC_BindObjectToWaypoint(int, int)",
    "int SC_GetObjectTypeNumber(const string &in)",
    "int SC_GetPlayerObjectId()",
    "void SC_SetObjectCoords(int, int, int, bool)",
    "void SC_SetObjectAngle(int, int)",
    "void SC_SetObjectIndestructible(int, int)",
    "int SC_GetObjectIndestructible(int)",
    "void SC_SetObjectNoTarget(int, int)",
    "int SC_GetObjectNoTarget(int)",
    "void SC_SetObjectNoAttack(int, int)",
    "int SC_GetObjectNoAttack(int)",
    "void SC_SetObjectActive(int, int)",
    "int SC_GetObjectActive(int)",
    "void SC_SetObjectHits(int, int)",
    "int SC_GetObjectHits(int)",
    "void SC_SetObjectHidden(int, int)",
    "int SC_GetObjectHidden(int)",
    "int SC_AddGameObject(int, float, float, int)",
    "void SC_SetObjectMaxSpeed(int, int)",
    "int SC_GetObjectMaxSpeed(int)",
    "int SC_GetSpriteTypeNumber(const string &in)",
    "int SC_AddSprite(int, int, int, int, bool)",
    "void SC_DeleteSprite(int)",
    "int SC_GetWeaponRange(int)",
    "int SC_GetWeaponTypeNumber(const string &in)",
    "void SC_SpawnProjectile(int, int, int, int, float, float, int, int)",
    "int SC_GetProjectileTypeNumber(const string &in)",
    "void SC_GetProjectileTypeName(string &out, int)",
    "void SC_AddPowerUp(int, int, int)",
    "int SC_GetPowerUpNumber(const string &in)",
    "void SC_GiveItem(const string &in, int)",
    "int SC_GetItemCount(const string &in)",
    "void SC_MessageBox(const string &in)",
    "void SC_GameMessage(const string &in)",
    "void SC_GameMessageSound(int, const string &in)",
    "void SC_ConsoleMessage(const string &in)",
    "int SC_StringInputBox(string &inout, int, const string &in)",
    "int SC_ConfirmBox(const string &in)",
    "int SC_CreateToolbar(int, const string &in, int, int, int, int)",
    "void SC_DestroyToolbar(int, int)",
    "void SC_AddToolbarButton(int, const string &in, const string &in, const string &in, int)",
    "void SC_PlaySound(int)",
    "int SC_GetSoundNumber(const string &in)",
    "void SC_PlayDirectionalSound(int, int, int, const string &in)",
    "void SC_PlayMusic(const string &in)",
    "void SC_MusicSeekToStart()",
    "void SC_StopMusic()",
    "void SC_TogglePauseMusic()",
    "void SC_EndLevel()",
    "void SC_ApplyDamageToArea(int, int, int, int, int, int)",
    "int SC_Rand(int)",
};

using ScriptApiTest = ScriptTest;

// The count of 59 is held in several places here: the size of kDeclarations, SC_ApiFunctionCount
// and the number of registered names with the SC_ prefix. Adding or removing an API function means
// changing the table and these numbers together.
TEST_F(ScriptApiTest, All59FunctionsAreRegisteredWithTheirDeclarations) {
  asIScriptEngine* engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  ASSERT_NE(engine, nullptr);
  // The callback goes in before the registration, because the engine reports a bad declaration
  // through it at the moment of registering.
  engine->SetMessageCallback(asFUNCTION(SC_MessageCallback), nullptr, asCALL_CDECL);
  EXPECT_TRUE(SC_RegisterFunctions(engine));
  EXPECT_TRUE(Log().empty());
  // Pins the size of the table itself, so a declaration dropped from it cannot pass unnoticed.
  ASSERT_EQ(sizeof kDeclarations / sizeof kDeclarations[0], 59u);
  EXPECT_EQ(SC_ApiFunctionCount(), 59);
  // Many of the declarations take a string, so the type must be known to the engine before they
  // can be looked up.
  EXPECT_NE(engine->GetTypeInfoByDecl("string"), nullptr);
  int found = 0;
  for (const char* declaration : kDeclarations) {
    // The lookup compares the return type and the parameter types as well as the name, so a
    // changed signature gives null even though the function still exists. The order of the table
    // plays no part in it.
    asIScriptFunction* f = engine->GetGlobalFunctionByDecl(declaration);
    EXPECT_NE(f, nullptr) << declaration;
    // A miss is counted rather than ending the loop, so one run names each declaration that is
    // absent.
    if (f) found++;
  }
  EXPECT_EQ(found, 59);
  // Only the API: the string add-on's helpers come on top of the 59.
  int api = 0;
  // Calling rfind with position 0 can match only at the start of the name, which makes it a prefix
  // test. A function registered under the prefix but absent from the table pushes the count above
  // 59.
  for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); i++)
    if (std::string(engine->GetGlobalFunctionByIndex(i)->GetName()).rfind("SC_", 0) == 0) api++;
  EXPECT_EQ(api, 59);
  engine->ShutDownAndRelease();
}

// Only the signature matters, as it has to match the declaration it is registered under. Nothing
// in this test calls it.
int TakenRand(int) { return 4; }

TEST_F(ScriptApiTest, AFailedRegistrationIsLoggedWithItsDeclaration) {
  asIScriptEngine* engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  ASSERT_NE(engine, nullptr);
  // The name is taken already, so the API's own registration is refused.
  ASSERT_GE(engine->RegisterGlobalFunction("int SC_Rand(int)", asFUNCTION(TakenRand), asCALL_CDECL),
            0);
  // The return value says only that some registration failed; which one it was has to be read from
  // the log.
  EXPECT_FALSE(SC_RegisterFunctions(engine));
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 1u);
  // Only the beginning is compared, up to the opening bracket before the closing detail. The
  // logged declaration carries a parameter name and its own spacing, so it differs from the form
  // in kDeclarations.
  EXPECT_EQ(log[0].rfind("SC_RegisterFunctions: Unable to register int SC_Rand( int value) (", 0),
            0u)
      << log[0];
  // Every other function is there.
  EXPECT_NE(engine->GetGlobalFunctionByDecl("void SC_EndLevel()"), nullptr);
  engine->ShutDownAndRelease();
}

// Calls every function of the API once; the dialogs sit behind a switch that
// is never set, because they wait for a person.
const char* const kEveryCall =
    "bool ask = false;\n"
    "void CallAll() {\n"
    "  string s = \"x\"; string name;\n"
    "  SC_ReleaseCamera(); SC_SetCameraUpVector(0, 1, 0); SC_SetCameraTarget_Object(1);\n"
    "  SC_SetCameraTarget_Coords(1, 2, 3); SC_SetCameraPos_AboveTarget();\n"
    "  SC_SetCameraPos_FollowTarget(100, 300, 20); SC_SetCameraPos_Coords(1, 2, 3);\n"
    "  SC_SetMapTile(1, 1, 5);\n"
    "  SC_BindObjectToWaypoint(1, 2); int t = SC_GetObjectTypeNumber(\"Tank\");\n"
    "  int p = SC_GetPlayerObjectId(); SC_SetObjectCoords(p, 10, 20, true);\n"
    "  SC_SetObjectAngle(p, 64);\n"
    "  SC_SetObjectIndestructible(p, 1); t += SC_GetObjectIndestructible(p);\n"
    "  SC_SetObjectNoTarget(p, 1); t += SC_GetObjectNoTarget(p);\n"
    "  SC_SetObjectNoAttack(p, 0); t += SC_GetObjectNoAttack(p);\n"
    "  SC_SetObjectActive(p, 1); t += SC_GetObjectActive(p);\n"
    "  SC_SetObjectHits(p, 50); t += SC_GetObjectHits(p);\n"
    "  SC_SetObjectHidden(p, 0); t += SC_GetObjectHidden(p);\n"
    "  int o = SC_AddGameObject(1, 64.0f, 64.0f, 0);\n"
    "  SC_SetObjectMaxSpeed(o, 3); t += SC_GetObjectMaxSpeed(o);\n"
    "  int st = SC_GetSpriteTypeNumber(\"blood.ini\");\n"
    "  int sp = SC_AddSprite(st, 10, 10, 0, true); SC_DeleteSprite(sp);\n"
    "  t += SC_GetWeaponRange(0) + SC_GetWeaponTypeNumber(\"Cannon\");\n"
    "  SC_SpawnProjectile(SC_GetProjectileTypeNumber(\"Shell\"), 1, 2, 3, 0.0f, 0.0f, 200, p);\n"
    "  SC_GetProjectileTypeName(name, 0);\n"
    "  SC_AddPowerUp(SC_GetPowerUpNumber(\"Ammo\"), 5, 5);\n"
    "  SC_GiveItem(\"Shells\", 5); t += SC_GetItemCount(\"Shells\");\n"
    "  if (ask) {\n"
    "    SC_MessageBox(\"hello\"); t += SC_StringInputBox(s, 20, \"Name?\");\n"
    "    t += SC_ConfirmBox(\"Sure?\");\n"
    "  }\n"
    "  SC_GameMessage(\"hi\"); SC_GameMessageSound(-1, \"ho\"); SC_ConsoleMessage(name);\n"
    "  SC_CreateToolbar(0, \"Tools\", 10, 10, 1, 0);\n"
    "  SC_AddToolbarButton(0, \"Go\", \"\", \"Go();\", 0); SC_DestroyToolbar(0, 0);\n"
    "  SC_PlaySound(SC_GetSoundNumber(\"interface\\\\MenuMove\"));\n"
    "  SC_PlayDirectionalSound(-1, 10, 10, \"gun\"); SC_PlayMusic(\"music.mp3\");\n"
    "  SC_MusicSeekToStart(); SC_StopMusic(); SC_TogglePauseMusic();\n"
    "  SC_ApplyDamageToArea(1, 2, 3, 40, 10, p); t += SC_Rand(10);\n"
    "  SC_EndLevel();\n"
    "  SC_ConsoleMessage(\"called all \" + t);\n"
    "}\n";

// The file is written below base/, while the compile call names it without that folder and with a
// backslash.
TEST_F(ScriptApiTest, AScriptCallingEveryFunctionCompilesAndRuns) {
  Write("base/game/game.c", kEveryCall);
  SC_CompileGameScript("game\\game.c");
  // Stops here on a compile error and prints the engine's text, since the checks below would say
  // nothing useful without a compiled script.
  ASSERT_TRUE(GameScript.compiled) << GameScript.lastError;
  SC_AddScriptToQueue("CallAll();", false);
  SC_RunScriptQueue();
  // This message is the last statement of CallAll, so finding it shows that no earlier call
  // aborted the script. The number behind the text is left open because a random value is added
  // into it.
  EXPECT_TRUE(Logged("called all ", true));
  EXPECT_TRUE(SC_LevelComplete);
}

// Percent signs in a script's text must not act as a format: %d, %s and %n would then ask for
// arguments that nobody passed.
TEST_F(ScriptApiTest, TextsFromScriptsArePassedThroughAsTheyStand) {
  Write("base/game/game.c", "void Say() {\n"
                            "  SC_ConsoleMessage(\"100% sure %d %s %n\");\n"
                            "  SC_GameMessage(\"ammo %d%%\");\n"
                            "}\n");
  SC_CompileGameScript("game\\game.c");
  ClearLog();
  SC_AddScriptToQueue("Say();", false);
  SC_RunScriptQueue();
  std::vector<std::string> expected = {"100% sure %d %s %n", "ammo %d%%"};
  // Both functions write to the log, in call order, and SC_GameMessage also keeps its text in
  // GameMessageText.
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(GameMessageText, "ammo %d%%");
  // A statement that cannot be queued is named as it stands too.
  for (int i = 0; i < SC_SCRIPT_QUEUE_SIZE; i++) SC_AddScriptToQueue("Say();", false);
  // The run above emptied the queue, so the loop has filled it exactly and the next statement is
  // the first to be refused.
  ClearLog();
  SC_AddScriptToQueue("SC_ConsoleMessage(\"%s%s%s\");", false);
  EXPECT_TRUE(Logged("SC_AddScriptToQueue: Unable to run SC_ConsoleMessage(\"%s%s%s\");, script "
                     "queue is full"));
  // The Say statements are still waiting; dropping them keeps them from running in a later test.
  SC_ClearScriptQueue();
}

// Fixed sources for the highest, the lowest and a small random number, which make the result of
// SC_Rand predictable.
int FixedRand() { return RAND_MAX; }
int ZeroRand() { return 0; }
int SevenRand() { return 7; }

TEST(ScriptRandTest, ResultsStayInRangeAndZeroIsSafe) {
  struct Case {
    PLAT_RandSource source;
    int value;
    int expected;
  } cases[] = {
      {SevenRand, 0, 0},  {SevenRand, 1, 0},  {SevenRand, 5, 2},
      {SevenRand, -5, 2}, {SevenRand, -1, 0}, {FixedRand, INT_MAX, RAND_MAX % INT_MAX},
      {FixedRand, INT_MIN, RAND_MAX},         {ZeroRand, -3, 0},
  };
  // The result is the random number modulo the size of the argument, whatever its sign: 7 with 5
  // or -5 gives 2, and 7 with 1 or -1 gives 0. An argument of 0 gives 0 instead of a division by
  // zero. INT_MIN has no positive counterpart in an int, and there the random number comes back
  // unchanged.
  for (const Case& c : cases) {
    PLAT_SetRandSource(c.source);
    EXPECT_EQ(SC_Rand(c.value), c.expected) << c.value;
  }
  // Null returns to the default source, both for the draws below and for later tests. With -6 the
  // results must lie from 0 to 5.
  PLAT_SetRandSource(nullptr);
  for (int i = 0; i < 200; i++) {
    int r = SC_Rand(-6);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 5);
  }
}

// The length is held to the range 1 to 511: 0 and negative values become 1, 512 and above become
// 511, and 20 stays 20.
TEST(ScriptInputBoxTest, TheEditLengthNeverOverrunsTheBuffer) {
  struct Case {
    int maxLen, expected;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {20, 20}, {511, 511}, {512, 511}, {INT_MAX, 511}};
  for (const Case& c : cases) EXPECT_EQ(SC_ClampInputLength(c.maxLen), c.expected) << c.maxLen;
}

// Fills the global definition tables with a few records at known indexes, which the expected
// numbers in the test rely on. Only the weapon table is saved and put back; the projectile,
// power-up and object tables are left empty afterwards.
class ScriptLookupTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    saved = TheGameData.WeaponTypes;
    TheGameData.WeaponTypes.clear();
    // The built-in weapon takes index 0, and that is also the number an unknown weapon name such
    // as Laser resolves to.
    TheGameData.WeaponTypes.push_back(GameData::DefaultWeapon());
    WeaponType cannon;
    cannon.name = "Cannon";
    cannon.range = 320;
    TheGameData.WeaponTypes.push_back(cannon);
    // This table has no built-in entry at index 0, so an unknown projectile name gives -1 and not
    // 0.
    TheGameData.ProjectileTypes.resize(2);
    TheGameData.ProjectileTypes[0].name = "Shell";
    TheGameData.ProjectileTypes[1].name = "Rocket";
    TheGameData.PowerUpTypes.clear();
    TheGameData.PowerUpTypes.push_back(GameData::DefaultPowerUp());
    // Growing to two keeps the built-in power-up at index 0 and appends an empty record at index
    // 1, which is then named.
    TheGameData.PowerUpTypes.resize(2);
    TheGameData.PowerUpTypes[1].name = "Ammo Box";
    TheGameData.ObjectTypes.resize(2);
    TheGameData.ObjectTypes[0].name = "Player";
    TheGameData.ObjectTypes[1].name = "Tank";
  }
  void TearDown() override {
    TheGameData.WeaponTypes = saved;
    TheGameData.ProjectileTypes.clear();
    TheGameData.PowerUpTypes.clear();
    TheGameData.ObjectTypes.clear();
    ScriptTest::TearDown();
  }
  std::vector<WeaponType> saved;
};

// Projectile names are matched with their case, so ROCKET is not found, while weapon, power-up and
// object names are matched without it.
TEST_F(ScriptLookupTest, LookupsFromAScript) {
  // Name starts its string as "old", so a number outside the table visibly empties the string: the
  // log shows [] and not [old].
  Write("base/game/game.c",
        "void Show(string what, int n) { SC_ConsoleMessage(what + \" \" + n); }\n"
        "void Name(int n) { string s = \"old\"; SC_GetProjectileTypeName(s, n);"
        " SC_ConsoleMessage(\"name \" + n + \" [\" + s + \"]\"); }\n");
  SC_CompileGameScript("game\\game.c");
  ClearLog();
  const char* statements[] = {
      "Show(\"rocket\", SC_GetProjectileTypeNumber(\"Rocket\"));",
      "Show(\"ROCKET\", SC_GetProjectileTypeNumber(\"ROCKET\"));",
      "Show(\"cannon\", SC_GetWeaponTypeNumber(\"cANNON\"));",
      "Show(\"nothing\", SC_GetWeaponTypeNumber(\"Laser\"));",
      "Show(\"range1\", SC_GetWeaponRange(1));",
      "Show(\"range2\", SC_GetWeaponRange(2));",
      "Show(\"range-1\", SC_GetWeaponRange(-1));",
      "Show(\"ammo\", SC_GetPowerUpNumber(\"ammo box\"));",
      "Show(\"tank\", SC_GetObjectTypeNumber(\"TANK\"));",
      "Name(1);",
      "Name(2);",
      "Name(-1);",
  };
  for (const char* s : statements) SC_AddScriptToQueue(s, false);
  SC_RunScriptQueue();
  // An argument is evaluated before Show prints, so the complaint about weapon 2 stands ahead of
  // the line "range2 0".
  std::vector<std::string> expected = {
      "rocket 1",
      "ROCKET -1",
      "cannon 1",
      "nothing 0",
      "range1 320",
      "SC_GetWeaponRange: Weapon 2 does not exist",
      "range2 0",
      "SC_GetWeaponRange: Weapon -1 does not exist",
      "range-1 0",
      "ammo 1",
      "tank 1",
      "name 1 [Rocket]",
      "name 2 []",
      "name -1 []",
  };
  EXPECT_EQ(Log(), expected);
}

}  // namespace
