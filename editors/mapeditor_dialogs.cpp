// The map editor's dialogs and popup menus: map properties, brush size,
// theatre, and the menus of objects, waypoints, sprites, message triggers
// and start zones.
#include <allegro.h>

#include <cstring>

#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "services/propertypanel.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_iconmenu.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

// The panel is given pointers to the map's own strings, so edits need no copying back.
void MapEditor::EditMapProperties() {
  PropertyPanel panel;
  panel.Init("Map Properties");
  panel.AddString("Title", &map.Title, 32);
  panel.AddString("Author", &map.Author, 32);
  panel.AddString("Web/Email", &map.WebEmail, 48);
  panel.RunModal();
  panel.Clear();
}

// Takes screen coordinates; the parameters hide the members mouseX and mouseY, which are world
// positions. Cells are 33 pixels apart and sizes count from 1: with top at 60, a mouse at 70, 100
// gives 70 / 33 + 1 = 3 wide and 40 / 33 + 1 = 2 high. Outside the grid w and h are left unset.
bool MapEditor::BrushSizeAt(int mouseX, int mouseY, int* w, int* h) const {
  const int top = PYM_FontHeight(PYM_FontStandard) + 48;
  if (mouseX < 0 || mouseY < top || mouseX > brushGridColumns * 33 - 1 || mouseY > top + brushGridRows * 33 - 1)
    return false;
  *w = mouseX / 33 + 1;
  *h = (mouseY - top) / 33 + 1;
  return true;
}

// Runs its own frame loop until a size is clicked, Cancel or Esc is used, or the program is asked
// to close; only the click changes the brush. Setting done does not leave at once: the frame is
// finished first, so PYM_Begin2D gets its PYM_End2D.
void MapEditor::SetBrushSize() {
  PYM_Toolbar bar;
  bar.Init(0, 0, true);
  bar.SetTitle("%s", "Set Tile Brush Size");
  bar.AddButtonByIcon("Cancel", "cancel", KEY_ESC);
  const int top = PYM_FontHeight(PYM_FontStandard) + 48;
  for (bool done = false; !done;) {
    PYM_InputFrame();
    PYM_ClearScreen(PYM_ColourLightBlue);
    PYM_Begin2D();
    for (int r = 0; r < brushGridRows; r++)
      for (int c = 0; c < brushGridColumns; c++)
        PYM_DrawRect(33 * c, top + 33 * r, 33 * c + 31, top + 33 * r + 31, PYM_ColourBlue, true, 255);
    int w, h;
    if (BrushSizeAt(PYM_MouseX(), PYM_MouseY(), &w, &h)) {
      PYM_TextPrintf(bar.x + bar.width + 2, 4, PYM_ColourWhite, "%d by %d", w, h);
      PYM_DrawRect(0, top, 33 * w - 1, top + 33 * h - 1, PYM_ColourYellow, true, 128);
      if (PYM_MouseButtons() & 1) {
        brushWidth = w;
        brushHeight = h;
        done = true;
        // Without this wait the button could still be down in the editor's next frame and paint at
        // once with the new brush.
        PYM_WaitMouseReleased();
      }
    }
    // Cancel is the bar's only button, so its number is 0. Update stands first in the test so that
    // it runs in every frame, close request or not.
    if (bar.Update() == 0 || PYM_CloseRequested()) done = true;
    PYM_DrawPoint(PYM_MouseX(), PYM_MouseY(), PYM_ColourWhite, 255);
    PYM_End2D(1);
    PYM_Flip();
  }
  bar.Clear();
}

void MapEditor::ChangeTheatre() {
  static const char* const names[] = {"None", "Grass", "Snow", "Sand", "Mud", "Lava"};
  PYM_IconMenu menu;
  for (const char* name : names) menu.AddItem(name, "theatre");
  menu.AddItem("Cancel", "cancel");
  const int row = menu.Run(PYM_MouseX(), PYM_MouseY());
  // Rows 0 to 5 are the theatre numbers themselves and 6 is Cancel. A new name needs this bound
  // raised, or its row would be ignored.
  if (row < 0 || row > 5) return;
  map.Theatre = (int16_t)row;
  map.ReloadTileset();
  minimap.Build(map);
}

void MapEditor::ObjectMenu(int index) {
  if (index < 0 || index >= (int)map.Objects.size()) return;
  PYM_IconMenu menu;
  menu.AddItem("Object Properties", "object");
  menu.AddItem("Duplicate Object", "copy");
  menu.AddItem("Delete Object", "bin");
  menu.AddItem("Cancel", "cancel");
  switch (menu.Run(PYM_MouseX(), PYM_MouseY())) {
    case 0: {
      // This reference, and the pointers the panel takes from it, hold only while map.Objects
      // neither grows nor shrinks, so nothing may add or delete objects until the panel is done.
      ObjectPlacement& o = map.Objects[index];
      PropertyPanel panel;
      panel.Init("Object Properties");
      panel.AddBool("Specify Angle", &o.specifyAngle);
      panel.AddAngle("Angle", &o.angle);
      panel.AddInt("Waypoint ID", &o.waypointId, -1, map.GetHighestWaypointId());
      panel.RunModal();
      panel.Clear();
      break;
    }
    case 1: {
      const int type = map.Objects[index].type;
      // A type outside the list keeps width 0, so its duplicate is given no shift.
      float width = 0.0f;
      if (type >= 0 && type < (int)TheGameData.ObjectTypes.size()) width = TheGameData.ObjectTypes[type].model.Width;
      map.DuplicateObject(index, DuplicateOffset(width), 0);
      break;
    }
    case 2:
      map.DeleteObject(index);
      break;
    default:
      break;
  }
}

