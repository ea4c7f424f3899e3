// The tile editor's toolbar and the commands it runs.
#include <allegro.h>

#include <cstring>

#include "editors/tileeditor.h"
#include "services/messagelog.h"
#include "toolkit/pym_colours.h"

namespace {

// Builds the toolbar and carries out its commands on the current tile, the tileset and the
// editor's state. A pressed position becomes a command through kCommandOfButton, and TE_RunCommand
// passes that command to the function that does the work. TE_Open must succeed before commands
// run, since it makes the clipboard, blanks the tiles and fills the toolbar; TE_Close releases the
// clipboard again. Questions to the user go through the TileEditorDialogs passed in, so this code
// opens no dialog itself.
const int kButtons = 30;

// Toolbar position to command; -1 for separators.
const int kCommandOfButton[kButtons] = {
    TE_CMD_NEW,     TE_CMD_LOAD,          TE_CMD_SAVE,         TE_CMD_SAVE_AS,  TE_CMD_EXIT,
    TE_CMD_NONE,    TE_CMD_GOTO,          TE_CMD_NONE,         TE_CMD_SELECT_COLOUR,
    TE_CMD_ZOOM_IN, TE_CMD_ZOOM_OUT,      TE_CMD_COPY,         TE_CMD_PASTE,    TE_CMD_FLIP,
    TE_CMD_MIRROR,  TE_CMD_ROTATE,        TE_CMD_NONE,         TE_CMD_TYPE,     TE_CMD_HEIGHT,
    TE_CMD_NONE,    TE_CMD_PREVIOUS,      TE_CMD_NEXT,         TE_CMD_NONE,     TE_CMD_DESCRIPTION,
    TE_CMD_ADVANCED, TE_CMD_NONE,         TE_CMD_IMPORT_IMAGE, TE_CMD_EXPORT_IMAGE, TE_CMD_NONE,
    TE_CMD_CLASSIC_IMPORT,
};

// Does no range check: currentTile must stay within 0 to TILESET_SIZE - 1, which TE_Open,
// TE_SelectTile and the previous and next commands ensure.
Tile& Current(TileEditorState& s, Tileset& tiles) { return tiles.Tiles[s.currentTile]; }

}  // namespace

Tileset TE_Tiles;
TileEditorState TE_State;

// The order must match kCommandOfButton entry for entry, separators included. An entry added or
// moved in one table alone would make buttons run the wrong command.
const std::vector<TileEditorButton>& TE_ToolbarButtons() {
  static const std::vector<TileEditorButton> buttons = {
      {"New Tileset", "new", KEY_N},
      {"Load Tileset", "load", KEY_F3},
      {"Save Tileset", "save", KEY_F2},
      {"Save Tileset As", "saveas", KEY_A},
      {"Exit Tile Editor", "exit", KEY_ESC},
      {"", "seperator", -1},
      {"Goto Tile", "go", KEY_G},
      {"", "seperator", -1},
      {"Select Drawing Colour", "colour", KEY_C},
      {"Zoom In", "z_in", KEY_PLUS_PAD},
      {"Zoom Out", "z_out", KEY_MINUS_PAD},
      {"Copy Tile", "copy", KEY_F5},
      {"Paste Tile", "paste", KEY_F6},
      {"Flip", "flip", KEY_F},
      {"Mirror", "mirror", KEY_M},
      {"Rotate", "rotate", KEY_R},
      {"", "seperator", -1},
      {"Change Tile Passable Type", "tiletype", KEY_Y},
      {"Change Tile Height", "height", KEY_H},
      {"", "seperator", -1},
      {"Previous Tile", "back", KEY_LEFT},
      {"Next Tile", "forward", KEY_RIGHT},
      {"", "seperator", -1},
      {"Change Tile Description", "cdesc", KEY_D},
      {"Advanced Tile Properties", "tileed", KEY_P},
      {"", "seperator", -1},
      {"Import Image", "import", KEY_I},
      {"Export Image", "export", KEY_E},
      {"", "seperator", -1},
      {"Import Classic Mub Tileset", "mub", -1},
  };
  return buttons;
}

int TE_CommandOfButton(int position) {
  if (position < 0 || position >= kButtons) return TE_CMD_NONE;
  return kCommandOfButton[position];
}

void TE_SetFileName(TileEditorState& s, const std::string& name) {
  s.fileName = name;
  s.toolbar.SetTitle("%s - Mub3D Tile Editor", name.c_str());
}

