// The toolkit's standard font: a hand-drawn proportional bitmap font for the
// printable ASCII characters, laid out as the grid image that Allegro's font
// grabber reads.
#pragma once

#include <string>

struct BITMAP;

// Every glyph cell is this many pixels high; the glyph's own width plus one
// blank column of spacing wide.
constexpr int PymDat_FontCellHeight = 12;
constexpr int PymDat_FontFirstChar = 32;
constexpr int PymDat_FontLastChar = 126;

// Checks the glyph table (every character once, in order, rows of equal
// width inside the cell). Empty when sound, else what is wrong.
std::string PymDat_CheckFontTable();

// The grid image: 8-bit, colour 255 between the cells, 0 the transparent
// part of a cell, 1 the glyph pixels. Null when the table is not sound.
BITMAP* PymDat_DrawFontSheet();
