// Reading and writing a script's strings from the host: the text inside the
// scripts' string object, copied out, and new text put in.
#pragma once
#include <string>

#include "script/scriptstring.h"

std::string SC_ScriptText(const ScriptString& scriptString);
void SC_SetScriptText(ScriptString& scriptString, const std::string& text);
