#include "toolkit/pym_fileselector.h"

#include <allegro.h>
#include <strings.h>

#include <algorithm>

#include "platform/plat_drives.h"
#include "platform/plat_folder.h"
#include "platform/plat_path.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_strings.h"

static std::string WithSeparator(const std::string& path) {
  if (path.empty() || PLAT_IsSeparator(path.back())) return path;
  return path + "/";
}

void PYM_FileSelector::Init() {
  title = "Select File";
  result.clear();
  directory.clear();
  editedName.clear();
  int f = PYM_FontHeight(PYM_FontStandard);
  x = (SCREEN_W - kWidth) / 2;
  y = (SCREEN_H - kHeight) / 2;
  // On a screen barely taller than the window its title bar stays in sight.
  if (y < f + 4) y = f + 4;

  int bw = PYM_TextWidth(PYM_FontStandard, "00000000") + 32;
  int by = y + kHeight - 42;
  okButton.PYM_CreateButton("Ok", "yes", 0, by, KEY_ENTER);
  cancelButton.PYM_CreateButton("Cancel", "cancel", 0, by, KEY_ESC);
  okButton.MakeTextButton(bw, -1);
  cancelButton.MakeTextButton(bw, -1);
  cancelButton.x = x + kWidth - cancelButton.w - 10;
  okButton.x = cancelButton.x - okButton.w - 5;

  if (editBoxHeld_) editBox.ReleaseFocus();
  editBox.Init("", "", x + 10, 0, 610, (uint16_t)(kPathMax + 1));
  editBox.y = by - 10 - editBox.h;
  editBoxHeld_ = true;
  PYM_FocusedId = editBox.focusId;  // typing goes to the name

  // As many rows as the window holds, but never over the name box (drawn
  // from one pixel inside its top).
  int rows = kHeight / (f + 1) - 5;
  int room = (editBox.y - (y + 10) - 1) / (f + 1);
  if (rows > room) rows = room;
  if (rows < 1) rows = 1;
  fileList.Init(x + 10, y + 10, kWidth - 160, rows);
  fileList.keyboard = true;
  fileList.horizontalScrolling = false;

  int driveX = fileList.x + fileList.w + 25;
  driveList.Init(driveX, fileList.y, x + kWidth - 10 - driveX, rows);
  // Long roots are cut at the list's edge: a bar under it would cover the name box.
  driveList.horizontalScrolling = false;
  driveList.Clear();
  std::vector<std::string> roots = PLAT_GetDriveRoots();
  uint32_t drives = PLAT_GetLogicalDrives();
  // Rows are named, the path kept as the second text: a path may not fit.
  for (size_t i = 0; i < roots.size() && i < 32; ++i) {
    if (!(drives & (1u << i))) continue;
    driveList.AddItem(PLAT_GetDriveName(roots[i]).c_str(), nullptr, roots[i].c_str());
  }
}

void PYM_FileSelector::SetTitle(const char* t) { title = t ? t : ""; }

void PYM_FileSelector::SetPath(const char* p) { path = p ? p : ""; }

void PYM_FileSelector::AddExtension(const char* ext) {
  if (ext) extensions.push_back(ext);
}

void PYM_FileSelector::AddImageExtensions() {
  for (const char* ext : {"BMP", "LBM", "PCX", "TGA"}) AddExtension(ext);
}

void PYM_FileSelector::Clear() {
  result.clear();
  title.clear();
  directory.clear();
  editedName.clear();
  driveList.Clear();
  fileList.Clear();
  if (editBoxHeld_) editBox.ReleaseFocus();
  editBoxHeld_ = false;
  editBox.SetText("");
  shownName_.clear();
  rowNames.clear();
  extensions.clear();
}

bool PYM_FileSelector::IsExtensionShown(const char* name) const {
  if (extensions.empty()) return true;
  std::string ext = PLAT_GetExtension(name ? name : "");
  for (const std::string& e : extensions)
    if (strcasecmp(e.c_str(), ext.c_str()) == 0) return true;
  return false;
}

std::string PYM_FileSelector::StatusText() const {
  if (extensions.empty()) return "Showing all files";
  std::string s = "Showing:";
  for (const std::string& e : extensions) s += " *." + e;
  return s;
}

