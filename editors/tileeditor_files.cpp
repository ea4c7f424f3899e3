// The tile editor's files: tilesets, the classic import and tile images.
#include <allegro.h>

#include <cstdio>

#include "editors/tileeditor.h"
#include "platform/plat_path.h"
#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "toolkit/pym_imagecheck.h"

namespace {

const std::vector<std::string>& ImageExtensions() {
  static const std::vector<std::string> e = {"BMP", "LBM", "PCX", "TGA"};
  return e;
}

std::string TilesFolder() { return GetDataFolderPath("tiles\\", true); }

}  // namespace

void TE_LoadTileset(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui) {
  std::string path;
  if (!ui.chooseFile("Load Tileset", TilesFolder(), {"til"}, &path)) return;
  if (!tiles.LoadTileset(path.c_str(), 0)) {
    ui.message(tiles.LastError);
    return;
  }
  TE_SetFileName(s, path);
  s.currentTile = 0;
  LogMessage("Loaded tileset from %s", path.c_str());
}

void TE_SaveTileset(TileEditorState& s, Tileset& tiles, bool saveAs, const TileEditorDialogs& ui) {
  std::string path;
  if (!saveAs && s.fileName != TE_UnsavedFile) {
    path = s.fileName;
  } else {
    if (!ui.chooseFile("Save Tileset", TilesFolder(), {"til"}, &path)) return;
    if (PLAT_FileExists(path) && !ui.yesNo("Overwrite existing file?")) return;
  }
  // The file is written beside the old one and takes its place only when
  // it was written whole.
  if (!tiles.SaveTileset(path.c_str())) {
    ui.errorWriting(tiles.LastError);
    return;
  }
  TE_SetFileName(s, path);
  LogMessage("Tileset saved to %s", path.c_str());
}

bool TE_ImportImageFile(BITMAP* tileImage, const std::string& path) {
  if (!tileImage) return false;
  // Allegro's loader trusts the header: a damaged image is refused first.
  PALETTE palette;
  std::string error;
  BITMAP* image = PYM_LoadCheckedBitmap(PLAT_NativePath(path).c_str(), palette, &error);
  if (!image) {
    LogMessage("%s", error.c_str());
    return false;
  }
  if (image->w <= 0 || image->h <= 0) {
    destroy_bitmap(image);
    return false;
  }
  // stretch_blit needs both at one depth; blit converts, an 8-bit image
  // through its own palette.
  BITMAP* source = image;
  if (bitmap_color_depth(image) != bitmap_color_depth(tileImage)) {
    source = create_bitmap_ex(bitmap_color_depth(tileImage), image->w, image->h);
    if (!source) {
      destroy_bitmap(image);
      return false;
    }
    select_palette(palette);
    blit(image, source, 0, 0, 0, 0, image->w, image->h);
    unselect_palette();
    destroy_bitmap(image);
  }
  stretch_blit(source, tileImage, 0, 0, source->w, source->h, 0, 0, tileImage->w, tileImage->h);
  destroy_bitmap(source);
  return true;
}

void TE_ImportImage(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui) {
  std::string path;
  if (!ui.chooseFile("Import Image", TheSettings.ImageImportPath, ImageExtensions(), &path)) return;
  if (!TE_ImportImageFile(tiles.Tiles[s.currentTile].Bitmap, path)) {
    ui.errorReading(path);
    return;
  }
  TheSettings.ImageImportPath = path;
  LogMessage("TE_ImportImage: Imported tile from %s", path.c_str());
}

namespace {

// Allegro writes the format its extension names: the image goes to a
// scratch name with the same extension beside the target, then takes the
// target's place, so a failed write leaves the old file as it was.
bool SaveImageReplacing(BITMAP* image, const std::string& path) {
  std::string native = PLAT_NativePath(path);
  std::string ext = PLAT_GetExtension(native);
  std::string scratch = PLAT_GetPath(native) + "." + PLAT_GetFilename(native) + ".partial";
  if (!ext.empty()) scratch += "." + ext;
  PALETTE palette;
  generate_332_palette(palette);
  // A tile is opaque: a 32-bit image would go out with every alpha byte 0,
  // so it is written from a 24-bit copy.
  BITMAP* opaque = nullptr;
  if (bitmap_color_depth(image) == 32) {
    opaque = create_bitmap_ex(24, image->w, image->h);
    if (!opaque) return false;
    blit(image, opaque, 0, 0, 0, 0, image->w, image->h);
  }
  int saved = save_bitmap(scratch.c_str(), opaque ? opaque : image, palette);
  if (opaque) destroy_bitmap(opaque);
  if (saved != 0) {
    remove(scratch.c_str());
    return false;
  }
  if (rename(scratch.c_str(), native.c_str()) != 0) {
    remove(scratch.c_str());
    return false;
  }
  return true;
}

}  // namespace

void TE_ExportImage(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui) {
  std::string path;
  if (!ui.chooseFile("Export Image", TheSettings.ImageExportPath, ImageExtensions(), &path)) return;
  if (PLAT_FileExists(path) && !ui.yesNo("Overwrite existing file " + path + "?")) return;
  BITMAP* image = tiles.Tiles[s.currentTile].Bitmap;
  if (!image || !SaveImageReplacing(image, path)) {
    ui.errorWriting(path);
    return;
  }
  TheSettings.ImageExportPath = path;
  LogMessage("Exported tile to %s", path.c_str());
}

void TE_ImportClassicTileset(TileEditorState& s, Tileset& tiles, const TileEditorDialogs& ui) {
  std::string path;
  if (!ui.chooseFile("Import Classic Mub Tileset", GetDataFolderPath("tiles\\mub1\\", true), {"til"},
                     &path))
    return;
  if (!tiles.ImportMub1Tileset(PLAT_NativePath(path).c_str(), true)) {
    ui.message(tiles.LastError);
    return;
  }
  TE_SetFileName(s, TE_UnsavedFile);
  LogMessage("Imported tileset from %s", path.c_str());
}
