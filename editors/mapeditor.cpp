/*
 * Runs the editor's main loop and carries out its toolbar commands, from making, loading and
 * saving maps to trying one out in the game. Run sets up the toolbar, view, icons and a default
 * map, then calls Frame until exitConfirmed is set. Frame draws the view, passes the mouse on to
 * the editing code and looks up a pressed button in MapEditorToolbar to get the command for
 * RunCommand. Commands that replace the map reload its tileset before rebuilding the minimap, and
 * set fileName, which later decides whether a save has to ask for a path.
 */
#include "editors/mapeditor.h"

#include <allegro.h>

#include "audio/controlpanel.h"
#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "platform/plat_path.h"
#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

StartZoneResizeState MapEditorZoneResize;

#define SEPARATOR {"", "seperator", -1, MAPED_CMD_NONE}
// Frame uses the number from toolbar.Update as an index into this table, so the rows must stay in
// step with the items BuildToolbar adds, separators included. The header fixes the size: with a
// row too few, the last would be zero-filled, and its command 0 is MAPED_CMD_NEW_MAP.
const MapEditorToolbarEntry MapEditorToolbar[MAPED_TOOLBAR_ENTRIES] = {
    {"New Map", "new", -1, MAPED_CMD_NEW_MAP},
    {"Load Map", "load", KEY_F3, MAPED_CMD_LOAD_MAP},
    {"Save Map", "save", KEY_F2, MAPED_CMD_SAVE_MAP},
    {"Save Map As", "saveas", KEY_A, MAPED_CMD_SAVE_MAP_AS},
    {"Exit", "exit", KEY_ESC, MAPED_CMD_EXIT},
    SEPARATOR,
    {"Tile Mode", "tileed", KEY_T, MAPED_CMD_TILE_MODE},
    {"Object Mode", "object", KEY_O, MAPED_CMD_OBJECT_MODE},
    {"Sprite Mode", "sprite", KEY_S, MAPED_CMD_SPRITE_MODE},
    {"Waypoint Mode", "waypoint", KEY_W, MAPED_CMD_WAYPOINT_MODE},
    {"Power up Mode", "powerup", KEY_P, MAPED_CMD_POWERUP_MODE},
    {"Message Triggers Mode", "message", KEY_M, MAPED_CMD_MESSAGE_MODE},
    {"Start Zone Mode", "pstart", -1, MAPED_CMD_START_ZONE_MODE},
    SEPARATOR,
    {"Change Tile Brush Size", "brush", KEY_B, MAPED_CMD_BRUSH_SIZE},
    {"Change Grid Size", "grid", KEY_G, MAPED_CMD_GRID_SIZE},
    SEPARATOR,
    {"Run Map", "run", KEY_F9, MAPED_CMD_RUN_MAP},
    {"Quick View Map", "view", KEY_F10, MAPED_CMD_QUICK_VIEW},
    SEPARATOR,
    {"Toggle Minimap", "maped", KEY_TAB, MAPED_CMD_TOGGLE_MINIMAP},
    {"Toggle ID Numbers", "id", KEY_I, MAPED_CMD_TOGGLE_IDS},
    {"Toggle Passable Colouring", "colour", KEY_C, MAPED_CMD_PASSABLE_COLOURING},
    {"Toggle Height Colouring", "height", KEY_H, MAPED_CMD_HEIGHT_COLOURING},
    SEPARATOR,
    {"Map Properties", "author", -1, MAPED_CMD_MAP_PROPERTIES},
    {"Resize Map", "repos", KEY_R, MAPED_CMD_RESIZE_MAP},
    {"Change Theatre", "theatre", KEY_T, MAPED_CMD_CHANGE_THEATRE},
    SEPARATOR,
    {"Import Classic Mub Map", "mub", -1, MAPED_CMD_IMPORT_CLASSIC},
    {"Import Vantor Map", "vantor", -1, MAPED_CMD_IMPORT_VANTOR},
    SEPARATOR,
    {"Audio Control Panel", "speaker", KEY_F5, MAPED_CMD_AUDIO_PANEL},
};
#undef SEPARATOR

namespace {
const char* const kTitleFormat = "%s - Mub3D Map Editor";
}  // namespace

void MapEditor::SetTitle(const std::string& name) { toolbar.SetTitle(kTitleFormat, name.c_str()); }

void MapEditor::BuildToolbar() {
  toolbar.Clear();
  toolbar.Init(0, 0, true);
  for (const MapEditorToolbarEntry& e : MapEditorToolbar) {
    if (e.command == MAPED_CMD_NONE)
      toolbar.AddSeparator();
    else
      toolbar.AddButtonByIcon(e.caption, e.icon, e.hotkey);
  }
}

