// Import of the predecessor game's map files.
//
// The file is read with the runtime's file functions, little-endian. Its
// header is 122 bytes:
//
//   offset size  content
//      0    44   identification, compared byte for byte (kClassicMapId)
//     44     4   not read
//     48     1   version, signed 8-bit; 4 is the only one read
//     49     1   theatre, signed 8-bit
//     50    34   not read
//     84    30   title, up to its first NUL (it may fill all 30 bytes)
//    114     2   width in tiles, int16
//    116     2   height in tiles, int16
//    118     2   skip count, int16: records of 4 bytes that are skipped
//    120     1   link count, signed 8-bit
//    121     1   text count, signed 8-bit
//
// Then width x height low bytes of the tile numbers, row by row, the same
// number of high bytes, the skipped records, the links (signed 8-bit text
// index, one byte not read, unsigned 16-bit cell y x width + x) and the texts
// (50 bytes each, up to the first NUL). Negative counts count as 0.
//
// Everything is read before the map takes any of it: a file that is refused,
// damaged or cut short anywhere leaves the map as it was.
#include <cstdio>
#include <cstring>
#include <new>

#include "services/messagelog.h"
#include "world/map.h"

namespace {

// Every classic map this game imports begins with these 44 bytes: 43
// characters and their NUL.
const char kClassicMapId[44] = "Mub 1 map file: tile planes, links & texts.";
static_assert(sizeof kClassicMapId == 44, "the identification is 44 bytes");

const int kClassicMapVersion = 4;
const size_t kHeaderSize = 122;
const size_t kTitleOffset = 84, kTitleSize = 30;
const size_t kTextSize = 50;
// Large planes are read in steps of this, so a header that claims a huge
// size costs no more memory than the file holds.
const size_t kReadStep = 1 << 20;

enum ReadResult { READ_OK, READ_SHORT, READ_NO_MEMORY };

ReadResult ReadBytes(FILE* file, std::vector<unsigned char>& out, size_t count) {
  out.clear();
  try {
    while (out.size() < count) {
      size_t step = count - out.size() < kReadStep ? count - out.size() : kReadStep;
      size_t at = out.size();
      out.resize(at + step);
      size_t got = fread(out.data() + at, 1, step, file);
      if (got != step) return READ_SHORT;
    }
  } catch (const std::bad_alloc&) {
    out.clear();
    out.shrink_to_fit();
    return READ_NO_MEMORY;
  }
  return READ_OK;
}

int Int16At(const unsigned char* b, size_t at) { return (int16_t)(b[at] | (b[at + 1] << 8)); }

// Text of a fixed field up to its first NUL, never past the field.
std::string BoundedText(const unsigned char* b, size_t size) {
  size_t n = 0;
  while (n < size && b[n] != 0) ++n;
  return std::string((const char*)b, n);
}

// A statement that shows the text as a game message. The text is a string
// literal in it: quotes and backslashes are escaped, newline, carriage return
// and tab written as escapes, and the other control characters dropped, so the
// statement always compiles.
std::string MessageStatement(const std::string& text) {
  std::string s = "SC_GameMessage(\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += (char)c;
    } else if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c == '\t') {
      s += "\\t";
    } else if (c >= 32) {
      s += (char)c;
    }
  }
  s += "\");";
  return s;
}

// The tile this game draws for a classic tile number.
uint16_t ConvertClassicMapTile(int n) {
  if (n >= 20 && n <= 23) n = 20;
  int t = Tileset::ConvertClassicTileNumber(n);
  return t < 0 ? 0 : (uint16_t)t;
}

struct ClassicMapContents {
  std::string title;
  int16_t width = 0, height = 0, theatre = 0;
  std::vector<uint16_t> tiles;
  std::vector<MessageTrigger> triggers;
};

