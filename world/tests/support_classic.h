// Files of the predecessor game, written byte by byte from their layouts for
// the import tests and the fuzz seeds. Bytes that the imports do not read
// are filled with junk, so reading them by mistake shows.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "world/tests/support_files.h"

// The 44 bytes every classic map begins with.
Bytes TestClassicMapId();

struct TestClassicLink {
  int text = 0;  // signed 8-bit text index
  int cell = 0;  // unsigned 16-bit, y * width + x
};

struct TestClassicMap {
  Bytes id = TestClassicMapId();
  int version = 4;
  int theatre = 0;
  Bytes title;  // at most 30 bytes; a NUL follows unless it fills the field
  int width = 0, height = 0;
  std::vector<int> tiles;  // classic tile numbers, width * height of them
  Bytes skipped;           // the skipped records' bytes (4 a record)
  std::vector<TestClassicLink> links;
  std::vector<Bytes> texts;  // each at most 50 bytes
  // The counts as written; by default the sizes above.
  std::optional<int> skipCount, linkCount, textCount;

  Bytes Build() const;
  // Offsets of the parts after the header.
  size_t LowPlaneAt() const { return 122; }
  size_t SkippedAt() const { return 122 + 2 * tiles.size(); }
  size_t LinksAt() const { return SkippedAt() + skipped.size(); }
  size_t TextsAt() const { return LinksAt() + 4 * links.size(); }
};

struct TestClassicTile {
  Bytes name;    // at most 20 bytes
  int kind = 1;  // signed 8-bit
  unsigned char pixels[15 * 15] = {};
};

// A classic tileset: the records given, every other record all zeros.
Bytes TestClassicTileset(const std::map<int, TestClassicTile>& records, int version = 1);
Bytes TestBytes(const std::string& s);
