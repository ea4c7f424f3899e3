// Listing a folder, optionally with its sub-folders.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct PYM_FileEntry {
  std::string name;          // the entry's own name
  std::string fullPath;      // the scanned folder followed by the name
  std::string relativePath;  // the path below the scan's root ("sub\name")
  bool isDirectory = false;
  int32_t size = 0;          // bytes; 0 for folders
};

// Scan modes.
enum { PYM_SCAN_ALL = 0, PYM_SCAN_FILES = 1, PYM_SCAN_DIRECTORIES = 2 };

class PYM_FileList {
 public:
  std::string root;  // the scanned path with a trailing separator
  std::vector<PYM_FileEntry> entries;

  // Lists path's entries matching mask (mode 0 files and folders, 1 files,
  // 2 folders). Recursion enters only sub-folders whose names match the mask
  // too, and each real folder once: a folder reached again through a link
  // (one that loops back to a folder above it, say) is listed but not
  // entered. A folder that does not exist gives an empty list. Always true.
  // Needs Allegro installed (the finding routines report through its errno).
  bool Scan(const char* path, const char* mask, int mode, bool recursive);
  void Clear();

 private:
  // The device and inode of every folder entered by the scan under way.
  std::set<std::pair<uint64_t, uint64_t>> visited_;
  void ScanDirectory(const std::string& path, const std::string& relative, const char* mask,
                     int mode, bool recursive);
};
