/*
 * Owns the console box, fits it to the screen and appends formatted lines to it. Console_Init
 * reads the screen size and packs colours with makecol, so the graphics mode must be set first.
 */
#include "services/console.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

#include "toolkit/pym_colours.h"

PYM_ConsoleBox GameConsole;

static bool consoleCreated = false;
static const int kConsoleLines = 512;

void Console_Init() {
  if (consoleCreated) {
    GameConsole.Clear();
    consoleCreated = false;
  }
  // On a screen 480 high the fourth value comes to 480 * 0.6 - 4 = 284.
  GameConsole.Init(2, 2, SCREEN_W - 4, (int)(SCREEN_H * 0.6 - 4.0), kConsoleLines, true);
  GameConsole.SetTitle("Mub 3D vbeta 1");
  GameConsole.backColour = makecol(128, 128, 128);
  GameConsole.textColour = PYM_ColourGreen;
  GameConsole.alpha = 200;
  GameConsole.titleColour = makecol(64, 64, 64);
  GameConsole.lightColour = makecol(128, 128, 128);
  GameConsole.darkColour = makecol(0, 0, 0);
  consoleCreated = true;
}

void Console_Printf(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  GameConsole.AddLine("%s", text);
}
