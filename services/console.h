// The in-game console: one console box for the whole run, into which every
// logged message is echoed.
#pragma once

#include "toolkit/pym_console.h"

extern PYM_ConsoleBox GameConsole;

// Sets the box up over the top 60% of the screen; a second call empties it first.
void Console_Init();
// Formats into 512 characters and appends the result as one line, shown as built.
void Console_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
