// The credits screen: one section at a time, its lines sliding in from the
// right, held a while, then the next, in a cycle until Esc; the player's
// model turns behind a translucent picture while a tune plays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_timer.h"

struct CreditSection {
  std::string title;
  std::vector<std::string> lines;
};

// Ticks a section stays after its last line has arrived.
const int CREDITS_HOLD_TICKS = 300;
// Pixels a line slides left each tick; it has arrived at this x or less.
const int CREDITS_SLIDE_STEP = 32;
const int CREDITS_ARRIVED_X = 10;
// Byte-angle units the model turns each tick.
const float CREDITS_YAW_STEP = 2.0f;

class CreditsScreen {
 public:
  std::vector<CreditSection> sections;
  CreditSection scratch;  // the section being built
  int16_t section = 0;
  int16_t linesShown = 0;
  int16_t hold = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the dark box behind the text

  // What the layout is measured by; Run takes them from the screen and fonts.
  int screenW = 0, screenH = 0;
  int headingHeight = 0, lineHeight = 0;
  int slideX = 0;    // x of the line on its way in
  float yaw = 0.0f;  // the model's turn, byte angle
  PYM_FrameTimer timer = {};

  CreditsScreen();
  ~CreditsScreen();
  // Runs until Esc, or until its picture or model cannot be loaded.
  void Run();
  // Starts showing a section; past the last, the first again.
  void SelectSection(int index);
  // Empties the list and builds the credits.
  void BuildSections();
  // One frame-timer tick: the turn, the sliding line, the hold.
  void Tick();
  // Reads every waiting key; true when one of them was Esc.
  bool EscapePressed();
  // y of the first line under the heading.
  int LinesTop() const;

 private:
  void AddSection(const char* title, std::initializer_list<const char*> lines);
};
