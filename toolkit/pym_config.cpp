#include "toolkit/pym_config.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cstdio>

// Definition and settings files are a few kilobytes; a larger one is no such file.
static const long kMaxConfigSize = 16 * 1024 * 1024;

// The length of the well-formed UTF-8 character at s (n bytes left), 0 when
// the bytes there are not one.
static size_t CharLength(const unsigned char* s, size_t n) {
  unsigned char c = s[0];
  if (c < 0x80) return 1;
  size_t length;
  uint32_t min, code;
  if ((c & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = c & 0x07;
  } else {
    return 0;
  }
  if (length > n) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[i] & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string PYM_CleanConfigText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const unsigned char* s = (const unsigned char*)text.data();
  for (size_t i = 0; i < text.size();) {
    size_t length = CharLength(s + i, text.size() - i);
    if (length == 0 || s[i] == 0) {
      out += '?';
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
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
  set_config_data(clean.data(), (int)clean.size());
}
