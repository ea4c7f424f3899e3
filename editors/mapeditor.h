// The map editor: a top-down view of one map under a toolbar of commands,
// where tiles are painted and placements, waypoints, triggers and start
// zones are edited with the mouse.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"
#include "toolkit/pym_timer.h"
#include "toolkit/pym_toolbar.h"
#include "world/map.h"
#include "world/minimap.h"

enum MapEditorMode : int32_t {
  MAPED_MODE_TILE = 1,
  MAPED_MODE_OBJECT = 2,
  MAPED_MODE_WAYPOINT = 3,
  MAPED_MODE_SPRITE = 4,
  MAPED_MODE_POWERUP = 5,
  MAPED_MODE_MESSAGE_TRIGGER = 6,
  MAPED_MODE_START_ZONE = 7,
};

// The toolbar's commands, in the order of their buttons.
enum MapEditorCommand {
  MAPED_CMD_NEW_MAP, MAPED_CMD_LOAD_MAP, MAPED_CMD_SAVE_MAP, MAPED_CMD_SAVE_MAP_AS,
  MAPED_CMD_EXIT, MAPED_CMD_TILE_MODE, MAPED_CMD_OBJECT_MODE, MAPED_CMD_SPRITE_MODE,
  MAPED_CMD_WAYPOINT_MODE, MAPED_CMD_POWERUP_MODE, MAPED_CMD_MESSAGE_MODE,
  MAPED_CMD_START_ZONE_MODE, MAPED_CMD_BRUSH_SIZE, MAPED_CMD_GRID_SIZE, MAPED_CMD_RUN_MAP,
  MAPED_CMD_QUICK_VIEW, MAPED_CMD_TOGGLE_MINIMAP, MAPED_CMD_TOGGLE_IDS,
  MAPED_CMD_PASSABLE_COLOURING, MAPED_CMD_HEIGHT_COLOURING, MAPED_CMD_MAP_PROPERTIES,
  MAPED_CMD_RESIZE_MAP, MAPED_CMD_CHANGE_THEATRE, MAPED_CMD_IMPORT_CLASSIC,
  MAPED_CMD_IMPORT_VANTOR, MAPED_CMD_AUDIO_PANEL,
  MAPED_CMD_NONE = -1,  // a separator
};

// One toolbar entry: caption, icon name in the toolkit's cache, Allegro key
// (-1 none) and command (MAPED_CMD_NONE for a separator).
struct MapEditorToolbarEntry {
  const char* caption;
  const char* icon;
  int hotkey;
  int command;
};
static const int MAPED_TOOLBAR_ENTRIES = 33;
extern const MapEditorToolbarEntry MapEditorToolbar[MAPED_TOOLBAR_ENTRIES];

// What a drag moves: a kind of placement and its index. Held by index, so a
// command that replaces a placement list never leaves a pointer behind.
enum MapEditorDragKind {
  MAPED_DRAG_NONE, MAPED_DRAG_OBJECT, MAPED_DRAG_WAYPOINT, MAPED_DRAG_SPRITE,
  MAPED_DRAG_POWERUP, MAPED_DRAG_MESSAGE_TRIGGER,
};

// Kept outside the editor for the whole run of the program.
struct StartZoneResizeState {
  int8_t resizeEdge = 0;  // 0 none, 1 right edge, 2 bottom edge
  int8_t zone = 0;
};
extern StartZoneResizeState MapEditorZoneResize;

// The point on a waypoint link where its red mark goes: 24 units from the
// next waypoint towards this one.
void MapEditor_LinkMarkPosition(const Waypoint& w, const Waypoint& next, float* x, float* y);

// The object types the object picker lists: those whose model has its
// projection bitmaps, in type order.
std::vector<int> MapEditor_PickableObjectTypes();

// The most characters a message trigger's text keeps in the editor.
static const int MAPED_TRIGGER_TEXT = 511;

static const char* const MAPED_UNSAVED = "(unsaved file)";

