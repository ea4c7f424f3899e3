#include "app/mainmenu.h"

#include <allegro.h>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

// Until the real menu lands: a screen in the final frame form that shows the
// toolkit's fonts, a box, a panel and the cursor, and returns on Esc.
void MM_MainMenu() {
  while (!PYM_KeyDown(KEY_ESC)) {
    PYM_ClearScreen(PYM_ColourLightBlue);
    PYM_Begin2D();
    PYM_DrawText(PYM_FontStandard, 40, 40, PYM_ColourWhite, "Mub3D - standard font 100%");
    PYM_DrawText(PYM_FontSmall, 40, 70, PYM_ColourYellow, "Mub3D - small font 80%");
    PYM_DrawText(PYM_FontTiny, 40, 95, PYM_ColourGreen, "Mub3D - tiny font 40%");
    PYM_DrawBevelBox(40, 130, 240, 230, PYM_ColourBevelLight, PYM_ColourBevelShadow,
                     PYM_ColourButtonFill, 255);
    PYM_DrawPanel(300, 130, 600, 330, 255, "%s", "Mub3D");
    PYM_DrawText(PYM_FontStandard, 310, 170, PYM_ColourBlack, "Press Esc to leave");
    PYM_End2D(1);
    PYM_Flip();
  }
  PYM_WaitKeyReleased(KEY_ESC);
}
