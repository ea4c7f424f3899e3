// A scrolling box of text lines with an optional title bar and input line,
// and the tokenizer that splits a typed line into words.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_textblock.h"

// Stores and draws; the owner feeds it lines and keys.
class PYM_ConsoleBox {
 public:
  int backColour = 0;   // fill of the text area
  int textColour = 0;   // colour of the lines
  int titleColour = 0;  // fill of the title bar
  int lightColour = 0;  // top and left edge of the title bar
  int darkColour = 0;   // bottom and right edge of the title bar
  int inputColour = 0;  // the input line and its caret
  uint8_t alpha = 0;    // translucency of everything the box draws
  int x = 0, y = 0;     // top left of the text area
  int w = 0, h = 0;     // size of the text area
  // The most lines kept; the oldest are dropped beyond it. Zero or less
  // (a box not set up yet) keeps every line.
  int lineLimit = 0;
  int scroll = 0;       // vertical scroll of the text, pixels
  bool border = false;  // an outline around the text area
  bool inputLine = false;
  std::string title;    // empty: no title bar
  std::string input;
  std::vector<std::string> lines;  // oldest first
  int lineHeight = 0;   // standard font height + 2
  PYM_TextBlock text;   // the lines shown, as one image

  PYM_ConsoleBox();
  ~PYM_ConsoleBox();

  // x, y, w, h describe the whole box, title bar included.
  void Init(int x, int y, int w, int h, int lineLimit, bool inputLine);
  void SetTitle(const char* title);
  // Formats into 512 characters and appends one line.
  void AddLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Clear();
  // First and last line numbers inside the text area; both -1 with no lines.
  void GetVisibleLines(int* first, int* last);
  // Draws in the toolkit's 2D mode.
  void Draw();
};

// Stands for a token that is not there: GetToken returns this very pointer,
// so a caller tells "missing" from "empty" by comparing with it.
extern const char* const PYM_MissingToken;

// Splits a line into words at spaces, '=' and newlines; a double quote right
// after a delimiter opens a word that keeps its spaces.
class PYM_Tokenizer {
 public:
  std::vector<std::string> tokens;  // of the last split, at most 511 characters each

  ~PYM_Tokenizer();
  void Split(const char* line);
  // Token i, or PYM_MissingToken when there is none.
  const char* GetToken(int i);
};
