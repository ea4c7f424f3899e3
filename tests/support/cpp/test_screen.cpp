/*
 * Starts Allegro with or without a display and reads pixels back from the OpenGL back buffer,
 * turning the tests' top-down y into OpenGL's bottom-up rows.
 */
#include "tests/support/cpp/test_screen.h"

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "toolkit/pym_init.h"

bool TestInstallAllegro() {
  static bool installed = false;
  if (!installed && install_allegro(SYSTEM_NONE, &errno, atexit) == 0) installed = true;
  set_color_depth(32);
  return installed;
}

bool TestOpenScreen(int width, int height) {
  static bool installed = false;
  if (!installed) {
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return false;
    install_timer();
    install_keyboard();
    install_mouse();
    install_allegro_gl();
    installed = true;
  }
  // Runs on every call, so a later call can ask for another size while the drivers stay installed.
  return PYM_Init(width, height, 32, true, 45);
}

bool TestKeepScreen() { return PYM_Initialised || TestOpenScreen(); }

TestPixel TestReadPixel(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // On a screen 480 high, y = 0 reads OpenGL row 479.
  glReadPixels(x, SCREEN_H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return TestPixel{p[0], p[1], p[2]};
}

int TestCountPixels(int x1, int y1, int x2, int y2, TestPixel colour) {
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  std::vector<unsigned char> buf((size_t)w * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The read starts at the lower edge: with height 480 and y from 10 to 19, it takes 10 rows up
  // from row 460.
  glReadPixels(x1, SCREEN_H - 1 - y2, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  int n = 0;
  for (int i = 0; i < w * h; ++i)
    if (buf[i * 4] == colour.r && buf[i * 4 + 1] == colour.g && buf[i * 4 + 2] == colour.b) ++n;
  return n;
}

// getr, getg and getb unpack by the current colour depth, so that must be set first.
TestPixel TestColour(int packed) { return TestPixel{getr(packed), getg(packed), getb(packed)}; }
