// The game's own rules, shared by every map: what each weapon fires, what a
// hit destroys, what is left of the dead. A map's script may add its own
// story on top; a function it defines itself replaces the one here.

// Projectile types, by their exact names.
int Rocket = SC_GetProjectileTypeNumber("Rocket");
int Bullet = SC_GetProjectileTypeNumber("Bullet");
int LaserBeam = SC_GetProjectileTypeNumber("Laser");
int Spark = SC_GetProjectileTypeNumber("Spark");

// Weapons.
int MachineGun = SC_GetWeaponTypeNumber("Machine Gun");
int RocketLauncher = SC_GetWeaponTypeNumber("Rocket Launcher");
int Laser = SC_GetWeaponTypeNumber("Laser");
int TankCannon = SC_GetWeaponTypeNumber("Tank Cannon");
int TurretGun = SC_GetWeaponTypeNumber("Turret Gun");
int BoatRockets = SC_GetWeaponTypeNumber("Boat Rockets");

// Sounds; -1 where the game has none.
int GunSound = SC_GetSoundNumber("weapons\\gun");
int RocketSound = SC_GetSoundNumber("weapons\\rocket");
int LaserSound = SC_GetSoundNumber("weapons\\laser");
int BlastSound = SC_GetSoundNumber("weapons\\blast");
int HitSound = SC_GetSoundNumber("weapons\\hit");

int FireSprite = SC_GetSpriteTypeNumber("effects.ini\\fire.ini");
int AmmoPowerUp = SC_GetPowerUpNumber("Ammo");
int HealthPowerUp = SC_GetPowerUpNumber("Health");

int PlayerId = -1;
int Kills = 0;

// The last three wrecks burn; older fires go out.
int Wreck1 = -1;
int Wreck2 = -1;
int Wreck3 = -1;

void OnUpdateIDs() {
  PlayerId = SC_GetPlayerObjectId();
}

// Every map, and every try again after a death, starts with at least this
// much ammunition, whatever the last try used up.
void TopUp(const string &in item, int least) {
  int count = SC_GetItemCount(item);
  if (count >= least) return;
  SC_GiveItem(item, least - count);
  SC_ConsoleMessage(item + "s topped up to " + least);
}

void OnMapStart_Global() {
  TopUp("Bullet", 150);
  TopUp("Rocket", 5);
}

int ProjectileFor(int weapon) {
  if (weapon == RocketLauncher || weapon == TankCannon || weapon == BoatRockets) return Rocket;
  if (weapon == Laser) return LaserBeam;
  return Bullet;
}

int SoundFor(int projectile) {
  if (projectile == Rocket) return RocketSound;
  if (projectile == LaserBeam) return LaserSound;
  return GunSound;
}

void OnFireWeapon(int weapon, float x, float y, float z, float yaw, float pitch, int owner) {
  int projectile = ProjectileFor(weapon);
  SC_SpawnProjectile(projectile, int(x), int(y), int(z), yaw, pitch, SC_GetWeaponRange(weapon), owner);
  // The cannon's muzzle flash: a short spark that hits nothing.
  if (weapon == TankCannon)
    SC_SpawnProjectile(Spark, int(x), int(y), int(z), yaw, pitch, 24, owner);
  SC_PlayDirectionalSound(SoundFor(projectile), int(x), int(z), "Weapon" + owner);
}

void OnProjectileHit(int type, float x, float y, float z, float swivel, int owner) {
  int radius = 4;
  int damage = 6;
  if (type == Rocket) {
    radius = 32;
    damage = 30;
    SC_PlayDirectionalSound(BlastSound, int(x), int(z), "Blast" + owner);
  } else if (type == LaserBeam) {
    radius = 6;
    damage = 20;
  }
  if (type != Rocket) SC_PlayDirectionalSound(HitSound, int(x), int(z), "Hit" + owner);
  // The enemy shoots often: its shots hurt less than the player's.
  if (owner != PlayerId) damage = damage / 4 + 1;
  SC_ApplyDamageToArea(int(x), int(y), int(z), radius, damage, owner);
}

void OnObjectTypeDie(int type, int id, float x, float y, float z) {
  if (id == PlayerId) {
    SC_GameMessage("Your vehicle is destroyed. Press Space to try again.");
    return;
  }
  Kills++;
  SC_ConsoleMessage("Destroyed object " + id + " (" + Kills + " so far)");
  // One wreck in four leaves something useful behind.
  int chance = SC_Rand(4);
  if (chance == 0) SC_AddPowerUp(AmmoPowerUp, int(x), int(z));
  else if (chance == 1 && SC_GetItemCount("Hit Point") < 50) SC_AddPowerUp(HealthPowerUp, int(x), int(z));
}

void OnObjectTypeRemoved(int type, float x, float bottom, float z, float heading, float cx, float cy,
                         float cz) {
  if (Wreck3 != -1) SC_DeleteSprite(Wreck3);
  Wreck3 = Wreck2;
  Wreck2 = Wreck1;
  Wreck1 = SC_AddSprite(FireSprite, int(cx), int(cz), int(heading), true);
}
