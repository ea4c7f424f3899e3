/*
 * Saves in steps that share one PLAT_ReplacingFile: opening follows links, checks the target and
 * makes a temporary file, the caller writes to fd, and then either the commit renames it or the
 * discard removes it. The temporary file sits in the target's folder because rename cannot cross
 * file systems. An fd of -1 and an empty temp mean there is nothing left to clean up, so
 * discarding after a commit, or twice, does no harm.
 */
#include "platform/plat_replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The path a chain of symbolic links ends at (the path itself when it is no
// link, or when the last link dangles: the save then creates that file).
bool FollowLinks(const std::string& path, std::string* out) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *out = at;
      return true;
    }
    std::string link(4096, '\0');
    ssize_t n = readlink(at.c_str(), &link[0], link.size());
    // readlink cuts a long target without notice, so a full buffer counts as failure.
    if (n < 0 || (size_t)n >= link.size()) return false;
    link.resize((size_t)n);
    // A relative link counts from its own folder: "/a/l" holding "b/f" leads to "/a/b/f".
    at = link[0] == '/' ? link : FolderOf(at) + "/" + link;
  }
  return false;  // a loop of links
}

}  // namespace

bool PLAT_OpenReplacing(const std::string& path, PLAT_ReplacingFile* file, std::string* why) {
  file->fd = -1;
  file->temp.clear();
  if (!FollowLinks(path, &file->target)) {
    *why = "its links lead nowhere";
    return false;
  }
  const std::string& target = file->target;
  struct stat st;
  bool exists = stat(target.c_str(), &st) == 0;
  mode_t mode;
  if (exists) {
    if (S_ISDIR(st.st_mode)) {
      *why = "a folder of that name exists";
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      *why = "it is not a regular file";
      return false;
    }
    // Read-only for this user, or for everyone (which binds even the super-user).
    if (access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
      *why = "the file is read-only";
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
    // The mask can be read just by setting it, so it is put back at once; 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::string temp = FolderOf(target) + "/.mubsave.XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    *why = errno == EACCES || errno == EROFS ? "the folder is read-only" : "no temporary file can be made beside it";
    return false;
  }
  // mkstemp made the file 0600; without this the saved file would lose the mode worked out above.
  fchmod(fd, mode);
  file->fd = fd;
  file->temp = temp;
  return true;
}

bool PLAT_CommitReplacing(PLAT_ReplacingFile* file, std::string* why) {
  if (file->fd >= 0) {
    // A caller that closed fd must have set it to -1, or the number is closed twice.
    close(file->fd);
    file->fd = -1;
  }
  if (file->temp.empty() || rename(file->temp.c_str(), file->target.c_str()) != 0) {
    *why = "the new file cannot take the old one's place";
    PLAT_DiscardReplacing(file);
    return false;
  }
  file->temp.clear();
  return true;
}

void PLAT_DiscardReplacing(PLAT_ReplacingFile* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
  if (!file->temp.empty()) unlink(file->temp.c_str());
  file->temp.clear();
}
