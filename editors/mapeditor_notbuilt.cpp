// Calls of the map editor into parts of the program that are not built yet.
#include "editors/mapeditor_notbuilt.h"

void MapEditorNotBuilt_AudioControlPanel() {}
