// The input half of a frame of play, driven through the toolkit's fake input:
// keys to the wanted heading and speed in both views, mouse look, the camera
// keys, the buffered keys and which result ends the map.
#include <gtest/gtest.h>

#include <allegro.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "gameplay/game_controls.h"
#include "gameplay/gameclass.h"
#include "gameplay/tests/game_testlog.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_input.h"

namespace {

// Held keys are expected to set the wanted speed straight to this value or its negative, with no
// build-up over frames.
const int kSpeed = 5;

class GameControls : public ::testing::Test {
 protected:
  // The object is added before its address is taken. Growing the list later could move it and
  // leave playerObject dangling, so a test that needs more objects must set that pointer again.
  void SetUp() override {
    savedSettings = TheSettings;
    TheSettings.FirstPerson = false;
    TheSettings.CameraHeight = 1000;
    TheSettings.MouseSensitivity = 10;
    TheSettings.InvertMouse = false;
    for (uint8_t& s : Game_Switches.PerformanceSwitches) s = 0;  // no tick work
    SC_LevelComplete = false;
    log.Clear();

    type.speed = kSpeed;
    type.name = "Player";
    game = std::make_unique<GameClass>();
    game->objects.emplace_back();
    GameObject& o = game->objects.back();
    o.id = 7;
    o.objectType = &type;
    o.objectClass = &objectClass;
    game->player.boundObjectId = 7;
    game->player.objectIndex = 0;
    game->playerObject = &game->objects[0];

    input = PYM_FakeInput();
    // The fake is registered by address and must stay alive while frames run; TearDown unregisters
    // it before the fixture is destroyed.
    PYM_SetFakeInput(&input);
    // Comes after the fake is installed, so that the remembered position is the fake pointer's. A
    // position from the real mouse would look like a movement in the first frame.
    Game_RememberMouse(state);
  }
  void TearDown() override {
    PYM_SetFakeInput(nullptr);
    TheSettings = savedSettings;
    SC_LevelComplete = false;
  }

  GameObject& Player() { return game->objects[0]; }
  // Replaces the whole set: a key not listed is released, so Hold({}) lets go of everything.
  // Buffered keys are separate and come from PYM_FakePushKey.
  void Hold(std::initializer_list<int> keys) {
    for (bool& k : input.keys) k = false;
    for (int k : keys) input.keys[k] = true;
  }
  // The state is carried from frame to frame, so a pause, an open console or the last mouse
  // position affects the following calls.
  void Frame() { Game_ControlFrame(*game, state); }
  std::vector<std::string> Log() { return log.Lines(); }

