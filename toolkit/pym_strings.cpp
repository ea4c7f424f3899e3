/*
 * Measures, cuts and wraps text, and reduces names to characters the fonts can draw. Wrapping
 * works paragraph by paragraph, adding words while the measured pixel width still fits, and drops
 * lines from the middle only once the whole text is broken. The conversion of names decodes UTF-8
 * just far enough to know how many bytes one '?' stands for.
 */
#include "toolkit/pym_strings.h"

#include <string>
#include <vector>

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
  // Leaves room for the terminator: 0 to 510 is 511 characters and fits, 0 to 511 is refused.
  if ((long)to - from + 1 >= (long)sizeof buffer) return nullptr;
  int n = 0;
  // Walks up to the start one character at a time, so nothing past the terminator is read.
  for (int i = 0; i < from; ++i)
    if (text[i] == '\0') {  // from lies past the end
      buffer[0] = '\0';
      return buffer;
    }
  for (int i = from; i <= to && text[i] != '\0'; ++i) buffer[n++] = text[i];
  buffer[n] = '\0';
  return buffer;
}

static bool Fits(FONT* font, const std::string& line, int width) {
  return PYM_TextWidth(font, line.c_str()) <= width;
}

// One paragraph into lines, greedily.
static void WrapParagraph(FONT* font, const std::string& text, int width,
                          std::vector<std::string>* lines) {
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    // Skips one space only, so two spaces in a row yield an empty word and both survive inside a
    // line; at the start of a line they vanish.
    i = end < text.size() ? end + 1 : end;
    std::string joined = line.empty() ? word : line + " " + word;
    if (Fits(font, joined, width)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines->push_back(line);
    line.clear();
    // A word wider than a line is cut into pieces that fit (at least one
    // character each, so a very narrow width still ends).
    while (!word.empty() && !Fits(font, word, width)) {
      size_t n = 1;
      while (n < word.size() && Fits(font, word.substr(0, n + 1), width)) ++n;
      lines->push_back(word.substr(0, n));
      word.erase(0, n);
    }
    // The rest of a cut word opens the next line, and later words may join it.
    line = word;
  }
  // An empty paragraph still gives one empty line, which keeps blank lines in the text.
  if (!line.empty() || lines->empty()) lines->push_back(line);
}

std::vector<std::string> PYM_WrapText(FONT* font, const std::string& text, int width, int maxLines) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::vector<std::string> paragraph;
    WrapParagraph(font, text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                  width, &paragraph);
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Three is the least that holds the first line, the dots and one last line. Ten lines with
  // maxLines 5 become 1, "...", 8, 9, 10.
  if (maxLines < 3) maxLines = 3;
  if ((int)lines.size() > maxLines) {
    std::vector<std::string> kept;
    kept.push_back(lines.front());
    kept.push_back("...");
    kept.insert(kept.end(), lines.end() - (maxLines - 2), lines.end());
    lines = kept;
  }
  return lines;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0.
static size_t Utf8Length(const std::string& text, size_t i) {
  unsigned char c = (unsigned char)text[i];
  size_t n;
  unsigned int cp;
  // C0 and C1 could only begin over-long forms, so two-byte sequences need no range check later.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = (unsigned char)text[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
    cp = cp << 6 | (d & 0x3F);
  }
  // Over-long forms, surrogates and code points past U+10FFFF are no UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

std::string PYM_DrawableText(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = (unsigned char)bytes[i];
    if (c >= 32 && c <= 126) {
      out += (char)c;
      ++i;
      continue;
    }
    out += '?';
    size_t n = c >= 0x80 ? Utf8Length(bytes, i) : 0;
    i += n ? n : 1;
  }
  return out;
}
