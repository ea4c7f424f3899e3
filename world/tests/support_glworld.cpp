/*
 * Projects a world point with gluProject and flips y, since OpenGL counts rows from the bottom: in
 * a viewport 480 high, row 0 becomes 479.
 */
#include "world/tests/support_glworld.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

void WorldProject(float x, float y, float z, int* sx, int* sy) {
  GLdouble mv[16], proj[16], wx, wy, wz;
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, vp);
  gluProject(x, y, z, mv, proj, vp, &wx, &wy, &wz);
  *sx = (int)wx;
  *sy = vp[3] - 1 - (int)wy;
}
