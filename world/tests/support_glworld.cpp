#include "world/tests/support_glworld.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <cerrno>
#include <cstdlib>

#include "toolkit/pym_init.h"

bool WorldOpenScreen() {
  static bool installed = false;
  if (!installed) {
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return false;
    install_timer();
    install_keyboard();
    install_mouse();
    install_allegro_gl();
    installed = true;
  }
  return PYM_Initialised || PYM_Init(640, 480, 32, true, 45);
}

WorldPixel WorldReadPixel(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, SCREEN_H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return WorldPixel{p[0], p[1], p[2]};
}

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
