// Calls of the map editor into parts of the program that are not built yet.
// Each does nothing yet; the real call replaces it when its part lands.
#pragma once

void MapEditorNotBuilt_AudioControlPanel();  // audio control panel: not built yet
