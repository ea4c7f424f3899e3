/*
 * Draws the 2D overlay with immediate-mode OpenGL, in pixels counted from the top left.
 * PYM_Begin2D sets up the projection, the drawing calls paint at once, and PYM_End2D adds the
 * queued hints and the cursor before it gives the modelview matrix back. The calls share GL state:
 * a call that turns on blending, alpha test or texturing turns it off again and leaves the colour
 * white. The 2D flag, the clip flag and the hint queue carry over between calls.
 */
#include "toolkit/pym_draw.h"

#include <allegro.h>
#include <alleggl.h>
#include <GL/glu.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/plat_display.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_timer.h"

bool PYM_In2D = false;
bool PYM_ClipOn = false;
static std::vector<PYM_Hint> hintQueue;

static void SetColour(int colour, u8 alpha) {
  glColor4ub((GLubyte)getr(colour), (GLubyte)getg(colour), (GLubyte)getb(colour), alpha);
}

// The opaque path of PYM_DrawTextureEx sets no colour of its own, so a colour left behind by
// another call would tint its image.
void PYM_ResetColour() { glColor3f(1.0f, 1.0f, 1.0f); }

// -- mode and screen ---------------------------------------------------------

void PYM_Begin2D() {
  // A second call must not push the matrix again, as PYM_End2D pops it just once.
  if (PYM_In2D) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The shift puts whole coordinates 0.375 inside their pixel, so rounding cannot move lines or
  // quads to a neighbouring one. Bottom and top are swapped to make y grow downwards. The
  // projection is not saved: 3D drawing after PYM_End2D has to set its own.
  glOrtho(-0.375, SCREEN_W - 0.375, SCREEN_H - 0.375, -0.375, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  PYM_In2D = true;
}

void PYM_End2D(int cursorKind) {
  if (!PYM_In2D) return;
  // Hints wait until here to lie over everything drawn in the frame; the cursor then goes over
  // them.
  PYM_DrawHints();
  int mx = PYM_MouseX(), my = PYM_MouseY();
  bool held = (PYM_MouseButtons() & 3) != 0;
  if (cursorKind == 1) {
    // The shadow moves closer while a button is held, so the arrow looks pressed down.
    int d = held ? 3 : 6;
    PYM_DrawArrow(mx + d, my + d, PYM_ColourBlack, 128);
    PYM_DrawArrow(mx, my, held ? PYM_ColourYellow : PYM_ColourWhite, 255);
  } else if (cursorKind >= 2 && cursorKind <= 4) {
    // Kinds 2 to 4 use entries 0 to 2, centred on the mouse position, while the arrow has its tip
    // there.
    PYM_Texture t = PYM_GetTextureByIndex(PYM_CursorTextures[cursorKind - 2]);
    PYM_DrawTexture(t, mx - t.HalfWidth, my - t.HalfHeight, 0, true, 255);
  }
  // The scissor test limits glClear too, so a clip left on would confine the next frame's clearing
  // to its rectangle.
  if (PYM_ClipOn) PYM_ClearClipRect();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  PYM_In2D = false;
}

void PYM_ClearAndBegin2D() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PYM_Begin2D();
}

// A destroyed window takes no more frames: the renderer would put them on
// a drawable that no longer exists.
static void FlipUnlessWindowGone() {
  if (!PLAT_WindowDestroyed()) allegro_gl_flip();
}

void PYM_End2DAndFlip() {
  PYM_End2D(1);
  FlipUnlessWindowGone();
}

