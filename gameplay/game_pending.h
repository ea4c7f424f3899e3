// Calls of the game into modules that are not built yet. Each is a function
// that does nothing yet; a module that lands removes its line here and its
// callers call the real one.
#pragma once

void Pending_PlaySoundByName(const char* name);  // sound effects: not built yet
void Pending_PlayDirectionalSample(int sound, int x, int z, const char* tag);  // sound effects: not built yet
void Pending_SetVoiceLooping(const char* tag, bool loop);  // sound effects: not built yet
