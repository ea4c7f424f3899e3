// The head-up display, the health bar and the grid-cell listing.
#include "gameplay/hud.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>

#include "services/messagelog.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/player.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_math.h"
#include "toolkit/pym_timer.h"

// Works out the bar without drawing it. A negative width is made positive, a value below 0 counts
// as 0, and a max of 0 or less becomes 1 so that the percentage has a positive base.
HealthBarShape HUD_HealthBarShape(int x, int w, int value, int max) {
  HealthBarShape s;
  if (w < 0) w = -w;
  if (max <= 0) max = 1;
  if (value < 0) value = 0;
  s.width = w;
  const float p = PYM_GetPercent((float)value, (float)max);
  // The limits belong to the lower band: exactly 50 percent is yellow and exactly 25 already
  // flashes red.
  if (p > 50)
    s.fillColour = PYM_ColourGreen;
  else if (p > 25)
    s.fillColour = PYM_ColourYellow;
  else {
    const int f = PYM_GetFlashPhase(15);
    s.fillColour = makecol(195 + 4 * f, 3 + 10 * f, 3 + 10 * f);
  }
  // For a width of 50 and 30 of 40 hits, 75 percent gives a fill of 37.5, so fillRight is x + 37
  // and rest is true.
  const float fill = (float)w * p / 100.0f;
  s.fillRight = x + (int)fill;
  s.rest = fill < (float)w;
  return s;
}

void DrawHealthBar(int x, int y, int w, int h, int value, int max, uint8_t alpha) {
  const HealthBarShape s = HUD_HealthBarShape(x, w, value, max);
  // Black goes under the whole bar first, so with an alpha below 255 it dims the fill, and the
  // empty part receives black twice. That part starts one pixel past fillRight to stay off the
  // fill's edge.
  PYM_DrawRect(x, y, x + s.width, y + h, PYM_ColourBlack, true, alpha);
  PYM_DrawRect(x, y, s.fillRight, y + h, s.fillColour, true, alpha);
  if (s.rest) PYM_DrawRect(s.fillRight + 1, y, x + s.width, y + h, PYM_ColourBlack, true, alpha);
}

const PYM_Texture& HUD_HealthImage(const GameData& data, int hits, int hp) {
  // Integer halves and quarters: with 100 hp, 50 and up is normal, 25 to 49 hurt, and less is low.
  // Exactly half is still normal here, although the health bar is yellow by then.
  if (hits >= hp / 2) return data.HealthNormalTexture;
  if (hits >= hp / 4) return data.HealthHurtTexture;
  return data.HealthLowTexture;
}

// Lists the weapons whose item the player holds, from a sixth of the screen height down. Weapons
// not held leave no gap: on a height of 600 the first icon is at 100 and, if it is 32 high, the
// next at 134. The icon pointers lead into data.ItemTypes and are valid only while that list is
// unchanged.
std::vector<HudIcon> HUD_WeaponColumn(const PlayerClass& player, const GameData& data,
                                      int screenHeight) {
  std::vector<HudIcon> column;
  int y = screenHeight / 6;
  for (int i = 0; i < (int)data.PlayerWeapons.size(); ++i) {
    const int item = data.PlayerWeapons[i].item;
    if (item < 0 || item >= (int)data.ItemTypes.size() || player.GetItemCount(item) == 0) continue;
    HudIcon e;
    e.index = i;
    e.x = 2;
    e.y = y;
    e.highlighted = i == player.currentWeapon;
    e.icon = &data.ItemTypes[item].HudIcon;
    column.push_back(e);
    y += e.icon->Height + 2;
  }
  return column;
}

std::vector<HudIcon> HUD_ItemColumn(const PlayerClass& player, const GameData& data,
                                    int screenWidth) {
  std::vector<HudIcon> column;
  int y = 2;
  for (int i = 0; i < (int)data.ItemTypes.size(); ++i) {
    const ItemType& t = data.ItemTypes[i];
    if (!t.ShowOnHUD || player.GetItemCount(i) == 0) continue;
    HudIcon e;
    e.index = i;
    // Each icon is aligned to the right edge by its own width: 32 wide on a screen of 800 gives
    // 766.
    e.x = screenWidth - t.HudIcon.Width - 2;
    e.y = y;
    e.icon = &t.HudIcon;
    column.push_back(e);
    y += t.HudIcon.Height + 2;
  }
  return column;
}