// The clear colour stays set in GL, so later PYM_ClearAndBegin2D calls clear to it as well.
void PYM_ClearScreen(int colour) {
  glClearColor(getr(colour) / 255.0f, getg(colour) / 255.0f, getb(colour) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Shows the picture without leaving 2D mode, so neither hints nor cursor are added.
void PYM_Flip() {
  glFlush();
  FlipUnlessWindowGone();
}

// A new rectangle replaces the old one; clips do not nest. On a screen 600 high, y 100 and h 50
// give a scissor bottom of 600 - 100 - 50 = 450.
void PYM_SetClipRect(int x, int y, int w, int h) {
  PYM_ClearClipRect();
  // Rows y..y+h-1 counted from the top are rows H-y-h..H-y-1 from the bottom.
  glScissor(x, SCREEN_H - y - h, w, h);
  glEnable(GL_SCISSOR_TEST);
  PYM_ClipOn = true;
}

void PYM_ClearClipRect() {
  if (!PYM_ClipOn) return;
  glDisable(GL_SCISSOR_TEST);
  PYM_ClipOn = false;
}

// -- text --------------------------------------------------------------------

void PYM_DrawText(FONT* font, int x, int y, int colour, const char* text) {
  if (!font || !text) return;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glAlphaFunc(GL_GREATER, 0.0f);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  // allegro_gl_printf formats its result a second time; the _ex form with
  // the colour set here formats once, so the text is drawn as it stands.
  SetColour(colour, 255);
  allegro_gl_printf_ex(font, (float)x, (float)y, 0.0f, "%s", text);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  PYM_ResetColour();
}

void PYM_TextPrintfEx(FONT* font, int x, int y, int colour, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Text beyond 511 characters is cut off.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PYM_DrawText(font, x, y, colour, text);
}

void PYM_TextPrintf(int x, int y, int colour, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PYM_DrawText(PYM_FontStandard, x, y, colour, text);
}

int PYM_TextWidth(FONT* font, const char* text) { return font ? text_length(font, text) : 0; }

int PYM_FontHeight(FONT* font) { return font ? text_height(font) : 0; }

void PYM_DrawCaret(int x, int y, int colour) {
  if (!PYM_GetFlashPhase(2)) return;
  // Corners are inclusive, so the caret is 3 pixels wide and 2 taller than the font.
  PYM_DrawRect(x, y, x + 2, y + PYM_FontHeight(PYM_FontStandard) + 1, colour, true, 255);
}

// -- images ------------------------------------------------------------------

void PYM_DrawTextureEx(PYM_Texture texture, int x, int y, int w, int h, u8 angle, bool mask, u8 alpha) {
  int hw = w / 2, hh = h / 2;
  glPushMatrix();
  glEnable(GL_TEXTURE_2D);
  if (mask) {
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_ALPHA_TEST);
  }
  bool blend = alpha < 255;
  if (blend) {
    glColor4ub(255, 255, 255, alpha);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  }
  // The origin moves to the image's centre, so the rotation turns it in place.
  glTranslatef((float)(x + hw), (float)(y + hh), 0.0f);
  // 1.40625 is 360 / 256: angle 64 turns by 90 degrees, clockwise on screen because y grows
  // downwards.
  if (angle != 0) glRotatef(angle * 1.40625f, 0.0f, 0.0f, 1.0f);
  glBindTexture(GL_TEXTURE_2D, texture.TextureName);
  glBegin(GL_QUADS);
  // Texture row 0 goes to the lower edge of the image.
  glTexCoord2f(0, 0); glVertex2i(-hw, hh);
  glTexCoord2f(1, 0); glVertex2i(hw, hh);
  glTexCoord2f(1, 1); glVertex2i(hw, -hh);
  glTexCoord2f(0, 1); glVertex2i(-hw, -hh);
  glEnd();
  if (mask) glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_2D);
  if (blend) {
    glDisable(GL_BLEND);
    PYM_ResetColour();  // the next opaque draw must not be tinted
  }
  glPopMatrix();
}

void PYM_DrawTexture(PYM_Texture texture, int x, int y, u8 angle, bool mask, u8 alpha) {
  PYM_DrawTextureEx(texture, x, y, texture.Width, texture.Height, angle, mask, alpha);
}

void PYM_DrawTextureFramed(PYM_Texture texture, int x, int y, u8 angle, bool mask, u8 alpha,
                           int frameColour, u8 frameAlpha) {
  PYM_DrawTexture(texture, x, y, angle, mask, alpha);
  // The frame stays upright around the unrotated size, whatever the angle.
  PYM_DrawRectWH(x, y, texture.Width, texture.Height, frameColour, false, frameAlpha);
}

// -- primitives --------------------------------------------------------------

void PYM_DrawLine(int x1, int y1, int x2, int y2, int colour, u8 alpha) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  SetColour(colour, alpha);
  glBegin(GL_LINES);
  // OpenGL may leave out the last pixel of a line, which in this order is the one at (x1, y1).
  glVertex2i(x2, y2);
  glVertex2i(x1, y1);
  glEnd();
  glDisable(GL_BLEND);
  PYM_ResetColour();
}

void PYM_DrawRect(int x1, int y1, int x2, int y2, int colour, bool filled, u8 alpha) {
  bool blend = alpha < 255;
  if (blend) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  }
  SetColour(colour, alpha);
  if (filled) {
    glBegin(GL_QUADS);
    // A quad stops short of its far edges, hence the + 1: x1 10 and x2 19 fill the ten columns 10
    // to 19.
    glVertex2i(x1, y2 + 1);
    glVertex2i(x2 + 1, y2 + 1);
    glVertex2i(x2 + 1, y1);
    glVertex2i(x1, y1);
    glEnd();
  } else {
    glBegin(GL_LINES);
    // The horizontal lines leave the corners to the vertical ones, so no pixel of a translucent
    // frame is blended twice.
    glVertex2i(x1 + 1, y1); glVertex2i(x2, y1);
    glVertex2i(x1 + 1, y2); glVertex2i(x2, y2);
    glVertex2i(x1, y1); glVertex2i(x1, y2 + 1);
    glVertex2i(x2, y1); glVertex2i(x2, y2 + 1);
    glEnd();
  }
  if (blend) glDisable(GL_BLEND);
  PYM_ResetColour();
}