// Fits whole tiles of 32 pixels below the toolbar. On a 1024 by 768 screen with a font 12 pixels
// high, viewY is 62 and the view gets 32 columns and 706 / 32 = 22 rows, 704 pixels in all. NewMap
// reads these counts, so this has to run before it.
void MapEditor::SetUpView() {
  const int fontHeight = PYM_FontHeight(PYM_FontStandard);
  viewX = 0;
  viewY = fontHeight + 50;
  visibleColumns = (SCREEN_W - viewX) / 32;
  visibleRows = (SCREEN_H - viewY) / 32;
  if (visibleColumns < 0) visibleColumns = 0;
  if (visibleRows < 0) visibleRows = 0;
  viewWidth = visibleColumns * 32;
  viewHeight = visibleRows * 32;
  brushWidth = brushHeight = 1;
  // Cells of the brush-size grid are 32 pixels plus a gap of one. The 48 has to match the top used
  // in BrushSizeAt and SetBrushSize, or the last row could run off the screen.
  brushGridColumns = SCREEN_W / 33;
  brushGridRows = (SCREEN_H - fontHeight - 48) / 33;
  editMode = MAPED_MODE_TILE;
  static const char* const names[MAP_START_ZONES] = {
      "Single Start Zone", "Coop Start Zone",  "H2H 1 Start Zone",
      "H2H 2 Start Zone",  "H2H 3 Start Zone", "H2H 4 Start Zone"};
  const int colours[MAP_START_ZONES] = {PYM_ColourYellow, PYM_ColourGreen, PYM_ColourRed,
                                        PYM_ColourOrange, PYM_ColourBlue,  PYM_ColourBlack};
  for (int z = 0; z < MAP_START_ZONES; z++) {
    startZoneNames[z] = names[z];
    startZoneColours[z] = colours[z];
  }
  pulseLevel = 128;
  pulseColour = makecol(0, pulseLevel, 0);
  pulseAlpha = pulseLevel;
  dragging = false;
  dragKind = MAPED_DRAG_NONE;
  dragIndex = -1;
}

// One icon is added per type, in type order, so a type's number is also the index of its icon.
// Earlier icons go first, so a second call does not double the lists.
void MapEditor::MakeIcons() {
  ReleaseIcons();
  for (PowerUpType& p : TheGameData.PowerUpTypes) {
    PYM_Texture t;
    t.CreateFromBitmap(p.model.SideView);
    powerUpIcons.push_back(t);
  }
  for (ObjectType& o : TheGameData.ObjectTypes) {
    PYM_Texture t;
    t.CreateFromBitmap(o.model.TopView);
    objectIcons.push_back(t);
  }
}

void MapEditor::ReleaseIcons() {
  for (PYM_Texture& t : powerUpIcons) t.Release();
  for (PYM_Texture& t : objectIcons) t.Release();
  powerUpIcons.clear();
  objectIcons.clear();
}

void MapEditor::Run() {
  ShowStatusScreen("Loading...");
  if (!waypointImage.Load(PLAT_NativePath(ResolveDataFile("waypoint.tga")).c_str())) {
    LogMessage("%s", waypointImage.Error.c_str());
    PYM_MessageBox("%s", waypointImage.Error.c_str());
    return;
  }
  BuildToolbar();
  minimapShown = false;
  showIdNumbers = false;
  SetUpView();
  MakeIcons();
  NewMap(true);
  PYM_ResetFrameTimer(&frameTimer);
  exitConfirmed = false;
  while (!exitConfirmed) Frame();
  ReleaseIcons();
  toolbar.Clear();
  waypointImage.Release();
}

void MapEditor::Frame() {
  cursor = 1;
  PYM_InputFrame();
  const bool tick = PYM_FrameTimerTick(&frameTimer);
  PYM_ClearAndBegin2D();
  // Pulse and scrolling advance on timer ticks only, so their speed does not follow the frame
  // rate.
  if (tick) {
    // Climbs in steps of 4 from 128 to 252; the next step wraps the byte to 0, which the line
    // below lifts back to 128, so one cycle takes 32 ticks.
    pulseLevel = (uint8_t)(pulseLevel + 4);
    if (pulseLevel < 128) pulseLevel = 128;
    pulseColour = makecol(0, pulseLevel, 0);
    pulseAlpha = pulseLevel;
    ScrollStep();
  }
  if (editMode == MAPED_MODE_WAYPOINT) map.UpdateWaypointNumbers();
  DrawMapView();
  UpdateMousePosition();
  if (mouseInView) {
    DrawHover();
    HandleMouse();
  }
  DrawStatusLine();
  const int pressed = toolbar.Update();
  if (pressed >= 0 && pressed < MAPED_TOOLBAR_ENTRIES) {
    RunCommand(MapEditorToolbar[pressed].command);
    // A command's dialog ran its own frames: the rest of this one is 2D again.
    if (!PYM_In2D) PYM_Begin2D();
  } else if (PYM_CloseRequested()) {
    // The desktop asks the program to end: the editor's own question first.
    exitConfirmed = PYM_AskExitQuestion([this] {
      RunCommand(MAPED_CMD_EXIT);
      return exitConfirmed;
    });
    if (!PYM_In2D) PYM_Begin2D();
  }
  if (minimapShown) DrawMinimap();
  DrawMessages();
  PYM_End2D(cursor);
  PYM_Flip();
}