static bool ByName(const std::string& a, const std::string& b) {
  int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

void PYM_FileSelector::ReadDirectory() {
  fileList.ClearItems();
  rowNames.clear();
  std::vector<std::string> folders, files;
  std::vector<PLAT_FolderEntry> entries;
  // A folder that cannot be read lists nothing but the way up.
  PLAT_ReadFolder(directory, &entries);
  for (const PLAT_FolderEntry& e : entries) {
    if (e.name.empty() || e.name[0] == '.') continue;  // ".." is added below
    if (e.isFolder) {
      folders.push_back(e.name);
    } else if (IsExtensionShown(e.name.c_str())) {
      files.push_back(e.name);
    }
  }
  std::sort(folders.begin(), folders.end(), ByName);
  std::sort(files.begin(), files.end(), ByName);
  // Items are added without a layout each, then laid out once.
  fileList.items.push_back({"..\\", "d"});
  rowNames.push_back("..");
  for (const std::string& name : folders) {
    fileList.items.push_back({PYM_DrawableText(name) + "\\", "d"});
    rowNames.push_back(name);
  }
  for (const std::string& name : files) {
    fileList.items.push_back({PYM_DrawableText(name), "f"});
    rowNames.push_back(name);
  }
  fileList.Layout();
  fileList.selected = 0;
}

bool PYM_FileSelector::EnterFolder(const std::string& folder) {
  std::string canonical = WithSeparator(PLAT_CanonicalNativePathFrom(directory, folder));
  if (canonical.empty() || canonical.size() > kPathMax) return false;
  directory = canonical;
  refresh_ = true;
  return true;
}

void PYM_FileSelector::ShowName(const std::string& native) {
  editedName = native;
  shownName_ = PYM_DrawableText(native);
  editBox.SetText(shownName_.c_str());
}

int PYM_FileSelector::ApplyName(const std::string& name) {
  if (name.empty()) return 0;
  // A typed name without a folder is taken from the current directory.
  return ApplyPath(PLAT_CanonicalPathFrom(directory, name));
}

int PYM_FileSelector::ApplyPath(const std::string& canonical) {
  if (canonical.empty() || canonical.size() > kPathMax) return 0;
  bool root = false;
  for (const std::string& r : PLAT_GetDriveRoots())
    if (WithSeparator(canonical) == r) root = true;
  // A folder, with or without its trailing separator, is opened, never chosen.
  if (root || PLAT_NativeFolderExists(canonical)) {
    if (!EnterFolder(canonical)) return 0;
    ShowName(directory);
    return 1;
  }
  std::string chosen = canonical;
  // A new name takes the first filter's extension, unless it already has
  // one of the filters' (with several filters, "out.tga" stays a TGA).
  if (!extensions.empty() && !PLAT_NativeFileExists(chosen) &&
      !IsExtensionShown(PLAT_GetFilename(chosen).c_str()))
    chosen = PLAT_ReplaceExtension(chosen, extensions[0]);
  if (chosen.size() > kPathMax) return 0;
  result = chosen;
  return 2;
}

bool PYM_FileSelector::PickRow(int i) {
  if (i < 0 || i >= (int)rowNames.size()) return false;
  bool folder = i < (int)fileList.items.size() && fileList.items[(size_t)i].text2 == "d";
  std::string name = PLAT_CanonicalNativePathFrom(directory, rowNames[(size_t)i] + (folder ? "/" : ""));
  if (name.empty() || name.size() > kPathMax) return false;
  ShowName(name);
  return true;
}

int PYM_FileSelector::ApplyEditBox() {
  std::string typed = editBox.GetText();
  if (!shownName_.empty() && typed == shownName_) return ApplyPath(editedName);
  editedName = typed;
  return ApplyName(typed);
}

bool PYM_FileSelector::Run() {
  int f = PYM_FontHeight(PYM_FontStandard);
  // The start path is in the game's form; from here on paths are native.
  directory = PLAT_CanonicalPath(PLAT_ReplaceFilename(path, ""));
  if (directory.empty()) directory = ".";
  fileList.selected = 0;
  refresh_ = true;
  std::string status = StatusText();
  int lastSelected = -1;

  for (;;) {
    PYM_InputFrame();
    bool refreshed = refresh_;
    if (refresh_) {
      std::string canonical = WithSeparator(PLAT_CanonicalNativePathFrom("/", directory));
      if (!canonical.empty() && canonical.size() <= kPathMax) directory = canonical;
      ReadDirectory();
      refresh_ = false;
    }
    if (!fileList.items.empty() && (refreshed || fileList.selected != lastSelected)) {
      if (refreshed)
        ShowName(directory);
      else
        PickRow(fileList.selected);
    }
    lastSelected = fileList.selected;

    PYM_ClearAndBegin2D();
    PYM_SetClipRect(x, y - f - 4, kWidth + 1, kHeight + f + 5);  // a long title stops at the edge
    PYM_DrawPanel(x, y - f - 4, x + kWidth, y + kHeight, 255, "%s (%s)", title.c_str(),
                  PYM_DrawableText(directory).c_str());
    PYM_ClearClipRect();

    bool ok = false;
    std::string okName;
    fileList.Update();
    int clicked = fileList.doubleClicked;
    fileList.doubleClicked = -1;
    if (clicked >= 0 && clicked < (int)fileList.items.size() && clicked < (int)rowNames.size()) {
      // A folder row opens its folder; it is never the chosen file.
      if (fileList.items[(size_t)clicked].text2 == "d")
        EnterFolder(rowNames[(size_t)clicked]);
      else
        ok = PickRow(clicked);
    }

    driveList.Update();
    int drive = driveList.doubleClicked;
    driveList.doubleClicked = -1;
    if (drive >= 0 && drive < (int)driveList.items.size())
      EnterFolder(driveList.items[(size_t)drive].text2);

    editBox.Update();
    if (okButton.Update()) ok = true;
    if (ok) {
      if (ApplyEditBox() == 2) {
        PYM_End2DAndFlip();
        return true;
      }
    }
    if (cancelButton.Update() || PYM_CloseRequested()) {
      PYM_End2DAndFlip();
      return false;
    }
    PYM_DrawText(PYM_FontStandard, x + 5, y + kHeight - f - 5, PYM_ColourBlack, status.c_str());
    PYM_End2DAndFlip();
  }
}

bool PYM_ChooseFile(const char* title, const std::string& start,
                    const std::vector<std::string>& extensions, std::string* chosen) {
  PYM_FileSelector selector;
  selector.Clear();
  selector.Init();
  selector.SetTitle(title);
  selector.SetPath(start.c_str());
  for (const std::string& e : extensions) selector.AddExtension(e.c_str());
  // The selector opens and closes its own frames.
  const bool was2D = PYM_In2D;
  if (was2D) PYM_End2D(0);
  const bool ok = selector.Run() && !selector.result.empty();
  if (ok) *chosen = selector.result;
  selector.Clear();
  PYM_ClearKeyBuffer();
  if (was2D) PYM_Begin2D();
  return ok;
}
