// Reading the keys and the mouse once a frame and steering the player's
// object; every read goes through the toolkit's input layer.
#include "gameplay/game_controls.h"

#include <allegro.h>

#include "audio/controlpanel.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_math.h"

// Turns one frame's input into changes to the game, the settings and the frame state.
// Game_ControlFrame sets the tick, then handles the wheel, one buffered key, the player's object
// and the held keys, and ends with the world's update; an open console or a pause cuts that chain
// short. Mouse and wheel movement is the difference from the last reading kept in GameFrameState,
// so Game_RememberMouse has to run before the first frame.
static const int kRightButton = 2;
static const int kLeftButton = 1;

void Game_RememberMouse(GameFrameState& state) {
  state.lastMouseX = PYM_MouseX();
  state.lastMouseY = PYM_MouseY();
  state.lastWheel = PYM_MouseZ();
}

// A sensitivity of 10 gives 10, so a 30 pixel move turns by 3 units; 25 would give -5 and is held
// at 1.
float Game_MouseLookDivisor(int sensitivity) {
  float d = 20.0f - (float)sensitivity;
  return d < 1.0f ? 1.0f : d;
}

void Game_CycleMinimap(GameClass& game) {
  switch (game.minimapMode) {
    case 0:
      game.minimapMode = 1;
      LogMessage("Minimap on");
      break;
    case 1:
      game.minimapMode = 2;
      LogMessage("Minimap on (transparent mode)");
      break;
    default:
      game.minimapMode = 0;
      LogMessage("Minimap off");
      break;
  }
}

bool Game_HandleKey(GameClass& game, GameFrameState& state, int key) {
  switch (key >> 8) {
    case KEY_F:
      Game_ToggleFirstPerson();
      break;
    case KEY_P:
      state.paused = !state.paused;
      break;
    case KEY_1:
      game.player.PreviousWeapon(false);
      break;
    case KEY_2:
      game.player.NextWeapon(false);
      break;
    case KEY_F4:
      TheSettings.OptionsDialog();
      break;
    case KEY_F5:
      AUD_ControlPanel();
      break;
    case KEY_ESC:
      PYM_WaitKeyReleased(KEY_ESC);
      state.result = GAME_QUIT;
      state.quit = true;
      break;
    case KEY_TILDE:
      state.consoleOpen = true;
      return false;
    case KEY_TAB:
      Game_CycleMinimap(game);
      break;
    default:
      break;  // read and ignored
  }
  return true;
}

static bool Held(int key) { return PYM_KeyDown(key); }

// First-person view: the arrows turn, Up/W and Down/S drive, A and D strafe,
// the mouse turns and pitches.
static void ControlFirstPerson(GameClass& game, GameFrameState& state, GameObject& o, float s) {
  if (Held(KEY_LEFT))
    o.wantedOrientation.y.angle = o.orientation.y.angle - 4.0f;
  else if (Held(KEY_RIGHT))
    o.wantedOrientation.y.angle = o.orientation.y.angle + 4.0f;
  if (Held(KEY_UP) || Held(KEY_W))
    o.SetWantedSpeed(s);
  else if (Held(KEY_DOWN) || Held(KEY_S))
    o.SetWantedSpeed(-s);
  if (Held(KEY_A))
    o.SetWantedStrafe(-s);
  else if (Held(KEY_D))
    o.SetWantedStrafe(s);

  const float d = Game_MouseLookDivisor(TheSettings.MouseSensitivity);
  const int dx = PYM_MouseX() - state.lastMouseX;
  const int dy = PYM_MouseY() - state.lastMouseY;
  if (dx != 0) {
    // The mouse turns the object at once and copies the result into the wanted angle, which
    // replaces a turn asked for by the arrow keys in the same frame.
    o.orientation.y.angle += (float)dx / d;
    o.wantedOrientation.y.angle = o.orientation.y.angle;
  }
  if (dy != 0) {
    float& pitch = game.player.firstPersonPitch.angle;
    // With a divisor of 10, moving the mouse down 20 pixels lowers the pitch by 2, or raises it by
    // 2 with InvertMouse.
    pitch += TheSettings.InvertMouse ? (float)dy / d : -(float)dy / d;
    if (pitch > 60.0f) pitch = 60.0f;
    if (pitch < -60.0f) pitch = -60.0f;
  }
  // Recentring keeps the pointer from stopping at a screen edge. The position is read back
  // afterwards, otherwise the jump to the centre would count as movement in the next frame.
  PYM_PositionMouse(SCREEN_W / 2, SCREEN_H / 2);
  state.lastMouseX = PYM_MouseX();
  state.lastMouseY = PYM_MouseY();
}

