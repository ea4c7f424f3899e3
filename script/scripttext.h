// Reading and writing a script's strings from the host.
//
// AngelScript keeps script values on its own stack in 4-byte steps, so a
// string there may sit off the 8-byte alignment std::string asks for. The
// library and its string add-on read and write such strings all the time,
// which x86-64 allows; the game's own code touches a script's string only
// through these two, which copy it to and from a string of its own.
#pragma once
#include <string>

std::string SC_ScriptText(const std::string& scriptString);
void SC_SetScriptText(std::string& scriptString, const std::string& text);
