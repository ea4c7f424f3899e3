/*
 * Measures a run of letters and cuts a piece out of a text, for callers that need no string object
 * of their own.
 */
#include "toolkit/pym_strings.h"

#include <string>

#include "toolkit/pym_draw.h"

int PYM_TextWidthOfWs(FONT* font, int n) {
  if (n <= 0) return 0;
  return PYM_TextWidth(font, std::string((size_t)n, 'W').c_str());
}

char* PYM_Substring(const char* text, int from, int to) {
  static char buffer[512];
  if (!text || from < 0) return nullptr;
  if (to < from) {
    buffer[0] = '\0';
    return buffer;
  }
  // The count must stay below 512 to leave room for the closing NUL.
  if ((long)to - from + 1 >= (long)sizeof buffer) return nullptr;
  int n = 0;
  // Walks up to from, since indexing straight there could read beyond a shorter text.
  for (int i = 0; i < from; ++i)
    if (text[i] == '\0') {  // from lies past the end
      buffer[0] = '\0';
      return buffer;
    }
  for (int i = from; i <= to && text[i] != '\0'; ++i) buffer[n++] = text[i];
  buffer[n] = '\0';
  return buffer;
}
