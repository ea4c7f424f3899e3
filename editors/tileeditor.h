// The tile editor: one tile of the 1024 at a time, enlarged, painted pixel
// by pixel, transformed, described, and tilesets loaded, saved and imported.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/pym_colourvalue.h"
#include "toolkit/pym_toolbar.h"
#include "world/tileset.h"

struct BITMAP;

// What the toolbar's entries do.
enum TileEditorCommand {
  TE_CMD_EXIT = 0,
  TE_CMD_NEW = 1,
  TE_CMD_LOAD = 2,
  TE_CMD_SAVE = 3,
  TE_CMD_SAVE_AS = 4,
  TE_CMD_SELECT_COLOUR = 5,
  TE_CMD_ZOOM_IN = 6,
  TE_CMD_ZOOM_OUT = 7,
  TE_CMD_COPY = 8,
  TE_CMD_PASTE = 9,
  TE_CMD_PREVIOUS = 10,
  TE_CMD_NEXT = 11,
  TE_CMD_DESCRIPTION = 12,
  TE_CMD_FLIP = 13,
  TE_CMD_MIRROR = 14,
  TE_CMD_ROTATE = 15,
  TE_CMD_TYPE = 16,
  TE_CMD_ADVANCED = 17,  // does nothing
  TE_CMD_GOTO = 18,
  TE_CMD_IMPORT_IMAGE = 19,
  TE_CMD_EXPORT_IMAGE = 20,
  TE_CMD_CLASSIC_IMPORT = 21,
  TE_CMD_HEIGHT = 22,
  TE_CMD_NONE = -1,
};

static const char* const TE_UnsavedFile = "(unsaved file)";
static const int TE_DescriptionLength = 64;
static const int TE_MinHeight = -1024, TE_MaxHeight = 1024;

// The modal dialogs the commands ask, so that tests can answer them.
struct TileEditorDialogs {
  std::function<bool(const std::string& text)> yesNo;
  // The file selector: true with the chosen (native) path.
  std::function<bool(const char* title, const std::string& start,
                     const std::vector<std::string>& extensions, std::string* chosen)>
      chooseFile;
  // The number box: true with *value set to an accepted number.
  std::function<bool(int* value, int min, int max, const char* prompt)> number;
  // The text box on a buffer of maxLength + 1 characters: true on Ok.
  std::function<bool(char* buffer, int maxLength, const char* prompt)> text;
  std::function<void(PYM_ColourValue* colour)> selectColour;
  // The tile picker opened on the current tile: the chosen tile or -1.
  std::function<int(Tileset& tiles, int current)> pickTile;
  std::function<void(const std::string& text)> message;
  std::function<void(const std::string& name)> errorReading;
  std::function<void(const std::string& name)> errorWriting;
  // Waits until every mouse button is up.
  std::function<void()> waitMouseReleased;
};

// The toolkit's own dialogs.
TileEditorDialogs TE_ToolkitDialogs();
// The picker "Select Tile": every tile's image, named "Tile %d: %s".
class PYM_ObjectPicker;
void TE_FillTilePicker(PYM_ObjectPicker& picker, Tileset& tiles);

struct TileEditorState {
  int currentTile = 0;
  BITMAP* clipboard = nullptr;
  bool clipboardFull = false;
  int zoom = 20;
  PYM_Toolbar toolbar;
  std::string fileName = TE_UnsavedFile;
  PYM_ColourValue drawingColour;
};

// The one tileset of the editor, in editor mode, kept for the whole run.
extern Tileset TE_Tiles;
extern TileEditorState TE_State;

// Runs the editor until the user leaves it; the text is not used.
void TE_TileEditor(int startTile, const char* text);

// The steps of a run that need no screen.
// The clipboard, editor mode, blank tiles and the first title; false (with
// the message shown) when the clipboard cannot be made.
bool TE_Open(TileEditorState& s, Tileset& tiles, int startTile, const TileEditorDialogs& ui);
void TE_Close(TileEditorState& s);
// The file name and the title "%s - Mub3D Tile Editor" with it.
void TE_SetFileName(TileEditorState& s, const std::string& name);
// The toolbar position's command: TE_CMD_NONE for separators and anything
// outside the toolbar.
int TE_CommandOfButton(int position);
// The 30 entries in toolbar order: caption, icon, key (-1 none); separators
// have empty captions.
struct TileEditorButton {
  const char* caption;
  const char* icon;
  int key;
};
const std::vector<TileEditorButton>& TE_ToolbarButtons();
// Runs one command; true when the editor is to be left.
bool TE_RunCommand(TileEditorState& s, Tileset& tiles, int command, const TileEditorDialogs& ui);

// The commands on the current tile.
void TE_ZoomOut(TileEditorState& s);
void TE_CopyTile(TileEditorState& s, Tileset& tiles);
void TE_PasteTile(TileEditorState& s, Tileset& tiles);
void TE_FlipTile(BITMAP* image);
void TE_MirrorTile(BITMAP* image);
// A quarter turn clockwise; pixels of the mask colour are kept.
bool TE_RotateTile(BITMAP* image);
void TE_ChangeTileType(Tile& tile);
void TE_ChangeTileDescription(Tile& tile, const TileEditorDialogs& ui);
void TE_ChangeTileHeight(Tile& tile, const TileEditorDialogs& ui);
void TE_SelectTile(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui);

// Files (tileeditor_files.cpp).
void TE_LoadTileset(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui);
void TE_SaveTileset(TileEditorState& s, Tileset& tiles, bool saveAs, const TileEditorDialogs& ui);
// Stretches an image file onto the tile; false (and nothing changed) when
// it cannot be read.
bool TE_ImportImageFile(BITMAP* tileImage, const std::string& path);
void TE_ImportImage(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui);
void TE_ExportImage(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui);
void TE_ImportClassicTileset(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui);

// "Land", "Solid", "Water", or the number for any other value.
std::string TE_PassableTypeName(int type);
// "Tile %d of %d - %s - %s - Height: %d" of the current tile.
std::string TE_StatusLine(const TileEditorState& s, const Tileset& tiles);

// The screen (tileeditor.cpp). The tile pixel under a screen point, or
// false when the point is outside the 32 by 32 image.
bool TE_TilePixelAt(int zoom, int fontHeight, int mx, int my, int* px, int* py);
bool TE_OverTileView(int zoom, int fontHeight, int mx, int my);
bool TE_OverColourPanel(int screenW, int screenH, int fontHeight, int mx, int my);
// The mouse after the frame's command: buttons as PYM_MouseButtons.
void TE_HandleMouse(TileEditorState& s, Tileset& tiles, int mx, int my, int buttons, int screenW,
                    int screenH, int fontHeight, const TileEditorDialogs& ui);
void TE_DrawTile(const TileEditorState& s, const Tileset& tiles);
