// 2D overlay mode, text, textured quads, primitives, the cursor and hints.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/pym_texture.h"

// Offers the drawing calls for one 2D frame: PYM_ClearAndBegin2D opens it, the calls paint in the
// order made, and PYM_End2DAndFlip closes and shows it. Colours are Allegro colour numbers with a
// separate alpha, 255 being opaque. FONT is only named here, so users of the header need not
// include Allegro.
struct FONT;
typedef uint8_t u8;

extern bool PYM_In2D;
// Tells PYM_ClearClipRect whether there is a clip to end; it has to agree with GL's scissor test.
extern bool PYM_ClipOn;

struct PYM_Hint {
  std::string Text;
  int X = 0, Y = 0;
};

void PYM_Begin2D();
// 1 draws the arrow, 2 to 4 a cursor texture, other values no cursor.
void PYM_End2D(int cursorKind);
void PYM_ClearAndBegin2D();
void PYM_End2DAndFlip();
// Called after every flip when set: work of the layers above that must run
// on the main thread once a frame.
extern void (*PYM_FrameHook)();
void PYM_ClearScreen(int colour);
void PYM_Flip();
void PYM_SetClipRect(int x, int y, int w, int h);
void PYM_ClearClipRect();

void PYM_DrawText(FONT* font, int x, int y, int colour, const char* text);
void PYM_TextPrintfEx(FONT* font, int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void PYM_TextPrintf(int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void PYM_DrawCaret(int x, int y, int colour);
// Width and height of a text in a toolkit font.
int PYM_TextWidth(FONT* font, const char* text);
int PYM_FontHeight(FONT* font);

// The angle counts 256 steps to a full turn.
void PYM_DrawTextureEx(PYM_Texture texture, int x, int y, int w, int h, u8 angle, bool mask, u8 alpha);
void PYM_DrawTexture(PYM_Texture texture, int x, int y, u8 angle, bool mask, u8 alpha);
void PYM_DrawTextureFramed(PYM_Texture texture, int x, int y, u8 angle, bool mask, u8 alpha,
                           int frameColour, u8 frameAlpha);

void PYM_ResetColour();
void PYM_DrawLine(int x1, int y1, int x2, int y2, int colour, u8 alpha);
// Both corners belong to the rectangle, as in PYM_MouseInRect, so one set of numbers serves
// drawing and hit test.
void PYM_DrawRect(int x1, int y1, int x2, int y2, int colour, bool filled, u8 alpha);
void PYM_DrawRectWH(int x, int y, int w, int h, int colour, bool filled, u8 alpha);
void PYM_DrawPoint(int x, int y, int colour, u8 alpha);
void PYM_DrawArrow(int x, int y, int colour, u8 alpha);
void PYM_DrawBevelBox(int x1, int y1, int x2, int y2, int light, int dark, int fill, u8 alpha);
void PYM_DrawSunkenBox(int x, int y, int w, int h);
void PYM_DrawPanel(int x1, int y1, int x2, int y2, u8 alpha, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
int PYM_MouseInRect(int x1, int y1, int x2, int y2);

void PYM_AddHint(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void PYM_DrawHints();
void PYM_DrawHint(int x, int y, const char* text);
int PYM_HintCount();