void MapEditor::DrawStatusLine() {
  PYM_TextPrintf(5, SCREEN_H - PYM_FontHeight(PYM_FontStandard) - 5, PYM_ColourYellow,
                 "Size: %d, %d - Scroll: %d, %d - Tile Count: %d, %d - Mouse: %d, %d (tiles: %d, %d)",
                 map.Width, map.Height, scrollTileX, scrollTileY, visibleColumns, visibleRows, mouseX,
                 mouseY, mouseTileX, mouseTileY);
}

// Off is 0 and starts the cycle again at 8. A size outside the cycle doubles too until it passes
// 32: 12 gives 24, then 48, then 0.
int MapEditor::NextGridSize(int gridSize) {
  if (gridSize < 1) return 8;
  if (gridSize > 32) return 0;  // doubling would pass 64
  return gridSize * 2;
}

std::string MapEditor::SavePathWithoutAsking(const std::string& name, bool saveAs) {
  if (saveAs || name == MAPED_UNSAVED) return "";
  return name;
}

void MapEditor::RunCommand(int command) {
  // Whatever a command does to the placement lists, a drag does not survive it.
  dragging = false;
  switch (command) {
    case MAPED_CMD_NEW_MAP: NewMap(false); break;
    case MAPED_CMD_LOAD_MAP: LoadMap(); break;
    case MAPED_CMD_SAVE_MAP: SaveMap(false); break;
    case MAPED_CMD_SAVE_MAP_AS: SaveMap(true); break;
    case MAPED_CMD_EXIT:
      if (PYM_YesNoBox(0, "Exit map editor?")) exitConfirmed = true;
      break;
    case MAPED_CMD_TILE_MODE: SelectTile(); break;
    case MAPED_CMD_OBJECT_MODE: SelectObjectType(); break;
    case MAPED_CMD_SPRITE_MODE: SelectSpriteType(); break;
    case MAPED_CMD_WAYPOINT_MODE: editMode = MAPED_MODE_WAYPOINT; break;
    case MAPED_CMD_POWERUP_MODE: SelectPowerUpType(); break;
    case MAPED_CMD_MESSAGE_MODE: editMode = MAPED_MODE_MESSAGE_TRIGGER; break;
    case MAPED_CMD_START_ZONE_MODE: editMode = MAPED_MODE_START_ZONE; break;
    case MAPED_CMD_BRUSH_SIZE: SetBrushSize(); break;
    case MAPED_CMD_GRID_SIZE: {
      int& g = TheSettings.MapEditorGridSize;
      g = NextGridSize(g);
      if (g == 0) LogMessage("Grid off");
      else LogMessage("Grid size %d", g);
      break;
    }
    case MAPED_CMD_RUN_MAP: RunMap(); break;
    case MAPED_CMD_QUICK_VIEW: QuickView(); break;
    case MAPED_CMD_TOGGLE_MINIMAP:
      minimapShown = !minimapShown;
      LogMessage(minimapShown ? "Minimap on" : "Minimap off");
      break;
    case MAPED_CMD_TOGGLE_IDS: showIdNumbers = !showIdNumbers; break;
    case MAPED_CMD_MAP_PROPERTIES: EditMapProperties(); break;
    case MAPED_CMD_CHANGE_THEATRE: ChangeTheatre(); break;
    case MAPED_CMD_IMPORT_CLASSIC: ImportClassicMap(); break;
    case MAPED_CMD_AUDIO_PANEL: AUD_ControlPanel(); break;
    default: break;  // passable and height colouring, resize, the other import: no action
  }
}

