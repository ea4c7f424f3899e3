// A script of fake input for widgets and modal loops, stepped once per
// frame (PYM_InputFrame) and once per rest of a wait loop (PYM_Rest).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/pym_input.h"

class ScriptedInput {
 public:
  using Step = std::function<void(PYM_FakeInput&)>;

  ScriptedInput();   // installs itself as the input
  ~ScriptedInput();  // back to Allegro

  // Each call adds frames; frame i's step runs at the start of frame i.
  ScriptedInput& Frame(Step step);
  ScriptedInput& Idle(int frames = 1);
  ScriptedInput& MoveTo(int x, int y);
  // Button 1 down over (x, y); the wait for its release releases it in place.
  ScriptedInput& Click(int x, int y);
  // A key held for one frame, released for one, and one more frame to act;
  // like a real key it also enters the key buffer.
  ScriptedInput& Tap(int scancode);
  // Characters into the key buffer, one frame each.
  ScriptedInput& Type(const char* text);
  ScriptedInput& Key(int scancode, int character = 0);
  // Runs at the next rest instead of the default (release the mouse buttons).
  ScriptedInput& OnRest(Step step);

  // Steps a frame by hand, for widgets that are not modal.
  void StepFrame() { PYM_InputFrame(); }

  PYM_FakeInput fake;
  int frames = 0;          // frames seen
  int rests = 0;           // rests seen
  int graceFrames = 200;   // frames after the script before a loop counts as stuck
  std::string shotPrefix;  // when set, each shown frame is saved as <prefix><n>.png

 private:
  static void OnFrameHook(PYM_FakeInput* fake);
  static void OnRestHook(PYM_FakeInput* fake);
  std::vector<Step> steps_;
  std::vector<Step> restSteps_;
  size_t restNext_ = 0;
};

// The allegro readkey form of a character typed on a plain keyboard.
int TestKeyFor(char c);
// Saves what is on the X screen as an image.
void TestSaveScreen(const std::string& path);
