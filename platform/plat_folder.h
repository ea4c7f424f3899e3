// Reading a folder with the system's own calls: names come back byte for
// byte, whatever their encoding, so that each can be opened again.
#pragma once
#include <string>
#include <vector>

struct PLAT_FolderEntry {
  std::string name;       // the bytes the file system holds
  bool isFolder = false;  // a folder, or a link to one
};

// The entries of a folder (native path), "." and ".." left out, in the
// order the system gives them. False, with no entries, when it cannot be read.
bool PLAT_ReadFolder(const std::string& folder, std::vector<PLAT_FolderEntry>* entries);
