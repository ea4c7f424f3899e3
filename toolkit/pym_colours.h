// The toolkit's colour scheme: Allegro packed colours made once the
// graphics mode is set.
#pragma once

extern int PYM_ColourBlack, PYM_ColourWhite, PYM_ColourYellow, PYM_ColourRed,
    PYM_ColourGreen, PYM_ColourBlue, PYM_ColourLightBlue, PYM_ColourLightGreen,
    PYM_ColourGrey, PYM_ColourDarkGrey, PYM_ColourOrange, PYM_ColourMask,
    PYM_ColourText, PYM_ColourWindowFill, PYM_ColourWindowLight,
    PYM_ColourWindowShadow, PYM_ColourButtonFill, PYM_ColourButtonHover,
    PYM_ColourButtonText, PYM_ColourBevelLight, PYM_ColourBevelShadow,
    PYM_ColourTitleFill, PYM_ColourTitleLight, PYM_ColourTitleShadow,
    PYM_ColourTitleText, PYM_ColourTrackEdge, PYM_ColourHandleFill,
    PYM_ColourHandleShadow, PYM_ColourHintFill, PYM_ColourHintText,
    PYM_ColourSunkenTopLeft, PYM_ColourSunkenBottomRight, PYM_ColourSunkenFill,
    PYM_ColourEditText, PYM_ColourListFill, PYM_ColourListEdgeLight,
    PYM_ColourListEdgeDark, PYM_ColourListText, PYM_ColourListSelectedFill,
    PYM_ColourListSelectedText, PYM_ColourMenuSelectedFill,
    PYM_ColourMenuSelectedText, PYM_ColourConsoleTitleText;

// Fills every entry for the colour depth in force.
void PYM_InitColours();
