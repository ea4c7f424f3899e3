// Display names of button hotkey codes.
#pragma once

// "(none)" for codes outside -5..126 and for codes without a name.
const char* PYM_GetKeyName(int code);
