// Reading the definition files into the game data, in the order that lets a
// later file name the records of an earlier one.
#include <allegro.h>

#include <cstdio>
#include <strings.h>
#include <string>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/sounds.h"
#include "gamedata/gamedata.h"
#include "platform/plat_path.h"
#include "toolkit/pym_config.h"
#include "toolkit/pym_dirscan.h"

namespace {

// Holds the game form of the path, such as base\game\MapList.ini, and not the native form that is
// opened.
std::string selectedFile;  // the definition file being read, for messages
// Text, Int, Float, Flag and Count take values from whichever file SelectFile loaded last, so a
// loader must select its own file before its first read.
PYM_ConfigFile definitions;  // its contents

// Reads a definition file; a missing file reads as empty.
void SelectFile(const char* relative) {
  std::string path = ResolveDataFile(relative);
  selectedFile = path;
  definitions.Load(PLAT_NativePath(path).c_str());
}

std::string Text(const char* section, const char* key, const char* def) {
  return definitions.GetString(section, key, def);
}

int Int(const char* section, const char* key, int def) { return definitions.GetInt(section, key, def); }

float Float(const char* section, const char* key, float def) { return definitions.GetFloat(section, key, def); }

bool Flag(const char* section, const char* key, int def) { return definitions.GetInt(section, key, def) != 0; }

// A record count of the "info" section. Each record has a section of its own,
// so a count beyond the file's sections cannot be meant: it is cut to them.
int Count(const char* key) {
  // A missing count reads as 0. A negative one is passed on unchanged, and the callers' loops,
  // which start at 0, then run no times.
  int count = definitions.GetInt("info", key, 0);
  // The "info" section is counted too, so the limit is one above the number of records in a file
  // that holds nothing else: info, map0 and map1 allow 3, and the third record reads as defaults.
  int sections = definitions.SectionCount();
  if (count > sections) {
    LogMessage("LoadData: %s gives %s = %d but holds %d sections; reading %d", selectedFile.c_str(), key,
               count, sections, sections);
    count = sections;
  }
  return count;
}

// A record's section name: the prefix followed by the number ("map%d").
std::string Section(const char* prefix, int n) { return prefix + std::to_string(n); }

// A file name joined to its data folder, then resolved.
std::string DataFile(const char* folder, const std::string& file) {
  return ResolveDataFile(PLAT_ReplaceFilename(folder, file));
}

// Keeps the low 16 bits with their sign bit, wrapping instead of clamping: 70000 becomes 4464 and
// -5 stays -5.
int16_t Low16(int v) { return (int16_t)(v & 0xffff); }

}  // namespace

// The steps depend on one another through name lookups. Power-ups look up items, player weapons
// look up items and weapons, and object types look up weapons and classes; a table has to be
// filled before it is searched. Records are appended, so a second load needs UnloadData first or
// the tables would hold both sets.
void GameData::LoadData() {
  ShowStatusScreen("Loading sprites");
  LoadSprites();
  ShowStatusScreen("Loading game information");
  LoadGameInfo();
  ShowStatusScreen("Loading map list");
  LoadMapList();
  ShowStatusScreen("Loading items");
  LoadItems();
  ShowStatusScreen("Loading power ups");
  LoadPowerUps();
  ShowStatusScreen("Loading projectiles");
  LoadProjectiles();
  ShowStatusScreen("Loading weapons");
  LoadWeapons();
  ShowStatusScreen("Loading player weapons");
  LoadPlayerWeapons();
  ShowStatusScreen("Loading object classes");
  LoadObjectClasses();
  ShowStatusScreen("Loading object types");
  LoadObjectTypes();
  ShowStatusScreen("Generating HUD icons");
  // Needs the power-ups loaded, since an item's icon comes from the side view of the model of the
  // first power-up that credits it.
  MakeHudIcons();
  LoadHudTextures();
  HitPointItem = (int16_t)GetItemTypeNumber("Hit Point");
  ShowStatusScreen("Loaded all game data");
  // Drops the text of the last file read; the loaders that use it select their own file first, so
  // nothing relies on it afterwards.
  definitions.SetText("");
}

