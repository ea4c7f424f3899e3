/*
 * Keeps a list of text lines and draws the part that fits, and cuts a typed line into tokens. Init
 * takes its colours and sizes from the toolkit's palette and font, so both must be ready before
 * it. Draw turns scroll into a line range through GetVisibleLines; with an input line it first
 * recomputes scroll, so a value set from outside lasts only in boxes without one.
 */
#include "toolkit/pym_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_timer.h"

// -- console box --------------------------------------------------------------

PYM_ConsoleBox::PYM_ConsoleBox() {}
PYM_ConsoleBox::~PYM_ConsoleBox() {}

void PYM_ConsoleBox::Init(int x, int y, int w, int h, int lineLimit, bool inputLine) {
  int fontHeight = PYM_FontHeight(PYM_FontStandard);
  backColour = PYM_ColourBlack;
  textColour = PYM_ColourWhite;
  titleColour = PYM_ColourTitleFill;
  lightColour = PYM_ColourBevelLight;
  darkColour = PYM_ColourBevelShadow;
  inputColour = PYM_ColourWhite;
  alpha = 255;
  this->x = x;
  this->y = y + fontHeight + 2;
  this->w = w;
  this->h = h - fontHeight + 2;
  this->lineLimit = lineLimit;
  scroll = 0;
  border = false;
  this->inputLine = inputLine;
  title.clear();
  input.clear();
  lines.clear();
  lineHeight = fontHeight + 2;
}

void PYM_ConsoleBox::SetTitle(const char* text) { title = text ? text : ""; }

void PYM_ConsoleBox::AddLine(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  lines.push_back(text);
  // Every logged message lands here: keep the newest lineLimit of them.
  if (lineLimit > 0 && (int)lines.size() > lineLimit)
    lines.erase(lines.begin(), lines.begin() + ((int)lines.size() - lineLimit));
}

void PYM_ConsoleBox::Clear() {
  lines.clear();
  scroll = 0;
}

// The last line may be cut by the bottom edge, since h + scroll is rounded down to the line it
// falls in: with lineHeight 10, h 100 and scroll 25, the range is 2 to 12. Both ends are then
// clamped to the lines there are.
void PYM_ConsoleBox::GetVisibleLines(int* first, int* last) {
  int n = (int)lines.size();
  int step = lineHeight > 0 ? lineHeight : 1;  // a box not set up yet
  int f = scroll / step;
  int l = (h + scroll) / step;
  if (f >= n) f = n - 1;
  if (f < 0) f = 0;
  if (l >= n) l = n - 1;
  if (l < 0) l = 0;
  if (f > l) l = f;
  if (n == 0) f = l = -1;
  *first = f;
  *last = l;
}

void PYM_ConsoleBox::Draw() {
  int n = (int)lines.size();
  int fontHeight = PYM_FontHeight(PYM_FontStandard);

  if (inputLine) {
    // With 20 lines of 12 pixels and h 120, scroll is 21 * 12 - 120 = 132, which puts the input
    // row at y + 108, its bottom on the edge of the box.
    scroll = (n + 1) * lineHeight - h;  // the input line is the last row
    if (scroll < 0) scroll = 0;
  }

  PYM_DrawRectWH(x, y, w, h, backColour, true, alpha);
  PYM_SetClipRect(x, y, w, h);
  if (n > 0) {
    int first, last;
    GetVisibleLines(&first, &last);
    text.Draw(lines, first, last, x + 1, y, w - 1, h, first * lineHeight - scroll, lineHeight, textColour);
  }
  if (inputLine) {
    int cy = y + n * lineHeight - scroll;
    PYM_DrawText(PYM_FontStandard, x + 1, cy, inputColour, input.c_str());
    if (PYM_GetFlashPhase(2)) {
      int cx = x + PYM_TextWidth(PYM_FontStandard, input.c_str()) + 2;
      PYM_DrawRect(cx, cy, cx + 10, cy + fontHeight, inputColour, true, alpha);
    }
  }
  PYM_ClearClipRect();

  // An outline only: a filled bevel box would cover the text.
  if (border) PYM_DrawBevelBox(x, y, x + w, y + h, lightColour, darkColour, PYM_ColourMask, alpha);

  if (!title.empty()) {
    PYM_DrawBevelBox(x, y - fontHeight - 2, x + w, y, lightColour, darkColour, titleColour, alpha);
    PYM_SetClipRect(x, y - fontHeight - 2, w, fontHeight + 2);
    PYM_DrawText(PYM_FontStandard, x + 2, y - fontHeight - 1, PYM_ColourConsoleTitleText, title.c_str());
    PYM_ClearClipRect();
  }
}

// -- tokenizer ------------------------------------------------------------------

const char* const PYM_MissingToken = "";

// The longest token kept, as the console's substring buffer of 512 allows.
static const size_t kMaxToken = 511;

PYM_Tokenizer::~PYM_Tokenizer() {}

// Characters from..to, both included; empty when to < from.
static std::string Cut(const char* line, int from, int to) {
  if (to < from) return std::string();
  size_t n = (size_t)(to - from + 1);
  if (n > kMaxToken) n = kMaxToken;
  return std::string(line + from, n);
}

// The scan starts at 1, so the first character belongs to the first token whatever it is. The line
// say "a b" x gives say, a b and x. Two spaces in a row give an empty token between them, while a
// delimiter at the very end starts no token after it.
void PYM_Tokenizer::Split(const char* line) {
  tokens.clear();
  if (!line) line = "";
  int length = (int)strlen(line);
  // Even an empty or null line leaves one token, so GetToken(0) does not return PYM_MissingToken
  // after a split.
  if (length < 2) {
    tokens.push_back(line);
    return;
  }
  int start = 0;
  bool quoted = false;
  for (int i = 1; i < length; ++i) {
    char c = line[i];
    bool delimiter = c == '\n' || c == '=' || (quoted ? c == '"' : c == ' ');
    if (!delimiter) continue;
    tokens.push_back(Cut(line, start, i - 1));
    start = i + 1;
    if (quoted) {
      quoted = false;
      // The space after a closing quote is skipped with it, or it would end an empty token of its
      // own.
      if (i + 1 < length && line[i + 1] == ' ') {
        ++start;
        ++i;
      }
    }
    if (i + 1 < length && line[i + 1] == '"') {
      ++start;
      ++i;
      quoted = true;
    }
  }
  if (start < length) tokens.push_back(Cut(line, start, length - 1));
}

const char* PYM_Tokenizer::GetToken(int i) {
  if (i < 0 || i >= (int)tokens.size()) return PYM_MissingToken;
  // Points into tokens, so it is valid only until the next Split.
  return tokens[(size_t)i].c_str();
}
