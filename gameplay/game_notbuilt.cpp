#include "gameplay/game_notbuilt.h"

void GameNotBuilt_AudioControlPanel() {}     // audio control panel: not built yet