// Appends first and loads in place. Load's failures come before it builds a texture or display
// list, so a failed record can simply be popped.
void GameData::AddSpriteType(const char* path, const char* fileName, bool skip) {
  if (skip) {
    // With a mod active, its sprites are already in the table, and a base file with the same
    // relative path, compared without case, is passed over. A mod sprite that failed to load was
    // popped again, so the base one then takes its place.
    for (const SpriteType& s : SpriteTypes)
      if (strcasecmp(s.fileName.c_str(), fileName) == 0) return;
  }
  SpriteTypes.push_back(SpriteType());
  SpriteType& sprite = SpriteTypes.back();
  if (!sprite.Load(path)) {
    LogMessage("%s", sprite.error.c_str());
    SpriteTypes.pop_back();
    return;
  }
  sprite.fileName = fileName;
}

void GameData::LoadSprites() {
  SpriteType none;
  none.SetDefault();
  SpriteTypes.push_back(none);

  PYM_FileList list;
  if (TheSettings.ModActive) {
    list.Scan(GetDataFolderPath("sprites\\", true).c_str(), "*.ini", PYM_SCAN_FILES, true);
    for (const PYM_FileEntry& e : list.entries)
      AddSpriteType(e.fullPath.c_str(), e.relativePath.c_str(), false);
  }
  list.Scan(GetDataFolderPath("sprites\\", false).c_str(), "*.ini", PYM_SCAN_FILES, true);
  for (const PYM_FileEntry& e : list.entries)
    AddSpriteType(e.fullPath.c_str(), e.relativePath.c_str(), TheSettings.ModActive);
}

void GameData::LoadGameInfo() {
  SelectFile("game\\game.ini");
  MenuMusic = Text("info", "MenuMusic", "");
  // Only the low 8 bits count: 256 gives 0 and 300 gives 44.
  int r = Int("info", "MenuBackCol.r", 0) & 255;
  int g = Int("info", "MenuBackCol.g", 0) & 255;
  int b = Int("info", "MenuBackCol.b", 0) & 255;
  // makecol packs for the current colour depth, so the depth has to be set before loading for the
  // value to suit the screen.
  MenuBackColour = makecol(r, g, b);
}

void GameData::LoadMapList() {
  SelectFile("game\\MapList.ini");
  int count = Count("MapsCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("map", i);
    MapListEntry entry;
    entry.map = Text(s.c_str(), "map", "");
    entry.music = Text(s.c_str(), "music", "");
    MapList.push_back(entry);
  }
  LogMessage("LoadData: Added %d maps", (int)MapList.size());
}

void GameData::LoadItems() {
  // The built-in item takes number 0, so [item0] becomes number 1. A lookup that finds no item
  // also gives 0.
  ItemTypes.push_back(DefaultItem());
  SelectFile("game\\items.ini");
  int count = Count("ItemsCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("item", i);
    ItemType item;
    item.name = Text(s.c_str(), "name", "");
    item.start = Low16(Int(s.c_str(), "start", 0));
    item.max = Low16(Int(s.c_str(), "max", 1));
    item.reset = Flag(s.c_str(), "reset", 1);
    item.ShowOnHUD = Flag(s.c_str(), "ShowOnHUD", 0);
    ItemTypes.push_back(item);
  }
}

void GameData::LoadPowerUps() {
  PowerUpTypes.push_back(DefaultPowerUp());
  SelectFile("game\\PowerUps.ini");
  // UnloadData leaves this list filled, so without clearing it a second load would add its numbers
  // to the old ones.
  ShowcasePowerUps.clear();
  int count = Count("PowerUpsCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("PowerUp", i);
    // Starts from a copy of the built-in record, so fields not set below, such as the sizes when
    // the model fails, keep its values. CreditCount is set with a default of its own: 0 here
    // against 1 in the built-in record.
    PowerUpTypes.push_back(PowerUpTypes[0]);
    int index = (int)PowerUpTypes.size() - 1;
    PowerUpType& p = PowerUpTypes.back();
    p.name = Text(s.c_str(), "name", "");
    p.CreditItem = GetItemTypeNumber(Text(s.c_str(), "CreditItem", "").c_str());
    p.CreditCount = Int(s.c_str(), "CreditCount", 0);
    p.PickUpSound = AUD_GetSoundNumberForName(Text(s.c_str(), "PickUpSound", "").c_str());
    bool showcase = Flag(s.c_str(), "showcase", 0);
    std::string modelPath = DataFile("models\\PowerUps\\", Text(s.c_str(), "model", ""));
    if (p.model.Load(modelPath.c_str()))
      p.model.BuildProjections(1.0f);
    else
      LogMessage("%s", p.model.ErrorText.c_str());
    if (showcase) ShowcasePowerUps.push_back(index);
    if (p.model.Loaded) {
      // The casts cut the fraction off, so a depth of 12.9 gives 12. X comes from the model's
      // depth and Z from its height.
      p.SizeX = (int16_t)(int)p.model.Depth;
      p.SizeZ = (int16_t)(int)p.model.Height;
      p.HalfSizeX = (int16_t)(int)p.model.HalfDepth;
      p.HalfSizeZ = (int16_t)(int)p.model.HalfHeight;
    }
  }
  LogMessage("LoadData: Added %d power ups", (int)PowerUpTypes.size());
}

