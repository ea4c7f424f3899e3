// Allegro's configuration reader, handed only text it can read: it loops for
// ever on some bytes that are not UTF-8 (a run of 0xFF, for one), and writes
// past its line buffer on long lines of characters of several bytes. The
// game's definition and settings files are plain ASCII.
#pragma once
#include <string>

// Every byte outside printable ASCII and control characters (NUL, and every
// byte from 0x80 up) becomes '?'.
std::string PYM_CleanConfigText(const std::string& text);
// Makes the file (native path) Allegro's current configuration, as
// set_config_file does, from its cleaned text. A missing or unreadable file,
// or one that is no regular file, reads as empty.
void PYM_SetConfigFile(const char* path);
