/*
 * Plays a queued script of input into the toolkit's fake input, so that modal loops and widgets
 * can be tested without a person. The builder calls only store steps; the two static hooks run
 * them later, one per frame or one per rest, in the order they were added. Once a script has run
 * out, the hooks also act as watchdogs that end a loop which never returns.
 */
#include "toolkit/tests/support_input.h"

#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

ScriptedInput::ScriptedInput() {
  // The hooks are static and find the script through this pointer, so the object must stay at its
  // address while installed.
  fake.user = this;
  fake.onFrame = &ScriptedInput::OnFrameHook;
  fake.onRest = &ScriptedInput::OnRestHook;
  PYM_SetFakeInput(&fake);
}

ScriptedInput::~ScriptedInput() { PYM_SetFakeInput(nullptr); }

ScriptedInput& ScriptedInput::Frame(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedInput& ScriptedInput::Idle(int n) {
  for (int i = 0; i < n; ++i) Frame([](PYM_FakeInput&) {});
  return *this;
}

ScriptedInput& ScriptedInput::MoveTo(int x, int y) {
  return Frame([x, y](PYM_FakeInput& f) {
    f.mouseX = x;
    f.mouseY = y;
  });
}

// Takes two frames. The second clears the button even if a rest in between has already done so.
ScriptedInput& ScriptedInput::Click(int x, int y) {
  Frame([x, y](PYM_FakeInput& f) {
    f.mouseX = x;
    f.mouseY = y;
    f.mouseButtons = 1;
  });
  return Frame([](PYM_FakeInput& f) { f.mouseButtons = 0; });
}

ScriptedInput& ScriptedInput::Tap(int scancode) {
  Frame([scancode](PYM_FakeInput& f) {
    f.keys[scancode] = true;
    // The buffer value holds the scancode above bit 8 and the character in the low byte. Keys
    // other than Enter and Esc get character 0.
    int ascii = scancode == KEY_ENTER ? 13 : scancode == KEY_ESC ? 27 : 0;
    PYM_FakePushKey(&f, scancode << 8 | ascii);
  });
  Frame([scancode](PYM_FakeInput& f) { f.keys[scancode] = false; });
  return Idle(1);
}

int TestKeyFor(char c) {
  int scancode = 0;
  if (c >= 'a' && c <= 'z') scancode = KEY_A + (c - 'a');
  else if (c >= 'A' && c <= 'Z') scancode = KEY_A + (c - 'A');
  else if (c >= '1' && c <= '9') scancode = KEY_1 + (c - '1');
  else if (c == '0') scancode = KEY_0;
  else if (c == ' ') scancode = KEY_SPACE;
  else if (c == '-') scancode = KEY_MINUS;
  else if (c == '%') scancode = KEY_5;
  else if (c == '.') scancode = KEY_STOP;
  // 'a' and 'A' share a scancode and differ in the low byte. The cast stops a negative char from
  // spreading its sign bits over the scancode; an unlisted character gets scancode 0.
  return scancode << 8 | (unsigned char)c;
}

ScriptedInput& ScriptedInput::Type(const char* text) {
  for (const char* p = text; *p; ++p) Key(TestKeyFor(*p) >> 8, (unsigned char)*p);
  return *this;
}

ScriptedInput& ScriptedInput::Key(int scancode, int character) {
  int k = scancode << 8 | character;
  return Frame([k](PYM_FakeInput& f) { PYM_FakePushKey(&f, k); });
}

ScriptedInput& ScriptedInput::OnRest(Step step) {
  restSteps_.push_back(std::move(step));
  return *this;
}

void ScriptedInput::OnFrameHook(PYM_FakeInput* f) {
  ScriptedInput* self = static_cast<ScriptedInput*>(f->user);
  // Runs before this frame's step, so the image shows the previous frame's result. Frame 0 has
  // nothing to show yet.
  if (!self->shotPrefix.empty() && self->frames > 0)
    TestSaveScreen(self->shotPrefix + std::to_string(self->frames) + ".png");
  int n = self->frames++;
  if (n < (int)self->steps_.size()) {
    self->steps_[n](*f);
  } else if (n > (int)self->steps_.size() + self->graceFrames) {
    ADD_FAILURE() << "a modal loop is still running " << self->graceFrames
                  << " frames after its script ended";
    // ADD_FAILURE only records the failure, so the throw is what gets out of the loop. With 3
    // steps and a grace of 200, frames 3 to 203 pass idle and frame 204 throws.
    throw std::runtime_error("stuck modal loop");
  }
}

void ScriptedInput::OnRestHook(PYM_FakeInput* f) {
  ScriptedInput* self = static_cast<ScriptedInput*>(f->user);
  ++self->rests;
  if (self->restNext_ < self->restSteps_.size()) {
    self->restSteps_[self->restNext_++](*f);
    return;
  }
  // Releasing the buttons by default lets a loop that waits for the mouse to come up finish.
  f->mouseButtons = 0;
  if (self->rests > 10000) {
    ADD_FAILURE() << "a wait loop never ends";
    throw std::runtime_error("stuck wait loop");
  }
}

void TestSaveScreen(const std::string& path) {
  // What a person would see: the X screen after the flip.
  std::string command = "import -window root '" + path + "' 2>/dev/null";
  if (system(command.c_str()) != 0) ADD_FAILURE() << "no screenshot: " << path;
}