// Draws nothing unless the player has an object, since the health figures come from it.
void GameClass::DrawHUD() {
  if (player.objectIndex == -1) return;
  const GameObject* o = player.GetObject();
  if (!o) return;
  const GameData& d = TheGameData;
  const int W = SCREEN_W, H = SCREEN_H;

  PYM_DrawRect(0, H - 97, W - 1, H - 1, PYM_ColourBlack, true, 96);

  const int hits = o->hits, hp = o->objectType ? o->objectType->hp : 0;
  const PYM_Texture& health = HUD_HealthImage(d, hits, hp);
  // The strip starts at H - 97 and images are centred in 96 pixels, so one 64 high sits 16 below
  // the strip's top.
  PYM_DrawTexture(health, 2, H - 97 + (96 - health.Height) / 2, 0, true, 255);
  PYM_TextPrintfEx(PYM_FontTiny, health.Width + 7,
                   H - 97 + (96 - PYM_FontHeight(PYM_FontTiny)) / 2, PYM_ColourWhite, "%d", hits);

  const int cw = player.currentWeapon;
  // An AmmoItem of 0 leaves out the whole ammunition block, name included.
  if (cw >= 0 && cw < (int)d.PlayerWeapons.size() && d.PlayerWeapons[cw].AmmoItem != 0) {
    const PlayerWeapon& pw = d.PlayerWeapons[cw];
    const PYM_Texture& ammo = d.AmmoTexture;
    PYM_DrawTexture(ammo, W / 2, H - 97 + (96 - ammo.Height) / 2, 0, true, 255);
    const int tx = W / 2 + ammo.Width + 5;
    const char* weapon =
        pw.weapon >= 0 && pw.weapon < (int)d.WeaponTypes.size() ? d.WeaponTypes[pw.weapon].name.c_str() : "";
    const char* item = pw.AmmoItem >= 0 && pw.AmmoItem < (int)d.ItemTypes.size()
                           ? d.ItemTypes[pw.AmmoItem].name.c_str()
                           : "";
    PYM_TextPrintfEx(PYM_FontStandard, tx, H - PYM_FontHeight(PYM_FontStandard) - 49,
                     PYM_ColourWhite, "%s", weapon);
    // The format adds an s to the item's name whatever the count.
    PYM_TextPrintfEx(PYM_FontStandard, tx, H - 47, PYM_ColourWhite, "%d %ss",
                     player.GetItemCount(pw.AmmoItem), item);
  }

  const char* title = map.Title.c_str();
  PYM_TextPrintfEx(PYM_FontStandard, W - PYM_TextWidth(PYM_FontStandard, title) - 8, H - 95,
                   PYM_ColourWhite, "%s", title);

  for (const HudIcon& e : HUD_WeaponColumn(player, d, H)) {
    // The highlight is drawn first so that it shows through the half-transparent icon.
    if (e.highlighted)
      PYM_DrawRectWH(e.x, e.y, e.icon->Width, e.icon->Height, PYM_ColourGreen, true, 128);
    PYM_DrawTexture(*e.icon, e.x, e.y, 0, true, 130);
  }
  // Alpha 128 sits exactly on the mask's alpha threshold (0.5), where the
  // software renderer drops the whole icon; one step more looks the same.
  for (const HudIcon& e : HUD_ItemColumn(player, d, W))
    PYM_DrawTexture(*e.icon, e.x, e.y, 0, true, 129);
}

// Gathers the text without drawing it. On false, lines is empty and there is nothing to show.
bool HUD_CellInfo(GameClass& game, float x, float z, std::vector<std::string>* lines) {
  lines->clear();
  if (!std::isfinite(x) || !std::isfinite(z)) return false;
  // The cell numbers stay floats until they have passed the range checks, because converting a
  // float beyond int's range is undefined. A cell size not yet set counts as 1 to avoid dividing
  // by zero.
  const float qx = std::trunc(x / (float)(game.cellWidth > 0 ? game.cellWidth : 1));
  const float qz = std::trunc(z / (float)(game.cellHeight > 0 ? game.cellHeight : 1));
  if (qx < 0) {
    LogMessage("ShowCellInfo: CellX < 0");
    return false;
  }
  if (qz < 0) {
    LogMessage("ShowCellInfo: CellY < 0");
    return false;
  }
  // A point beyond the last column or row names no cell.
  if (qx >= (float)GRID_COLUMNS || qz >= (float)GRID_ROWS) return false;
  const int cx = (int)qx, cz = (int)qz;
  char text[512];
  snprintf(text, sizeof text, "Cell %d, %d", cx, cz);
  lines->push_back(text);
  for (int index : game.grid[cz * GRID_COLUMNS + cx].objects) {
    // Entries that no longer fit the object list are passed over rather than read.
    if (index < 0 || index >= (int)game.objects.size()) continue;
    const GameObject& o = game.objects[index];
    snprintf(text, sizeof text, "%03d: %.02f, %.02f - %s", (int)o.id, o.position.x, o.position.z,
             o.objectType ? o.objectType->name.c_str() : "");
    lines->push_back(text);
  }
  return true;
}

void GameClass::ShowCellInfo(float x, float z) {
  std::vector<std::string> lines;
  if (!HUD_CellInfo(*this, x, z, &lines)) return;
  const int h = PYM_FontHeight(PYM_FontStandard);
  for (size_t j = 0; j < lines.size(); ++j) {
    // The cell's heading stands at 10 and the objects start at 40: with a font height of 12, the
    // third object is at 64.
    const int y = j == 0 ? 10 : 40 + (int)(j - 1) * h;
    PYM_TextPrintf(400, y, PYM_ColourYellow, "%s", lines[j].c_str());
  }
}
