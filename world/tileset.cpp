/*
 * Reads and writes a tileset file and turns its tile images into textures, or into bitmaps when
 * EditorMode is set. A load reads the whole file into temporary tiles, colours their pure green
 * pixels for the theatre, and only then changes the tileset. TextureSource remembers the path,
 * theatre, content hash and texture names of the last hashed load, so that an identical load can
 * keep its textures. The functions that release textures mark that record invalid. Texture work
 * needs a current OpenGL context.
 */
#include "world/tileset.h"

#include <GL/gl.h>
#include <allegro.h>

#include <cstdio>
#include <unordered_set>

#include "platform/plat_path.h"
#include "platform/plat_random.h"
#include "toolkit/pym_binaryfile.h"

static const char* const kTilesetHeader = "Mub3D Tileset";
static const int kTilesetVersion = 1;

// All bitmaps are checked before the file is created, so a tileset without images, such as one
// loaded outside editor mode, fails without touching the path.
bool Tileset::SaveTileset(const char* path) {
  for (int i = 0; i < TILESET_SIZE; ++i) {
    if (!Tiles[i].Bitmap) {
      LastError = "SaveTileset: Tile " + std::to_string(i) + " has no image to save";
      return false;
    }
  }
  PYM_BinaryFile file;
  if (!file.CreateReplacing(path)) {
    LastError = file.LastError;
    return false;
  }
  file.WriteHeader(kTilesetHeader, kTilesetVersion);
  for (int i = 0; i < TILESET_SIZE && !file.Failed; ++i) {
    // LoadTileset reads these four fields in the same order and widths; change both together.
    const Tile& t = Tiles[i];
    file.WriteBitmap(t.Bitmap);
    file.WriteString(t.Description.c_str());
    file.WriteInt16(t.Height);
    file.WriteInt16((short)t.PassableType);
  }
  if (!file.Commit()) {
    LastError = file.LastError;
    return false;
  }
  return true;
}

namespace {
// One tile as read from the file, before it is taken into the tileset.
struct LoadedTile {
  BITMAP* image = nullptr;
  std::string description;
  int16_t height = 0;
  uint16_t type = TILE_LAND;
};

// Also serves a load that stopped half way: tiles not reached yet have a null image and are
// skipped.
void DestroyImages(std::vector<LoadedTile>& tiles) {
  for (LoadedTile& t : tiles)
    if (t.image) destroy_bitmap(t.image);
  tiles.clear();
}

// FNV-1a of the whole file; false when it cannot be read.
bool HashFile(const char* path, uint64_t* hash) {
  FILE* f = fopen(PLAT_NativePath(path).c_str(), "rb");
  if (!f) return false;
  uint64_t h = 14695981039346656037ull;
  unsigned char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
    for (size_t i = 0; i < n; ++i) h = (h ^ buffer[i]) * 1099511628211ull;
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  bool ok = !ferror(f);
  fclose(f);
  *hash = h;
  return ok;
}

// Whether the tiles still hold the textures made from this file and theatre.
bool KeepsTextures(const Tileset& set, const char* path, int theatre, uint64_t hash) {
  const TilesetTextureSource& s = set.TextureSource;
  // The path is compared as text, so the same file under another spelling counts as a different
  // source.
  if (!s.valid || s.path != path || s.theatre != theatre || s.contentHash != hash) return false;
  for (int i = 0; i < TILESET_SIZE; ++i) {
    const PYM_Texture& t = set.Tiles[i].Texture;
    // Comparing names catches a tile whose texture was replaced since the load, and glIsTexture
    // one that was deleted behind the tileset's back.
    if (!t.Loaded || t.TextureName != s.names[i] || !glIsTexture(t.TextureName)) return false;
  }
  return true;
}
}  // namespace

