#include "app/startup.h"

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "audio/controlpanel.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "platform/plat_display.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "services/console.h"
#include "gameplay/gameclass.h"
#include "script/scriptmodule.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_init.h"
#include "scriptapi/scriptapi.h"

bool LoggingEnabled = false;

static const int kTicksPerSecond = 45;

// Passing the text through "%s" keeps any percent signs in it from being read as formats.
static void AudioFatalError(const char* text) { FatalError("%s", text); }

// The X server is gone: nothing can be shown any more, and the libraries'
// teardown would wait on it. Runs on whichever thread saw the loss; the
// settings file is replaced whole or left as it was.
static void OnDisplayLost() {
  alarm(2);  // should the save itself hang, the default SIGALRM ends the process
  const bool saved = TheSettings.Save();
  const char* text = saved ? "mub3d: the display was lost; settings saved\n"
                           : "mub3d: the display was lost; the settings could not be saved\n";
  ssize_t written = write(2, text, strlen(text));
  (void)written;
  _exit(3);
}

bool InitProgram() {
  install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
  install_timer();
  install_keyboard();
  set_keyboard_rate(900, 50);
  install_mouse();
  install_allegro_gl();

  TheSettings.IniName = "mub3d.ini";
  TheSettings.Load();
  int width = TheSettings.ScreenWidth, height = TheSettings.ScreenHeight, depth = TheSettings.bpp;
  if (!PYM_Init(width, height, depth, false, kTicksPerSecond)) return false;
  PYM_InstallCloseRequest();
  PLAT_SetDisplayLostHandler(OnDisplayLost);

  TheGame.InitPerformancePanel();
  TheSettings.ApplyShadeModel();
  allegro_gl_use_mipmapping(1);
  glEnable(GL_CULL_FACE);

  Console_Init();
  Console_Printf("PYM running");
  Console_Printf("PYM v2008-05-05, the game's own toolkit");
  char line[512];
  snprintf(line, sizeof line, "%d by %d %dbpp", SCREEN_W, SCREEN_H, get_color_depth());
  Console_Printf("%s", line);

  AUD_FatalError = &AudioFatalError;
  AUD_InitAudio();
  AUD_PreLoadSamples();
  AUD_InitControlPanel();
  GameMessageSoundPlayer = &AUD_PlaySound;
  SC_SetEngineRegistration(SC_RegisterFunctions);
  SC_InitScripting();
  return true;
}

void ShutdownProgram() {
  AUD_UnloadSamples();
  AUD_ShutdownAudio();
  AUD_FreeControlPanel();
  SC_ShutdownScripting();
  TheSettings.Save();
  TheGame.Shutdown();
  // A destroyed window cannot be taken down again: the graphics library's
  // teardown would fail on it with an X error that ends the program.
  if (!PLAT_WindowDestroyed()) PYM_Shutdown();
}

int FinishProgram(int code) {
  if (LoggingEnabled) CloseMessageLog();
  // With the window destroyed the library's exit hook would tear it down.
  if (PLAT_WindowDestroyed()) _exit(code);
  PLAT_StopWatchingWindow();
  return code;
}

void FatalError(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Formatted before the shut-down, since the arguments may point into data it frees; text beyond
  // 511 characters is cut.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ShutdownProgram();
  allegro_message("%s", text);
  exit(1);
}