  Settings savedSettings;
  ObjectType type;
  ObjectClass objectClass;
  GameTestLog log;
  std::unique_ptr<GameClass> game;
  PYM_FakeInput input;
  GameFrameState state;
};

struct TopDownCase {
  std::vector<int> keys;
  float heading;  // wanted heading
  float speed;    // wanted speed
};

// A full turn is 256 units, clockwise from screen up: right is 64, down 128, left 192, and a
// diagonal lies 32 from its vertical. Up with left is stored as -32, not wrapped to 224, while
// down with left is 128 + 32 = 160. With left and right both held, left wins.
TEST_F(GameControls, TopDownKeysGiveScreenDirections) {
  const TopDownCase cases[] = {
      {{KEY_UP}, 0, kSpeed},          {{KEY_W}, 0, kSpeed},
      {{KEY_UP, KEY_LEFT}, -32, kSpeed}, {{KEY_W, KEY_D}, 32, kSpeed},
      {{KEY_UP, KEY_LEFT, KEY_RIGHT}, -32, kSpeed},
      {{KEY_DOWN}, 128, kSpeed},      {{KEY_S, KEY_A}, 160, kSpeed},
      {{KEY_DOWN, KEY_RIGHT}, 96, kSpeed},
      {{KEY_UP, KEY_DOWN}, 0, kSpeed},  // up wins
      {{KEY_LEFT}, 192, kSpeed},      {{KEY_A}, 192, kSpeed},
      {{KEY_RIGHT}, 64, kSpeed},      {{KEY_D}, 64, kSpeed},
  };
  for (const TopDownCase& c : cases) {
    // Neither 77 nor 99 is an expected result, so a frame that leaves the old values in place
    // fails.
    Player().wantedOrientation.y = 77.0f;
    Player().wantedSpeed = 99;
    Hold({});
    for (int k : c.keys) input.keys[k] = true;
    Frame();
    EXPECT_FLOAT_EQ(Player().wantedOrientation.y.angle, c.heading) << "keys " << c.keys.size();
    EXPECT_FLOAT_EQ(Player().wantedSpeed, c.speed);
    // -1 means that there is no movement direction apart from the heading; mouse look puts a byte
    // direction here instead.
    EXPECT_EQ(Player().moveDirection, -1);
  }
}

TEST_F(GameControls, WithoutADirectionKeyTheHeadingStaysAndTheObjectStops) {
  Player().wantedOrientation.y = 77.0f;
  Player().wantedSpeed = 3;
  Player().wantedStrafe = 3;
  Frame();
  EXPECT_FLOAT_EQ(Player().wantedOrientation.y.angle, 77.0f);
  EXPECT_FLOAT_EQ(Player().wantedSpeed, 0);
  EXPECT_FLOAT_EQ(Player().wantedStrafe, 0);
}

// Button value 2 is Allegro's bit for the right button. While it is held the heading comes from
// the pointer and the keys give only the direction of movement, so the two can differ: here the
// object faces right (64) while moving up and left (224).
TEST_F(GameControls, TopDownMouseLookFacesThePointerAndMovesByTheKeys) {
  // Without a screen its centre is (0, 0): the pointer at (10, 0) lies to +x.
  input.mouseButtons = 2;
  input.mouseX = 10;
  input.mouseY = 0;
  Hold({KEY_UP, KEY_LEFT});
  Frame();
  EXPECT_TRUE(game->player.mouseLook);
  EXPECT_EQ(Player().moveDirection, 224);  // -32 kept as a byte direction
  // The current heading jumps along with the wanted one, so no gradual turn is left to do.
  EXPECT_FLOAT_EQ(Player().orientation.y.angle, 64.0f);
  EXPECT_FLOAT_EQ(Player().wantedOrientation.y.angle, 64.0f);
  EXPECT_FLOAT_EQ(Player().wantedSpeed, kSpeed);

  // The keys stay held and only the button is released, so the frame itself has to clear the old
  // 224.
  input.mouseButtons = 0;
  Frame();
  EXPECT_FALSE(game->player.mouseLook);
  EXPECT_EQ(Player().moveDirection, -1);
}

struct FirstPersonCase {
  std::vector<int> keys;
  float heading, speed, strafe;
};

// The current heading starts at 100 and the wanted one at 50, which shows where each result comes
// from. A turn key counts from the current heading, 100 - 4 = 96 or 100 + 4 = 104, and the other
// keys leave the wanted 50 alone. Left wins over right, and a negative strafe goes left.
TEST_F(GameControls, FirstPersonKeysTurnDriveAndStrafe) {
  TheSettings.FirstPerson = true;
  const FirstPersonCase cases[] = {
      {{KEY_LEFT}, 96, 0, 0},
      {{KEY_RIGHT}, 104, 0, 0},
      {{KEY_LEFT, KEY_RIGHT}, 96, 0, 0},
      {{KEY_UP}, 50, kSpeed, 0},
      {{KEY_W}, 50, kSpeed, 0},
      {{KEY_DOWN}, 50, -kSpeed, 0},
      {{KEY_S}, 50, -kSpeed, 0},
      {{KEY_A}, 50, 0, -kSpeed},
      {{KEY_D}, 50, 0, kSpeed},
      {{KEY_W, KEY_A}, 50, kSpeed, -kSpeed},
  };
  for (const FirstPersonCase& c : cases) {
    Player().orientation.y = 100.0f;
    Player().wantedOrientation.y = 50.0f;
    Hold({});
    for (int k : c.keys) input.keys[k] = true;
    Frame();
    EXPECT_FLOAT_EQ(Player().wantedOrientation.y.angle, c.heading) << "case " << &c - cases;
    EXPECT_FLOAT_EQ(Player().wantedSpeed, c.speed) << "case " << &c - cases;
    EXPECT_FLOAT_EQ(Player().wantedStrafe, c.strafe) << "case " << &c - cases;
  }
}

struct SensitivityCase {
  int sensitivity;
  float divisor;
};

// The divisor is 20 minus the sensitivity, held at 1 from 19 upwards, because the mouse movement
// is divided by it. For INT_MIN the difference is 2147483668, which does not fit an int and which
// a float rounds to 2147483648.
TEST_F(GameControls, MouseLookDivisorNeverReachesZeroOrBelow) {
  const SensitivityCase cases[] = {
      {10, 10}, {0, 20}, {19, 1}, {20, 1}, {21, 1}, {1000, 1}, {-10, 30}, {INT_MIN, 2147483648.0f},
      {INT_MAX, 1},
  };
  for (const SensitivityCase& c : cases)
    EXPECT_FLOAT_EQ(Game_MouseLookDivisor(c.sensitivity), c.divisor) << c.sensitivity;
}

TEST_F(GameControls, FirstPersonMouseTurnsByTheSensitivityAndRecentres) {
  TheSettings.FirstPerson = true;
  const SensitivityCase cases[] = {{10, 10}, {20, 1}, {35, 1}};
  for (const SensitivityCase& c : cases) {
    TheSettings.MouseSensitivity = c.sensitivity;
    Player().orientation.y = 100.0f;
    // The turn is the distance from the last position, so resetting it makes each movement exactly
    // 20: 20 / 10 turns 100 to 102, and 20 / 1 turns it to 120.
    state.lastMouseX = state.lastMouseY = 0;
    input.mouseX = 20;
    Frame();
    EXPECT_FLOAT_EQ(Player().orientation.y.angle, 100.0f + 20.0f / c.divisor) << c.sensitivity;
    EXPECT_FLOAT_EQ(Player().wantedOrientation.y.angle, Player().orientation.y.angle);
    // Back at the screen centre, which is (0, 0) without a screen.
    EXPECT_EQ(input.mouseX, 0);
    // The last position has to follow the pointer back to the centre, or the next frame would read
    // the recentring as a turn the other way.
    EXPECT_EQ(state.lastMouseX, 0);
  }
}

// Sensitivity 10 gives divisor 10, so 30 pixels down pitch by -3, or by +3 when inverted. 5000
// pixels would give 500 and are cut to 60 in either direction.
TEST_F(GameControls, FirstPersonPitchFollowsTheMouseWithinSixty) {
  TheSettings.FirstPerson = true;
  struct {
    bool invert;
    int dy;
    float pitch;
  } cases[] = {{false, 30, -3}, {true, 30, 3}, {false, 5000, -60}, {true, 5000, 60},
               {false, -5000, 60}};
  for (const auto& c : cases) {
    TheSettings.InvertMouse = c.invert;
    game->player.firstPersonPitch = 0.0f;
    state.lastMouseY = 0;
    input.mouseY = c.dy;
    Frame();
    EXPECT_FLOAT_EQ(game->player.firstPersonPitch.angle, c.pitch) << c.dy;
  }
}

TEST_F(GameControls, CameraHeightKeysStopAtTheirLimits) {
  Hold({KEY_Z});
  // A step is 12, so 1000 falls to 40 in 80 frames; the other 120 show that it stays there.
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(TheSettings.CameraHeight, 40);  // the last step starts at 52
  Hold({KEY_X});
  // From 40, 122 steps of 12 reach 1504, which leaves 78 frames to show that the height stops.
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(TheSettings.CameraHeight, 1504);
  Hold({KEY_C});
  Frame();
  EXPECT_EQ(TheSettings.CameraHeight, (int)TheSettings.GetDefaultCameraHeight());
}

// The camera keys must not depend on the player's object. One step takes 1000 to 988, and the
// paused frame, with the key still down, takes no second one.
TEST_F(GameControls, CameraKeysWorkWithoutAPlayerObjectButNotWhilePaused) {
  game->playerObject = nullptr;
  Hold({KEY_Z});
  Frame();
  EXPECT_EQ(TheSettings.CameraHeight, 988);
  state.paused = true;
  Frame();
  EXPECT_EQ(TheSettings.CameraHeight, 988);
}

TEST_F(GameControls, TabCyclesTheMinimapModesWithTheirLogLines) {
  const int modes[] = {1, 2, 0};
  for (int mode : modes) {
    // Buffered keys use Allegro's readkey layout: the scan code above the low eight bits and the
    // ASCII code in them.
    PYM_FakePushKey(&input, KEY_TAB << 8 | '\t');
    Frame();
    EXPECT_EQ(game->minimapMode, mode);
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"Minimap on", "Minimap on (transparent mode)",
                                               "Minimap off"}));
}