class MapEditor {
 public:
  PYM_Toolbar toolbar;
  std::string fileName = MAPED_UNSAVED;
  MapClass map;
  int selectedTile = 0;
  int selectedObjectType = 0;
  int selectedPowerUpType = 0;
  int selectedSpriteType = 0;
  int scrollX = 0, scrollY = 0;                  // world position of the view's top-left
  int scrollTileX = 0, scrollTileY = 0;          // tile at the view's top-left
  int viewX = 0, viewY = 0;                      // screen position of the view
  int viewWidth = 0, viewHeight = 0;             // pixels
  int visibleColumns = 0, visibleRows = 0;       // whole tiles in the view
  int brushWidth = 1, brushHeight = 1;           // tiles
  int brushGridColumns = 0, brushGridRows = 0;
  int mouseX = 0, mouseY = 0;                    // world position under the mouse
  int snappedX = 0, snappedY = 0;
  int mouseTileX = 0, mouseTileY = 0;
  bool mouseInView = false;
  int32_t editMode = MAPED_MODE_TILE;
  int hoveredObject = -1, hoveredWaypoint = -1, hoveredSprite = -1, hoveredPowerUp = -1,
      hoveredMessageTrigger = -1;
  uint8_t pulseLevel = 128;
  int pulseColour = 0;
  int pulseAlpha = 128;
  PYM_FrameTimer frameTimer = {};
  PYM_Texture waypointImage;
  bool minimapShown = false;
  Minimap minimap;
  bool showIdNumbers = false;
  int startZoneColours[MAP_START_ZONES] = {};
  std::string startZoneNames[MAP_START_ZONES];
  int cursor = 1;
  MapEditorDragKind dragKind = MAPED_DRAG_NONE;
  int dragIndex = -1;
  int dragPointX = 0, dragPointY = 0;
  bool dragging = false;
  std::vector<PYM_Texture> powerUpIcons;
  std::vector<PYM_Texture> objectIcons;
  bool exitConfirmed = false;

  MapEditor() = default;
  ~MapEditor() = default;
  MapEditor(const MapEditor&) = delete;
  MapEditor& operator=(const MapEditor&) = delete;

  // The editor; returns when the user leaves it.
  void Run();

  // View geometry and the start zones' names and colours from the screen
  // and the colour scheme (the start of a run, and tests).
  void SetUpView();
  // The toolbar's 33 entries.
  void BuildToolbar();
  // One frame of the editor's loop.
  void Frame();
  // Runs the command of a toolbar entry.
  void RunCommand(int command);

  // File commands.
  void NewMap(bool useDefaults);
  void LoadMap();
  void SaveMap(bool saveAs);
  void ImportClassicMap();
  // The new size from the grid cycle: 8, 16, 32, 64, off.
  static int NextGridSize(int gridSize);
  // Where a save goes: the file name unless it is unsaved or saveAs is set,
  // in which case "" (ask with the file selector).
  static std::string SavePathWithoutAsking(const std::string& fileName, bool saveAs);

  // Scrolling, mouse and editing.
  void SetScroll(int tileX, int tileY);
  void CentreOnStartZone(int zone);
  void ScrollStep();
  void UpdateMousePosition();
  void SnapToGrid(int* x, int* y) const;
  void BeginDrag(MapEditorDragKind kind, int index);
  void UpdateDrag();
  int GetObjectUnderMouse() const;
  int GetWaypointUnderMouse() const;
  int GetSpriteUnderMouse() const;
  int GetPowerUpUnderMouse() const;
  int GetMessageTriggerUnderMouse() const;
  int GetStartZoneUnderMouse() const;
  void HandleMouse();
  void Paint();
  void Pick();
  void HandleStartZones();
  // The start-zone resize step of one frame, on the world mouse position.
  void ResizeStartZone(int buttons);

  // Drawing.
  void DrawMapView();
  void DrawStartZone(int zone);
  void DrawWaypoint(int index);
  void DrawHover();
  void DrawMinimap();
  void DrawStatusLine();

  // Dialogs, selectors and popup menus.
  void EditMapProperties();
  void SelectTile();
  void SelectObjectType();
  void SelectSpriteType();
  void SelectPowerUpType();
  void SetBrushSize();
  void ChangeTheatre();
  void ObjectMenu(int index);
  void WaypointMenu(int index);
  void SpriteMenu(int index);
  void MessageTriggerMenu(int index);
  void StartZoneMenu(int x, int y);
  void EditMessageTriggerText(int index);
  // The brush size under the mouse in the brush-size grid; false outside it.
  bool BrushSizeAt(int mouseX, int mouseY, int* w, int* h) const;
  // How far right a duplicated object goes: 1.2 model widths, truncated.
  static int DuplicateOffset(float modelWidth);
  // The quick view and running the map.
  void QuickView();
  void RunMap();

 private:
  // The x and y fields of the item being dragged; null when it is gone.
  int* DragFieldX();
  int* DragFieldY();
  void SetTitle(const std::string& name);
  void MakeIcons();
  void ReleaseIcons();
};
