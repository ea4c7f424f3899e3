/*
 * Walks the folder once and marks each entry as a folder or not, asking stat only where the
 * directory record cannot tell.
 */
#include "platform/plat_folder.h"

#include <dirent.h>
#include <sys/stat.h>

bool PLAT_ReadFolder(const std::string& folder, std::vector<PLAT_FolderEntry>* entries) {
  entries->clear();
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    PLAT_FolderEntry e;
    e.name = name;
    if (d->d_type == DT_DIR) {
      e.isFolder = true;
    } else if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
      // stat follows links, so a link to a folder counts as one; a dangling link makes it fail and
      // is listed as no folder.
      struct stat st;
      e.isFolder = stat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries->push_back(e);
  }
  closedir(dir);
  return true;
}
