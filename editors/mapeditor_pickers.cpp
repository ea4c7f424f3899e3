// The four pickers that choose what Tile, Object, Sprite and Power-up modes
// place.
#include "editors/mapeditor.h"
#include "gamedata/gamedata.h"
#include "toolkit/pym_objectpicker.h"

namespace {

// Runs the picker from the current entry (-1 none) with editing off; the
// picked entry or -1.
int RunPicker(PYM_ObjectPicker& picker, int current) {
  // Layout follows the adding of entries, so callers fill the picker before they hand it over. The
  // result is held in a local while the picker is cleared.
  picker.Layout();
  int edit = 0;
  const int picked = picker.Run(current, &edit);
  picker.Clear();
  return picked;
}

}  // namespace

void MapEditor::SelectTile() {
  PYM_ObjectPicker picker;
  picker.SetTitle("Select Tile");
  for (int n = 0; n < TILESET_SIZE; n++)
    picker.AddTexture(map.TileSet.Tiles[n].Texture, "%d: %s", n, map.TileSet.Tiles[n].Description.c_str());
  // Every tile has an entry in order, so tile number and entry number are the same.
  const int picked = RunPicker(picker, selectedTile);
  if (picked < 0 || picked >= TILESET_SIZE) return;
  selectedTile = picked;
  // The mode changes only after a valid pick; cancelling keeps both the tile and the mode.
  editMode = MAPED_MODE_TILE;
}

// Gives the link between picker entries and type numbers, which differ as soon as a type lacks a
// top view. If types 0, 2 and 5 have one, entry 1 is type 2.
std::vector<int> MapEditor_PickableObjectTypes() {
  std::vector<int> types;
  for (size_t t = 0; t < TheGameData.ObjectTypes.size(); t++)
    if (TheGameData.ObjectTypes[t].model.TopView) types.push_back((int)t);
  return types;
}

void MapEditor::SelectObjectType() {
  const std::vector<int> types = MapEditor_PickableObjectTypes();
  PYM_ObjectPicker picker;
  picker.SetTitle("Select Object Type");
  // Stays -1, no current entry, when the selected type is not among those offered.
  int current = -1;
  for (size_t e = 0; e < types.size(); e++) {
    const ObjectType& t = TheGameData.ObjectTypes[types[e]];
    picker.AddBitmap(t.model.TopView, "%s", t.name.c_str());
    if (types[e] == selectedObjectType) current = (int)e;
  }
  const int picked = RunPicker(picker, current);
  if (picked < 0 || picked >= (int)types.size()) return;
  selectedObjectType = types[picked];
  editMode = MAPED_MODE_OBJECT;
}

void MapEditor::SelectSpriteType() {
  PYM_ObjectPicker picker;
  picker.SetTitle("Select Sprite");
  const auto& types = TheGameData.SpriteTypes;
  // Type 0 is not offered, so an entry is its type less one: entry 0 is type 1. The two
  // conversions below depend on this start, and a selected type of 0 becomes -1, no entry.
  for (size_t t = 1; t < types.size(); t++)
    picker.AddTexture(types[t].frames.empty() ? PYM_GetDefaultTexture() : types[t].frames[0].texture, "%s",
                      types[t].name.c_str());
  const int picked = RunPicker(picker, selectedSpriteType - 1);
  if (picked < 0 || picked + 1 >= (int)types.size()) return;
  selectedSpriteType = picked + 1;
  editMode = MAPED_MODE_SPRITE;
}

void MapEditor::SelectPowerUpType() {
  PYM_ObjectPicker picker;
  picker.SetTitle("Select Power Up");
  const auto& types = TheGameData.PowerUpTypes;
  // Stops at the shorter of the two lists, so each type shown has an icon. Nothing is skipped
  // before that, so entries equal type numbers.
  for (size_t t = 0; t < types.size() && t < powerUpIcons.size(); t++)
    picker.AddTexture(powerUpIcons[t], "%s", types[t].name.c_str());
  const int picked = RunPicker(picker, selectedPowerUpType);
  if (picked < 0 || picked >= (int)types.size()) return;
  selectedPowerUpType = picked;
  editMode = MAPED_MODE_POWERUP;
}
