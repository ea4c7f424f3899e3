#include "audio/sounds.h"

int AUD_GetSoundNumberForName(const char*) { return -1; }  // sound effects: not built yet
