// Sound effects by name.
#pragma once

// The sound number of a named effect; -1 when there is none.
int AUD_GetSoundNumberForName(const char* name);