bool TE_Open(TileEditorState& s, Tileset& tiles, int startTile, const TileEditorDialogs& ui) {
  // A clipboard left from an earlier open is used again rather than allocated twice; its old
  // content is forgotten through clipboardFull below.
  if (!s.clipboard) s.clipboard = create_bitmap(TILE_PIXELS, TILE_PIXELS);
  if (!s.clipboard) {
    char text[512];
    snprintf(text, sizeof text, "Unable to create clipboard bitmap %d by %d", TILE_PIXELS, TILE_PIXELS);
    ui.message(text);
    return false;
  }
  s.clipboardFull = false;
  tiles.EditorMode = true;
  // A start tile outside the tileset falls back to the first tile, so Current can index with it.
  s.currentTile = startTile >= 0 && startTile < TILESET_SIZE ? startTile : 0;
  s.zoom = 20;
  s.drawingColour.Set(PYM_ColourWhite);
  tiles.Reset();

  s.toolbar.Clear();
  s.toolbar.Init(0, 0, true);
  TE_SetFileName(s, TE_UnsavedFile);
  for (const TileEditorButton& b : TE_ToolbarButtons()) {
    // An empty caption marks a separator; its icon and key are not used.
    if (!b.caption[0])
      s.toolbar.AddSeparator();
    else
      s.toolbar.AddButtonByIcon(b.caption, b.icon, b.key);
  }
  s.toolbar.Layout();
  return true;
}

void TE_Close(TileEditorState& s) {
  s.toolbar.Clear();
  if (s.clipboard) destroy_bitmap(s.clipboard);
  // The null pointer makes a second close harmless and tells the next TE_Open to allocate afresh.
  s.clipboard = nullptr;
  s.clipboardFull = false;
}

std::string TE_PassableTypeName(int type) {
  static const char* const names[] = {"Land", "Solid", "Water"};
  if (type >= 0 && type < 3) return names[type];
  return std::to_string(type);
}

// Tiles count from 0 inside and from 1 on screen, so currentTile 0 reads "Tile 1 of 1024". A text
// longer than 511 characters is cut by snprintf.
std::string TE_StatusLine(const TileEditorState& s, const Tileset& tiles) {
  const Tile& t = tiles.Tiles[s.currentTile];
  char text[512];
  snprintf(text, sizeof text, "Tile %d of %d - %s - %s - Height: %d", s.currentTile + 1, TILESET_SIZE,
           t.Description.c_str(), TE_PassableTypeName(t.PassableType).c_str(), (int)t.Height);
  return text;
}

// Stops at 1, the smallest zoom for which TE_TilePixelAt finds a pixel.
void TE_ZoomOut(TileEditorState& s) {
  if (s.zoom <= 1) {
    s.zoom = 1;
    LogMessage("Minimum zoom");
  } else {
    --s.zoom;
  }
}

