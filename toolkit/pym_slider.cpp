/*
 * Draws a slider, reads the mouse over it and writes the chosen number through the caller's
 * pointer. PYM_UpdateSlider draws the track, then the handle, and handles the mouse last. Drawing
 * and clicking share one handle length, so a change to that rule moves both the picture and the
 * value a click gives.
 */
#include "toolkit/pym_slider.h"

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_input.h"

void PYM_InitSlider(PYM_Slider* s, const char* label, int x, int y, int w, int h, int min, int max,
                    bool vertical, int handleSize, int* value, int pageSize) {
  s->label = label ? label : "";
  s->x = x;
  s->y = y;
  s->w = w;
  s->h = h;
  s->min = min;
  s->max = max;
  s->vertical = vertical;
  s->value = value;
  s->pageSize = pageSize;
  int length = vertical ? h : w;
  // A fixed handle as long as the track would leave no travel, so it becomes 32: on a 100 pixel
  // track 120 turns into 32. The -1 passes through for PYM_SliderHandleLength to resolve.
  s->handleSize = handleSize != -1 && handleSize >= length ? 32 : handleSize;
}

int PYM_SliderTrackLength(const PYM_Slider* s) { return s->vertical ? s->h : s->w; }

int PYM_SliderHandleLength(const PYM_Slider* s) {
  int length = PYM_SliderTrackLength(s);
  int hs;
  if (s->handleSize != -1) {
    hs = s->handleSize;
  } else if (s->pageSize != -1) {
    int count = s->max - s->min + 1;
    // A max one below min would otherwise divide by zero.
    if (count == 0) count = 1;
    // A page of 10 in a range of 0 to 39 on a 200 pixel track gives 10 / 40 * 200 = 50.
    hs = (int)((float)s->pageSize / (float)count * (float)length);
  } else {
    hs = 20;
  }
  return hs < 20 ? 20 : hs;
}

int PYM_SliderHandlePos(const PYM_Slider* s) {
  if (s->max < 1 || !s->value) return 0;
  return (PYM_SliderTrackLength(s) - PYM_SliderHandleLength(s)) * *s->value / s->max;
}

int PYM_SliderValueAt(const PYM_Slider* s, int mousePos) {
  int current = s->value ? *s->value : s->min;
  int hs = PYM_SliderHandleLength(s);
  int travel = PYM_SliderTrackLength(s) - hs;
  if (travel <= 0) return current;  // the handle fills the track: nowhere to move
  int start = s->vertical ? s->y : s->x;
  // Puts the handle's middle under the mouse. With the track at 0, a handle of 50, travel 150 and
  // max 39, position 125 gives 100 * 100 / 150 = 66 percent, then 25.74, cut to 25.
  int percent = (mousePos - start - hs / 2) * 100 / travel;
  float v = (float)s->max * (float)percent / 100.0f;
  if (v > (float)s->max) return s->max;
  if (v < (float)s->min) return s->min;
  return (int)v;
}

void PYM_UpdateSlider(PYM_Slider* s) {
  PYM_DrawBevelBox(s->x, s->y, s->x + s->w, s->y + s->h, PYM_ColourTrackEdge, PYM_ColourTitleLight,
                   PYM_ColourTitleShadow, 255);
  if (s->max < 1 || !s->value) return;
  int hs = PYM_SliderHandleLength(s);
  if (!s->label.empty())
    PYM_TextPrintf(s->x, s->y + s->h + 2, PYM_ColourBlack, "%s - %d", s->label.c_str(), *s->value);
  int p = PYM_SliderHandlePos(s);
  if (s->vertical)
    PYM_DrawBevelBox(s->x, s->y + p, s->x + s->w, s->y + p + hs, PYM_ColourTitleFill,
                     PYM_ColourHandleShadow, PYM_ColourHandleFill, 255);
  else
    PYM_DrawBevelBox(s->x + p, s->y, s->x + p + hs, s->y + s->h, PYM_ColourTitleFill,
                     PYM_ColourHandleShadow, PYM_ColourHandleFill, 255);
  // The handle is already drawn from the old value, so a change made here shows at the next call.
  if (PYM_MouseInRect(s->x, s->y, s->x + s->w, s->y + s->h)) {
    if (PYM_MouseButtons() & 1) {
      *s->value = PYM_SliderValueAt(s, s->vertical ? PYM_MouseY() : PYM_MouseX());
    } else if (!s->label.empty()) {
      PYM_AddHint(PYM_MouseX() + 10, s->y + s->h + 10, "Click to adjust %s", s->label.c_str());
    }
  }
}
