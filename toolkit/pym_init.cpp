/*
 * Brings up an OpenGL screen through AllegroGL with its fonts, colours, game speed and textures,
 * and takes it down again. PYM_Init goes in a fixed order: the size is checked, the mode is set,
 * and only then come the font conversion and the GL calls, which need the context that the mode
 * creates. PYM_Initialised turns true at the very end, and PYM_Shutdown does nothing without it,
 * so a failure half way must clean up after itself.
 */
#include "toolkit/pym_init.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <string>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_texture.h"
#include "toolkit/pym_timer.h"

bool PYM_Initialised = false;
FONT* PYM_FontStandard = nullptr;
FONT* PYM_FontSmall = nullptr;
FONT* PYM_FontTiny = nullptr;
FONT* PYM_FontStandardBitmap = nullptr;
int PYM_CursorTextures[3] = {0, 0, 0};

// AllegroGL divides by the scale it is given, so the small font draws at
// 1.25 and the tiny one at 2.5 times the standard size; negative because the
// overlay's y runs down.
static const float kFontScaleStandard = -1.0f;
static const float kFontScaleSmall = -0.8f;
static const float kFontScaleTiny = -0.4f;

bool PYM_LoadFonts() {
  FONT* font = (FONT*)PYM_LoadDataObject("_font_standard");
  // Nothing has been assigned yet, so a failure here leaves the font globals as they were.
  if (!font) {
    allegro_message("%s", "Unable to read standard font from datafile");
    return false;
  }
  PYM_FontStandard = allegro_gl_convert_allegro_font_ex(font, AGL_FONT_TYPE_TEXTURED, kFontScaleStandard, GL_ALPHA8);
  PYM_FontSmall = allegro_gl_convert_allegro_font_ex(font, AGL_FONT_TYPE_TEXTURED, kFontScaleSmall, GL_ALPHA8);
  PYM_FontTiny = allegro_gl_convert_allegro_font_ex(font, AGL_FONT_TYPE_TEXTURED, kFontScaleTiny, GL_ALPHA8);
  // The font as read is kept, not freed: PYM_Shutdown destroys it.
  PYM_FontStandardBitmap = font;
  return true;
}

// The largest side the GL drivers take for a drawable (Mesa's viewport limit).
static const int kMaxScreenSide = 16384;

// Why a screen of that size cannot be opened, "" when it can be tried. Sizes
// like these hang or crash inside set_gfx_mode instead of failing.
static std::string ImpossibleScreenSize(int width, int height) {
  std::string size = "the screen size " + std::to_string(width) + " by " + std::to_string(height);
  if (width < 1 || height < 1) return size + " is impossible: width and height must be at least 1";
  int desktopW = 0, desktopH = 0;
  // A nonzero result means the desktop size is unknown; that test is then skipped and only the
  // driver's limit counts. On a 1920 by 1080 desktop, 1920 by 1200 is refused for its height,
  // windowed or not.
  if (get_desktop_resolution(&desktopW, &desktopH) == 0 && desktopW > 0 && desktopH > 0 &&
      (width > desktopW || height > desktopH))
    return size + " is larger than the screen (" + std::to_string(desktopW) + " by " +
           std::to_string(desktopH) + ")";
  if (width > kMaxScreenSide || height > kMaxScreenSide)
    return size + " is larger than the graphics driver can draw (" + std::to_string(kMaxScreenSide) +
           " a side)";
  return "";
}

bool PYM_Init(int width, int height, int colourDepth, bool windowed, int ticksPerSecond) {
  // A second call closes the first screen, so that its fonts and textures are freed before the
  // globals are overwritten.
  if (PYM_Initialised) PYM_Shutdown();

  std::string impossible = ImpossibleScreenSize(width, height);
  if (!impossible.empty()) {
    char text[512];
    snprintf(text, sizeof text, "PYM_Init: set_gfx_mode failed - %s", impossible.c_str());
    allegro_message("%s", text);
    return false;
  }

  // AllegroGL keeps its settings between calls and reads them in set_gfx_mode, so they are cleared
  // and filled in before it.
  allegro_gl_clear_settings();
  allegro_gl_set(AGL_COLOR_DEPTH, colourDepth);
  allegro_gl_set(AGL_DOUBLEBUFFER, 1);
  allegro_gl_set(AGL_Z_DEPTH, 24);
  allegro_gl_set(AGL_WINDOWED, windowed ? TRUE : FALSE);
  allegro_gl_set(AGL_RENDERMETHOD, 1);
  // Suggested rather than required, so a mode that differs in one of these can still be opened.
  allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_DOUBLEBUFFER | AGL_Z_DEPTH | AGL_RENDERMETHOD |
                                  (windowed ? AGL_WINDOWED : AGL_FULLSCREEN));

  if (set_gfx_mode(GFX_OPENGL, width, height, 0, 0) != 0) {
    char text[512];
    snprintf(text, sizeof text, "PYM_Init: set_gfx_mode failed - %s", allegro_error);
    allegro_message("%s", text);
    return false;
  }

  glShadeModel(GL_FLAT);
  glPolygonMode(GL_FRONT, GL_FILL);
  // Back faces are dropped: a polygon whose corners run clockwise on the screen is not drawn.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  if (!PYM_LoadFonts()) {
    // PYM_Shutdown would return at once here, as PYM_Initialised is still false, so the screen is
    // closed directly.
    set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
    return false;
  }

  PYM_InitColours();
  PYM_SetGameSpeed(ticksPerSecond);
  PYM_ResetFocus();
  PYM_LoadTextures();
  // The lookups come after PYM_LoadTextures, which fills the cache they search.
  PYM_CursorTextures[0] = PYM_FindTexture("vert");
  PYM_CursorTextures[1] = PYM_FindTexture("horiz");
  PYM_CursorTextures[2] = PYM_FindTexture("move");

  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A vertical view of 48 degrees, with depths from 1 to 8192 drawn. The casts keep the fraction:
  // 640 by 480 gives 1.333, where whole numbers would give 1.
  gluPerspective(48.0, (double)SCREEN_W / (double)SCREEN_H, 1.0, 8192.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  PYM_Initialised = true;
  PYM_ErrorsLogged = false;
  return true;
}

void PYM_Shutdown() {
  if (!PYM_Initialised) return;
  // Textures and converted fonts go while the GL context still exists; the switch to text mode
  // below ends it.
  PYM_FreeTextures();
  PYM_CursorTextures[0] = PYM_CursorTextures[1] = PYM_CursorTextures[2] = 0;
  if (PYM_ErrorsLogged) {
    char text[512];
    snprintf(text, sizeof text, "PYM generated 1 or more error messages, view \"%s\" for details",
             PYM_ErrorLogName);
    allegro_message("%s", text);
  }
  allegro_gl_destroy_font(PYM_FontStandard);
  allegro_gl_destroy_font(PYM_FontSmall);
  allegro_gl_destroy_font(PYM_FontTiny);
  PYM_FontStandard = PYM_FontSmall = PYM_FontTiny = nullptr;
  // This one is a plain Allegro font, so it takes destroy_font and not the AllegroGL call used for
  // the other three.
  if (PYM_FontStandardBitmap) destroy_font(PYM_FontStandardBitmap);
  PYM_FontStandardBitmap = nullptr;
  set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
  PYM_Initialised = false;
}
