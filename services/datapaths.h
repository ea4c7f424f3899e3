// Where data files are found: the mod folder, then "base\", then as given.
// Paths keep the game's own '\'; they are made native only when tested.
#pragma once
#include <string>

// The path in the mod folder when a mod is active and the file is there,
// else in "base\" when it is there, else the path unchanged.
std::string ResolveDataFile(const std::string& path);
// The mod folder (when active and useMod) or "base\" joined with subFolder,
// without testing that it exists.
std::string GetDataFolderPath(const std::string& subFolder, bool useMod);
// Rewrites the buffer (room for 768 characters) as "base\" joined with its text.
void PrefixBasePath(char* buffer);

// folder, one '\' unless folder is empty or ends in '\', '/' or ':', then
// name; cut to 767 characters.
std::string JoinDataPath(const std::string& folder, const std::string& name);