// A model 33 units wide gives 39.6, cut to 39.
int MapEditor::DuplicateOffset(float modelWidth) { return (int)(modelWidth * 1.2f); }

void MapEditor::WaypointMenu(int index) {
  if (index < 0 || index >= (int)map.Waypoints.size()) return;
  PYM_IconMenu menu;
  menu.AddItem("Waypoint Properties", "waypoint");
  menu.AddItem("Delete Waypoint", "bin");
  menu.AddItem("Cancel", "cancel");
  switch (menu.Run(PYM_MouseX(), PYM_MouseY())) {
    case 0: {
      PropertyPanel panel;
      panel.Init("Waypoint Properties");
      // Points into map.Waypoints, so that list must not change while the panel runs.
      panel.AddInt("Next Waypoint ID", &map.Waypoints[index].nextId, -1, map.GetHighestWaypointId());
      panel.RunModal();
      panel.Clear();
      break;
    }
    case 1:
      map.DeleteWaypoint(index);
      break;
    default:
      break;
  }
}

void MapEditor::SpriteMenu(int index) {
  if (index < 0 || index >= (int)map.Sprites.size()) return;
  PYM_IconMenu menu;
  menu.AddItem("Set Sprite Angle", "rotate");
  menu.AddItem("Delete Sprite", "bin");
  menu.AddItem("Cancel", "cancel");
  switch (menu.Run(PYM_MouseX(), PYM_MouseY())) {
    case 0:
      map.Sprites[index].angle = PYM_AngleSelectBox(map.Sprites[index].angle);
      break;
    case 1:
      map.DeleteSprite(index);
      break;
    default:
      break;
  }
}

void MapEditor::MessageTriggerMenu(int index) {
  if (index < 0 || index >= (int)map.MessageTriggers.size()) return;
  PYM_IconMenu menu;
  menu.AddItem("Edit Text", "rotate");
  menu.AddItem("Delete Message Trigger", "bin");
  menu.AddItem("Cancel", "cancel");
  switch (menu.Run(PYM_MouseX(), PYM_MouseY())) {
    case 0:
      EditMessageTriggerText(index);
      break;
    case 1:
      map.DeleteMessageTrigger(index);
      break;
    default:
      break;
  }
}

void MapEditor::EditMessageTriggerText(int index) {
  if (index < 0 || index >= (int)map.MessageTriggers.size()) return;
  // The text box keeps one character less than its length: 512 keeps 511,
  // and writes at most 512 and the terminator.
  char buffer[MAPED_TRIGGER_TEXT + 2] = {};
  // Copies at most 511 characters; the zeroed buffer supplies the terminator. A longer text is cut
  // here, but the trigger keeps its full text unless the box is confirmed.
  strncpy(buffer, map.MessageTriggers[index].text.c_str(), MAPED_TRIGGER_TEXT);
  if (PYM_TextInputBox(buffer, MAPED_TRIGGER_TEXT + 1, "Edit message trigger text"))
    map.MessageTriggers[index].text = buffer;
}

// With six zones, rows 0 to 5 move a zone, 6 to 11 find one and 12 is Cancel, so row 8 centres the
// view on zone 2. The target position comes from the caller, since the mouse has moved by the time
// a row is chosen.
void MapEditor::StartZoneMenu(int worldX, int worldY) {
  PYM_IconMenu menu;
  char label[128];
  for (int z = 0; z < MAP_START_ZONES; z++) {
    snprintf(label, sizeof label, "Move %s to here", startZoneNames[z].c_str());
    menu.AddItem(label, "pstart");
  }
  for (int z = 0; z < MAP_START_ZONES; z++) {
    snprintf(label, sizeof label, "Find %s", startZoneNames[z].c_str());
    menu.AddItem(label, "z_in");
  }
  menu.AddItem("Cancel", "cancel");
  const int row = menu.Run(PYM_MouseX(), PYM_MouseY());
  if (row >= 0 && row < MAP_START_ZONES) {
    map.StartZones[row].x = worldX;
    map.StartZones[row].y = worldY;
  } else if (row >= MAP_START_ZONES && row < 2 * MAP_START_ZONES) {
    CentreOnStartZone(row - MAP_START_ZONES);
  }
}
