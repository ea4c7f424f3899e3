// Import of the predecessor game's tileset files, and its palette.
//
// The file is read with the runtime's file functions. Its header is 1052
// bytes:
//
//   offset size  content
//      0    22   identification "Hoz 15 TileSet type b" and its NUL
//     22     3   not read
//     25     1   version; 1 is the only one read
//     26  1026   not read
//
// Then 2048 records of 276 bytes, tile 0 first, each read by its offsets:
//
//      0    20   name, up to its first NUL (it may fill all 20 bytes)
//     20     1   kind, signed 8-bit: 0 solid, 2 water, any other value land
//     21    11   not read
//     32   225   pixels: 15 rows of 15 palette indices, top row first
//    257    19   not read
//
// The whole file is read before the tileset takes any of it: a file that is
// refused or shorter than this layout leaves the tileset as it was.
#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "world/tileset.h"

namespace {

const char kClassicTilesetId[22] = "Hoz 15 TileSet type b";
const int kClassicTilesetVersion = 1;
const size_t kHeaderSize = 1052;
const int kClassicTiles = 2048;
const size_t kRecordSize = 276;
const size_t kNameSize = 20;
const size_t kKindOffset = 20;
const size_t kPixelsOffset = 32;
const int kClassicPixels = 15;

struct Rgb {
  uint8_t r, g, b;
};

// The palette. The entries the classic noise rules use, black at 0 and the
// mask colour magenta at 3 are fixed; every other index i holds the 3-3-2
// colour of its bits: red (i >> 5) x 36, green ((i >> 2) & 7) x 36, blue
// (i & 3) x 85. None of those equals a rule's match colour or the mask
// colour, so only the fixed entries are matched by the rules and only index 3
// is transparent.
struct ClassicPalette {
  Rgb entries[256];
  ClassicPalette() {
    for (int i = 0; i < 256; ++i)
      entries[i] = Rgb{(uint8_t)((i >> 5) * 36), (uint8_t)(((i >> 2) & 7) * 36),
                       (uint8_t)((i & 3) * 85)};
    static const struct {
      int index;
      Rgb colour;
    } fixed[] = {
        {0, {0, 0, 0}},        {3, {255, 0, 255}},     {8, {128, 128, 128}},
        {18, {243, 163, 163}}, {29, {175, 71, 71}},    {30, {167, 63, 63}},
        {63, {203, 127, 79}},  {90, {171, 171, 171}},  {92, {159, 159, 159}},
        {93, {151, 151, 151}}, {95, {139, 139, 139}},  {98, {119, 119, 119}},
        {113, {111, 239, 103}}, {135, {139, 115, 91}}, {160, {255, 255, 115}},
        {219, {215, 95, 11}},  {250, {255, 123, 255}}, {251, {255, 3, 255}},
        {252, {207, 3, 207}},  {253, {159, 3, 155}},
    };
    for (const auto& f : fixed) entries[f.index] = f.colour;
  }
};

const Rgb& PaletteEntry(uint8_t index) {
  static const ClassicPalette palette;
  return palette.entries[index];
}

void AddClassicNoiseRules(Tileset& tiles) {
  tiles.AddClassicNoiseRule(93, 90, 4, "floor 2");
  tiles.AddClassicNoiseRule(135, 135, 6, "floor 1");
  tiles.AddClassicNoiseRule(252, 98, 12, "wall 2");
  tiles.AddClassicNoiseRule(160, 160, 4, "sand");
  tiles.AddClassicNoiseRule(219, 113, 5, "acid");
  tiles.AddClassicNoiseRule(8, 95, 4, "road");
  tiles.AddClassicNoiseRule(253, 63, 10, "mud");
  tiles.AddClassicNoiseRule(250, 92, 10, "floor 2 (MUB)");
  tiles.AddClassicNoiseRule(251, 18, 12, "carpet");
  tiles.AddClassicNoiseRule(30, 29, 10, "brick");
}

}  // namespace

int GetClassicPaletteColour(uint8_t index) {
  const Rgb& c = PaletteEntry(index);
  return makecol(c.r, c.g, c.b);
}