// The ASCII part is left 0, so the key is recognised by its scan code. The second press waits in
// the buffer for the next frame.
TEST_F(GameControls, OneBufferedKeyIsHandledPerFrame) {
  PYM_FakePushKey(&input, KEY_TAB << 8);
  PYM_FakePushKey(&input, KEY_TAB << 8);
  Frame();
  EXPECT_EQ(game->minimapMode, 1);
  Frame();
  EXPECT_EQ(game->minimapMode, 2);
}

// Buffered keys are handled before control within a frame, paused or not. The frame that takes the
// second P therefore already moves the player by the held up key.
TEST_F(GameControls, PauseStopsControlButNotTheBufferedKeys) {
  PYM_FakePushKey(&input, KEY_P << 8 | 'p');
  Frame();
  ASSERT_TRUE(state.paused);
  Player().wantedSpeed = 0;
  Hold({KEY_UP});
  PYM_FakePushKey(&input, KEY_TAB << 8);
  Frame();
  EXPECT_FLOAT_EQ(Player().wantedSpeed, 0);
  EXPECT_EQ(game->minimapMode, 1);
  PYM_FakePushKey(&input, KEY_P << 8 | 'p');
  Frame();
  EXPECT_FALSE(state.paused);
  EXPECT_FLOAT_EQ(Player().wantedSpeed, kSpeed);
}

