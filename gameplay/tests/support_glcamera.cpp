/*
 * Installs Allegro and its drivers once per process, then opens the toolkit's screen; a later call
 * retries the toolkit alone if it is not up.
 */
#include "gameplay/tests/support_glcamera.h"

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <cstdlib>

#include "toolkit/pym_init.h"

bool CameraOpenScreen() {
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
