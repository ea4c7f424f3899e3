// The game's reader of definition and settings files (section names in
// square brackets, "key = value" lines). It reads them the way Allegro's
// configuration routines do, but finds a key in constant time, keeps UTF-8
// text, and never hands the text to Allegro, whose reader loops for ever on
// some bytes that are not UTF-8 and writes past its line buffer on long
// lines of characters of several bytes.
#pragma once
#include <string>
#include <unordered_map>

// Valid UTF-8 is kept as it is; every byte that is not part of a valid UTF-8
// character (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code beyond U+10FFFF) and every NUL becomes '?'.
std::string PYM_CleanConfigText(const std::string& text);

class PYM_ConfigFile {
 public:
  // Reads the file (native path) as its cleaned text. A missing or
  // unreadable file, one that is no regular file, or one above 16 MB reads
  // as empty.
  void Load(const char* path);
  // Reads the text (cleaned first) in place of the file's.
  void SetText(const std::string& text);

  // As Allegro's get_config_string: names ignore case; the first line of the
  // key in any section of that name counts; a missing key or an empty value
  // gives the default. An empty or null section names the lines before the
  // first section.
  const char* GetString(const char* section, const char* key, const char* def) const;
  // As get_config_int: strtol with base 0 ("010" is 8, "0x10" 16, "12abc" 12),
  // cut to int; a missing key or an empty value gives the default.
  int GetInt(const char* section, const char* key, int def) const;
  // As get_config_float: strtod ("1e3" is 1000).
  float GetFloat(const char* section, const char* key, float def) const;
  // The number of distinct section headers, as Allegro's list_config_sections
  // counts them (there "[a]" and "[A]" are two).
  int SectionCount() const { return sectionCount; }

 private:
  std::unordered_map<std::string, std::string> values;     // section '\0' key, both lower case
  std::unordered_map<std::string, std::string> bracketed;  // lines whose word begins with '['; any section
  int sectionCount = 0;
};
