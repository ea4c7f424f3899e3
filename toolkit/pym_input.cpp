#include "toolkit/pym_input.h"

#include <allegro.h>

#include <cstring>
#include <ctime>

#include "toolkit/pym_closerequest.h"

static PYM_FakeInput* fakeInput = nullptr;

// Keys put back in front of Allegro's buffer, the next one to read last.
static int unread[16];
static int unreadCount = 0;

static void PollMouse() {
  if (mouse_needs_poll()) poll_mouse();
}

static void PollKeyboard() {
  if (keyboard_needs_poll()) poll_keyboard();
}

void PYM_SetFakeInput(PYM_FakeInput* fake) { fakeInput = fake; }

void PYM_FakePushKey(PYM_FakeInput* fake, int key) {
  if (!fake || fake->keyCount < 0) return;
  if (fake->keyCount >= (int)(sizeof fake->keyBuffer / sizeof fake->keyBuffer[0])) return;
  fake->keyBuffer[fake->keyCount++] = key;
}

int PYM_MouseX() {
  if (fakeInput) return fakeInput->mouseX;
  PollMouse();
  return mouse_x;
}

int PYM_MouseY() {
  if (fakeInput) return fakeInput->mouseY;
  PollMouse();
  return mouse_y;
}

int PYM_MouseZ() {
  if (fakeInput) return fakeInput->mouseZ;
  PollMouse();
  return mouse_z;
}

int PYM_MouseButtons() {
  if (fakeInput) return fakeInput->mouseButtons;
  PollMouse();
  return mouse_b;
}

bool PYM_KeyDown(int scancode) {
  // The check covers both key arrays: the fake's has 128 entries, so KEY_MAX must not grow past
  // that.
  if (scancode < 0 || scancode >= KEY_MAX) return false;
  if (fakeInput) return fakeInput->keys[scancode];
  PollKeyboard();
  return key[scancode] != 0;
}

bool PYM_KeyPressed() {
  if (fakeInput) return fakeInput->keyCount > 0;
  if (unreadCount > 0) return true;
  PollKeyboard();
  return keypressed() != 0;
}

int PYM_ReadKey() {
  if (fakeInput) {
    // Allegro's readkey waits for a key; the fake gives its hook one chance
    // to supply one and otherwise reads as no key (0) rather than hang.
    if (fakeInput->keyCount <= 0) PYM_Rest();
    if (fakeInput->keyCount <= 0) return 0;
    int k = fakeInput->keyBuffer[0];
    --fakeInput->keyCount;
    memmove(fakeInput->keyBuffer, fakeInput->keyBuffer + 1,
            sizeof fakeInput->keyBuffer[0] * (size_t)fakeInput->keyCount);
    return k;
  }
  // Last back, first out: after handing back A and then B, the next read gives B.
  if (unreadCount > 0) return unread[--unreadCount];
  PollKeyboard();
  return readkey();
}

void PYM_ClearKeyBuffer() {
  if (fakeInput) {
    fakeInput->keyCount = 0;
    return;
  }
  // Both stores have to be emptied, or a key handed back earlier would survive the clear.
  unreadCount = 0;
  clear_keybuf();
}

void PYM_UnreadKey(int k) {
  if (fakeInput) {
    int room = (int)(sizeof fakeInput->keyBuffer / sizeof fakeInput->keyBuffer[0]);
    if (fakeInput->keyCount < 0) return;
    // With all 64 places taken the count drops to 63, so the shift below ends exactly at the last
    // place.
    if (fakeInput->keyCount >= room) fakeInput->keyCount = room - 1;  // the newest key goes
    memmove(fakeInput->keyBuffer + 1, fakeInput->keyBuffer,
            sizeof fakeInput->keyBuffer[0] * (size_t)fakeInput->keyCount);
    fakeInput->keyBuffer[0] = k;
    ++fakeInput->keyCount;
    return;
  }
  // With 16 keys already stacked, a further one is dropped.
  if (unreadCount < (int)(sizeof unread / sizeof unread[0])) unread[unreadCount++] = k;
}

void PYM_SimulateKeypress(int k) {
  if (fakeInput) {
    PYM_FakePushKey(fakeInput, k);
    return;
  }
  simulate_keypress(k);
}

void PYM_PositionMouse(int x, int y) {
  if (fakeInput) {
    fakeInput->mouseX = x;
    fakeInput->mouseY = y;
    return;
  }
  position_mouse(x, y);
}

void PYM_Rest() {
  // nanosleep rather than Allegro's rest: it needs no timer installed.
  struct timespec pause = {0, 5 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  // The wait loops end under a fake only when this hook, or the script before it, has released the
  // key or button.
  if (fakeInput && fakeInput->onRest) fakeInput->onRest(fakeInput);
}

// A close request ends the waits too: with the window gone, no release comes.
void PYM_WaitKeyReleased(int scancode) {
  while (PYM_KeyDown(scancode) && !PYM_CloseRequested()) PYM_Rest();
}

void PYM_WaitMouseReleased() {
  while (PYM_MouseButtons() != 0 && !PYM_CloseRequested()) PYM_Rest();
}

void PYM_InputFrame() {
  if (fakeInput) {
    if (fakeInput->onFrame) fakeInput->onFrame(fakeInput);
    return;
  }
  PollMouse();
  PollKeyboard();
}
