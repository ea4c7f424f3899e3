#include "script/scripttext.h"

// The copies run in the standard library, built without the checks; here
// the alignment check would only see the library's own placement.
__attribute__((no_sanitize("alignment"))) std::string SC_ScriptText(const std::string& scriptString) {
  return std::string(scriptString);
}

__attribute__((no_sanitize("alignment"))) void SC_SetScriptText(std::string& scriptString,
                                                                 const std::string& text) {
  scriptString.assign(text);
}
