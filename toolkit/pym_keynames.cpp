/*
 * Turns a hotkey code into the text shown for it. Letters, digits and function keys are found by
 * their distance from the first code of their run, the rest by a search through a table. The
 * strings are literals, so the caller may keep the pointer and must not free it.
 */
#include "toolkit/pym_keynames.h"

#include <allegro.h>

namespace {
struct KeyName {
  int code;
  const char* name;
};

// Negative codes stand for mouse actions, which keeps them clear of Allegro's scancodes. The
// search runs from the top, so the first entry with a code wins.
const KeyName kNames[] = {
    {-5, "Mouse wheel down"}, {-4, "Mouse wheel up"}, {-3, "Mouse 2"}, {-2, "Mouse 1"},
    {KEY_5_PAD, "5 (keypad)"},
    {KEY_ESC, "Escape"}, {KEY_TILDE, "~"}, {KEY_EQUALS, "="},
    {KEY_BACKSPACE, "Back Space"}, {KEY_TAB, "Tab"},
    {KEY_OPENBRACE, "{"}, {KEY_CLOSEBRACE, "}"},
    {KEY_ENTER, "Enter"}, {KEY_COLON, ":"},
    {KEY_QUOTE, "\""}, {KEY_BACKSLASH, "\\"}, {KEY_BACKSLASH2, "/"},
    {KEY_COMMA, "Comma"}, {KEY_STOP, "Stop"}, {KEY_SLASH, "/"}, {KEY_SPACE, "Space"},
    {KEY_INSERT, "Insert"}, {KEY_DEL, "Del"}, {KEY_HOME, "Home"}, {KEY_END, "End"},
    {KEY_PGUP, "Page Up"}, {KEY_PGDN, "Page Down"},
    {KEY_LEFT, "Left Cursor"}, {KEY_RIGHT, "Right Cursor"}, {KEY_UP, "Up Cursor"},
    {KEY_DOWN, "Down Cursor"},
    {KEY_ASTERISK, "*"}, {KEY_MINUS_PAD, "-"}, {KEY_PLUS_PAD, "+"},
    {KEY_PRTSCR, "Print Screen"}, {KEY_PAUSE, "Pause"},
    {KEY_LSHIFT, "Left Shift"}, {KEY_RSHIFT, "Right Shift"},
    {KEY_LCONTROL, "Left Control"}, {KEY_RCONTROL, "Right Control"},
    {KEY_ALT, "Alt"}, {KEY_ALTGR, "Alt Gr"},
    {KEY_LWIN, "Left Win"}, {KEY_RWIN, "Right Win"}, {KEY_MENU, "Menu"},
    {KEY_SCRLOCK, "Scroll Lock"}, {KEY_NUMLOCK, "Num Lock"}, {KEY_CAPSLOCK, "Caps Lock"},
};

// Indexed by code - KEY_A, so the order must follow Allegro's run of letter codes. KEY_A + 2 gives
// "C".
const char* const kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                  "J", "K", "L", "m", "N", "O", "P", "Q", "R",
                                  "S", "T", "U", "V", "W", "X", "Y", "Z"};
const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const char* const kFunctionKeys[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                       "F7", "F8", "F9", "F10", "F11", "F12"};
}  // namespace

const char* PYM_GetKeyName(int code) {
  if (code >= KEY_A && code <= KEY_Z) return kLetters[code - KEY_A];
  if (code >= KEY_0 && code <= KEY_9) return kDigits[code - KEY_0];
  if (code >= KEY_F1 && code <= KEY_F12) return kFunctionKeys[code - KEY_F1];
  for (const KeyName& k : kNames)
    if (k.code == code) return k.name;
  // Keypad digits other than 5 end here, as does code 0.
  return "(none)";
}
