/*
 * Holds the toolkit's colours as globals and fills them in one pass. The values are packed for the
 * current colour depth, so PYM_InitColours has to run after the graphics mode is set and before
 * anything draws with them or copies them. After a change of depth it must run again, because the
 * old packed values no longer fit.
 */
#include "toolkit/pym_colours.h"

#include <allegro.h>

// All are zero until PYM_InitColours runs.
int PYM_ColourBlack, PYM_ColourWhite, PYM_ColourYellow, PYM_ColourRed, PYM_ColourGreen,
    PYM_ColourBlue, PYM_ColourLightBlue, PYM_ColourLightGreen, PYM_ColourGrey,
    PYM_ColourDarkGrey, PYM_ColourOrange, PYM_ColourMask, PYM_ColourText,
    PYM_ColourWindowFill, PYM_ColourWindowLight, PYM_ColourWindowShadow,
    PYM_ColourButtonFill, PYM_ColourButtonHover, PYM_ColourButtonText,
    PYM_ColourBevelLight, PYM_ColourBevelShadow, PYM_ColourTitleFill,
    PYM_ColourTitleLight, PYM_ColourTitleShadow, PYM_ColourTitleText,
    PYM_ColourTrackEdge, PYM_ColourHandleFill, PYM_ColourHandleShadow,
    PYM_ColourHintFill, PYM_ColourHintText, PYM_ColourSunkenTopLeft,
    PYM_ColourSunkenBottomRight, PYM_ColourSunkenFill, PYM_ColourEditText,
    PYM_ColourListFill, PYM_ColourListEdgeLight, PYM_ColourListEdgeDark,
    PYM_ColourListText, PYM_ColourListSelectedFill, PYM_ColourListSelectedText,
    PYM_ColourMenuSelectedFill, PYM_ColourMenuSelectedText, PYM_ColourConsoleTitleText;

void PYM_InitColours() {
  PYM_ColourBlack = makecol(0, 0, 0);
  PYM_ColourWhite = makecol(255, 255, 255);
  PYM_ColourYellow = makecol(255, 255, 0);
  PYM_ColourRed = makecol(230, 0, 0);
  PYM_ColourGreen = makecol(0, 255, 0);
  PYM_ColourBlue = makecol(0, 0, 240);
  PYM_ColourLightBlue = makecol(129, 162, 255);
  PYM_ColourLightGreen = makecol(128, 255, 128);
  PYM_ColourGrey = makecol(151, 151, 151);
  PYM_ColourDarkGrey = makecol(47, 47, 47);
  PYM_ColourOrange = makecol(243, 115, 23);
  // Allegro's transparent colour: palette index 0 in 8-bit modes, bright magenta in the others.
  // The toolkit also passes it as the fill of a bevel box to get an outline only.
  PYM_ColourMask = get_color_depth() == 8 ? 0 : makecol(255, 0, 255);
  PYM_ColourText = makecol(35, 35, 35);
  PYM_ColourWindowFill = makecol(147, 147, 147);
  PYM_ColourWindowLight = makecol(211, 211, 211);
  PYM_ColourWindowShadow = makecol(107, 107, 107);
  // Same grey as the window fill, so a resting button stands out only by its bevel or icon.
  PYM_ColourButtonFill = makecol(147, 147, 147);
  PYM_ColourButtonHover = makecol(55, 55, 255);
  PYM_ColourButtonText = makecol(0, 0, 0);
  PYM_ColourBevelLight = makecol(211, 211, 211);
  PYM_ColourBevelShadow = makecol(107, 107, 107);
  // In 16-bit modes the low bits drop out, and this becomes the same pixel as pure blue.
  PYM_ColourTitleFill = makecol(3, 3, 255);
  PYM_ColourTitleLight = makecol(179, 179, 179);
  PYM_ColourTitleShadow = makecol(79, 79, 79);
  PYM_ColourTitleText = makecol(255, 255, 255);
  PYM_ColourTrackEdge = makecol(131, 131, 131);
  PYM_ColourHandleFill = makecol(3, 3, 131);
  PYM_ColourHandleShadow = makecol(83, 83, 255);
  PYM_ColourHintFill = makecol(255, 255, 255);
  PYM_ColourHintText = makecol(0, 0, 0);
  // Dark at the top left and light at the bottom right, the reverse of a raised bevel, makes the
  // box look pressed in.
  PYM_ColourSunkenTopLeft = makecol(0, 0, 0);
  PYM_ColourSunkenBottomRight = makecol(212, 208, 200);
  PYM_ColourSunkenFill = makecol(255, 255, 255);
  PYM_ColourEditText = makecol(0, 0, 0);
  PYM_ColourListFill = makecol(219, 219, 219);
  // Go by the values here: this edge, at 111, is darker than the next one, at 255.
  PYM_ColourListEdgeLight = makecol(111, 111, 111);
  PYM_ColourListEdgeDark = makecol(255, 255, 255);
  PYM_ColourListText = makecol(0, 0, 0);
  // A selected row swaps the list's two colours, black fill under text in the list's fill grey.
  PYM_ColourListSelectedFill = makecol(0, 0, 0);
  PYM_ColourListSelectedText = makecol(219, 219, 219);
  PYM_ColourMenuSelectedFill = makecol(27, 27, 255);
  PYM_ColourMenuSelectedText = makecol(255, 255, 255);
  PYM_ColourConsoleTitleText = makecol(255, 255, 0);
  // Allegro's own dialog colours. They copy values set above, so they come last.
  gui_bg_color = PYM_ColourWindowFill;
  gui_fg_color = PYM_ColourText;
}
