// The map editor's dialogs, popup menus, quick view and test play
// are not built yet: each of these does nothing yet.
#include "editors/mapeditor.h"
#include "editors/mapeditor_notbuilt.h"

void MapEditorNotBuilt_AudioControlPanel() {}

void MapEditor::EditMapProperties() {}          // map properties dialog: not built yet
void MapEditor::SetBrushSize() {}               // brush size dialog: not built yet
void MapEditor::ChangeTheatre() {}              // theatre menu: not built yet
void MapEditor::ObjectMenu(int) {}              // object popup menu: not built yet
void MapEditor::WaypointMenu(int) {}            // waypoint popup menu: not built yet
void MapEditor::SpriteMenu(int) {}              // sprite popup menu: not built yet
void MapEditor::MessageTriggerMenu(int) {}      // message trigger popup menu: not built yet
void MapEditor::StartZoneMenu(int, int) {}      // start zone popup menu: not built yet
void MapEditor::EditMessageTriggerText(int) {}  // trigger text dialog: not built yet
void MapEditor::QuickView() {}                  // quick view: not built yet
void MapEditor::RunMap() {}                     // test play: not built yet
