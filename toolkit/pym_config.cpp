/*
 * Loads a file into memory, cleans its bytes and gives the result to Allegro as the current
 * configuration.
 */
#include "toolkit/pym_config.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>

// Definition and settings files are a few kilobytes; a larger one is no such file.
static const long kMaxConfigSize = 16 * 1024 * 1024;

std::string PYM_CleanConfigText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == 0 || (unsigned char)c >= 0x80) c = '?';
  return out;
}

void PYM_SetConfigFile(const char* path) {
  std::string text;
  FILE* f = std::fopen(path, "rb");
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxConfigSize) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  }
  if (f) std::fclose(f);
  std::string clean = PYM_CleanConfigText(text);
  // Runs even with empty text, so an earlier configuration does not linger.
  set_config_data(clean.data(), (int)clean.size());
}