// Top-down view: the keys give a direction on the screen; with mouse look
// the object faces the pointer and moves in the key direction.
static void ControlTopDown(GameClass& game, GameObject& o, float s) {
  const bool up = Held(KEY_UP) || Held(KEY_W);
  const bool down = Held(KEY_DOWN) || Held(KEY_S);
  const bool left = Held(KEY_LEFT) || Held(KEY_A);
  const bool right = Held(KEY_RIGHT) || Held(KEY_D);
  // A full turn is 256 units with 0 pointing up the screen, so right is 64, down 128 and left 192.
  // When opposite keys are held, up wins over down and left over right.
  float& wanted = o.wantedOrientation.y.angle;
  bool moving = true;
  if (up)
    wanted = left ? -32.0f : right ? 32.0f : 0.0f;
  else if (down)
    wanted = left ? 160.0f : right ? 96.0f : 128.0f;
  else if (left)
    wanted = 192.0f;
  else if (right)
    wanted = 64.0f;
  else
    moving = false;
  if (moving) o.SetWantedSpeed(s);

  if (game.player.mouseLook) {
    // Kept in 0..255 so that no direction reads as "none" (-1).
    o.moveDirection = GO_ByteOf(wanted);
    // Until here wanted holds the key direction, and moveDirection has just taken it (up with
    // left, -32, becomes 224). Only now may the angle towards the pointer replace it.
    o.orientation.y.angle =
        PYM_GetAngle((float)(SCREEN_W / 2), (float)(SCREEN_H / 2), (float)PYM_MouseX(),
                     (float)PYM_MouseY());
    wanted = o.orientation.y.angle;
  } else {
    o.moveDirection = -1;
  }
}

void Game_ControlPlayer(GameClass& game, GameFrameState& state) {
  GameObject* o = game.playerObject;
  if (!o || game.player.playerDead) return;
  o->SetWantedSpeed(0);
  o->SetWantedStrafe(0);
  game.player.UpdateWeapon();
  if (Held(KEY_LCONTROL) || Held(KEY_RCONTROL) || (PYM_MouseButtons() & kLeftButton)) {
    if (game.player.fireInterval == 0) game.player.StartFiring();
  } else {
    game.player.StopFiring();
  }
  const float s = o->objectType ? (float)o->objectType->speed : 0.0f;
  if (TheSettings.FirstPerson)
    ControlFirstPerson(game, state, *o, s);
  else
    ControlTopDown(game, *o, s);
}

// The keys read as held that work without a player's object too, the update
// and the end of the level.
static void HeldKeysAndUpdate(GameClass& game, GameFrameState& state) {
  // The limits are tested before the step, so Z can go from 51 down to 39 and X from 1499 up to
  // 1511.
  if (Held(KEY_Z) && TheSettings.CameraHeight > 50) TheSettings.CameraHeight -= 12;
  if (Held(KEY_X) && TheSettings.CameraHeight < 1500) TheSettings.CameraHeight += 12;
  if (Held(KEY_C)) TheSettings.CameraHeight = (int)TheSettings.GetDefaultCameraHeight();
  // Held reads the key's state every frame, so without the wait one press would flip the panel
  // again and again.
  if (Held(KEY_F8)) {
    PYM_WaitKeyReleased(KEY_F8);
    game.panelShown = !game.panelShown;
  }
  if (Held(KEY_SPACE) && game.player.playerDead) {
    PYM_WaitKeyReleased(KEY_SPACE);
    state.result = GAME_REPLAY;
    state.quit = true;
  }
  game.Update();
  // Checked last: a completed level wins over Esc and Space in the same frame.
  if (SC_LevelComplete) {
    state.result = GAME_LEVEL_COMPLETE;
    state.quit = true;
  }
}

void Game_ControlFrame(GameClass& game, GameFrameState& state) {
  if (Held(KEY_T))
    game.tickDue = 1;
  else
    game.tickDue = PYM_FrameTimerTick(&game.frameTimer) ? 1 : 0;
  game.player.mouseLook = (PYM_MouseButtons() & kRightButton) != 0;
  if (state.consoleOpen) return;

  const int wheel = PYM_MouseZ();
  // A turn of several notches within one frame changes the weapon once, because lastWheel jumps to
  // the new reading.
  if (wheel > state.lastWheel) {
    game.player.PreviousWeapon(true);
    state.lastWheel = wheel;
  } else if (wheel < state.lastWheel) {
    game.player.NextWeapon(true);
    state.lastWheel = wheel;
  }

  if (PYM_KeyPressed() && !Game_HandleKey(game, state, PYM_ReadKey())) return;
  // Tested after the key is handled, so that P can end the pause and Esc can quit during it.
  if (state.paused) return;
  Game_ControlPlayer(game, state);
  HeldKeysAndUpdate(game, state);
}
