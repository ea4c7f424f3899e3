// Keyboard focus: a table of ids handed to edit boxes.
#pragma once
#include <cstdint>

extern bool PYM_FocusTable[256];
extern uint8_t PYM_FocusedId;

void PYM_ResetFocus();
// The lowest free id, now in use; 256 when all are taken.
int PYM_AllocFocus();
void PYM_FreeFocus(uint8_t id);
// To the next id in use above the focused one, else the lowest in use below.
void PYM_NextFocus();
