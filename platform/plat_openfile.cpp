/*
 * Opens first and then asks the open descriptor what it is, so the type and size belong to the
 * very file handed back.
 */
#include "platform/plat_openfile.h"

#include <sys/stat.h>

FILE* PLAT_OpenRegularFile(const std::string& nativePath, uint64_t* size, std::string* reason) {
  if (reason) reason->clear();
  FILE* f = std::fopen(nativePath.c_str(), "rb");
  if (!f) return nullptr;
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    if (reason) *reason = "it is not a file";
    return nullptr;
  }
  if (size) *size = (uint64_t)st.st_size;
  return f;
}
