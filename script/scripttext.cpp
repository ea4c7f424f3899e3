/*
 * Copies text between host strings and script strings, leaving reference counts untouched.
 */
#include "script/scripttext.h"

std::string SC_ScriptText(const ScriptString& scriptString) { return scriptString.text; }

void SC_SetScriptText(ScriptString& scriptString, const std::string& text) {
  scriptString.text = text;
}