void PYM_DrawRectWH(int x, int y, int w, int h, int colour, bool filled, u8 alpha) {
  PYM_DrawRect(x, y, x + w - 1, y + h - 1, colour, filled, alpha);
}

void PYM_DrawPoint(int x, int y, int colour, u8 alpha) {
  bool blend = alpha < 255;
  if (blend) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
  }
  SetColour(colour, alpha);
  glBegin(GL_POINTS);
  glVertex2i(x, y);
  glEnd();
  if (blend) glDisable(GL_BLEND);
  PYM_ResetColour();
}

void PYM_DrawArrow(int x, int y, int colour, u8 alpha) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  SetColour(colour, alpha);
  glBegin(GL_POLYGON);
  glVertex2i(x, y + 10);
  glVertex2i(x + 8, y + 10);
  glVertex2i(x, y);
  glEnd();
  glBegin(GL_POLYGON);
  glVertex2i(x + 5, y + 18);
  glVertex2i(x + 8, y + 18);
  glVertex2i(x + 5, y + 10);
  glVertex2i(x + 2, y + 10);
  glEnd();
  glDisable(GL_BLEND);
  PYM_ResetColour();
}

void PYM_DrawBevelBox(int x1, int y1, int x2, int y2, int light, int dark, int fill, u8 alpha) {
  // PYM_ColourMask as the fill leaves the inside as it was and draws just the edges.
  if (fill != PYM_ColourMask) PYM_DrawRect(x1, y1, x2, y2, fill, true, alpha);
  PYM_DrawLine(x1, y1, x2, y1, light, alpha);
  PYM_DrawLine(x1, y1, x1, y2, light, alpha);
  PYM_DrawLine(x1, y2, x2, y2, dark, alpha);
  PYM_DrawLine(x2, y1, x2, y2, dark, alpha);
}

void PYM_DrawSunkenBox(int x, int y, int w, int h) {
  // The box starts one pixel in: x 10 and w 100 cover columns 11 to 109.
  PYM_DrawBevelBox(x + 1, y + 1, x + w - 1, y + h - 1, PYM_ColourSunkenTopLeft,
                   PYM_ColourSunkenBottomRight, PYM_ColourSunkenFill, 255);
}

void PYM_DrawPanel(int x1, int y1, int x2, int y2, u8 alpha, const char* format, ...) {
  char title[512];
  va_list args;
  va_start(args, format);
  vsnprintf(title, sizeof title, format, args);
  va_end(args);
  int f = PYM_FontHeight(PYM_FontStandard);
  PYM_DrawBevelBox(x1, y1 + f + 4, x2, y2, PYM_ColourBevelLight, PYM_ColourBevelShadow,
                   PYM_ColourButtonFill, alpha);
  // The title bar comes second because it shares row y1 + f + 4 with the body and must cover it.
  // The title text is opaque at any alpha and is not cut at x2; a caller with a long title sets a
  // clip first.
  PYM_DrawBevelBox(x1, y1, x2, y1 + f + 4, PYM_ColourTitleLight, PYM_ColourTitleShadow,
                   PYM_ColourTitleFill, alpha);
  PYM_DrawText(PYM_FontStandard, x1 + 3, y1 + 3, PYM_ColourTitleText, title);
}

int PYM_MouseInRect(int x1, int y1, int x2, int y2) {
  int mx = PYM_MouseX(), my = PYM_MouseY();
  return mx >= x1 && mx <= x2 && my >= y1 && my <= y2 ? 1 : 0;
}

// -- hints -------------------------------------------------------------------

void PYM_AddHint(int x, int y, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PYM_Hint hint;
  // The text is copied, so the caller's strings need not last until the hint is drawn.
  hint.Text = text;
  hint.X = x;
  hint.Y = y;
  hintQueue.push_back(hint);
}

void PYM_DrawHints() {
  for (const PYM_Hint& h : hintQueue) PYM_DrawHint(h.X, h.Y, h.Text.c_str());
  // A hint lives for one frame; to stay visible it has to be added again in each.
  hintQueue.clear();
}

int PYM_HintCount() { return (int)hintQueue.size(); }

void PYM_DrawHint(int x, int y, const char* text) {
  int tw = PYM_TextWidth(PYM_FontStandard, text);
  int f = PYM_FontHeight(PYM_FontStandard);
  // With a screen 800 wide and a text of 100, x 750 becomes 696.
  if (x + tw + 4 >= SCREEN_W) x = SCREEN_W - 4 - tw;
  if (y + f + 4 >= SCREEN_H) y = SCREEN_H - f - 4;
  // Tested after the right edge, so a text wider than the screen shows its beginning.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  PYM_DrawRect(x + 8, y + 8, x + 8 + tw + 4, y + 8 + f + 4, PYM_ColourBlack, true, 128);
  PYM_DrawRect(x, y, x + tw + 4, y + f + 4, PYM_ColourHintFill, true, 128);
  PYM_DrawText(PYM_FontStandard, x + 2, y + 2, PYM_ColourHintText, text);
}
