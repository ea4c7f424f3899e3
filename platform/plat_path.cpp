/*
 * Treats paths as plain text, except in the existence tests and the getcwd call. The splitting
 * helpers all rest on LastSeparator, so folder part plus file name spells the path again. The
 * canonical forms turn '\' into '/' first and then share one native routine. That routine folds
 * the parts without looking at the disk, so symbolic links are not resolved.
 */
#include "platform/plat_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string PLAT_NativePath(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool PLAT_IsSeparator(char c) { return c == '\\' || c == '/'; }

static size_t LastSeparator(const std::string& path) {
  // i stays one past the character tested, so the unsigned count can end at 0 without wrapping.
  for (size_t i = path.size(); i > 0; --i)
    if (PLAT_IsSeparator(path[i - 1])) return i - 1;
  return std::string::npos;
}

std::string PLAT_GetFilename(const std::string& path) {
  size_t s = LastSeparator(path);
  return s == std::string::npos ? path : path.substr(s + 1);
}

std::string PLAT_GetPath(const std::string& path) {
  size_t s = LastSeparator(path);
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string PLAT_GetExtension(const std::string& path) {
  // Only the name is searched: in "a.b\noext" the dot belongs to the folder, and the extension is
  // "".
  std::string name = PLAT_GetFilename(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string PLAT_ReplaceFilename(const std::string& path, const std::string& filename) {
  return PLAT_GetPath(path) + filename;
}

std::string PLAT_ReplaceExtension(const std::string& path, const std::string& ext) {
  std::string folder = PLAT_GetPath(path);
  std::string name = PLAT_GetFilename(path);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return folder + name + "." + ext;
}

std::string PLAT_AppendFilename(const std::string& folder, const std::string& name) {
  // An empty folder must add no separator, or "game" would turn into a path from the root.
  if (folder.empty() || PLAT_IsSeparator(folder.back())) return folder + name;
  return folder + "\\" + name;
}

bool PLAT_NativeFileExists(const std::string& native) {
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PLAT_NativeFolderExists(const std::string& native) {
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PLAT_FileExists(const std::string& path) { return PLAT_NativeFileExists(PLAT_NativePath(path)); }

bool PLAT_FolderExists(const std::string& path) {
  return PLAT_NativeFolderExists(PLAT_NativePath(path));
}

std::string PLAT_CanonicalPathFrom(const std::string& base, const std::string& path) {
  return PLAT_CanonicalNativePathFrom(PLAT_NativePath(base), PLAT_NativePath(path));
}

std::string PLAT_CanonicalNativePathFrom(const std::string& base, const std::string& path) {
  std::string native = path;
  if (native.empty() || native[0] != '/') {
    if (base.empty() || base[0] != '/') return "";
    native = base + "/" + native;
  }
  // native starts with '/' by now, so back() is valid even for an empty path, which gives the base
  // folder with a trailing '/'.
  bool trailing = native.back() == '/';
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < native.size()) {
    size_t j = native.find('/', i);
    if (j == std::string::npos) j = native.size();
    std::string part = native.substr(i, j - i);
    if (part == "..") {
      // At the root there is nothing left to drop, so "/a/b" with "../../.." ends at "/".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  if (out.empty()) return "/";
  // "." or ".." at the end name a folder too.
  std::string last = native.substr(native.rfind('/') + 1);
  if (trailing || last == "." || last == "..") out += "/";
  return out;
}

std::string PLAT_CanonicalPath(const std::string& path) {
  char buffer[4096];
  // Without a working folder an absolute path still resolves; the empty base makes a relative one
  // come out as "".
  if (!getcwd(buffer, sizeof buffer)) return PLAT_CanonicalPathFrom("", path);
  return PLAT_CanonicalPathFrom(buffer, path);
}
