// The input half of one frame of play: the tick, the keys and the mouse, the
// player's control, the camera keys, the update and the end of the level.
#pragma once

#include "gameplay/gameclass.h"

// The state of one play of a map, kept from frame to frame.
struct GameFrameState {
  bool consoleOpen = false;
  bool paused = false;
  bool quit = false;  // the loop ends after this frame
  int result = GAME_QUIT;
  int lastMouseX = 0, lastMouseY = 0, lastWheel = 0;
};

// Remembers where the mouse and its wheel are now.
void Game_RememberMouse(GameFrameState& state);
// Everything of one frame before the drawing.
void Game_ControlFrame(GameClass& game, GameFrameState& state);
// Acts on one key read from the key buffer (scancode << 8 | ASCII). False
// when the key opened the console: the rest of the frame's input and the
// update are then skipped.
bool Game_HandleKey(GameClass& game, GameFrameState& state, int key);
// Steers the player's object from the held keys and the mouse.
void Game_ControlPlayer(GameClass& game, GameFrameState& state);
// The mouse-look divisor for a MouseSensitivity setting: 20 - sensitivity,
// never below 1, so the turn stays finite and keeps the mouse's direction.
float Game_MouseLookDivisor(int sensitivity);
// Tab: the next minimap mode, with its log line.
void Game_CycleMinimap(GameClass& game);
