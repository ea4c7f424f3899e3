// The game's performance switches (set from the performance panel). The one
// game keeps them here, as its PerformanceSwitches, in the panel's field order
// from "Show FPS" to "Wireframe"; the terrain build reads two of them whichever
// map it builds.
#pragma once
#include <cstdint>

enum {
  GAME_SWITCH_DRAW_TILE_SIDES = 4,  // "Draw Tile Sides": the terrain gets walls
  GAME_SWITCH_TEXTURE_TERRAIN = 6,  // "Texture Terrain": the terrain is textured
  GAME_SWITCH_COUNT = 12,
};

struct GameSwitches {
  uint8_t PerformanceSwitches[GAME_SWITCH_COUNT] = {};

  bool DrawTileSides() const { return PerformanceSwitches[GAME_SWITCH_DRAW_TILE_SIDES] != 0; }
  bool TextureTerrain() const { return PerformanceSwitches[GAME_SWITCH_TEXTURE_TERRAIN] != 0; }
};

// The switches of the one game.
inline GameSwitches Game_Switches;