void GameData::LoadProjectiles() {
  SelectFile("game\\projectiles.ini");
  int count = Count("ProjectileCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("projectile", i);
    std::string kind = Text(s.c_str(), "type", "");
    int type = kind == "model" ? PROJECTILE_MODEL
             : kind == "bullet" ? PROJECTILE_BULLET
             : kind == "laser" ? PROJECTILE_LASER
                                : 0;
    // A skipped section takes no number, so a projectile's number can be lower than its section's:
    // if [projectile0] is skipped, [projectile1] becomes 0. The kinds are compared with case, so
    // "Laser" is skipped.
    if (type == 0) continue;
    ProjectileTypes.push_back(ProjectileType());
    ProjectileType& p = ProjectileTypes.back();
    p.type = type;
    if (type == PROJECTILE_MODEL) {
      std::string path = DataFile("models\\projectiles\\", Text(s.c_str(), "model", ""));
      if (!p.model.Load(path.c_str())) LogMessage("%s", p.model.ErrorText.c_str());
      p.LineWidth = 0;
    } else {
      std::string path = DataFile("textures\\masks\\", Text(s.c_str(), "LineMask", ""));
      if (!p.LineMask.Load(PLAT_NativePath(path).c_str())) LogMessage("%s", p.LineMask.Error.c_str());
      p.LineWidth = Int(s.c_str(), "LineWidth", 1);
    }
    p.speed = Float(s.c_str(), "speed", 4.0f);
    p.name = Text(s.c_str(), "name", "");
    p.VapourLen = Int(s.c_str(), "VapourLen", 0);
    p.particle = Flag(s.c_str(), "particle", 0);
  }
}

void GameData::LoadWeapons() {
  WeaponTypes.push_back(DefaultWeapon());
  SelectFile("game\\weapons.ini");
  int count = Count("WeaponCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("weapon", i);
    WeaponType w;
    // The built-in weapon at number 0 has an empty name; this default keeps an unnamed weapon from
    // matching an empty weapon key, while a definition can still name it as "(no name)".
    w.name = Text(s.c_str(), "name", "(no name)");
    w.WeaponId = Int(s.c_str(), "WeaponId", -1);
    w.FireInterval = Int(s.c_str(), "FireInterval", 100);
    w.range = Int(s.c_str(), "range", 400);
    WeaponTypes.push_back(w);
  }
}

void GameData::LoadPlayerWeapons() {
  SelectFile("game\\PlayerWeapons.ini");
  int count = Count("WeaponCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("weapon", i);
    PlayerWeapon w;
    w.item = GetItemTypeNumber(Text(s.c_str(), "ItemName", "").c_str());
    w.weapon = GetWeaponTypeNumber(Text(s.c_str(), "WeaponName", "").c_str());
    w.AmmoItem = GetItemTypeNumber(Text(s.c_str(), "AmmoItem", "").c_str());
    PlayerWeapons.push_back(w);
  }
}