// Reads the whole file into m; on failure the error is the map's message.
bool ReadClassicMap(FILE* file, const std::string& path, ClassicMapContents& m,
                    std::string& error) {
  const std::string invalid = "ImportMub1Map: " + path + " is not a valid map file";
  unsigned char header[kHeaderSize];
  size_t got = fread(header, 1, kHeaderSize, file);
  if (got < sizeof kClassicMapId || memcmp(header, kClassicMapId, sizeof kClassicMapId) != 0 ||
      got < kHeaderSize) {
    error = invalid;
    return false;
  }
  int version = (int8_t)header[48];
  if (version < kClassicMapVersion) {
    error = "ImportMub1Map: " + path + " is an obselete map file";
    return false;
  }
  if (version > kClassicMapVersion) {
    error = "ImportMub1Map: " + path + " is an advanced map file";
    return false;
  }
  m.theatre = (int8_t)header[49];
  m.title = BoundedText(header + kTitleOffset, kTitleSize);
  m.width = (int16_t)Int16At(header, 114);
  m.height = (int16_t)Int16At(header, 116);
  int skips = Int16At(header, 118);
  int links = (int8_t)header[120];
  int texts = (int8_t)header[121];
  if (skips < 0) skips = 0;
  if (links < 0) links = 0;
  if (texts < 0) texts = 0;
  if (m.width < 1 || m.height < 1) {
    error = invalid;
    return false;
  }

  size_t cells = (size_t)m.width * (size_t)m.height;
  std::vector<unsigned char> low, high;
  ReadResult r = ReadBytes(file, low, cells);
  if (r == READ_NO_MEMORY) error = "ImportMub1Map: Unable to allocate TempTerrainData";
  if (r == READ_OK) {
    r = ReadBytes(file, high, cells);
    if (r == READ_NO_MEMORY) error = "ImportMub1Map: Unable to allocate TempTerrainMul";
  }
  if (r == READ_SHORT) error = invalid;
  if (r != READ_OK) return false;
  try {
    m.tiles.resize(cells);
  } catch (const std::bad_alloc&) {
    error = "ImportMub1Map: Unable to allocate TempTerrainData";
    return false;
  }
  for (size_t i = 0; i < cells; ++i) m.tiles[i] = ConvertClassicMapTile(high[i] * 256 + low[i]);

  std::vector<unsigned char> skipped, linkBytes, textBytes;
  if (ReadBytes(file, skipped, (size_t)skips * 4) != READ_OK ||
      ReadBytes(file, linkBytes, (size_t)links * 4) != READ_OK ||
      ReadBytes(file, textBytes, (size_t)texts * kTextSize) != READ_OK) {
    error = invalid;
    return false;
  }
  for (int i = 0; i < links; ++i) {
    const unsigned char* link = linkBytes.data() + 4 * i;
    int textIndex = (int8_t)link[0];
    if (textIndex < 0 || textIndex >= texts) continue;
    int cell = link[2] | (link[3] << 8);
    MessageTrigger t;
    t.x = (cell % m.width) * MAP_TILE_SIZE;
    t.y = (cell / m.width) * MAP_TILE_SIZE;
    t.width = 64;
    t.height = 64;
    t.text = MessageStatement(BoundedText(textBytes.data() + kTextSize * textIndex, kTextSize));
    m.triggers.push_back(t);
  }
  return true;
}

}  // namespace

bool MapClass::ImportMub1Map(const char* path) {
  ShowStatusScreen("Loading map from %s...", path);
  FILE* file = fopen(path, "rb");
  if (!file) {
    LastError = std::string("ImportMub1Map: Unable to open ") + path;
    return false;
  }
  ClassicMapContents m;
  std::string error;
  bool ok = ReadClassicMap(file, path, m, error);
  fclose(file);
  if (!ok) {
    LastError = error;
    return false;
  }

  Title = m.title;
  Author.clear();
  WebEmail.clear();
  Width = m.width;
  Height = m.height;
  Theatre = m.theatre;
  WorldWidth = Width * MAP_TILE_SIZE;
  WorldHeight = Height * MAP_TILE_SIZE;
  Tiles.swap(m.tiles);
  Sprites.clear();
  MessageTriggers.swap(m.triggers);
  return true;
}
