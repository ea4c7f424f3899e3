#include "app/startup.h"

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/pending.h"
#include "toolkit/pym_init.h"

bool LoggingEnabled = false;

static const int kTicksPerSecond = 45;

bool InitProgram() {
  install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
  install_timer();
  install_keyboard();
  set_keyboard_rate(900, 50);
  install_mouse();
  install_allegro_gl();

  Pending_LoadSettings();
  int width = 1024, height = 768, depth = 32;
  if (!PYM_Init(width, height, depth, false, kTicksPerSecond)) return false;

  Pending_InitPerformancePanel();
  Pending_ApplyShadeModel();
  allegro_gl_use_mipmapping(1);
  glEnable(GL_CULL_FACE);

  Pending_InitConsole();
  Pending_ConsolePrint("PYM running");
  Pending_ConsolePrint("PYM v2008-05-05, the game's own toolkit");
  char line[512];
  snprintf(line, sizeof line, "%d by %d %dbpp", SCREEN_W, SCREEN_H, get_color_depth());
  Pending_ConsolePrint(line);

  Pending_InitAudio();
  Pending_InitScripting();
  return true;
}

void ShutdownProgram() {
  Pending_ShutdownAudio();
  Pending_ShutdownScripting();
  Pending_SaveSettings();
  Pending_ShutdownGame();
  PYM_Shutdown();
}

void FatalError(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ShutdownProgram();
  allegro_message("%s", text);
  exit(1);
}
