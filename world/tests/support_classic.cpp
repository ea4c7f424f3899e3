/*
 * Builds classic map and tileset files in memory. A map is a 122-byte header followed by the low
 * and high tile planes, the skipped records, the links and the texts; a tileset is a 1052-byte
 * header and 2048 records of 276 bytes. Buffers start out filled with junk or zeros and the known
 * fields are laid over them, so each fill has to come before the copies.
 */
#include "world/tests/support_classic.h"

#include <cstring>

static const unsigned char kJunk = 0xA5;

Bytes TestBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes TestClassicMapId() {
  Bytes id = TestBytes("Mub 1 map file: tile planes, links & texts.");
  // The NUL brings the 43 characters to the 44 bytes of the id.
  id.push_back(0);
  return id;
}

Bytes TestClassicMap::Build() const {
  Bytes b(122, kJunk);
  std::copy(id.begin(), id.end(), b.begin());
  b[48] = (unsigned char)version;
  b[49] = (unsigned char)theatre;
  // Zeroing all 30 bytes first makes a shorter title end in NULs.
  std::fill(b.begin() + 84, b.begin() + 114, 0);
  std::copy(title.begin(), title.end(), b.begin() + 84);
  auto put16 = [&](size_t at, int v) {
    b[at] = (unsigned char)(v & 255);
    b[at + 1] = (unsigned char)(((unsigned)v >> 8) & 255);
  };
  put16(114, width);
  put16(116, height);
  // A count set by the test wins over the real size, so a header can disagree with its data. By
  // default 8 skipped bytes count as 2 records.
  put16(118, skipCount ? *skipCount : (int)skipped.size() / 4);
  b[120] = (unsigned char)(linkCount ? *linkCount : (int)links.size());
  b[121] = (unsigned char)(textCount ? *textCount : (int)texts.size());
  // Tile 300 puts 44 in this plane and 1 in the next.
  for (int t : tiles) b.push_back((unsigned char)(t & 255));
  for (int t : tiles) b.push_back((unsigned char)((t >> 8) & 255));
  b.insert(b.end(), skipped.begin(), skipped.end());
  for (const TestClassicLink& l : links) {
    b.push_back((unsigned char)l.text);
    b.push_back(kJunk);
    b.push_back((unsigned char)(l.cell & 255));
    b.push_back((unsigned char)((l.cell >> 8) & 255));
  }
  for (const Bytes& t : texts) {
    Bytes field(50, 0);
    std::copy(t.begin(), t.end(), field.begin());
    b.insert(b.end(), field.begin(), field.end());
  }
  return b;
}

Bytes TestClassicTileset(const std::map<int, TestClassicTile>& records, int version) {
  Bytes b(1052, kJunk);
  const char id[] = "Hoz 15 TileSet type b";
  memcpy(b.data(), id, sizeof id);  // with its NUL
  b[25] = (unsigned char)version;
  for (int n = 0; n < 2048; ++n) {
    Bytes r(276, 0);
    auto it = records.find(n);
    if (it != records.end()) {
      const TestClassicTile& t = it->second;
      std::fill(r.begin() + 21, r.begin() + 32, kJunk);
      std::fill(r.begin() + 257, r.end(), kJunk);
      std::copy(t.name.begin(), t.name.end(), r.begin());
      r[20] = (unsigned char)t.kind;
      // The 225 pixels take bytes 32 to 256, exactly between the two junk runs.
      memcpy(r.data() + 32, t.pixels, sizeof t.pixels);
    }
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}
