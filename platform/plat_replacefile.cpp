#include "platform/plat_replacefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files of a save of the same target that nobody
// holds: their writer was killed or crashed before it could rename them.
void RemoveAbandonedTemps(const std::string& folder, const std::string& prefix) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string path = folder + "/" + name;
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, now;
    // Locked means a live writer; the name is checked again under the lock,
    // in case it was renamed or replaced meanwhile.
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &now) == 0 && SameFile(held, now))
      unlink(path.c_str());
    close(fd);
  }
  closedir(dir);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PLAT_ReplacingTempPrefix(const std::string& target) {
  // FNV-1a of the base name keeps the name short for any target.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : BaseName(target)) h = (h ^ c) * 1099511628211ull;
  char text[40];
  snprintf(text, sizeof text, ".mubsave.%016llx.", (unsigned long long)h);
  return text;
}

bool PLAT_OpenReplacing(const std::string& path, PLAT_ReplacingFile* file, std::string* why) {
  file->fd = -1;
  file->lockFd = -1;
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
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const std::string folder = FolderOf(target), prefix = PLAT_ReplacingTempPrefix(target);
  RemoveAbandonedTemps(folder, prefix);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string temp = folder + "/" + prefix + "XXXXXX";
    int fd = mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0) {
      *why = errno == EACCES || errno == EROFS ? "the folder is read-only" : "no temporary file can be made beside it";
      return false;
    }
    // Another save may have taken the file for abandoned between its making
    // and the lock: then it is gone, and a new one is made.
    struct stat mine, named;
    int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockFd < 0 || flock(lockFd, LOCK_EX) != 0 || fstat(fd, &mine) != 0 ||
        lstat(temp.c_str(), &named) != 0 || !SameFile(mine, named)) {
      if (lockFd >= 0) close(lockFd);
      close(fd);
      continue;
    }
    fchmod(fd, mode);
    file->fd = fd;
    file->lockFd = lockFd;
    file->temp = temp;
    return true;
  }
  *why = "no temporary file can be made beside it";
  return false;
}

bool PLAT_CommitReplacing(PLAT_ReplacingFile* file, std::string* why) {
  if (file->fd >= 0) {
    close(file->fd);
    file->fd = -1;
  }
  if (file->temp.empty() || rename(file->temp.c_str(), file->target.c_str()) != 0) {
    *why = "the new file cannot take the old one's place";
    PLAT_DiscardReplacing(file);
    return false;
  }
  file->temp.clear();
  if (file->lockFd >= 0) close(file->lockFd);
  file->lockFd = -1;
  return true;
}

void PLAT_DiscardReplacing(PLAT_ReplacingFile* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
  if (!file->temp.empty()) unlink(file->temp.c_str());
  file->temp.clear();
  // Released only once the file is gone, so no one removes it for us.
  if (file->lockFd >= 0) close(file->lockFd);
  file->lockFd = -1;
}
