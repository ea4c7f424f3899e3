// The script functions that make the five toolbars and their buttons.
#include <strings.h>

#include "services/messagelog.h"
#include "script/scripttext.h"
#include "script/scripttoolbars.h"
#include "scriptapi/scriptapi.h"
#include "toolkit/pym_texture.h"

// Lets scripts create, fill and remove toolbars kept in shared arrays that are indexed by toolbar
// number. The number is checked before any array is touched, and the exists flag then decides the
// rest: creating over an existing toolbar clears it first, while filling or destroying a missing
// one logs and does nothing. A toolbar therefore has to be created before buttons are added.
int SC_CreateToolbar(int n, const ScriptString& title, int x, int y, int docked, int localOnly) {
  if (!SC_IsToolbarNumberValid(n)) return 0;
  if (SC_ToolbarExists[n]) SC_Toolbars[n].Clear();
  SC_Toolbars[n].Init(x, y, docked != 0);
  SC_Toolbars[n].SetTitle("%s", SC_ScriptText(title).c_str());
  SC_ToolbarExists[n] = true;
  SC_ToolbarLocalOnly[n] = (uint8_t)(localOnly & 255);
  SC_AnyToolbar = true;
  return 1;
}

void SC_DestroyToolbar(int n, int) {
  if (!SC_IsToolbarNumberValid(n)) return;
  if (!SC_ToolbarExists[n]) {
    LogMessage("SC_DestroyToolbar: Toolbar number %d does not exist", n);
    return;
  }
  SC_Toolbars[n].Clear();
  SC_ToolbarExists[n] = false;
  SC_UpdateToolbarFlag();
}

void SC_AddToolbarButton(int n, const ScriptString& caption, const ScriptString& imageFileName,
                         const ScriptString& triggerText, int) {
  if (!SC_IsToolbarNumberValid(n)) return;
  if (!SC_ToolbarExists[n]) {
    LogMessage("SC_AddToolbarButton: Toolbar number %d does not exist", n);
    return;
  }
  // The image name only picks out a separator, compared without regard to case; with a different
  // name the button gets the default texture.
  if (strcasecmp(SC_ScriptText(imageFileName).c_str(), "SpecialSeperatorButton") == 0)
    SC_Toolbars[n].AddSeparator();
  else
    SC_Toolbars[n].AddButton(SC_ScriptText(caption).c_str(), PYM_GetDefaultTexture(), -1, false,
                             SC_ScriptText(triggerText).c_str());
}
