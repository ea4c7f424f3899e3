// A look over a script's text before the compiler gets it. The engine's
// parser and compiler recurse once per level of nesting and crash on deep
// enough input (a few thousand brackets overflow the program's stack), and
// its message formatting fails on tokens of a few thousand characters; such
// text is refused here instead.
//
// Limits, far above anything a person writes:
// - 256 levels of nesting, counting brackets ( [ { , the statements that
//   if, else, for, while, do and switch control ("else if" counts once),
//   and chained assignments and conditionals (a = b = c, a ? b : c ? d : e);
// - 1,000 characters in one token: a name, a number or a string literal.
#pragma once
#include <cstddef>
#include <string>

static const int SC_SCRIPT_MAX_NESTING = 256;
static const int SC_SCRIPT_MAX_TOKEN = 1000;

struct ScriptCheck {
  bool ok = true;
  int line = 0, column = 0;  // 1-based, where the limit was passed
  std::string message;
};

ScriptCheck SC_CheckScriptText(const char* text, size_t length);
