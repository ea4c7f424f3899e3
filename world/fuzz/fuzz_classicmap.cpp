// Fuzz entry for the classic map import: the input is a classic map file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/map.h"

// Writes each input to one scratch file, imports it into a map that already holds a title, an
// object and a sprite, and aborts when the outcome breaks a rule. A refused import must leave the
// earlier contents and an error text; an accepted one must give consistent sizes, valid tiles and
// well-formed message statements. The first call makes the scratch file, later calls overwrite it,
// and it is removed at exit.
static std::string scratch;

// A message statement passes its text as one string literal and nothing else.
static bool IsMessageStatement(const std::string& s) {
  const std::string start = "SC_GameMessage(\"", end = "\");";
  // The length test comes first: it keeps the two fixed parts from overlapping and the
  // subtractions below from wrapping.
  if (s.size() < start.size() + end.size() || s.compare(0, start.size(), start) != 0 ||
      s.compare(s.size() - end.size(), end.size(), end) != 0)
    return false;
  for (size_t i = start.size(); i < s.size() - end.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c < 32 || c == '"') return false;
    if (c == '\\') {
      // A backslash needs a partner before the closing quote. Text ending in a lone backslash
      // would escape that quote and leave the literal open.
      if (++i >= s.size() - end.size()) return false;
      if (std::string("\\\"nrt").find(s[i]) == std::string::npos) return false;
    }
  }
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (scratch.empty()) {
    char path[] = "/tmp/fuzzclassicmap.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) abort();
    close(fd);
    scratch = path;
    atexit([] { unlink(scratch.c_str()); });
  }
  FILE* f = fopen(scratch.c_str(), "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  MapClass m;
  m.Title = "before";
  m.AddObject(0, 1, 2, 0, 0);
  m.AddSprite(0, 1, 2, 0);
  if (!m.ImportMub1Map(scratch.c_str())) {
    // A refused file changes nothing.
    if (m.Title != "before" || m.LastError.empty() || m.Sprites.size() != 1) abort();
    return 0;
  }
  if (m.Width < 1 || m.Height < 1 || m.Tiles.size() != (size_t)m.Width * (size_t)m.Height) abort();
  if (m.WorldWidth != m.Width * 32 || m.WorldHeight != m.Height * 32) abort();
  for (uint16_t t : m.Tiles)
    if (t >= TILESET_SIZE) abort();
  // The sprite added above must be gone after an accepted import.
  if (m.Objects.size() != 1 || !m.Sprites.empty()) abort();
  for (const MessageTrigger& t : m.MessageTriggers)
    if (!IsMessageStatement(t.text) || t.width != 64 || t.height != 64) abort();
  return 0;
}