// The three questions come before anything is changed, so cancelling one of them leaves the
// current map as it was. With useDefaults nothing is asked, and the map is 200 by 150 tiles, all
// of tile 20.
void MapEditor::NewMap(bool useDefaults) {
  int width = 200, height = 150, fill = 20;
  if (!useDefaults) {
    if (!PYM_NumberInputBox(&width, 48, 1024, "Enter map width in tiles")) return;
    if (!PYM_NumberInputBox(&height, 48, 1024, "Enter map height in tiles")) return;
    if (!PYM_NumberInputBox(&fill, 0, 1023, "Enter fill tile (normally %d)", 20)) return;
  }
  map.ClearTerrain();
  map.ClearObjects();
  map.Width = (int16_t)width;
  map.Height = (int16_t)height;
  map.WorldWidth = width * 32;
  map.WorldHeight = height * 32;
  ShowStatusScreen("Clearing terrain");
  map.Tiles.assign((size_t)width * height, (uint16_t)fill);
  ShowStatusScreen("Applying theatre");
  // Theatre 1 is Grass in ChangeTheatre's list. It is set before ReloadTileset so that the tiles
  // loaded are those of the new theatre.
  map.Theatre = 1;
  map.ReloadTileset();
  ShowStatusScreen("Updating waypoint numbers");
  map.UpdateWaypointNumbers();
  ShowStatusScreen("Setting map defaults");
  map.Title = "New Map";
  map.Author = "";
  map.WebEmail = "";
  map.SetDefaultStartZones();
  // A map narrower than the view gets a negative scroll, which sets it against the view's right
  // edge: 48 columns in a view of 60 give -12, so tile 0 lands in column 12 and tile 47 in column
  // 59. Rows work alike.
  scrollTileX = visibleColumns >= map.Width ? map.Width - visibleColumns : 0;
  scrollTileY = visibleRows >= map.Height ? map.Height - visibleRows : 0;
  scrollX = scrollTileX * 32;
  scrollY = scrollTileY * 32;
  selectedTile = selectedObjectType = selectedPowerUpType = selectedSpriteType = 0;
  SetTitle(MAPED_UNSAVED);
  fileName = MAPED_UNSAVED;
  minimap.Build(map);
}

// On failure the title, fileName and minimap stay as they were. On success fileName becomes the
// chosen path, so the next plain save writes there without asking.
void MapEditor::LoadMap() {
  std::string path;
  if (!PYM_ChooseFile("Load Map", GetDataFolderPath("maps\\", true), {"map"}, &path)) return;
  if (!map.LoadMap(path.c_str())) {
    PYM_MessageBox("%s", map.LastError.c_str());
    return;
  }
  map.ReloadTileset();
  map.UpdateWaypointNumbers();
  SetTitle(path);
  fileName = path;
  CentreOnStartZone(0);
  selectedTile = 0;
  LogMessage("Loaded map from %s", path.c_str());
  minimap.Build(map);
}

// A plain save of a named map overwrites its file without a question; the overwrite question is
// for paths from the file selector, and No there ends the save. fileName and the title change only
// after a successful write, so a failed Save As leaves the map tied to its earlier file.
void MapEditor::SaveMap(bool saveAs) {
  std::string path = SavePathWithoutAsking(fileName, saveAs);
  if (path.empty()) {
    if (!PYM_ChooseFile("Save Map", GetDataFolderPath("maps\\", true), {"map"}, &path)) return;
    if (PLAT_FileExists(path) && !PYM_YesNoBox(0, "Overwrite existing file?")) return;
  }
  if (!map.SaveMap(path.c_str())) {
    PYM_ErrorWritingBox(map.LastError.c_str());
    return;
  }
  SetTitle(path);
  fileName = path;
  LogMessage("Map saved to %s", path.c_str());
}

void MapEditor::ImportClassicMap() {
  std::string path;
  if (!PYM_ChooseFile("Import Classic Mub Map", GetDataFolderPath("maps\\mub1\\", true), {"map"}, &path))
    return;
  if (!map.ImportMub1Map(path.c_str())) {
    PYM_MessageBox("%s", map.LastError.c_str());
    return;
  }
  map.ReloadTileset();
  map.UpdateWaypointNumbers();
  map.SetDefaultStartZones();
  // The import counts as unsaved, so the next save asks for a path instead of writing over the
  // classic file.
  SetTitle(MAPED_UNSAVED);
  fileName = MAPED_UNSAVED;
  CentreOnStartZone(0);
  selectedTile = 0;
  LogMessage("Imported Classic Mub map from %s", path.c_str());
  minimap.Build(map);
}

// Plays a copy of the map as it stands in memory, edits not yet saved included. An unsaved map
// gets an empty FileName, since the text in MAPED_UNSAVED is a marker and not a path.
void MapEditor::RunMap() {
  TheGame.NewGame();
  if (fileName == MAPED_UNSAVED) {
    PYM_MessageBox("%s", "Map file has not been saved so no map script will be run");
    map.FileName = "";
  } else {
    LogMessage("Setting map filename to %s", fileName.c_str());
    map.FileName = fileName;
  }
  // Copied after FileName is set, so the copy carries it.
  MapClass copy(map);
  // The copy gets tile textures of its own, so nothing test play does to
  // its tileset (the console's "map" reloads one) reaches the editor's. The
  // game's map owns them from now on and lets them go when it is replaced.
  copy.TileSet.Reset();
  copy.ReloadTileset();
  TheGame.TestPlayMap(copy);
  // Keys left in the buffer from test play could otherwise reach the editor.
  PYM_ClearKeyBuffer();
}