bool Tileset::LoadTileset(const char* path, int theatre) {
  // Hashed before it is read: a file changed in between is made again next time.
  uint64_t hash = 0;
  // In editor mode nothing is hashed, so keep stays false and the bitmaps are refilled on each
  // load. A failed hash likewise only costs the reuse of textures.
  const bool hashed = !EditorMode && HashFile(path, &hash);
  PYM_BinaryFile file;
  if (!file.Open(path)) {
    LastError = file.LastError;
    return false;
  }
  if (file.ReadHeader(kTilesetHeader, kTilesetVersion, path, false) != 1) {
    LastError = file.LastError;
    return false;
  }
  NoiseRule rule;
  if (theatre != 0) rule = GetTheatreNoiseRule(theatre);

  BITMAP* pixel = create_bitmap(1, 1);
  if (!pixel) {
    LastError = "LoadTileset: Unable to create tile minimap pixel bitmap";
    return false;
  }

  // Everything is read before anything is taken in, so a damaged file leaves
  // the tiles as they were.
  std::vector<LoadedTile> loaded(TILESET_SIZE);
  for (int i = 0; i < TILESET_SIZE; ++i) {
    LoadedTile& t = loaded[i];
    t.image = create_bitmap(TILE_PIXELS, TILE_PIXELS);
    if (!t.image) {
      DestroyImages(loaded);
      destroy_bitmap(pixel);
      LastError = "LoadTileset: Unable to create temp tile bitmap";
      return false;
    }
    // create_bitmap leaves its pixels undefined.
    clear_to_color(t.image, 0);
    file.ReadBitmap(t.image);
    t.description = file.ReadStdString();
    t.height = file.ReadInt16();
    short type = file.ReadInt16();
    if (file.Failed) {
      LastError = std::string("LoadTileset: ") + file.LastError + " (at tile " + std::to_string(i) + ")";
      DestroyImages(loaded);
      destroy_bitmap(pixel);
      return false;
    }
    // The type is tested while still signed: a stored 0xFFFF reads as -1 and is refused here,
    // before the cast to uint16_t.
    if (type < TILE_LAND || type > TILE_WATER) {
      LastError = std::string("LoadTileset: ") + path + " gives tile " + std::to_string(i) +
                  " the unknown passable type " + std::to_string(type);
      DestroyImages(loaded);
      destroy_bitmap(pixel);
      return false;
    }
    t.type = (uint16_t)type;
  }

  // The same unchanged file with the same theatre keeps the textures (and
  // the minimap colours) it made last time.
  const bool keep = hashed && KeepsTextures(*this, path, theatre, hash);
  // Invalid while the tiles change, and valid again only once all the new names are recorded
  // below.
  TextureSource.valid = false;
  for (int i = 0; i < TILESET_SIZE; ++i) {
    LoadedTile& t = loaded[i];
    Tile& tile = Tiles[i];
    if (!keep) {
      // The noise goes in before the shrink to one pixel, so the minimap colour shows the
      // theatre's colour and not the green marker.
      if (theatre != 0) ApplyNoiseRule(rule, t.image);
      stretch_blit(t.image, pixel, 0, 0, TILE_PIXELS, TILE_PIXELS, 0, 0, 1, 1);
      tile.MinimapColour = getpixel(pixel, 0, 0);
      if (EditorMode) {
        if (!tile.Bitmap) tile.Bitmap = create_bitmap(TILE_PIXELS, TILE_PIXELS);
        if (tile.Bitmap) blit(t.image, tile.Bitmap, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
      } else {
        // This deletes the texture name itself. A copied tileset that shares names with another
        // must get its own through Reset first, or the other loses its textures.
        tile.Texture.Release();
        tile.Texture.CreateMasked(t.image);
      }
    }
    // Taken on a kept load too, so values edited in memory return to the file's.
    tile.Description = t.description;
    tile.Height = t.height;
    tile.PassableType = t.type;
  }
  DestroyImages(loaded);
  destroy_bitmap(pixel);
  if (hashed) {
    TextureSource.path = path;
    TextureSource.theatre = theatre;
    TextureSource.contentHash = hash;
    for (int i = 0; i < TILESET_SIZE; ++i) TextureSource.names[i] = Tiles[i].Texture.TextureName;
    TextureSource.valid = true;
  }
  return true;
}

NoiseRule Tileset::GetTheatreNoiseRule(int theatre) {
  NoiseRule rule;
  // makecol packs for the current colour depth, which create_bitmap also uses, so ApplyNoiseRule
  // can compare this directly with getpixel.
  rule.MatchColour = makecol(0, 255, 0);
  switch (theatre) {
    case 2:  // snow
      rule.BaseColour = makecol(191, 191, 191);
      rule.Amount = 7;
      break;
    case 3:  // sand
      rule.BaseColour = makecol(195, 155, 47);
      rule.Amount = 2;
      break;
    case 4:  // mud
      rule.BaseColour = makecol(207, 131, 83);
      rule.Amount = 10;
      break;
    case 5:  // lava
      rule.BaseColour = makecol(255, 143, 59);
      rule.Amount = 8;
      break;
    // Theatre 1 and any number without a case land here. LoadTileset does not ask for a rule when
    // the theatre is 0.
    default:  // grass
      rule.BaseColour = makecol(83, 175, 71);
      rule.Amount = 6;
      break;
  }
  return rule;
}

void Tileset::ApplyNoiseRule(NoiseRule rule, BITMAP* bitmap) {
  if (!bitmap) return;
  // Each channel gets its own random addition of at most range - 1. Grass has amount 6, so range
  // is 24 and its red runs from 83 up to 106. Lava's red starts at 255, so the clamp below holds
  // it there.
  int range = rule.Amount * 4;
  int baseR = getr(rule.BaseColour), baseG = getg(rule.BaseColour), baseB = getb(rule.BaseColour);
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      if (getpixel(bitmap, x, y) != rule.MatchColour) continue;
      // A rule without an amount gives the base colour itself.
      int r = baseR + (range > 0 ? PLAT_Rand() % range : 0);
      int g = baseG + (range > 0 ? PLAT_Rand() % range : 0);
      int b = baseB + (range > 0 ? PLAT_Rand() % range : 0);
      putpixel(bitmap, x, y, makecol(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b));
    }
  }
}

