#include "audio/sounds_pending.h"

void Pending_ApplyVolumes() {}  // music playback: not built yet
void Pending_StopMusic() {}     // music playback: not built yet
