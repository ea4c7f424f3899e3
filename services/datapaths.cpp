/*
 * Builds data file paths by joining a folder and a name, and looks for a file in the mod folder
 * before the base folder. The length cut in JoinDataPath is what lets PrefixBasePath write its
 * result back into a fixed buffer.
 */
#include "services/datapaths.h"

#include <cstring>

#include "services/settings.h"
#include "platform/plat_path.h"

static const size_t kPathBuffer = 768;

std::string JoinDataPath(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  if (!joined.empty()) {
    char last = joined.back();
    if (last != '\\' && last != '/' && last != ':') joined += '\\';
  }
  joined += name;
  // At most 767 characters remain, which leaves one of the 768 for the terminator.
  if (joined.size() > kPathBuffer - 1) joined.resize(kPathBuffer - 1);
  return joined;
}

std::string ResolveDataFile(const std::string& path) {
  if (TheSettings.ModActive) {
    std::string inMod = JoinDataPath(TheSettings.ModDirectory, path);
    if (PLAT_FileExists(inMod)) return inMod;
  }
  std::string inBase = JoinDataPath("base", path);
  if (PLAT_FileExists(inBase)) return inBase;
  return path;
}

std::string GetDataFolderPath(const std::string& subFolder, bool useMod) {
  bool mod = TheSettings.ModActive && useMod;
  return JoinDataPath(mod ? TheSettings.ModDirectory : std::string("base\\"), subFolder);
}

void PrefixBasePath(char* buffer) {
  if (!buffer) return;
  // The text is copied out first, since the result overwrites the same buffer.
  std::string joined = JoinDataPath("base\\", std::string(buffer, strnlen(buffer, kPathBuffer - 1)));
  memcpy(buffer, joined.c_str(), joined.size() + 1);
}
