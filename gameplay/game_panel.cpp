/*
 * Keeps the byte switches and a panel of bool rows in step. InitPerformancePanel loads the table's
 * defaults into the switches and ties each row to a bool, so it has to run before the first
 * update. Each update saves five switches, copies the bytes to the bools, runs the panel and
 * copies the bools back. Game_ApplySwitchChanges then compares the result with the saved values
 * and touches OpenGL state or the terrain only where they differ.
 */
#include "gameplay/game_panel.h"

#include <allegro.h>
#include <alleggl.h>

#include "services/settings.h"
#include "gameplay/gameclass.h"

namespace {

struct SwitchRow {
  const char* label;
  // The place in both PerformanceSwitches and panelValues, so rows can be reordered here without
  // moving a switch.
  int index;
  bool on;  // the default
};

// Rows in the panel's order, which is not the order of the switches.
const SwitchRow kRows[GAME_SWITCH_COUNT] = {
    {"Show FPS", GAME_SWITCH_SHOW_FPS, false},
    {"Draw Objects", GAME_SWITCH_DRAW_OBJECTS, true},
    {"Draw Terrain", GAME_SWITCH_DRAW_TERRAIN, true},
    {"Draw Tile Tops", GAME_SWITCH_DRAW_TILE_TOPS, true},
    {"Draw Tile Sides", GAME_SWITCH_DRAW_TILE_SIDES, true},
    {"Draw HUD", GAME_SWITCH_DRAW_HUD, true},
    {"Texture Terrain", GAME_SWITCH_TEXTURE_TERRAIN, true},
    {"Lighting", GAME_SWITCH_LIGHTING, true},
    {"Flat Shaded Models", GAME_SWITCH_FLAT_SHADED_MODELS, false},
    {"Wireframe", GAME_SWITCH_WIREFRAME, false},
    {"Process Objects", GAME_SWITCH_PROCESS_OBJECTS, true},
    {"Process Script", GAME_SWITCH_PROCESS_SCRIPT, true},
};

}  // namespace

void GameClass::InitPerformancePanel() {
  minimapMode = 0;
  gameStarted = 0;
  tickDue = 0;
  // Only the switches get the defaults; panelValues follows at the first update, which fills it
  // before the panel runs.
  for (const SwitchRow& row : kRows) PerformanceSwitches[row.index] = row.on ? 1 : 0;
  performancePanel.Init("Performance Panel (F8 to toggle)");
  performancePanel.SetPosition(16, 16);
  performancePanel.SetAlpha(192);
  performancePanel.SetWidth(300);
  for (const SwitchRow& row : kRows) performancePanel.AddBool(row.label, &panelValues[row.index]);
  panelShown = 0;
}

void Game_ApplySwitchChanges(GameClass& game) {
  const uint8_t* now = game.PerformanceSwitches;
  const uint8_t* before = game.previousSwitches;
  if (now[GAME_SWITCH_FLAT_SHADED_MODELS] != before[GAME_PREVIOUS_FLAT_SHADED]) {
    if (now[GAME_SWITCH_FLAT_SHADED_MODELS])
      glShadeModel(GL_FLAT);
    else
      TheSettings.ApplyShadeModel();
  }
  // One condition covers the three switches, so several changes in one frame cost a single
  // rebuild.
  if (now[GAME_SWITCH_TEXTURE_TERRAIN] != before[GAME_PREVIOUS_TEXTURE_TERRAIN] ||
      now[GAME_SWITCH_DRAW_TILE_TOPS] != before[GAME_PREVIOUS_TILE_TOPS] ||
      now[GAME_SWITCH_DRAW_TILE_SIDES] != before[GAME_PREVIOUS_TILE_SIDES])
    game.map.BuildTerrain();
  if (now[GAME_SWITCH_WIREFRAME] != before[GAME_PREVIOUS_WIREFRAME])
    glPolygonMode(GL_FRONT_AND_BACK, now[GAME_SWITCH_WIREFRAME] ? GL_LINE : GL_FILL);
}

void Game_UpdatePerformancePanel(GameClass& game) {
  uint8_t* s = game.PerformanceSwitches;
  // The snapshot has to come before the panel runs; taken later, it would equal the new values and
  // no change would be seen.
  game.previousSwitches[GAME_PREVIOUS_TILE_TOPS] = s[GAME_SWITCH_DRAW_TILE_TOPS];
  game.previousSwitches[GAME_PREVIOUS_TILE_SIDES] = s[GAME_SWITCH_DRAW_TILE_SIDES];
  game.previousSwitches[GAME_PREVIOUS_FLAT_SHADED] = s[GAME_SWITCH_FLAT_SHADED_MODELS];
  game.previousSwitches[GAME_PREVIOUS_TEXTURE_TERRAIN] = s[GAME_SWITCH_TEXTURE_TERRAIN];
  game.previousSwitches[GAME_PREVIOUS_WIREFRAME] = s[GAME_SWITCH_WIREFRAME];
  // The rows edit bools; the switches are bytes.
  for (int i = 0; i < GAME_SWITCH_COUNT; ++i) game.panelValues[i] = s[i] != 0;
  game.performancePanel.Update();
  for (int i = 0; i < GAME_SWITCH_COUNT; ++i) s[i] = game.panelValues[i] ? 1 : 0;
  Game_ApplySwitchChanges(game);
}
