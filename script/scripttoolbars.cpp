/*
 * Keeps the toolbars' state in arrays indexed by toolbar number; SC_AnyToolbar sums up the
 * existence flags and has to be recomputed with SC_UpdateToolbarFlag() after one changes.
 */
#include "script/scripttoolbars.h"

#include "services/messagelog.h"

PYM_Toolbar SC_Toolbars[SC_TOOLBAR_COUNT];
bool SC_ToolbarExists[SC_TOOLBAR_COUNT];
uint8_t SC_ToolbarLocalOnly[SC_TOOLBAR_COUNT];
bool SC_AnyToolbar = false;

bool SC_IsToolbarNumberValid(int n) {
  if (n >= 0 && n < SC_TOOLBAR_COUNT) return true;
  LogMessage("SC_IsToolbarNumberValid: Invalid toolbar number %d", n);
  return false;
}

void SC_UpdateToolbarFlag() {
  SC_AnyToolbar = false;
  for (bool exists : SC_ToolbarExists) SC_AnyToolbar = SC_AnyToolbar || exists;
}

void SC_DestroyToolbars() {
  for (int n = 0; n < SC_TOOLBAR_COUNT; n++)
    if (SC_ToolbarExists[n]) SC_Toolbars[n].Clear();
  SC_AnyToolbar = false;
}

// Resets the flags alone; buttons in SC_Toolbars stay as they are.
void SC_ClearToolbars() {
  for (bool& exists : SC_ToolbarExists) exists = false;
  SC_AnyToolbar = false;
}
