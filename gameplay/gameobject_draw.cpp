// Drawing an object, its box on the screen and its hover label.
#include <allegro.h>
#include <alleggl.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/hud.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

void GameObject::Draw() {
  if (!objectType) return;
  Model& m = objectType->model;
  // Still objects show their first animated frame (the only frame of a model
  // that has one).
  int frame = -1;
  if (speed == 0 && !objectType->AnimateWhenStill) frame = m.ListCount > 1 ? 1 : 0;
  m.DrawAtCorner(position.x + wobbleX, position.y, position.z + wobbleZ,
                 orientation.x.angle + 2 * wobbleX, orientation.y.angle + wobbleX + wobbleZ,
                 orientation.z.angle, frame);
}

// A screen coordinate from a float, kept inside int.
static int ScreenInt(double v) {
  if (!(v > -1e6)) return -1000000;
  if (v > 1e6) return 1000000;
  return (int)v;
}

void GameObject::ProjectToScreen(int* sx, int* sy, int* w, int* h) {
  const CameraClass& camera = TheGame.camera;
  const float cx = GetCentreX(), cy = GetCentreY(), cz = GetCentreZ();
  double dx = cx - camera.position.x, dy = cy - camera.position.y, dz = cz - camera.position.z;
  double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A camera inside the object's centre sees it as from one unit away.
  if (!(d >= 1.0)) d = 1.0;
  int size = ScreenInt(GetModel().LargestExtent / (d / 1000.0));
  *w = *h = size;

  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx = 0, wy = 0, wz = 0;
  if (gluProject(cx, cy, cz, camera.modelview, projection, viewport, &wx, &wy, &wz) != GL_TRUE) {
    *sx = *sy = 0;
    return;
  }
  *sx = ScreenInt(wx - size / 2);
  *sy = ScreenInt((viewport[3] - wy) - size / 2);
}

void GameObject::DrawLabel(int x, int y, int w, int h) {
  PYM_DrawRectWH(x, y, w, h, makecol(151, 151, 151), false, 192);
  DrawHealthBar(x, y - 8, w, 8, hits, objectType ? objectType->hp : 0, 192);
  const char* name = objectType ? objectType->name.c_str() : "";
  PYM_DrawRectWH(x, y + h, PYM_TextWidth(PYM_FontStandard, name) + 4,
                 PYM_FontHeight(PYM_FontStandard) + 4, PYM_ColourBlack, true, 128);
  PYM_DrawText(PYM_FontStandard, x + 2, y + h + 2, PYM_ColourWhite, name);
}
