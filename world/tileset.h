// The 1024 ground tiles every map is drawn from, and the tileset file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"

struct BITMAP;

enum {
  TILE_LAND = 0,
  TILE_SOLID = 1,
  TILE_WATER = 2,
};

// Map grids hold tile numbers 0 to TILESET_SIZE - 1.
static const int TILESET_SIZE = 1024;
static const int TILE_PIXELS = 32;

// Copies share the bitmap and the OpenGL texture; destroying a Tile frees
// neither.
struct Tile {
  std::string Description;
  uint16_t PassableType = TILE_LAND;  // TILE_LAND, TILE_SOLID or TILE_WATER
  BITMAP* Bitmap = nullptr;           // 32 by 32, in editor mode only
  PYM_Texture Texture;                // outside editor mode only
  int16_t Height = 0;                 // top surface, world units
  int MinimapColour = 0;              // Allegro packed colour
};

struct NoiseRule {
  std::string Name;
  int MatchColour = 0;  // packed colours
  int BaseColour = 0;
  int Amount = 0;
};

// What the tiles' textures were made from: the same file, unchanged, with
// the same theatre gives the same textures, which a load then keeps.
struct TilesetTextureSource {
  std::string path;
  int theatre = 0;
  uint64_t contentHash = 0;
  unsigned int names[TILESET_SIZE] = {};  // the textures made; replaced ones void it
  bool valid = false;
};

class Tileset {
 public:
  Tile Tiles[TILESET_SIZE];
  std::string LastError;
  std::vector<NoiseRule> NoiseRules;
  bool EditorMode = false;  // tiles keep bitmaps and no textures
  TilesetTextureSource TextureSource;

  // Writes "Mub3D Tileset" version 1 from the tiles' bitmaps (editor mode).
  // The old file stays as it was unless the whole new one was written.
  bool SaveTileset(const char* path);
  // Reads a tileset file, applying the theatre's colour noise unless the
  // theatre is 0. A file that cannot be read whole leaves the tiles as they
  // were. Outside editor mode this needs the OpenGL screen.
  bool LoadTileset(const char* path, int theatre);

  NoiseRule GetTheatreNoiseRule(int theatre);
  // Pixels of exactly the match colour get the base colour plus noise.
  void ApplyNoiseRule(NoiseRule rule, BITMAP* bitmap);
  // Every tile black, "(none)", height 0, land. In editor mode the bitmaps
  // it replaces are freed; textures are not (copies may share them).
  void Reset();
  void AddNoiseRule(NoiseRule rule);
  int GetNoiseRuleCount();

  // For the one owner that discards the tiles for good: destroys every
  // tile's bitmap and releases every texture. Copies made earlier must not
  // be used for drawing afterwards.
  void ReleaseTiles();
  // Releases every tile texture that `kept` does not hold too: for the owner
  // whose tiles are about to be replaced by a copy of `kept`'s.
  void ReleaseTexturesNotIn(const Tileset& kept);

  // The predecessor game's tileset file (see tileset_classic.cpp): 2048
  // tiles of 15 by 15 palette pixels, of which 1024 are kept, scaled to 32
  // by 32. Appends the ten classic noise rules and, with noise on, applies
  // every rule of the list. A file that cannot be read whole changes nothing.
  bool ImportMub1Tileset(const char* path, bool noise);
  // Classic tile number to this game's: 0..599 stay, 1624..2047 become
  // 600..1023; -1 for every other number (no tile).
  static int ConvertClassicTileNumber(int n);
  // A rule whose colours are the classic palette's entries of two indices.
  void AddClassicNoiseRule(int matchIndex, int baseIndex, int amount, const char* name);
};

// The classic palette's colour of an index, packed (makecol): 0 is black and
// 3 the mask colour magenta.
int GetClassicPaletteColour(uint8_t index);
