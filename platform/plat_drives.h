// The drive list of the file selector. Linux has one root.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Bit n set for each drive: on Linux bit 0 alone, standing for "/".
uint32_t PLAT_GetLogicalDrives();
// The roots of the drives the bits name, in order.
std::vector<std::string> PLAT_GetDriveRoots();
