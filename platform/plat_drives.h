// The drive list of the file selector. Linux has no drive letters: its
// "drives" are the file system's root, the user's home folder and, when
// neither of those holds it, the working folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Bit n set for the n-th root of PLAT_GetDriveRoots.
uint32_t PLAT_GetLogicalDrives();
// The roots, each ending in '/': "/" first, then the home folder, then the
// working folder when it lies outside the home folder.
std::vector<std::string> PLAT_GetDriveRoots();
// The same from given home and working folders (either may be empty).
std::vector<std::string> PLAT_DriveRootsFor(const std::string& home, const std::string& work);
// A short name for a root to show: "/", "Home" or "Game folder".
std::string PLAT_GetDriveName(const std::string& root);
