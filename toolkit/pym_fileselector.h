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
  std::string editedName;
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
  // The current directory becomes the folder (canonical, relative to the
  // current one); false, and nothing changed, when the path is too long.
  bool EnterFolder(const std::string& folder);
  // What Ok does with a name: 1 it named a folder, now the current
  // directory; 2 it is the choice, now in result; 0 nothing (empty or too long).
  int ApplyName(const std::string& name);
  // "Showing all files" or "Showing: *.EXT ...".
  std::string StatusText() const;

 private:
  bool editBoxHeld_ = false;  // the edit box holds a focus id
  bool refresh_ = false;
};
