#include "toolkit/pym_config.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

// Definition and settings files are a few kilobytes; a larger one is no such file.
static const long kMaxConfigSize = 16 * 1024 * 1024;

// The length of the valid UTF-8 character at text[i], 0 when there is none.
static size_t Utf8Length(const std::string& text, size_t i) {
  const unsigned char c = (unsigned char)text[i];
  size_t n;
  unsigned int code;
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) n = 2, code = c & 0x1f;
  else if (c >= 0xe0 && c <= 0xef) n = 3, code = c & 0x0f;
  else if (c >= 0xf0 && c <= 0xf4) n = 4, code = c & 0x07;
  else return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char d = (unsigned char)text[i + k];
    if ((d & 0xc0) != 0x80) return 0;
    code = (code << 6) | (d & 0x3f);
  }
  if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10ffff))) return 0;
  if (code >= 0xd800 && code <= 0xdfff) return 0;
  return n;
}

std::string PYM_CleanConfigText(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size();) {
    size_t n = out[i] == 0 ? 0 : Utf8Length(out, i);
    if (n == 0) {
      out[i++] = '?';
    } else {
      i += n;
    }
  }
  return out;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  return s;
}

// A section as a lookup names it: in brackets, lower case; "" for the lines
// before the first section.
std::string SectionName(const char* section) {
  if (!section || !*section) return "";
  std::string s = section;
  if (s[0] != '[') s.insert(s.begin(), '[');
  if (s.back() != ']') s += ']';
  return Lower(s);
}

std::string Slot(const std::string& section, const char* key) { return section + '\0' + Lower(key); }

}  // namespace

void PYM_ConfigFile::Load(const char* path) {
  std::string text;
  FILE* f = std::fopen(path, "rb");
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxConfigSize) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  }
  if (f) std::fclose(f);
  SetText(text);
}

// A line is its first word (up to a blank, '=' or '#'), then blanks and '='
// signs, then the value with its trailing blanks cut. A word in brackets
// starts a section; a line whose first word begins with '#' is a comment. A
// word that begins with '[' is found from every section, as Allegro finds it.
void PYM_ConfigFile::SetText(const std::string& raw) {
  const std::string text = PYM_CleanConfigText(raw);
  values.clear();
  bracketed.clear();
  std::unordered_set<std::string> sections;
  std::string section;
  const size_t size = text.size();
  size_t at = 0;
  while (at < size) {
    size_t end = at;
    while (end < size && !IsLineEnd(text[end])) ++end;
    size_t p = at;
    while (p < end && IsSpace(text[p])) ++p;
    size_t nameEnd = p;
    while (nameEnd < end && !IsSpace(text[nameEnd]) && text[nameEnd] != '=' && (nameEnd == p || text[nameEnd] != '#'))
      ++nameEnd;
    size_t v = nameEnd;
    while (v < end && (IsSpace(text[v]) || text[v] == '=')) ++v;
    size_t vEnd = end;
    while (vEnd > v && IsSpace(text[vEnd - 1])) --vEnd;
    at = end + 1;

    if (nameEnd == p || text[p] == '#') continue;
    std::string name = text.substr(p, nameEnd - p);
    std::string value = text.substr(v, vEnd - v);
    if (name[0] == '[') bracketed.emplace(Lower(name), value);
    if (name.size() >= 2 && name[0] == '[' && name.back() == ']') {
      sections.insert(name);  // as Allegro lists them, "[a]" and "[A]" apart
      section = Lower(name);
      continue;
    }
    values.emplace(section + '\0' + Lower(name), value);  // the first one counts
  }
  sectionCount = (int)sections.size();
}

const char* PYM_ConfigFile::GetString(const char* section, const char* key, const char* def) const {
  const std::string name = SectionName(section);
  // Allegro keeps sections named with a leading '#' for its own use.
  if (!key || name.compare(0, 2, "[#") == 0) return def;
  const auto& table = key[0] == '[' ? bracketed : values;
  auto it = key[0] == '[' ? bracketed.find(Lower(key)) : values.find(Slot(name, key));
  if (it == table.end() || it->second.empty()) return def;
  return it->second.c_str();
}

int PYM_ConfigFile::GetInt(const char* section, const char* key, int def) const {
  const char* s = GetString(section, key, nullptr);
  return s ? (int)std::strtol(s, nullptr, 0) : def;
}

float PYM_ConfigFile::GetFloat(const char* section, const char* key, float def) const {
  const char* s = GetString(section, key, nullptr);
  return s ? (float)std::strtod(s, nullptr) : def;
}
