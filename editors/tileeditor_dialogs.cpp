// The tile editor's questions, asked with the toolkit's modal dialogs.
#include <allegro.h>

#include "editors/tileeditor.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_objectpicker.h"
#include "toolkit/pym_texture.h"

namespace {

// Fills the TileEditorDialogs table with the toolkit's modal boxes, turning their answers into the
// bools and tile numbers the commands expect. The tile picker is built anew for each question,
// filled from the tileset, run and cleared.
int PickTile(Tileset& tiles, int current) {
  PYM_ObjectPicker picker;
  TE_FillTilePicker(picker, tiles);
  int edit = 0;  // no Edit choice
  int chosen = picker.Run(current, &edit);
  picker.Clear();
  PYM_ClearKeyBuffer();
  return chosen;
}

}  // namespace

void TE_FillTilePicker(PYM_ObjectPicker& picker, Tileset& tiles) {
  picker.Clear();
  picker.SetTitle("Select Tile");
  // Every tile gets an entry, one without a bitmap the default texture, so an entry's position
  // equals its tile number. Skipping a tile would shift the numbers PickTile passes in and
  // returns.
  for (int i = 0; i < TILESET_SIZE; ++i) {
    const Tile& t = tiles.Tiles[i];
    if (t.Bitmap)
      picker.AddBitmap(t.Bitmap, "Tile %d: %s", i, t.Description.c_str());
    else
      picker.AddTexture(PYM_GetDefaultTexture(), "Tile %d: %s", i, t.Description.c_str());
  }
  picker.Layout();
}

TileEditorDialogs TE_ToolkitDialogs() {
  TileEditorDialogs ui;
  // The text goes through "%s" because it may hold a file path, where a percent sign would
  // otherwise be read as a format.
  ui.yesNo = [](const std::string& text) { return PYM_YesNoBox(0, "%s", text.c_str()) == 1; };
  ui.chooseFile = PYM_ChooseFile;
  ui.number = [](int* value, int min, int max, const char* prompt) {
    return PYM_NumberInputBox(value, min, max, "%s", prompt) == 1;
  };
  ui.text = [](char* buffer, int maxLength, const char* prompt) {
    return PYM_TextInputBox(buffer, maxLength, "%s", prompt) == 1;
  };
  ui.selectColour = [](PYM_ColourValue* colour) { colour->SelectBox(); };
  ui.pickTile = PickTile;
  ui.message = [](const std::string& text) { PYM_MessageBox("%s", text.c_str()); };
  ui.errorReading = [](const std::string& name) { PYM_ErrorReadingBox(name.c_str()); };
  ui.errorWriting = [](const std::string& name) { PYM_ErrorWritingBox(name.c_str()); };
  ui.waitMouseReleased = [] { PYM_WaitMouseReleased(); };
  return ui;
}
