// Opening an outside file for a check before a library reads it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Opens a regular file (native path) for reading, with its size. Null when it
// cannot be opened (reason "") or is a folder or device ("it is not a file").
FILE* PLAT_OpenRegularFile(const std::string& nativePath, uint64_t* size, std::string* reason);
