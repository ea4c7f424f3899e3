// The game's definition records, read once at start-up, and their lookups.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/spritetype.h"
#include "model/model.h"
#include "toolkit/pym_texture.h"

struct MapListEntry {
  std::string map;    // map file name as written in the list
  std::string music;  // music played while the level runs
};

struct ItemType {
  std::string name;
  int16_t start = 0;
  int16_t max = 1;
  bool reset = true;
  bool ShowOnHUD = false;
  PYM_Texture HudIcon;
  bool HudIconOwned = false;  // false while it shows the toolkit's default texture
};

struct PowerUpType {
  Model model;
  int CreditItem = 0;
  int CreditCount = 1;
  std::string name;
  int PickUpSound = -1;
  int16_t SizeX = 0;      // model size along z
  int16_t SizeZ = 0;      // model size along y
  int16_t HalfSizeX = 0;
  int16_t HalfSizeZ = 0;
};

enum { PROJECTILE_MODEL = 1, PROJECTILE_BULLET = 2, PROJECTILE_LASER = 3 };

struct ProjectileType {
  std::string name;
  int type = 0;           // PROJECTILE_MODEL, _BULLET or _LASER
  float speed = 4.0f;
  Model model;            // type 1 only
  PYM_Texture LineMask;   // types 2 and 3 only
  int LineWidth = 0;
  int VapourLen = 0;
  bool particle = false;
};

struct WeaponType {
  std::string name;
  int WeaponId = 0;
  int FireInterval = 100;  // hundredths of a second between shots
  int range = 0;
};

struct PlayerWeapon {
  int item = 0;      // item that must be held
  int weapon = 0;    // index into WeaponTypes
  int AmmoItem = 0;  // 0: uses no ammunition
};

struct ObjectClass {
  std::string name;
  bool CanMove = false;
  float TurnSpeed = 1.0f;
  int MaxTipAngle = 0;
  float TipSpeed = 0.0f;
  float SpeedUpRate = 1.0f;
  float SlowDownRate = 0.5f;
  bool TurnOnSpot = false;
  bool MoveAnyDirection = false;
  bool CrossesLand = true;
  bool CrossesWater = false;
  bool CrossesWalls = true;
  float height = 0.0f;
  int MovementKind = 0;  // 3 walls, 2 land and water, 1 water, 0 land only
  bool FireWhileMoving = false;
};

struct ObjectType {
  Model model;
  std::string name;
  int speed = 0;
  int Class = 0;          // index into ObjectClasses
  int8_t side = 0;        // 0 never attacks
  std::string LoopSound;
  int LoopSoundNumber = -1;
  int hp = 50;
  std::vector<int> Weapons;  // at most four, never the built-in weapon 0
  int AttackRange = 0;
  bool AnimateWhenStill = true;
};

// MovementKind from the three crossing flags.
int GD_MovementKind(bool crossesLand, bool crossesWater, bool crossesWalls);

class GameData {
 public:
  std::vector<MapListEntry> MapList;
  std::vector<ItemType> ItemTypes;          // 0 is the built-in "default" item
  std::vector<PowerUpType> PowerUpTypes;    // 0 is the built-in "default" power-up
  std::vector<ProjectileType> ProjectileTypes;
  std::vector<WeaponType> WeaponTypes;      // 0 is the built-in unnamed weapon
  std::vector<ObjectType> ObjectTypes;
  std::vector<ObjectClass> ObjectClasses;
  std::vector<SpriteType> SpriteTypes;      // 0 is the built-in "(none)" sprite
  std::vector<PlayerWeapon> PlayerWeapons;
  std::vector<int> ShowcaseObjectTypes;
  std::vector<int> ShowcasePowerUps;
  std::string MenuMusic;
  int MenuBackColour = 0;
  int16_t HitPointItem = 0;
  PYM_Texture HealthNormalTexture;
  PYM_Texture HealthHurtTexture;
  PYM_Texture HealthLowTexture;
  PYM_Texture AmmoTexture;

  // Name lookups: whole names, ASCII case ignored, first match; 0 when none
  // (which names no record when the list is empty: check before indexing).
  int GetItemTypeNumber(const char* name) const;
  int GetPowerUpTypeNumber(const char* name) const;
  int GetWeaponTypeNumber(const char* name) const;
  int GetObjectTypeNumber(const char* name) const;
  int GetObjectClassNumber(const char* name) const;
  int GetSpriteTypeNumber(const char* fileName) const;  // by ini file name
  // Exact name, case counts; -1 when none.
  int GetProjectileTypeNumber(const char* name) const;
  // First power-up crediting the item; -1 when none.
  int GetPowerUpForItem(int item) const;
  // "" when n names no record.
  const char* GetProjectileTypeName(int n) const;
  std::string GetObjectTypeName(int n) const;

  // Reads every definition file (after the toolkit and audio are up).
  void LoadData();
  // The steps of LoadData, in its order; each reads its own file through
  // Allegro's current config file.
  void LoadSprites();
  void LoadGameInfo();
  void LoadMapList();
  void LoadItems();
  void LoadPowerUps();
  void LoadProjectiles();
  void LoadWeapons();
  void LoadPlayerWeapons();
  void LoadObjectClasses();
  void LoadObjectTypes();
  void MakeHudIcons();
  void LoadHudTextures();
  // Gives back every model and texture loading made and empties the lists.
  void UnloadData();
  // One sprite type from the ini file at path, known by fileName; with skip,
  // nothing is added when that file name is already taken.
  void AddSpriteType(const char* path, const char* fileName, bool skip);

  // The built-in records.
  static ItemType DefaultItem();
  static PowerUpType DefaultPowerUp();
  static WeaponType DefaultWeapon();
};

// The game's one set of definitions, for the whole run.
extern GameData TheGameData;
