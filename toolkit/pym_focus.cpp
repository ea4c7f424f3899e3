/*
 * Hands out keyboard-focus ids from a table of in-use flags and steps the focus round the ids
 * taken.
 */
#include "toolkit/pym_focus.h"

bool PYM_FocusTable[256];
uint8_t PYM_FocusedId = 0;

void PYM_ResetFocus() {
  for (bool& used : PYM_FocusTable) used = false;
  PYM_FocusedId = 0;
}

int PYM_AllocFocus() {
  for (int i = 0; i < 256; ++i)
    if (!PYM_FocusTable[i]) {
      PYM_FocusTable[i] = true;
      return i;
    }
  // 256 does not fit a uint8_t: passed to PYM_FreeFocus it would become 0 and free that id.
  return 256;
}

void PYM_FreeFocus(uint8_t id) { PYM_FocusTable[id] = false; }

void PYM_NextFocus() {
  for (int i = PYM_FocusedId + 1; i < 256; ++i)
    if (PYM_FocusTable[i]) {
      PYM_FocusedId = (uint8_t)i;
      return;
    }
  for (int i = 0; i < PYM_FocusedId; ++i)
    if (PYM_FocusTable[i]) {
      PYM_FocusedId = (uint8_t)i;
      return;
    }
}
