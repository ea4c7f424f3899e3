// Music steps the sound start-up and shut-down wait for.
#pragma once

void Pending_ApplyVolumes();  // music playback: not built yet
void Pending_StopMusic();     // music playback: not built yet
