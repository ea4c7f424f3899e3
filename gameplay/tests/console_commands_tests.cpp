/*
 * Drives the console's commands, its input line and the model viewer's keys, and checks what each
 * leaves behind: a result code, game state, console lines, queued script statements or log lines.
 * Some tests call Console_RunCommand directly; others send keys to Console_HandleKey, where Enter
 * echoes the typed line and runs it, or push them into the fake input that Console_TakeKeys
 * drains. Console, game and log are globals, so the fixture resets the console and log before a
 * test, which lets many checks compare the whole log or all console lines.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "services/console.h"
#include "gameplay/console_commands.h"
#include "gameplay/tests/objects_test_support.h"
#include "script/scriptqueue.h"

namespace {

// readkey form of a key with a character.
int Key(int scancode, char c) { return (scancode << 8) | (unsigned char)c; }
// A typed character: scan codes do not matter to the input line.
int Char(char c) { return Key(KEY_A, c); }

class ConsoleCommands : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    GameConsole.Clear();
    GameConsole.input.clear();
    // Bullets lands at index 2, behind the base fixture's two types. Its start, max and reset
    // values differ from Hit Point's, so a mixed-up field or row shows in the lists.
    ItemType bullets;
    bullets.name = "Bullets";
    bullets.start = 10;
    bullets.max = 400;
    bullets.reset = false;
    TheGameData.ItemTypes.push_back(bullets);
    // One count per item type, each different, so the items listing proves which count goes with
    // which name.
    TheGame.player.itemCounts = {0, 1, 25};
    ClearLog();  // the fixture's script compile
    GameConsole.Clear();
  }
  void TearDown() override {
    GameConsole.Clear();
    GameConsole.input.clear();
    ObjectsTest::TearDown();
  }

  // Sends the text without Enter. A result of 0 for each key means that the console stays open.
  void Type(const std::string& text) {
    for (char c : text) EXPECT_EQ(Console_HandleKey(Char(c)), 0);
  }
  // Replaces the log with an empty temporary file, so the next Log() sees just what was written
  // since. Closing the old one first lets the C library delete it, if it came from tmpfile too.
  void ClearLog() {
    if (MessageLogFile) fclose(MessageLogFile);
    MessageLogFile = tmpfile();
  }
  // Enter on the input: the console's result.
  int Enter() { return Console_HandleKey(Key(KEY_ENTER, '\r')); }
};

// The command word is matched whole and without regard to case: "Exit now" closes, while "goddess"
// is not "god". A semicolon turns the line into a script statement, so "exit;" is handled without
// closing, and "SC_NoSuchFunction()" without one is an unknown command.
TEST_F(ConsoleCommands, RunCommandResults) {
  struct Case {
    const char* line;
    int result;
  } cases[] = {
      {"", CONSOLE_EMPTY},
      {"cls", CONSOLE_HANDLED},
      {"CLEAR", CONSOLE_HANDLED},
      {"exit", CONSOLE_CLOSE},
      {"Exit now", CONSOLE_CLOSE},
      {"items", CONSOLE_HANDLED},
      {"itemtypes", CONSOLE_HANDLED},
      {"PowerUpTypes", CONSOLE_HANDLED},
      {"ProjectileTypes", CONSOLE_HANDLED},
      {"PlaySound", CONSOLE_HANDLED},
      {"PlaySound interface\\MenuMove", CONSOLE_HANDLED},
      {"ModelTest nothing.ms3d", CONSOLE_HANDLED},
      {"map nothing", CONSOLE_HANDLED},  // did not load: the console stays open
      {"GiveItem", CONSOLE_HANDLED},
      {"stuff", CONSOLE_HANDLED},
      {"god", CONSOLE_HANDLED},
      {"goddess", CONSOLE_NO_COMMAND},
      {"SC_NoSuchFunction()", CONSOLE_NO_COMMAND},
      {"exit;", CONSOLE_HANDLED},  // a statement, not the command
  };
  // The cases share one game and their effects add up; the god line, for one, leaves god mode on.
  // Results must not depend on what ran earlier.
  for (const Case& c : cases) EXPECT_EQ(Console_RunCommand(c.line), c.result) << c.line;
  EXPECT_EQ(Console_RunCommand(nullptr), CONSOLE_EMPTY);
}

TEST_F(ConsoleCommands, GodTogglesWhateverTheCase) {
  ASSERT_EQ(TheGame.godMode, 0);
  Console_RunCommand("god");
  EXPECT_EQ(TheGame.godMode, 1);
  Console_RunCommand("GOD");
  EXPECT_EQ(TheGame.godMode, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"God mode on", "God mode off"}));
}

// The command word may be in any case, but its argument must be exactly "all". A missing, blank or
// longer argument changes no count and logs no award.
TEST_F(ConsoleCommands, GiveItemNeedsAllInLowerCase) {
  struct Case {
    const char* line;
    bool given;
  } cases[] = {
      {"GiveItem all", true}, {"giveitem all", true}, {"stuff", true},
      {"GiveItem ALL", false}, {"GiveItem", false},   {"GiveItem  ", false},
      {"GiveItem allx", false},
  };
  for (const Case& c : cases) {
    TheGame.player.itemCounts = {0, 0, 3};
    Console_RunCommand(c.line);
    // Giving fills each count up to its type's max: 3 Bullets become 400, not 403.
    std::vector<int32_t> expected = c.given ? std::vector<int32_t>{1, 1, 400}
                                            : std::vector<int32_t>{0, 0, 3};
    EXPECT_EQ(TheGame.player.itemCounts, expected) << c.line;
    EXPECT_EQ(Logged("All items awarded to player"), c.given) << c.line;
    // Without this, the award line of an earlier case would still be found and the refused cases
    // would fail.
    ClearLog();
  }
}

TEST_F(ConsoleCommands, ListsShowTheGameData) {
  PowerUpType health = GameData::DefaultPowerUp();
  // The percent sign checks that a name is printed as data; used as a format string, "% H" would
  // be misread as a conversion.
  health.name = "50% Health";
  health.CreditItem = 1;
  health.CreditCount = 25;
  TheGameData.PowerUpTypes.push_back(health);
  ProjectileType rocket;
  rocket.name = "Rocket";
  TheGameData.ProjectileTypes.push_back(rocket);
  const std::string item0 = TheGameData.ItemTypes[0].name;
  const std::string power0 = TheGameData.PowerUpTypes[0].name;
  // This reference holds because nothing is added to ItemTypes after it is taken; growing the
  // vector could leave it dangling.
  const ItemType& i0 = TheGameData.ItemTypes[0];

  Console_RunCommand("items");
  Console_RunCommand("ItemTypes");
  Console_RunCommand("PowerUpTypes");
  Console_RunCommand("ProjectileTypes");
  char first[600], firstPower[600];
  snprintf(first, sizeof first, "00: %s: %d %d %d", item0.c_str(), (int)i0.start, (int)i0.max,
           i0.reset ? 1 : 0);
  snprintf(firstPower, sizeof firstPower, "00: %s: %d %d 0", power0.c_str(),
           TheGameData.PowerUpTypes[0].CreditItem, TheGameData.PowerUpTypes[0].CreditCount);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "0 x " + item0, "1 x Hit Point", "25 x Bullets",
                       first, "01: Hit Point: 0 1 1", "02: Bullets: 10 400 0",
                       firstPower, "01: 50% Health: 1 25 0",
                       "Projectile types...", "00: Shell", "01: Rocket"}));
}

TEST_F(ConsoleCommands, ItemsListsZeroForCountsTheGameHasNotSet) {
  // The listing must go by the item types and not by the counts, which can be shorter: three lines
  // still appear, and a missing count reads as 0.
  TheGame.player.itemCounts.clear();  // before the first new game
  Console_RunCommand("items");
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "0 x Bullets");
}

TEST_F(ConsoleCommands, ClsEmptiesTheConsole) {
  Console_Printf("one");
  Console_Printf("two");
  // Clearing empties the output lines alone; text still being typed survives both spellings of the
  // command.
  GameConsole.input = "half typed";
  EXPECT_EQ(Console_RunCommand("cls"), CONSOLE_HANDLED);
  EXPECT_TRUE(GameConsole.lines.empty());
  Console_Printf("three");
  EXPECT_EQ(Console_RunCommand("Clear"), CONSOLE_HANDLED);
  EXPECT_TRUE(GameConsole.lines.empty());
  EXPECT_EQ(GameConsole.input, "half typed");
}

TEST_F(ConsoleCommands, StatementsReachTheQueueAsTyped) {
  // Queued even though no script defines the function it calls.
  const std::string line = "SC_NoSuchFunction(\"100% %s\", 3);";
  Type(line);
  EXPECT_EQ(Enter(), 0);
  // The percent signs and quotes must reach both the queue and the echo unchanged, so neither path
  // may treat the line as a format.
  EXPECT_EQ(Queued(), std::vector<std::string>{line});
  EXPECT_EQ(GameConsole.lines, std::vector<std::string>{line});  // the echo
  EXPECT_TRUE(GameConsole.input.empty());
  EXPECT_FALSE(Logged("No command or game variable \"" + line + "\""));
}

TEST_F(ConsoleCommands, UnknownLineIsLoggedAsTyped) {
  // As a printf format this line would make %s read, and %n write, through arguments that were
  // never passed.
  Type("frobnicate 100% %s %n");
  EXPECT_EQ(Enter(), 0);
  const std::string message = "No command or game variable \"frobnicate 100% %s %n\"";
  EXPECT_EQ(Log(), std::vector<std::string>{message});
  // The echo; without the toolkit's screen the log does not reach the console.
  EXPECT_EQ(GameConsole.lines, std::vector<std::string>{"frobnicate 100% %s %n"});
  EXPECT_TRUE(Queued().empty());
}

TEST_F(ConsoleCommands, InputHoldsAtMost256Characters) {
  Type(std::string(300, 'x'));
  EXPECT_EQ(GameConsole.input, std::string(256, 'x'));
  Console_HandleKey(Key(KEY_BACKSPACE, 8));
  EXPECT_EQ(GameConsole.input.size(), 255u);
  // One backspace leaves 255 characters, so the y fits as the 256th and the z is dropped.
  Type("yz");
  EXPECT_EQ(GameConsole.input, std::string(255, 'x') + "y");
  EXPECT_EQ(Enter(), 0);
  EXPECT_TRUE(GameConsole.input.empty());
  // A line of full length must also pass through the command runner and the log message without
  // being cut.
  EXPECT_TRUE(Logged("No command or game variable \"" + std::string(255, 'x') + "y\""));
}

TEST_F(ConsoleCommands, KeysOfTheInputLine) {
  Console_HandleKey(Key(KEY_BACKSPACE, 8));  // nothing to remove
  EXPECT_EQ(GameConsole.input, "");
  Type("GoD");
  Console_HandleKey(Key(KEY_LEFT, 0));  // no character: nothing added
  Console_HandleKey(Key(KEY_F1, 0));
  EXPECT_EQ(GameConsole.input, "GoD");
  EXPECT_EQ(Enter(), 0);
  EXPECT_EQ(TheGame.godMode, 1);
  EXPECT_EQ(Enter(), 0);  // an empty line: echoed, nothing run
  EXPECT_EQ(GameConsole.lines, (std::vector<std::string>{"GoD", ""}));
}

// Closing by key neither echoes nor runs the pending text, so god mode stays 0 and no line is
// added. The tilde key closes with either of its characters.
TEST_F(ConsoleCommands, EscAndTildeCloseKeepingTheInput) {
  for (int key : {Key(KEY_ESC, 27), Key(KEY_TILDE, '`'), Key(KEY_TILDE, '~')}) {
    GameConsole.input = "god";
    EXPECT_EQ(Console_HandleKey(key), 1);
    EXPECT_EQ(GameConsole.input, "god");
  }
  EXPECT_EQ(TheGame.godMode, 0);
  EXPECT_TRUE(GameConsole.lines.empty());
}

TEST_F(ConsoleCommands, ExitClosesAndEmptiesTheInput) {
  Type("exit");
  // Unlike Esc, a typed exit goes through Enter, so the line is echoed and the input emptied
  // before the console closes.
  EXPECT_EQ(Enter(), 1);
  EXPECT_TRUE(GameConsole.input.empty());
  EXPECT_EQ(GameConsole.lines, std::vector<std::string>{"exit"});
}

TEST_F(ConsoleCommands, KeysTypedWithinOneFrameAreAllTaken) {
  EXPECT_EQ(Console_TakeKeys(), 0);  // no key
  for (char c : std::string("god")) PYM_FakePushKey(&input, Char(c));
  PYM_FakePushKey(&input, Key(KEY_ENTER, '\r'));
  PYM_FakePushKey(&input, Char('x'));
  // A single call takes all five keys: Enter runs "god" in the middle, and the x after it starts
  // the next line.
  EXPECT_EQ(Console_TakeKeys(), 0);
  EXPECT_EQ(TheGame.godMode, 1);
  EXPECT_EQ(GameConsole.input, "x");
  EXPECT_EQ(input.keyCount, 0);
  // A closing key ends the frame's keys; those after it are dropped.
  PYM_FakePushKey(&input, Char('y'));
  PYM_FakePushKey(&input, Key(KEY_ESC, 27));
  PYM_FakePushKey(&input, Char('z'));
  EXPECT_EQ(Console_TakeKeys(), 1);
  EXPECT_EQ(input.keyCount, 0);
  EXPECT_EQ(GameConsole.input, "xy");
  // Esc kept "xy" in the input; left there, the next keys would make "xyexit", which is no
  // command.
  GameConsole.input.clear();
  for (char c : std::string("exit")) PYM_FakePushKey(&input, Char(c));
  PYM_FakePushKey(&input, Key(KEY_ENTER, '\r'));
  PYM_FakePushKey(&input, Char('q'));
  EXPECT_EQ(Console_TakeKeys(), 1);
  EXPECT_EQ(GameConsole.input, "");
  EXPECT_EQ(input.keyCount, 0);
}

// No argument at all means the default player model, while a given name is used as it stands, even
// an empty one. A failed load still counts as handled.
TEST_F(ConsoleCommands, ModelTestLogsWhatDoesNotLoad) {
  struct Case {
    const char* line;
    const char* logged;
  } cases[] = {
      {"ModelTest", "Unable to load model from models\\objects\\player.ms3d"},
      {"modeltest objects\\none.ms3d", "Unable to load model from objects\\none.ms3d"},
      {"ModelTest  ", "Unable to load model from "},  // two spaces: an empty name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Console_RunCommand(c.line), CONSOLE_HANDLED);
    EXPECT_EQ(Log(), std::vector<std::string>{c.logged}) << c.line;
    ClearLog();
  }
}

TEST_F(ConsoleCommands, PlaySoundWithoutANameShowsUsage) {
  Console_RunCommand("PlaySound");
  EXPECT_EQ(Log(), std::vector<std::string>{"Usage: PlaySound <sound name>"});
  ClearLog();
  // No sounds are loaded here: the name is looked up, found missing, and nothing plays.
  Console_RunCommand("PlaySound interface\\MenuMove");
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "AUD_GetSoundNumberForName: No such sound effect interface\\MenuMove"});
}

// A bare name gets the maps folder and the .map ending, a name with an extension gets just the
// folder, and one with a path is used unchanged.
TEST_F(ConsoleCommands, MapThatDoesNotLoadKeepsTheGame) {
  struct Case {
    const char* line;
    const char* logged;
  } cases[] = {
      {"map nothing", "MapClass::InitMap: Unable to open base\\maps\\nothing.map"},
      {"MAP other.level", "MapClass::InitMap: Unable to open base\\maps\\other.level"},
      {"map ..\\up", "MapClass::InitMap: Unable to open ..\\up"},
  };
  // This object would vanish if a failed load cleared the game before finding that the file cannot
  // be opened.
  Spawn(TYPE_TANK, 40, 40);
  for (const Case& c : cases) {
    EXPECT_EQ(Console_RunCommand(c.line), CONSOLE_HANDLED) << c.line;
    EXPECT_EQ(Log(), std::vector<std::string>{c.logged}) << c.line;
    ClearLog();
  }
  EXPECT_EQ(TheGame.map.Width, 10);
  EXPECT_EQ(TheGame.objects.size(), 1u);
}

// The viewer's keys: held keys step 2 a frame; 1 to 8 wait for release.
struct HeldKeys {
  // The order of the list is the order of release, one key per rest.
  std::vector<int> keys;
  int restsWhileHeld = 0;
};

// Each rest lets go of the first key of the list still held.
void ReleaseOne(PYM_FakeInput* fake) {
  // A test must point the fake's user field at its HeldKeys before a rest can happen.
  HeldKeys* held = (HeldKeys*)fake->user;
  for (int k : held->keys)
    if (fake->keys[k]) {
      // Rests that find no listed key down are not counted, so the total tells how long the viewer
      // waited for releases.
      held->restsWhileHeld++;
      fake->keys[k] = false;
      return;
    }
}

TEST_F(ConsoleCommands, ViewerHeldKeys) {
  // x, y and z are the expected changes. Left wins over right and Z over X, while separate axes
  // add up: Z, X and up together give x -2 and z +2. R beats a turn key held with it, leaving y at
  // 0 and not -2.
  struct Case {
    std::vector<int> keys;
    float x, y, z;
  } cases[] = {
      {{KEY_LEFT}, 0, -2, 0},          {{KEY_RIGHT}, 0, 2, 0},
      {{KEY_LEFT, KEY_RIGHT}, 0, -2, 0}, {{KEY_UP}, -2, 0, 0},
      {{KEY_DOWN}, 2, 0, 0},           {{KEY_Z}, 0, 0, 2},
      {{KEY_X}, 0, 0, -2},             {{KEY_Z, KEY_X, KEY_UP}, -2, 0, 2},
      {{KEY_R, KEY_LEFT}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh fake lets go of the keys that the previous case held.
    input = PYM_FakeInput();
    for (int k : c.keys) input.keys[k] = true;
    ConsoleViewerState view;
    view.x = 10;
    view.y = 20;
    view.z = 30;
    Console_ViewerKeys(view);
    bool reset = c.keys[0] == KEY_R;
    EXPECT_EQ(view.x, (reset ? 0 : 10) + c.x);
    EXPECT_EQ(view.y, (reset ? 0 : 20) + c.y);
    EXPECT_EQ(view.z, (reset ? 0 : 30) + c.z);
    EXPECT_FALSE(view.done);
  }
}

TEST_F(ConsoleCommands, ViewerNumberKeysActOnRelease) {
  HeldKeys held;
  input.user = &held;
  input.onRest = &ReleaseOne;
  // Key n gives n * 32 on a circle of 256: key 1 gives 32, key 7 gives 224, and key 8 wraps from
  // 256 to 0.
  const float views[8] = {32, 64, 96, 128, 160, 192, 224, 0};
  for (int i = 0; i < 8; ++i) {
    // Assigning in place resets the count while input.user keeps pointing at the same object.
    held = HeldKeys();
    held.keys = {KEY_1 + i};
    input.keys[KEY_1 + i] = true;
    ConsoleViewerState view;
    // Starting away from 0 proves that key 8 really sets y to 0.
    view.y = 5;
    Console_ViewerKeys(view);
    EXPECT_EQ(view.y, views[i]) << i + 1;
    EXPECT_EQ(held.restsWhileHeld, 1) << "waited for the release of " << i + 1;
  }
}

TEST_F(ConsoleCommands, ViewerAutoRotationAndEsc) {
  HeldKeys held;
  held.keys = {KEY_A, KEY_ESC};
  input.user = &held;
  input.onRest = &ReleaseOne;
  ConsoleViewerState view;
  input.keys[KEY_A] = true;
  Console_ViewerKeys(view);
  EXPECT_TRUE(view.autoRotate);
  EXPECT_EQ(view.x, 0);  // it turns from the next frame on
  // A was released during the first call, so this one toggles nothing and just turns each axis by
  // 2.
  Console_ViewerKeys(view);
  EXPECT_EQ(view.x, 2);
  EXPECT_EQ(view.y, 2);
  EXPECT_EQ(view.z, 2);
  input.keys[KEY_A] = true;
  input.keys[KEY_ESC] = true;
  Console_ViewerKeys(view);
  EXPECT_FALSE(view.autoRotate);
  EXPECT_TRUE(view.done);
  // The turn comes before A is read: x still goes from 2 to 4 in the very frame that switches
  // rotation off.
  EXPECT_EQ(view.x, 4);
}

}  // namespace
