/*
 * Lets the user pick an angle in a modal dialog, where 256 steps make a full turn. Each pass of
 * the loop draws the dialog and collects input, then applies at most one button action to a
 * working angle that the slider, arrow keys and number box also change.
 */
#include <allegro.h>

#include "toolkit/pym_button.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_slider.h"
#include "toolkit/pym_texture.h"

// 32 steps are 45 degrees, and going below 0 wraps: 10 - 32 = -22 becomes 234.
int PYM_AngleRotateLeft(int a) {
  a -= 32;
  return a < 0 ? a + 256 : a;
}

int PYM_AngleRotateRight(int a) {
  a += 32;
  return a > 255 ? a - 256 : a;
}

// Unlike the rotations this stops at the ends: 0 stays 0 and 255 stays 255.
int PYM_AngleNudge(int a, int step) {
  if (step < 0) return a > 0 ? a - 1 : a;
  if (step > 0) return a < 255 ? a + 1 : a;
  return a;
}

uint8_t PYM_AngleSelectBox(uint8_t angle) {
  BITMAP* image = (BITMAP*)PYM_LoadDataObject("_rotate");
  if (!image) {
    PYM_LogError("PYM_AngleSelectBox: Unable to read \"_rotate\" entry from datafile");
    return angle;
  }
  PYM_Texture texture;
  texture.CreateFromBitmap(image);
  destroy_bitmap(image);

  int f = PYM_FontHeight(PYM_FontStandard);
  int dx = (SCREEN_W - 400) / 2, dy = (SCREEN_H - 250) / 2;
  // The slider and number box work on this int through its address; the parameter keeps the
  // starting angle for a cancel.
  int a = angle;
  PYM_Slider slider;
  PYM_InitSlider(&slider, "Angle", dx + 3, dy + f + 7, 394, 24, 0, 255, false, 1, &a, -1);
  int row = slider.y + slider.h + f + 15;

  PYM_Button enter, reset, left, right, cancel, ok;
  enter.PYM_CreateButton("Enter a Value", "rand", dx + 10, row, KEY_V);
  reset.PYM_CreateButton("Reset", "reset", dx + 52, row, KEY_R);
  left.PYM_CreateButton("Rotate 45 Degrees Left", "left", dx + 10, row + 42, KEY_UP);
  right.PYM_CreateButton("Rotate 45 Degrees Right", "right", dx + 52, row + 42, KEY_DOWN);
  cancel.PYM_CreateButton("Cancel", "cancel", 0, 0, KEY_ESC);
  ok.PYM_CreateButton("OK", "yes", 0, 0, KEY_ENTER);
  cancel.MakeTextButton(PYM_TextWidth(PYM_FontStandard, "00000000") + 32, -1);
  ok.MakeTextButton(cancel.w, -1);
  // Placed from the right edge inwards, so both text buttons need their widths first.
  cancel.x = dx + 400 - 10 - cancel.w;
  cancel.y = dy + 250 - 10 - cancel.h;
  ok.x = cancel.x - 10 - ok.w;
  ok.y = cancel.y;

  // -1 means still open; 0 is a valid answer and ends the loop.
  int result = -1;
  while (result < 0) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    PYM_DrawPanel(dx, dy, dx + 400, dy + 250, 255, "%s", "Select Angle");
    PYM_DrawTexture(texture, SCREEN_W / 2 - texture.HalfWidth, SCREEN_H / 2 - texture.HalfHeight,
                    (uint8_t)a, true, 255);
    bool okPressed = ok.Update();
    bool cancelPressed = cancel.Update();
    bool resetPressed = reset.Update();
    bool enterPressed = enter.Update();
    bool leftPressed = left.Update();
    bool rightPressed = right.Update();
    PYM_UpdateSlider(&slider);
    PYM_End2DAndFlip();

    if (PYM_KeyDown(KEY_LEFT))
      a = PYM_AngleNudge(a, -1);
    else if (PYM_KeyDown(KEY_RIGHT))
      a = PYM_AngleNudge(a, 1);

    // Handled after the flip, so the number box opens outside this dialog's 2D block. OK wins over
    // a cancel in the same frame and includes an arrow nudge made just above.
    if (enterPressed)
      PYM_NumberInputBox(&a, 0, 255, "%s", "Enter a new angle");
    else if (okPressed)
      result = a;
    else if (cancelPressed || PYM_CloseRequested())
      result = angle;
    else if (resetPressed)
      a = 0;
    else if (leftPressed)
      a = PYM_AngleRotateLeft(a);
    else if (rightPressed)
      a = PYM_AngleRotateRight(a);
  }
  texture.Release();
  return (uint8_t)result;
}