int Tileset::ConvertClassicTileNumber(int n) {
  if (n < 0 || n >= kClassicTiles) return -1;
  if (n < 600) return n;
  if (n < 1624) return -1;
  return n - 1024;
}

void Tileset::AddClassicNoiseRule(int matchIndex, int baseIndex, int amount, const char* name) {
  NoiseRule rule;
  rule.Name = name;
  rule.MatchColour = GetClassicPaletteColour((uint8_t)matchIndex);
  rule.BaseColour = GetClassicPaletteColour((uint8_t)baseIndex);
  rule.Amount = amount;
  AddNoiseRule(rule);
}

bool Tileset::ImportMub1Tileset(const char* path, bool noise) {
  FILE* file = fopen(path, "rb");
  if (!file) {
    LastError = std::string("ImportMub1Tileset: Unable to open ") + path;
    return false;
  }
  std::vector<unsigned char> header(kHeaderSize), records(kClassicTiles * kRecordSize);
  size_t got = fread(header.data(), 1, kHeaderSize, file);
  if (got < sizeof kClassicTilesetId ||
      memcmp(header.data(), kClassicTilesetId, sizeof kClassicTilesetId) != 0 ||
      got < kHeaderSize) {
    fclose(file);
    LastError = "Not a valid Mub 1 tileset file";
    return false;
  }
  if (header[25] != kClassicTilesetVersion) {
    fclose(file);
    LastError = "Incorrect Mub 1 tileset version";
    return false;
  }
  got = fread(records.data(), 1, records.size(), file);
  fclose(file);
  if (got != records.size()) {
    LastError = "Not a valid Mub 1 tileset file";
    return false;
  }

  BITMAP* small = create_bitmap(kClassicPixels, kClassicPixels);
  if (!small) {
    LastError = "ImportMub1Tileset: Unable to create temp Mub 1 tile bitmap";
    return false;
  }
  BITMAP* big = create_bitmap(TILE_PIXELS, TILE_PIXELS);
  if (!big) {
    destroy_bitmap(small);
    LastError = "ImportMub1Tileset: Unable to create temp tile bitmap";
    return false;
  }

  // Each import appends the ten rules again: the list is not emptied.
  AddClassicNoiseRules(*this);
  int colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = GetClassicPaletteColour((uint8_t)i);

  // The records kept cover all 1024 tiles, so every tile is written whole
  // here and nothing is left of what the tileset held before.
  for (int n = 0; n < kClassicTiles; ++n) {
    int t = ConvertClassicTileNumber(n);
    if (t < 0) continue;
    const unsigned char* record = records.data() + (size_t)n * kRecordSize;
    const unsigned char* pixels = record + kPixelsOffset;
    for (int y = 0; y < kClassicPixels; ++y)
      for (int x = 0; x < kClassicPixels; ++x)
        putpixel(small, x, y, colours[pixels[y * kClassicPixels + x]]);
    stretch_blit(small, big, 0, 0, kClassicPixels, kClassicPixels, 0, 0, TILE_PIXELS, TILE_PIXELS);
    if (noise)
      for (const NoiseRule& rule : NoiseRules) ApplyNoiseRule(rule, big);

    Tile& tile = Tiles[t];
    if (EditorMode) {
      if (!tile.Bitmap) tile.Bitmap = create_bitmap(TILE_PIXELS, TILE_PIXELS);
      if (tile.Bitmap) blit(big, tile.Bitmap, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
    } else {
      tile.Texture.Release();
      tile.Texture.CreateFromBitmap(big);
    }
    tile.MinimapColour = 0;
    size_t nameLength = 0;
    while (nameLength < kNameSize && record[nameLength] != 0) ++nameLength;
    tile.Description.assign((const char*)record, nameLength);
    switch ((int8_t)record[kKindOffset]) {
      case 0:
        tile.PassableType = TILE_SOLID;
        tile.Height = 32;
        break;
      case 2:
        tile.PassableType = TILE_WATER;
        tile.Height = -5;
        break;
      default:
        tile.PassableType = TILE_LAND;
        tile.Height = 0;
        break;
    }
  }
  destroy_bitmap(big);
  destroy_bitmap(small);
  return true;
}