void Tileset::Reset() {
  BITMAP* black = create_bitmap(TILE_PIXELS, TILE_PIXELS);
  if (!black) return;  // the tiles stay as they were
  clear_to_color(black, makecol(0, 0, 0));
  for (Tile& tile : Tiles) {
    if (EditorMode) {
      // The bitmap replaced is freed: only the editor's tileset keeps them.
      BITMAP* fresh = create_bitmap(TILE_PIXELS, TILE_PIXELS);
      if (fresh) {
        if (tile.Bitmap) destroy_bitmap(tile.Bitmap);
        tile.Bitmap = fresh;
        blit(black, tile.Bitmap, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
      } else if (tile.Bitmap) {
        // Without memory for a new bitmap, the old one is blackened in place.
        blit(black, tile.Bitmap, 0, 0, 0, 0, TILE_PIXELS, TILE_PIXELS);
      }
    } else {
      tile.Texture.CreateMasked(black);
    }
    tile.Description = "(none)";
    tile.Height = 0;
    tile.PassableType = TILE_LAND;
    tile.MinimapColour = makecol(0, 0, 0);
  }
  destroy_bitmap(black);
}

void Tileset::AddNoiseRule(NoiseRule rule) { NoiseRules.push_back(rule); }

int Tileset::GetNoiseRuleCount() { return (int)NoiseRules.size(); }

// Meant for a tileset about to be replaced by kept: names that both hold survive, the rest are
// deleted.
void Tileset::ReleaseTexturesNotIn(const Tileset& kept) {
  std::unordered_set<unsigned int> shared;
  for (const Tile& tile : kept.Tiles)
    if (tile.Texture.Loaded) shared.insert(tile.Texture.TextureName);
  for (Tile& tile : Tiles) {
    if (!tile.Texture.Loaded || shared.count(tile.Texture.TextureName)) continue;
    // Tiles may share a name: it is deleted once, and no tile keeps it.
    const unsigned int name = tile.Texture.TextureName;
    tile.Texture.Release();
    for (Tile& other : Tiles)
      if (other.Texture.Loaded && other.Texture.TextureName == name) other.Texture.Loaded = false;
  }
  TextureSource.valid = false;
}

void Tileset::ReleaseTiles() {
  TextureSource.valid = false;
  for (Tile& tile : Tiles) {
    if (tile.Bitmap) destroy_bitmap(tile.Bitmap);
    // Cleared so that a second call, or a later Reset or load in editor mode, does not use the
    // freed bitmap.
    tile.Bitmap = nullptr;
    tile.Texture.Release();
  }
}
