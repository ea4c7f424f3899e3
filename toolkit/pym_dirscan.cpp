/*
 * Walks a folder through Allegro's find calls and gathers its entries into one flat list. Scan
 * resets the list and the set of visited folders, then ScanDirectory calls itself for sub-folders,
 * passing down a growing relative path. A folder's entry comes before those of its contents,
 * otherwise in the order found.
 */
#include "toolkit/pym_dirscan.h"

#include <allegro.h>
#include <sys/stat.h>

#include "platform/plat_path.h"

// An empty path stays empty, since a lone separator would turn it into the root folder.
static std::string WithSeparator(const std::string& path) {
  if (path.empty() || PLAT_IsSeparator(path.back())) return path;
  return path + "\\";
}

bool PYM_FileList::Scan(const char* path, const char* mask, int mode, bool recursive) {
  root = WithSeparator(path ? path : "");
  entries.clear();
  visited_.clear();
  ScanDirectory(root, "", mask ? mask : "*", mode, recursive);
  visited_.clear();
  return true;
}

void PYM_FileList::Clear() {
  entries.clear();
  root.clear();
}

// relative is the folder's own path below root ("" for root itself, else
// ending in a separator).
void PYM_FileList::ScanDirectory(const std::string& path, const std::string& relative,
                                 const char* mask, int mode, bool recursive) {
  std::string folder = WithSeparator(path);
  // Links are followed, so a folder is known by what it is, not by its path.
  struct stat st;
  if (stat(PLAT_NativePath(folder).c_str(), &st) == 0 &&
      !visited_.insert({(uint64_t)st.st_dev, (uint64_t)st.st_ino}).second)
    return;
  std::string pattern = PLAT_NativePath(folder + mask);
  const int every = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC | FA_ARCH;
  struct al_ffblk info;
  if (al_findfirst(pattern.c_str(), &info, every) != 0) return;
  do {
    // Besides hidden names this drops "." and "..", which would lead the recursion back.
    if (info.name[0] == '.') continue;
    PYM_FileEntry entry;
    entry.name = info.name;
    entry.fullPath = folder + entry.name;
    entry.relativePath = relative + entry.name;
    entry.isDirectory = (info.attrib & FA_DIREC) != 0;
    if (entry.isDirectory) {
      if (mode == PYM_SCAN_ALL || mode == PYM_SCAN_DIRECTORIES) entries.push_back(entry);
      if (recursive) {
        // Below "sub", relative is "sub\", so a file there gets "sub\name". Folders are entered
        // even when the mode lists only files.
        ScanDirectory(entry.fullPath, entry.relativePath + "\\", mask, mode, recursive);
        *allegro_errno = 0;
      }
    } else if (mode == PYM_SCAN_ALL || mode == PYM_SCAN_FILES) {
      uint64_t size = al_ffblk_get_size(&info);
      // The field is signed 32-bit: 3000000000 bytes are stored as 2147483647.
      entry.size = size > 0x7fffffff ? 0x7fffffff : (int32_t)size;
      entries.push_back(entry);
    }
  } while (al_findnext(&info) == 0);
  al_findclose(&info);
}