void TE_CopyTile(TileEditorState& s, Tileset& tiles) {
  BITMAP* image = Current(s, tiles).Bitmap;
  if (!image || !s.clipboard) return;
  blit(image, s.clipboard, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
  s.clipboardFull = true;
  LogMessage("Copied tile to clipboard");
}

void TE_PasteTile(TileEditorState& s, Tileset& tiles) {
  BITMAP* image = Current(s, tiles).Bitmap;
  // The bitmap exists from TE_Open on, but holds a tile only after a copy; clipboardFull tells the
  // two apart.
  if (!s.clipboardFull || !s.clipboard) {
    LogMessage("No tile in clipboard");
    return;
  }
  if (image) blit(s.clipboard, image, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
}

// Swaps rows from the outside in and stops halfway: with 32 rows, row 0 trades with 31 and row 15
// with 16. Running over the full height would swap each pair back. The middle row of an odd height
// stays put.
void TE_FlipTile(BITMAP* image) {
  if (!image) return;
  for (int y = 0; y < image->h / 2; ++y) {
    int other = image->h - 1 - y;
    for (int x = 0; x < image->w; ++x) {
      int a = getpixel(image, x, y);
      putpixel(image, x, y, getpixel(image, x, other));
      putpixel(image, x, other, a);
    }
  }
}

// Works like TE_FlipTile but across columns, so only the left half is walked.
void TE_MirrorTile(BITMAP* image) {
  if (!image) return;
  for (int y = 0; y < image->h; ++y) {
    for (int x = 0; x < image->w / 2; ++x) {
      int other = image->w - 1 - x;
      int a = getpixel(image, x, y);
      putpixel(image, x, y, getpixel(image, other, y));
      putpixel(image, other, y, a);
    }
  }
}

bool TE_RotateTile(BITMAP* image) {
  if (!image) return false;
  // The turn needs a second bitmap, because writing into the source would overwrite pixels still
  // to be read. It takes the image's own colour depth.
  BITMAP* turned = create_bitmap_ex(bitmap_color_depth(image), image->w, image->h);
  if (!turned) {
    LogMessage("TE_RotateTile: Unable to create temporary bitmap");
    return false;
  }
  // rotate_sprite leaves out the mask colour: starting from it keeps those
  // pixels too.
  clear_to_color(turned, bitmap_mask_color(turned));
  // Allegro's angles divide the circle into 256 steps, so 64 is a quarter turn.
  rotate_sprite(turned, image, 0, 0, itofix(64));
  blit(turned, image, 0, 0, 0, 0, image->w, image->h);
  destroy_bitmap(turned);
  return true;
}

void TE_ChangeTileType(Tile& tile) {
  // Steps 0, 1, 2 and back to 0. A stored value above 2, such as 7, also goes to 0. The sum is an
  // int, so 65535 does not wrap before the test.
  int next = tile.PassableType + 1;
  tile.PassableType = (uint16_t)(next >= 3 ? 0 : next);
}

void TE_ChangeTileDescription(Tile& tile, const TileEditorDialogs& ui) {
  // The box writes at most 64 characters and the terminator.
  char buffer[TE_DescriptionLength + 1];
  size_t n = tile.Description.size();
  // A longer description is offered cut to its first 64 characters; the tile keeps the full text
  // unless the user presses Ok.
  if (n > (size_t)TE_DescriptionLength) n = TE_DescriptionLength;
  memcpy(buffer, tile.Description.data(), n);
  buffer[n] = '\0';
  if (ui.text(buffer, TE_DescriptionLength, "Tile Description")) {
    buffer[TE_DescriptionLength] = '\0';
    tile.Description = buffer;
  }
}

void TE_ChangeTileHeight(Tile& tile, const TileEditorDialogs& ui) {
  int value = tile.Height;
  if (!ui.number(&value, TE_MinHeight, TE_MaxHeight, "Tile Height")) return;
  // The dialog is supplied by the caller, so its answer is checked again here. Within these limits
  // the cast to int16_t loses nothing.
  if (value < TE_MinHeight || value > TE_MaxHeight) return;
  tile.Height = (int16_t)value;
}

void TE_SelectTile(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui) {
  int chosen = ui.pickTile(tiles, s.currentTile);
  // The picker's -1 for no choice fails this test and leaves the current tile as it was.
  if (chosen >= 0 && chosen < TILESET_SIZE) s.currentTile = chosen;
}

// Returns true only when the exit question is answered yes; the main loop also sends TE_CMD_EXIT
// here when the desktop asks the program to close.
bool TE_RunCommand(TileEditorState& s, Tileset& tiles, int command, const TileEditorDialogs& ui) {
  // Bound before the switch, so it stays on the old tile when a command changes currentTile; the
  // cases that do so don't use it afterwards.
  Tile& tile = Current(s, tiles);
  switch (command) {
    case TE_CMD_EXIT:
      return ui.yesNo("Exit Tile Editor?");
    case TE_CMD_NEW:
      if (ui.yesNo("New Tileset - Unsaved tiles will be lost!  Continue?")) {
        tiles.Reset();
        TE_SetFileName(s, TE_UnsavedFile);
      }
      break;
    case TE_CMD_LOAD:
      TE_LoadTileset(s, tiles, ui);
      break;
    case TE_CMD_SAVE:
      TE_SaveTileset(s, tiles, false, ui);
      break;
    case TE_CMD_SAVE_AS:
      TE_SaveTileset(s, tiles, true, ui);
      break;
    case TE_CMD_SELECT_COLOUR:
      ui.selectColour(&s.drawingColour);
      break;
    case TE_CMD_ZOOM_IN:
      ++s.zoom;
      break;
    case TE_CMD_ZOOM_OUT:
      TE_ZoomOut(s);
      break;
    case TE_CMD_COPY:
      TE_CopyTile(s, tiles);
      break;
    case TE_CMD_PASTE:
      TE_PasteTile(s, tiles);
      break;
    case TE_CMD_PREVIOUS:
      // Wraps round at both ends: before tile 0 comes 1023, and the next command goes from 1023 to
      // 0.
      s.currentTile = s.currentTile <= 0 ? TILESET_SIZE - 1 : s.currentTile - 1;
      break;
    case TE_CMD_NEXT:
      s.currentTile = s.currentTile >= TILESET_SIZE - 1 ? 0 : s.currentTile + 1;
      break;
    case TE_CMD_DESCRIPTION:
      TE_ChangeTileDescription(tile, ui);
      break;
    case TE_CMD_FLIP:
      TE_FlipTile(tile.Bitmap);
      break;
    case TE_CMD_MIRROR:
      TE_MirrorTile(tile.Bitmap);
      break;
    case TE_CMD_ROTATE:
      TE_RotateTile(tile.Bitmap);
      break;
    case TE_CMD_TYPE:
      TE_ChangeTileType(tile);
      break;
    case TE_CMD_GOTO:
      TE_SelectTile(s, tiles, ui);
      break;
    case TE_CMD_IMPORT_IMAGE:
      TE_ImportImage(s, tiles, ui);
      break;
    case TE_CMD_EXPORT_IMAGE:
      TE_ExportImage(s, tiles, ui);
      break;
    case TE_CMD_CLASSIC_IMPORT:
      TE_ImportClassicTileset(s, tiles, ui);
      break;
    case TE_CMD_HEIGHT:
      TE_ChangeTileHeight(tile, ui);
      break;
    default:  // separators, Advanced Tile Properties, nothing pressed
      break;
  }
  return false;
}
