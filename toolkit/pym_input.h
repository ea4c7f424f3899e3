// The one layer between the toolkit and Allegro's keyboard and mouse.
// Tests replace the live state with a scripted one.
#pragma once

int PYM_MouseX();
int PYM_MouseY();
int PYM_MouseZ();        // wheel position
int PYM_MouseButtons();  // bit 0 left, bit 1 right, bit 2 middle
bool PYM_KeyDown(int scancode);  // Allegro KEY_ scancode
bool PYM_KeyPressed();           // a key waits in the buffer
int PYM_ReadKey();               // Allegro readkey form: scancode << 8 | ASCII
void PYM_ClearKeyBuffer();
void PYM_SimulateKeypress(int key);
// Puts a key read by mistake back in front of the buffer, so that the next
// read gets it again, before keys typed after it.
void PYM_UnreadKey(int key);
void PYM_PositionMouse(int x, int y);

// Rest briefly so that waiting loops do not spin a core.
void PYM_Rest();
// Waits, without drawing, until the key or every mouse button is released.
void PYM_WaitKeyReleased(int scancode);
void PYM_WaitMouseReleased();

// A scripted input state for tests.
struct PYM_FakeInput {
  int mouseX = 0, mouseY = 0, mouseZ = 0, mouseButtons = 0;
  bool keys[128] = {};
  int keyBuffer[64] = {};
  int keyCount = 0;
  // Called by every wait loop, so a test can release what it holds.
  void (*onRest)(PYM_FakeInput*) = nullptr;
  // Called once at the start of every frame of a modal loop (PYM_InputFrame),
  // so a test can step a script of input frame by frame.
  void (*onFrame)(PYM_FakeInput*) = nullptr;
  void* user = nullptr;  // the test's own data, for the hooks
};
void PYM_SetFakeInput(PYM_FakeInput* fake);  // null returns to Allegro
void PYM_FakePushKey(PYM_FakeInput* fake, int key);  // dropped when the buffer is full

// Marks the start of one frame of a modal loop (dialogs, panels): polls the
// devices that need it, or steps the fake's onFrame hook.
void PYM_InputFrame();
