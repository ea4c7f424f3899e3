#include "platform/plat_drives.h"

uint32_t PLAT_GetLogicalDrives() { return 1u; }

std::vector<std::string> PLAT_GetDriveRoots() { return {"/"}; }
