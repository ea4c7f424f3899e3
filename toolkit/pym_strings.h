// Small text helpers.
#pragma once
#include <string>
#include <vector>

struct FONT;

// Pixel width of n letters "W" in the font.
int PYM_TextWidthOfWs(FONT* font, int n);
// Characters from index `from` to index `to`, both included, in one static
// buffer that the next call overwrites; "" when to < from; null when the
// range spans 512 characters or more or from is negative. The copy stops at
// the end of the text.
char* PYM_Substring(const char* text, int from, int to);

// The text in lines no wider than width pixels in the font: broken at its
// newlines, then between words, and inside a word too long for a line.
// With more than maxLines lines the first line, a "..." line and the last
// lines are kept, so the end of a message (often its reason) stays.
std::vector<std::string> PYM_WrapText(FONT* font, const std::string& text, int width, int maxLines);

// A name as the toolkit's fonts can draw it: printable ASCII as it is, one
// '?' for each other character (UTF-8) and for each byte that is no UTF-8.
std::string PYM_DrawableText(const std::string& bytes);
