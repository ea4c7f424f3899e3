// The five script toolbars: state only, nothing draws or runs them.
#pragma once
#include <cstdint>

#include "toolkit/pym_toolbar.h"

static const int SC_TOOLBAR_COUNT = 5;

extern PYM_Toolbar SC_Toolbars[SC_TOOLBAR_COUNT];
extern bool SC_ToolbarExists[SC_TOOLBAR_COUNT];
extern uint8_t SC_ToolbarLocalOnly[SC_TOOLBAR_COUNT];
extern bool SC_AnyToolbar;

// Logs and returns false for a number outside 0..4.
bool SC_IsToolbarNumberValid(int toolbarNumber);
// Removes every existing toolbar's buttons; the toolbars still exist.
void SC_DestroyToolbars();
void SC_UpdateToolbarFlag();
// No toolbar exists (start-up).
void SC_ClearToolbars();
