// Calls the game makes into parts of the program that are not built yet.
// Each does nothing yet; the real call replaces it when its module lands.
#pragma once

void GameNotBuilt_PlayMusic(const char* music);  // music playback: not built yet
void GameNotBuilt_AudioControlPanel();           // audio control panel: not built yet
