/*
 * Flies a camera over a map's terrain in a loop of its own until Esc, F10 or a close request ends
 * it. MapEditor::QuickView starts it above the middle of the editor's view, in world units. Run
 * builds the terrain once, then in each pass reads the keys, lets Step change the position on a
 * timer tick and draws from there. On the way out it deletes the terrain list.
 */
#include "editors/mapquickview.h"

#include <allegro.h>
#include <GL/gl.h>

#include "editors/mapeditor.h"
#include "gameplay/camera.h"
#include "services/settings.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_timer.h"
#include "world/lights.h"
#include "world/map.h"

void MapQuickView::Step(bool up, bool down, bool left, bool right, bool lower, bool raise) {
  const float step = 24.0f;
  if (up) position.z -= step;
  if (down) position.z += step;
  if (left) position.x -= step;
  if (right) position.x += step;
  if (lower) position.y -= step;
  if (raise) position.y += step;
}

void MapQuickView::Run(MapClass* shown, float x, float z) {
  if (!shown) return;
  map = shown;
  position.x = x;
  position.y = (float)TheSettings.CameraHeight;
  position.z = z;
  CameraClass camera;
  Lights lights;
  // The camera looks straight down y, so its up vector has to lie across that. With -z, smaller z
  // is at the top of the screen, which is why Up lowers z.
  camera.SetUpVector(0.0f, 0.0f, -1.0f);
  glEnable(GL_DEPTH_TEST);
  map->BuildTerrain();
  PYM_FrameTimer timer;
  PYM_ResetFrameTimer(&timer);
  const int f = PYM_FontHeight(PYM_FontStandard);
  for (bool closing = false; !closing;) {
    PYM_InputFrame();
    if (PYM_KeyDown(KEY_ESC) || PYM_KeyDown(KEY_F10)) {
      while (PYM_KeyDown(KEY_ESC) || PYM_KeyDown(KEY_F10)) PYM_Rest();
      closing = true;
    }
    if (PYM_CloseRequested()) closing = true;
    // Drawing goes on without a tick, so speed does not follow the frame rate.
    if (PYM_FrameTimerTick(&timer))
      Step(PYM_KeyDown(KEY_UP), PYM_KeyDown(KEY_DOWN), PYM_KeyDown(KEY_LEFT), PYM_KeyDown(KEY_RIGHT),
           PYM_KeyDown(KEY_Z), PYM_KeyDown(KEY_X));
    PYM_ClearScreen(PYM_ColourLightBlue);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.SetPosition(position.x, position.y, position.z);
    camera.SetTarget(position.x, position.y - 100.0f, position.z);
    camera.Apply();
    lights.SetGameLights();
    map->DrawTerrain();
    lights.Disable();
    PYM_Begin2D();
    PYM_TextPrintf(1, 0, PYM_ColourWhite, "Position X: %.02f, Y: %.02f, Z: %.02f", position.x, position.y,
                   position.z);
    PYM_TextPrintf(1, f, PYM_ColourWhite, "%s", "Up/Down/Left/Right = Move");
    PYM_TextPrintf(1, 2 * f, PYM_ColourWhite, "%s", "Z/X = Zoom");
    PYM_TextPrintf(1, 3 * f, PYM_ColourWhite, "%s", "Esc or F10 = Exit");
    PYM_TextPrintf(1, SCREEN_H - f - 2, PYM_ColourWhite, "%ld Terrain polygons rendered", (long)map->PolygonCount);
    PYM_End2DAndFlip();
  }
  map->DeleteTerrainList();
  lights.Disable();
}

void MapEditor::QuickView() {
  MapQuickView view;
  view.Run(&map, (float)(viewWidth / 2 + scrollX), (float)(viewHeight / 2 + scrollY));
  PYM_ClearKeyBuffer();
}
