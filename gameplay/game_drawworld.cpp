// The 3D scene of one frame (terrain, objects, power-ups, projectiles and
// sprites under the game's lights) and the minimap overlay.
#include <allegro.h>
#include <alleggl.h>

#include <cmath>

#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_input.h"

// A screen coordinate from a float, truncated; a value beyond any screen
// (or not a number) becomes one far off it instead of overflowing.
static int ScreenCoord(float v) {
  if (!(v > -100000.0f)) return -100000;
  if (v > 100000.0f) return 100000;
  return (int)v;
}

static void DrawObjects(GameClass& game) {
  const bool firstPerson = TheSettings.FirstPerson;
  for (GameObject& o : game.objects) {
    if (o.hidden) continue;
    if (firstPerson && o.id == game.player.boundObjectId) continue;  // the camera sits in it
    if (!game.camera.SphereInFrustum(o.GetCentreX(), o.GetCentreY(), o.GetCentreZ(),
                                     o.GetModel().HalfLargestExtent))
      continue;
    o.Draw();
    o.active = true;  // an object starts to think the first frame it is seen
  }
}

static void DrawPowerUps(GameClass& game) {
  for (PowerUpObject& p : game.powerUps) {
    if (game.tickDue) p.Animate();
    if (!p.powerUpType) continue;
    const Model& m = p.powerUpType->model;
    if (game.camera.SphereInFrustum(p.position.x + m.HalfWidth, p.position.y + m.HalfHeight,
                                    p.position.z + m.HalfDepth, m.HalfLargestExtent))
      p.Draw();
  }
}

static void DrawSprites(GameClass& game) {
  std::vector<SpriteType>& types = TheGameData.SpriteTypes;
  const float y = (float)TheSettings.SpriteHeightOffset;
  for (const SpritePlacement& s : game.map.Sprites) {
    if (s.type < 0 || s.type >= (int)types.size()) continue;
    SpriteType& t = types[s.type];
    float radius = t.halfWidth > t.halfHeight ? t.halfWidth : t.halfHeight;
    if (game.camera.SphereInFrustum((float)s.x + t.halfWidth, y, (float)s.y + t.halfHeight, radius))
      t.Draw((float)s.x, y, (float)s.y, s.angle);
  }
  for (SpriteType& t : types) t.Animate();
}

// Key M: the spatial grid at height 32, green where objects are registered
// and red where power-ups are.
static void DrawGridOverlay(GameClass& game) {
  const float cw = (float)game.cellWidth, ch = (float)game.cellHeight;
  const float ww = (float)(game.map.WorldWidth - 1), wh = (float)(game.map.WorldHeight - 1);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor3ub(0, 255, 0);
  glBegin(GL_LINES);
  for (int r = 0; r < GRID_ROWS; ++r) {
    glVertex3f(0.0f, 32.0f, ch * r);
    glVertex3f(ww, 32.0f, ch * r);
  }
  for (int c = 0; c < GRID_COLUMNS; ++c) {
    glVertex3f(cw * c, 32.0f, 0.0f);
    glVertex3f(cw * c, 32.0f, wh);
  }
  glEnd();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_QUADS);
  for (int r = 0; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLUMNS; ++c) {
      const GridCell& cell = game.grid[r * GRID_COLUMNS + c];
      const int layers[2][4] = {{0, 64, 0, 128}, {255, 0, 0, 128}};
      const bool filled[2] = {!cell.objects.empty(), !cell.powerUps.empty()};
      for (int k = 0; k < 2; ++k) {
        if (!filled[k]) continue;
        glColor4ub(layers[k][0], layers[k][1], layers[k][2], layers[k][3]);
        glVertex3f(cw * c - 1, 32.0f, ch * (r + 1));
        glVertex3f(cw * (c + 1) - 1, 32.0f, ch * (r + 1));
        glVertex3f(cw * (c + 1) - 1, 32.0f, ch * r);
        glVertex3f(cw * c - 1, 32.0f, ch * r);
      }
    }
  }
  glEnd();
  glDisable(GL_BLEND);
  PYM_ResetColour();
}

void GameClass::DrawWorld() {
  if (PerformanceSwitches[GAME_SWITCH_LIGHTING]) lights.SetGameLights();
  if (PerformanceSwitches[GAME_SWITCH_DRAW_TERRAIN]) {
    glEnable(GL_DEPTH_TEST);
    map.DrawTerrain();
  }
  if (PerformanceSwitches[GAME_SWITCH_DRAW_OBJECTS]) DrawObjects(*this);
  DrawPowerUps(*this);
  for (ProjectileObject& p : projectiles) p.Draw();
  lights.Disable();
  DrawSprites(*this);
  glDisable(GL_BLEND);
  if (PYM_KeyDown(KEY_M)) DrawGridOverlay(*this);
}

// The dot colour of an object's side; sides beyond 2 are shown white.
static int SideColour(const GameObject& o) {
  switch (o.objectType ? o.objectType->side : 0) {
    case 0:
      return PYM_ColourYellow;
    case 1:
      return PYM_ColourGreen;
    case 2:
      return PYM_ColourRed;
    default:
      return PYM_ColourWhite;
  }
}

void GameClass::DrawMinimap() {
  if (minimapMode == 0) return;
  const u8 alpha = minimapMode == 1 ? 255 : 192;
  const int width = minimap.GetWidth(), height = minimap.GetHeight();
  const int x = SCREEN_W - width - 2;
  minimap.Draw(x, 2, alpha);
  PYM_DrawRectWH(x - 1, 1, width + 2, height + 2, PYM_ColourYellow, false, alpha);
  for (const GameObject& o : objects)
    PYM_DrawPoint(ScreenCoord((float)x + o.position.x * 0.03125f),
                  ScreenCoord(o.position.z * 0.03125f + 2.0f), SideColour(o), alpha);
}