void GameData::LoadObjectClasses() {
  SelectFile("game\\ObjectClasses.ini");
  int count = Count("ObjectClassesCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("ObjectClass", i);
    const char* c = s.c_str();
    ObjectClass k;
    k.name = Text(c, "name", "");
    k.CanMove = Flag(c, "CanMove", 0);
    k.TurnSpeed = Float(c, "TurnSpeed", 1.0f);
    k.MaxTipAngle = Int(c, "MaxTipAngle", 0);
    k.TipSpeed = Float(c, "TipSpeed", 0.0f);
    k.SpeedUpRate = Float(c, "SpeedUpRate", 1.0f);
    k.SlowDownRate = Float(c, "SlowDownRate", 0.5f);
    k.TurnOnSpot = Flag(c, "TurnOnSpot", 0);
    k.MoveAnyDirection = Flag(c, "MoveAnyDirection", 0);
    k.CrossesLand = Flag(c, "CrossesLand", 1);
    k.CrossesWater = Flag(c, "CrossesWater", 0);
    k.CrossesWalls = Flag(c, "CrossesWalls", 1);
    k.height = Float(c, "height", 0.0f);
    k.FireWhileMoving = Flag(c, "FireWhileMoving", 0);
    // Derived from the three flags, so they have to be set first: land and walls give 3, water
    // alone gives 1.
    k.MovementKind = GD_MovementKind(k.CrossesLand, k.CrossesWater, k.CrossesWalls);
    ObjectClasses.push_back(k);
  }
  LogMessage("LoadData: Added %d object classes", (int)ObjectClasses.size());
}

void GameData::LoadObjectTypes() {
  SelectFile("game\\ObjectTypes.ini");
  ShowcaseObjectTypes.clear();
  int count = Count("ObjectTypesCount");
  for (int i = 0; i < count; ++i) {
    std::string s = Section("ObjectType", i);
    const char* c = s.c_str();
    ObjectTypes.push_back(ObjectType());
    int index = (int)ObjectTypes.size() - 1;
    ObjectType& t = ObjectTypes.back();
    t.name = Text(c, "name", "");
    t.speed = Int(c, "speed", 0);
    // Wraps to a signed byte: 255 becomes -1.
    t.side = (int8_t)(Int(c, "side", 0) & 0xff);
    t.LoopSound = Text(c, "LoopSound", "");
    t.hp = Int(c, "hp", 50);
    t.AnimateWhenStill = Flag(c, "AnimateWhenStill", 1);
    if (Flag(c, "showcase", 0)) ShowcaseObjectTypes.push_back(index);

    t.AttackRange = 0;
    for (int w = 0; w < 4; ++w) {
      std::string key = Section("weapon", w);
      int weapon = GetWeaponTypeNumber(Text(c, key.c_str(), "").c_str());
      // An empty or unknown name gives no positive number. Skipping it closes the gap, so weapon0
      // and weapon2 alone fill the first two places of Weapons.
      if (weapon <= 0) continue;
      t.Weapons.push_back(weapon);
      if (WeaponTypes[weapon].range > t.AttackRange) t.AttackRange = WeaponTypes[weapon].range;
    }
    // The longest weapon range cut to 70 percent: 400 gives 280 and 250 gives 175. The product has
    // to be rounded to float, as 0.7f lies just below 0.7 and a wider product would truncate to
    // 279 and 174.
    if (t.AttackRange > 0) t.AttackRange = (int)((float)t.AttackRange * 0.7f);

    // Gives -1 for a sound that is not loaded, so the sounds must be loaded before the
    // definitions.
    t.LoopSoundNumber = AUD_GetSoundNumberForName(t.LoopSound.c_str());
    std::string className = Text(c, "class", "");
    // An unknown class name gives 0, the first class.
    t.Class = GetObjectClassNumber(className.c_str());
    if (ObjectClasses.empty())
      LogMessage("LoadData: Object type %s has no object class: none are loaded", t.name.c_str());

    std::string modelPath = DataFile("models\\objects\\", Text(c, "model", ""));
    if (t.model.Load(modelPath.c_str()))
      t.model.BuildProjections(1.0f);
    else
      LogMessage("%s", t.model.ErrorText.c_str());
  }
  LogMessage("LoadData: Added %d object types", (int)ObjectTypes.size());
}

void GameData::LoadHudTextures() {
  struct { const char* file; PYM_Texture* texture; } hud[] = {
      {"textures\\Health_Normal.tga", &HealthNormalTexture},
      {"textures\\Health_Hurt.tga", &HealthHurtTexture},
      {"textures\\Health_Low.tga", &HealthLowTexture},
      {"textures\\ammo.tga", &AmmoTexture},
  };
  for (auto& h : hud)
    if (!h.texture->Load(PLAT_NativePath(ResolveDataFile(h.file)).c_str())) LogMessage("%s", h.texture->Error.c_str());
}
