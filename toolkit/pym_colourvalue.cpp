/*
 * Holds a packed colour and edits it in a modal dialog. SelectBox splits the colour into three
 * local values, hands their addresses to the sliders, and repacks them for the preview in each
 * frame and once more on Ok, so the stored colour stays untouched until then.
 */
#include "toolkit/pym_colourvalue.h"

#include <allegro.h>

#include "toolkit/pym_button.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_slider.h"

void PYM_ColourValue::Set(int c) { colour = c; }
int PYM_ColourValue::Get() const { return colour; }
int PYM_ColourValue::GetR() const { return getr(colour); }
int PYM_ColourValue::GetG() const { return getg(colour); }
int PYM_ColourValue::GetB() const { return getb(colour); }

void PYM_ColourValue::SelectBox() {
  int dx = (SCREEN_W - 320) / 2, dy = (SCREEN_H - 240) / 2;
  int rx = dx + 320, by = dy + 240;
  int r = GetR(), g = GetG(), b = GetB();

  PYM_Button ok, cancel;
  ok.PYM_CreateButton("Ok", "yes", 0, 0, KEY_ENTER);
  cancel.PYM_CreateButton("Cancel", "cancel", 0, 0, KEY_ESC);
  cancel.MakeTextButton(PYM_TextWidth(PYM_FontStandard, "000000000") + 32, -1);
  ok.MakeTextButton(cancel.w, -1);
  // Placed from the bottom right corner inwards, so Cancel needs its final size first: on a
  // 640x480 screen rx is 480 and by is 360, and a 34 pixel high Cancel lands at y 321.
  cancel.x = rx - 5 - cancel.w;
  cancel.y = by - 5 - cancel.h;
  ok.x = cancel.x - 5 - ok.w;
  ok.y = cancel.y;

  PYM_Slider red, green, blue;
  PYM_InitSlider(&red, "Red", dx + 10, dy + 30, 300, 15, 0, 255, false, 10, &r, -1);
  PYM_InitSlider(&green, "Green", dx + 10, dy + 70, 300, 15, 0, 255, false, 10, &g, -1);
  PYM_InitSlider(&blue, "Blue", dx + 10, dy + 110, 300, 15, 0, 255, false, 10, &b, -1);

  for (;;) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    PYM_DrawPanel(dx, dy, rx, by, 255, "%s", "Select Colour");
    bool cancelPressed = cancel.Update();
    bool okPressed = ok.Update();
    PYM_UpdateSlider(&red);
    PYM_UpdateSlider(&green);
    PYM_UpdateSlider(&blue);
    PYM_DrawRect(dx + 10, dy + 155, rx - 10, ok.y - 10, makecol(r, g, b), true, 255);
    PYM_DrawLine(dx + 5, ok.y - 5, rx - 5, ok.y - 5, PYM_ColourBlack, 255);
    PYM_End2DAndFlip();
    // Ok is tested first, so it wins over a close request in the same frame.
    if (okPressed) {
      colour = makecol(r, g, b);
      return;
    }
    if (cancelPressed || PYM_CloseRequested()) return;
  }
}
