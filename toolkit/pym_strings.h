// Small text helpers.
#pragma once

struct FONT;

// Pixel width of n letters "W" in the font.
int PYM_TextWidthOfWs(FONT* font, int n);
// Characters from index `from` to index `to`, both included, in one static
// buffer that the next call overwrites; "" when to < from; null when the
// range spans 512 characters or more or from is negative. The copy stops at
// the end of the text.
char* PYM_Substring(const char* text, int from, int to);
