#include "gameplay/game_pending.h"

void Pending_PlaySoundByName(const char*) {}  // sound effects: not built yet
void Pending_PlayDirectionalSample(int, int, int, const char*) {}  // sound effects: not built yet
void Pending_SetVoiceLooping(const char*, bool) {}  // sound effects: not built yet
