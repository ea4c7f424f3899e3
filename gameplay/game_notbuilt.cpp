#include "gameplay/game_notbuilt.h"

void GameNotBuilt_PlayMusic(const char*) {}  // music playback: not built yet
void GameNotBuilt_AudioControlPanel() {}     // audio control panel: not built yet
