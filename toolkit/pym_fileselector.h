// The toolkit's modal file dialog: a file list with extension filters, the
// list of drives (roots), a file-name box and Ok / Cancel.
#pragma once
#include <string>
#include <vector>

#include "toolkit/pym_button.h"
#include "toolkit/pym_editbox.h"
#include "toolkit/pym_listbox.h"

class PYM_FileSelector {
 public:
  static const int kWidth = 630, kHeight = 470;
  static const size_t kPathMax = 767;  // paths fit buffers of 768 characters

  int x = 0, y = 0;
  std::string title;
  std::string path;        // the start path
  std::string directory;   // the current directory, native, ending in '/'
  std::string editedName;  // native, byte for byte
  // The name of each file-list row as the folder holds it (the rows show
  // what the font can draw of it).
  std::vector<std::string> rowNames;
  std::vector<std::string> extensions;  // without the dot
  PYM_ListBox driveList;
  PYM_ListBox fileList;
  PYM_Button okButton, cancelButton;
  PYM_EditBox editBox;
  std::string result;

  PYM_FileSelector() = default;
  PYM_FileSelector(const PYM_FileSelector&) = delete;
  PYM_FileSelector& operator=(const PYM_FileSelector&) = delete;

  void Init();
  void SetTitle(const char* title);
  void SetPath(const char* path);
  void AddExtension(const char* ext);
  void AddImageExtensions();
  // True with the chosen path in result; false on Cancel.
  bool Run();
  void Clear();
  bool IsExtensionShown(const char* name) const;

  // The steps of the run that need no screen.
  // Lists the current directory: ".." and the folders ("name\\", second
  // text "d") first, then the files the filters show ("f"), each group
  // sorted by name; names beginning with '.' are left out.
  void ReadDirectory();
  // The current directory becomes the folder (native, canonical, relative
  // to the current one); false, and nothing changed, when the path is too long.
  bool EnterFolder(const std::string& folder);
  // What Ok does with a typed name (in the game's form, '\\' a separator):
  // 1 it named a folder, now the current directory; 2 it is the choice, now
  // in result; 0 nothing (empty or too long).
  int ApplyName(const std::string& name);
  // The same for an absolute native path, taken byte for byte.
  int ApplyPath(const std::string& native);
  // What a click or double click on row i does with the name box: it
  // shows the row's path; Ok then takes the path with the row's bytes.
  // False when there is no such row or its path is too long.
  bool PickRow(int i);
  // Ok: the path picked last while the name box still shows it, else the
  // typed text. As ApplyName.
  int ApplyEditBox();
  // "Showing all files" or "Showing: *.EXT ...".
  std::string StatusText() const;

 private:
  bool editBoxHeld_ = false;  // the edit box holds a focus id
  bool refresh_ = false;
  std::string shownName_;  // what the name box was given for editedName

  void ShowName(const std::string& native);
};

// What every caller does with the selector: one set up with the title, the
// start path and the filters (without the dot) is run; then the key buffer
// is emptied and 2D mode is as the caller had it. True with the chosen path
// (never empty) in *chosen; false, *chosen unchanged, on Cancel.
bool PYM_ChooseFile(const char* title, const std::string& start,
                    const std::vector<std::string>& extensions, std::string* chosen);