TEST_F(GameControls, ConsoleKeyOpensTheConsoleAndStopsInput) {
  // The console opens before the camera keys are read, so the Z held in this same frame has no
  // effect.
  PYM_FakePushKey(&input, KEY_TILDE << 8 | '`');
  Hold({KEY_Z});
  Frame();
  EXPECT_TRUE(state.consoleOpen);
  EXPECT_EQ(TheSettings.CameraHeight, 1000);
  input.mouseButtons = 2;
  Frame();
  EXPECT_TRUE(game->player.mouseLook);  // read even with the console open
  EXPECT_EQ(TheSettings.CameraHeight, 1000);
}

TEST_F(GameControls, DeathStopsControlButTheCameraKeysGoOn) {
  game->player.playerDead = true;
  // 2 is neither the stop value 0 nor the full speed 5, so finding it again proves that control
  // was skipped.
  Player().wantedSpeed = 2;
  Hold({KEY_UP, KEY_Z});
  Frame();
  EXPECT_FLOAT_EQ(Player().wantedSpeed, 2);
  EXPECT_EQ(TheSettings.CameraHeight, 988);
  EXPECT_FALSE(state.quit);
}

// The wait loops rest through the input layer; this releases what the test
// holds after a few rests.
void ReleaseAfterThreeRests(PYM_FakeInput* fake) {
  // The hook gets only the fake, so the test passes its counter through user. That int must
  // outlive the frames that may rest.
  int* rests = static_cast<int*>(fake->user);
  // Nothing else changes the fake's keys during a frame, so a loop waiting for a release would
  // never end without this.
  if (++*rests >= 3)
    for (bool& k : fake->keys) k = false;
}

struct EndCase {
  const char* name;
  bool esc, space, dead, levelComplete;
  bool quit;
  // Compared only where quit is true; in the row that goes on playing it is a filler.
  int result;
};

// A completed level wins over both keys. Space counts only once the player is dead, and escape
// counts at any time.
TEST_F(GameControls, WhatEndsTheMapAndWhichResultWins) {
  const EndCase cases[] = {
      {"esc", true, false, false, false, true, GAME_QUIT},
      {"space after death", false, true, true, false, true, GAME_REPLAY},
      {"space while alive", false, true, false, false, false, GAME_QUIT},
      {"level complete", false, false, false, true, true, GAME_LEVEL_COMPLETE},
      {"esc and level complete", true, false, false, true, true, GAME_LEVEL_COMPLETE},
      {"space and level complete", false, true, true, true, true, GAME_LEVEL_COMPLETE},
  };
  for (const EndCase& c : cases) {
    // A fresh state drops the quit and result of the previous case, which would otherwise pass for
    // this one's.
    state = GameFrameState();
    int rests = 0;
    input.user = &rests;
    input.onRest = &ReleaseAfterThreeRests;
    input.keyCount = 0;
    game->player.playerDead = c.dead;
    SC_LevelComplete = c.levelComplete;
    Hold({});
    if (c.esc) {
      // Escape is both held and buffered, as a real press would be: the held state is what the
      // wait for release watches.
      input.keys[KEY_ESC] = true;
      PYM_FakePushKey(&input, KEY_ESC << 8 | 27);
    }
    if (c.space) input.keys[KEY_SPACE] = true;
    Frame();
    EXPECT_EQ(state.quit, c.quit) << c.name;
    if (c.quit) {
      EXPECT_EQ(state.result, c.result) << c.name;
    }
    // A key held when it ends the map is waited for, resting meanwhile.
    if (c.esc || (c.space && c.dead)) {
      EXPECT_GE(rests, 3) << c.name;
    }
  }
}

// F8 is read from the held keys and not from the buffer. Waiting for its release makes one press
// toggle once, however many frames it would have lasted.
TEST_F(GameControls, F8WaitsForItsReleaseThenTogglesThePanel) {
  int rests = 0;
  input.user = &rests;
  input.onRest = &ReleaseAfterThreeRests;
  Hold({KEY_F8});
  Frame();
  EXPECT_TRUE(game->panelShown);
  EXPECT_GE(rests, 3);
  // The counter is already at 3 or more, so this time the first rest releases the key.
  Hold({KEY_F8});
  Frame();
  EXPECT_FALSE(game->panelShown);
}

TEST_F(GameControls, THeldMakesEveryFrameATick) {
  PYM_ResetFrameTimer(&game->frameTimer);
  Hold({KEY_T});
  for (int i = 0; i < 5; ++i) {
    // Cleared before each frame, so that a tick left over from the previous one cannot satisfy the
    // check.
    game->tickDue = 0;
    Frame();
    EXPECT_TRUE(game->tickDue);
  }
}

}  // namespace
