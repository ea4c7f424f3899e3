// The head-up display: the strip along the bottom with health, weapon and
// the map's title, the weapon and item columns, the health bar of object
// labels, and the listing of one grid cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"

class GameClass;
class GameData;
class PlayerClass;

// A horizontal bar for value out of max, w + 1 by h + 1 pixels from (x, y).
void DrawHealthBar(int x, int y, int w, int h, int value, int max, uint8_t alpha);

// What DrawHealthBar draws over its black bar.
struct HealthBarShape {
  int width = 0;       // w, made positive
  int fillColour = 0;  // Allegro packed colour
  int fillRight = 0;   // right edge of the filled part (inclusive)
  bool rest = false;   // the part beyond the fill is blacked out once more
};
HealthBarShape HUD_HealthBarShape(int x, int w, int value, int max);

// The health image for hits out of hp: normal from half of hp, hurt from a
// quarter, else low.
const PYM_Texture& HUD_HealthImage(const GameData& data, int hits, int hp);

// One icon of a HUD column.
struct HudIcon {
  int index = 0;  // the player weapon or item type shown
  int x = 0, y = 0;
  bool highlighted = false;  // the current weapon
  const PYM_Texture* icon = nullptr;
};
// The weapons the player holds, from H / 6 down the left edge.
std::vector<HudIcon> HUD_WeaponColumn(const PlayerClass& player, const GameData& data,
                                      int screenHeight);
// The items held that show on the HUD, from the top down the right edge.
std::vector<HudIcon> HUD_ItemColumn(const PlayerClass& player, const GameData& data,
                                    int screenWidth);

// The cell under world point (x, z) and the lines listing its objects, the
// first line "Cell x, z". False, with nothing listed, when the point names no
// cell of the grid; negative cells log why.
bool HUD_CellInfo(GameClass& game, float x, float z, std::vector<std::string>* lines);
