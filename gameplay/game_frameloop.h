// The drawing half of one frame of play, and the images the loop shows.
#pragma once

#include "gameplay/game_controls.h"
#include "toolkit/pym_texture.h"

// One of the loop's images; a file that does not load is logged and shown
// as the toolkit's default texture, which is not the loop's to release.
struct GameLoopImage {
  PYM_Texture texture;
  bool owned = false;

  void Load(const char* file);
  void Release();
};

// The aim cursor, the pause and death images, and where the last two go.
struct GameLoopImages {
  GameLoopImage aimer, paused, wasted;
  int pauseX = 0, pauseY = 0, deathX = 0, deathY = 0;

  // Loads the three and centres the pause and death images on the screen.
  void Load();
  void Release();
};

// What the frame loop of a started map does before its first frame and
// after its last.
void Game_BeginMapPlay(GameClass& game, GameFrameState& state, GameLoopImages& images);
void Game_EndMapPlay(GameClass& game, GameLoopImages& images);

// Draws the world and the 2D overlay of one frame and flips the buffers.
void Game_DrawFrame(GameClass& game, GameFrameState& state, const GameLoopImages& images);
