/*
 * Builds the roots anew on each call from HOME (or the password entry) and the working folder.
 * AsRoot brings both to one form, absolute and ending in '/', so plain string comparison tells
 * whether home holds the working folder.
 */
#include "platform/plat_drives.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/plat_path.h"

static std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home && *home) return home;
  struct passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

static std::string WorkingFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

static std::string AsRoot(const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return "";
  std::string root = PLAT_CanonicalPath(folder);
  // Without the final '/', "/home/a2" would seem to lie inside "/home/a".
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

std::vector<std::string> PLAT_DriveRootsFor(const std::string& home, const std::string& work) {
  std::vector<std::string> roots = {"/"};
  std::string h = AsRoot(home), w = AsRoot(work);
  if (!h.empty() && h != "/" && PLAT_FolderExists(h)) roots.push_back(h);
  // roots[1] exists when home was accepted; a missing home hides nothing.
  bool inHome = roots.size() > 1 && w.compare(0, roots[1].size(), roots[1]) == 0;
  if (!w.empty() && w != "/" && !inHome && PLAT_FolderExists(w)) roots.push_back(w);
  return roots;
}

std::vector<std::string> PLAT_GetDriveRoots() {
  return PLAT_DriveRootsFor(HomeFolder(), WorkingFolder());
}

uint32_t PLAT_GetLogicalDrives() {
  size_t n = PLAT_GetDriveRoots().size();
  // Three roots give 8 - 1 = 7; shifting by 32 would be undefined.
  return n >= 32 ? 0xffffffffu : (1u << n) - 1u;
}

std::string PLAT_GetDriveName(const std::string& root) {
  if (root == "/") return "/";
  if (root == AsRoot(HomeFolder())) return "Home";
  return "Game folder";
}
