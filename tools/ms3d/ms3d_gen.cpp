// Authors the sample game's models:
//   ms3d_gen <models folder>            objects\, PowerUps\ and projectiles\ with their textures
//   ms3d_gen --corpus <folder>          seed files for the model-loader fuzz target
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/ms3d/ms3d_shapes.h"
#include "tools/ms3d/ms3d_writer.h"

namespace fs = std::filesystem;

static Ms3dKey Key(float time, float a, float b, float c) { return Ms3dKey{time, {a, b, c}}; }

// A 32 x 32 texture from a function of the pixel.
template <typename F>
static bool WriteTexture(const std::string& path, F colour) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t p[3];
      colour(x, y, p);
      rgb.insert(rgb.end(), p, p + 3);
    }
  return Ms3d_WriteTga(path, 32, 32, rgb);
}

// Armour plates: green panels with dark seams and rivets.
static void ArmourPixel(int x, int y, uint8_t p[3]) {
  int shade = ((x / 8 + y / 8) & 1) ? 20 : 0;
  p[0] = (uint8_t)(70 + shade);
  p[1] = (uint8_t)(130 + shade);
  p[2] = (uint8_t)(60 + shade);
  if (x % 16 == 0 || y % 16 == 0) p[0] = 40, p[1] = 70, p[2] = 35;
  if (x % 16 == 3 && y % 16 == 3) p[0] = 200, p[1] = 200, p[2] = 180;
}

// A wooden crate: planks with a darker frame.
static void CratePixel(int x, int y, uint8_t p[3]) {
  int grain = (y * 7 + (x / 4) * 3) % 11;
  p[0] = (uint8_t)(150 + grain * 3);
  p[1] = (uint8_t)(100 + grain * 2);
  p[2] = 50;
  if (y % 8 == 0) p[0] = 110, p[1] = 70, p[2] = 35;
  if (x < 3 || x > 28 || y < 3 || y > 28) p[0] = 90, p[1] = 55, p[2] = 25;
}

// The player: a tracked hover tank. The hull bobs on a root joint, the turret
// swings on a child joint, and the hull is textured.
static Ms3dFile Player() {
  Ms3dFile f;
  f.fps = 24;
  f.totalFrames = 48;
  int armour = Ms3d_AddMaterial(f, "Armour", 0.45f, 0.75f, 0.4f, "armour.tga");
  int tracks = Ms3d_AddMaterial(f, "Tracks", 0.18f, 0.18f, 0.2f);
  int steel = Ms3d_AddMaterial(f, "Barrel", 0.55f, 0.55f, 0.6f);
  int hull = Ms3d_AddJoint(f, "hull", "", 0, 0, 0, 0, 0, 0);
  int turret = Ms3d_AddJoint(f, "turret", "hull", 0, 0, 0, 0, 10, 0);
  f.joints[hull].positionKeys = {Key(0, 0, 0, 0), Key(1, 0, 1, 0), Key(2, 0, 0, 0)};
  f.joints[turret].rotationKeys = {Key(0, 0, 0, 0), Key(1, 0, 0.5f, 0), Key(2, 0, 0, 0)};
  int g = Ms3d_AddGroup(f, "Hull", armour);
  Ms3d_AddBox(f, g, -9, 2, -10, 9, 8, 14, hull);
  Ms3d_AddWedge(f, g, -9, 2, -15, 9, 8, -10, hull);
  g = Ms3d_AddGroup(f, "Tracks", tracks);
  Ms3d_AddBox(f, g, -12, 0, -14, -9, 6, 15, hull);
  Ms3d_AddBox(f, g, 9, 0, -14, 12, 6, 15, hull);
  g = Ms3d_AddGroup(f, "Turret", armour);
  Ms3d_AddBox(f, g, -6, 8, -6, 6, 13, 6, turret);
  g = Ms3d_AddGroup(f, "Barrel", steel);
  Ms3d_AddCylinder(f, g, 0, 10.5f, -13, 1.2f, 14, 2, 8, turret);
  f.modelExtrasVersion = 1;
  return f;
}

// A ground unit: a static tank of a single frame.
static Ms3dFile Tank() {
  Ms3dFile f;
  f.totalFrames = 1;
  int paint = Ms3d_AddMaterial(f, "Paint", 0.7f, 0.3f, 0.2f);
  int tracks = Ms3d_AddMaterial(f, "Tracks", 0.15f, 0.15f, 0.15f);
  int steel = Ms3d_AddMaterial(f, "Barrel", 0.4f, 0.4f, 0.45f);
  int g = Ms3d_AddGroup(f, "Hull", paint);
  Ms3d_AddBox(f, g, -10, 3, -12, 10, 9, 16, -1);
  Ms3d_AddWedge(f, g, -10, 3, -17, 10, 9, -12, -1);
  Ms3d_AddBox(f, g, -7, 9, -5, 7, 14, 7, -1);
  g = Ms3d_AddGroup(f, "Tracks", tracks);
  Ms3d_AddBox(f, g, -13, 0, -16, -10, 7, 17, -1);
  Ms3d_AddBox(f, g, 10, 0, -16, 13, 7, 17, -1);
  g = Ms3d_AddGroup(f, "Barrel", steel);
  Ms3d_AddCylinder(f, g, 0, 11.5f, -15, 1.5f, 18, 2, 8, -1);
  return f;
}

// A turret: a fixed base and a twin-barrelled head that sweeps from side to side.
static Ms3dFile Turret() {
  Ms3dFile f;
  f.fps = 24;
  f.totalFrames = 96;
  int concrete = Ms3d_AddMaterial(f, "Concrete", 0.6f, 0.6f, 0.55f);
  int head = Ms3d_AddMaterial(f, "Head", 0.35f, 0.4f, 0.7f);
  int steel = Ms3d_AddMaterial(f, "Barrel", 0.3f, 0.3f, 0.35f);
  int base = Ms3d_AddJoint(f, "base", "", 0, 0, 0, 0, 0, 0);
  int top = Ms3d_AddJoint(f, "head", "base", 0, 0, 0, 0, 8, 0);
  f.joints[top].rotationKeys = {Key(0, 0, 0, 0), Key(1, 0, 1.2f, 0), Key(2, 0, 0, 0),
                                Key(3, 0, -1.2f, 0), Key(4, 0, 0, 0)};
  int g = Ms3d_AddGroup(f, "Base", concrete);
  Ms3d_AddCylinder(f, g, 0, 4, 0, 11, 8, 1, 12, base);
  g = Ms3d_AddGroup(f, "Head", head);
  Ms3d_AddBox(f, g, -7, 8, -7, 7, 15, 7, top);
  g = Ms3d_AddGroup(f, "Barrels", steel);
  Ms3d_AddCylinder(f, g, -3, 11.5f, -12, 1, 12, 2, 6, top);
  Ms3d_AddCylinder(f, g, 3, 11.5f, -12, 1, 12, 2, 6, top);
  return f;
}

// A flying unit: a wedge-shaped craft that bobs, its wings rocking on a child
// joint, with a see-through canopy.
static Ms3dFile Hover() {
  Ms3dFile f;
  f.fps = 24;
  f.totalFrames = 72;
  int body = Ms3d_AddMaterial(f, "Body", 0.85f, 0.8f, 0.3f);
  int wings = Ms3d_AddMaterial(f, "Wings", 0.5f, 0.5f, 0.55f);
  int glass = Ms3d_AddMaterial(f, "Canopy", 0.4f, 0.8f, 1.0f);
  f.materials[glass].transparency = 0.6f;
  int root = Ms3d_AddJoint(f, "body", "", 0, 0, 0, 0, 6, 0);
  int wing = Ms3d_AddJoint(f, "wings", "body", 0, 0, 0, 0, 0, 2);
  f.joints[root].positionKeys = {Key(0, 0, 0, 0), Key(1, 0, 3, 0), Key(2, 0, 1, 0),
                                 Key(3, 0, 0, 0)};
  f.joints[wing].rotationKeys = {Key(0, 0, 0, 0), Key(1.5f, 0, 0, 0.2f), Key(3, 0, 0, 0)};
  int g = Ms3d_AddGroup(f, "Body", body);
  Ms3d_AddWedge(f, g, -5, 2, -14, 5, 9, 12, root);
  g = Ms3d_AddGroup(f, "Wings", wings);
  Ms3d_AddBox(f, g, -16, 4, -2, 16, 5.5f, 8, wing);
  Ms3d_AddCylinder(f, g, -14, 4.75f, 3, 1.8f, 12, 2, 8, wing);
  Ms3d_AddCylinder(f, g, 14, 4.75f, 3, 1.8f, 12, 2, 8, wing);
  g = Ms3d_AddGroup(f, "Canopy", glass);
  Ms3d_AddBox(f, g, -3, 9, 2, 3, 12, 9, root);
  f.vertexExtrasVersion = 2;
  f.modelExtrasVersion = 1;
  return f;
}

static Ms3dFile Health() {
  Ms3dFile f;
  f.totalFrames = 1;
  int white = Ms3d_AddMaterial(f, "White", 0.95f, 0.95f, 0.95f);
  int red = Ms3d_AddMaterial(f, "Red", 0.9f, 0.1f, 0.1f);
  int g = Ms3d_AddGroup(f, "Case", white);
  Ms3d_AddBox(f, g, -7, 0, -5, 7, 8, 5, -1);
  g = Ms3d_AddGroup(f, "Cross", red);
  Ms3d_AddBox(f, g, -1.5f, 8, -4.5f, 1.5f, 9, 4.5f, -1);
  Ms3d_AddBox(f, g, -4.5f, 8, -1.5f, 4.5f, 9, 1.5f, -1);
  return f;
}

static Ms3dFile Ammo() {
  Ms3dFile f;
  f.totalFrames = 1;
  int wood = Ms3d_AddMaterial(f, "Crate", 0.9f, 0.8f, 0.6f, "crate.tga");
  int g = Ms3d_AddGroup(f, "Crate", wood);
  Ms3d_AddBox(f, g, -6, 0, -6, 6, 10, 6, -1);
  return f;
}

static Ms3dFile Shells() {
  Ms3dFile f;
  f.totalFrames = 1;
  int brass = Ms3d_AddMaterial(f, "Brass", 0.9f, 0.75f, 0.2f);
  int tip = Ms3d_AddMaterial(f, "Tip", 0.5f, 0.5f, 0.5f);
  int g = Ms3d_AddGroup(f, "Cases", brass);
  const float xs[3] = {-4, 0, 4};
  for (float x : xs) Ms3d_AddCylinder(f, g, x, 4, 0, 1.6f, 8, 1, 8, -1);
  g = Ms3d_AddGroup(f, "Tips", tip);
  for (float x : xs) Ms3d_AddCylinder(f, g, x, 9, 0, 1.1f, 2, 1, 8, -1);
  return f;
}

// The laser's ammunition: four glowing blue cells in a dark holder.
static Ms3dFile Cells() {
  Ms3dFile f;
  f.totalFrames = 1;
  int holder = Ms3d_AddMaterial(f, "Holder", 0.2f, 0.22f, 0.3f);
  int cell = Ms3d_AddMaterial(f, "Cell", 0.3f, 0.75f, 1.0f);
  f.materials[cell].emissive[2] = 0.5f;
  int g = Ms3d_AddGroup(f, "Holder", holder);
  Ms3d_AddBox(f, g, -7, 0, -3, 7, 3, 3, -1);
  g = Ms3d_AddGroup(f, "Cells", cell);
  for (float x : {-5.0f, -1.7f, 1.7f, 5.0f}) Ms3d_AddCylinder(f, g, x, 6, 0, 1.4f, 7, 1, 8, -1);
  return f;
}

// The weapon power-ups lie along z, muzzle towards -z, about as long as the
// player's vehicle, so that their side views (the HUD icons, one pixel a
// unit) show each weapon's profile in its own colours.

// The machine gun: a grey body and barrel, a wooden stock, a magazine.
static Ms3dFile GunPowerUp() {
  Ms3dFile f;
  f.totalFrames = 1;
  int metal = Ms3d_AddMaterial(f, "Gunmetal", 0.3f, 0.3f, 0.36f);
  int wood = Ms3d_AddMaterial(f, "Stock", 0.6f, 0.36f, 0.14f);
  int g = Ms3d_AddGroup(f, "Gun", metal);
  Ms3d_AddBox(f, g, -2.5f, 5, -5, 2.5f, 11, 7, -1);
  Ms3d_AddCylinder(f, g, 0, 8.5f, -12.5f, 1.5f, 15, 2, 8, -1);
  Ms3d_AddBox(f, g, -1.5f, 0, -4, 1.5f, 5, 0, -1);
  g = Ms3d_AddGroup(f, "Stock", wood);
  Ms3d_AddBox(f, g, -2, 2, 7, 2, 10, 17, -1);
  Ms3d_AddBox(f, g, -1.5f, 1, 3, 1.5f, 5, 6, -1);
  return f;
}

// The rocket launcher: a wide olive tube with a dark muzzle, a sight and a grip.
static Ms3dFile LauncherPowerUp() {
  Ms3dFile f;
  f.totalFrames = 1;
  int olive = Ms3d_AddMaterial(f, "Tube", 0.38f, 0.5f, 0.18f);
  int dark = Ms3d_AddMaterial(f, "Muzzle", 0.12f, 0.12f, 0.12f);
  int g = Ms3d_AddGroup(f, "Tube", olive);
  Ms3d_AddCylinder(f, g, 0, 8, 0, 4.5f, 32, 2, 10, -1);
  Ms3d_AddBox(f, g, -1.5f, 12.5f, 3, 1.5f, 15, 8, -1);
  g = Ms3d_AddGroup(f, "Muzzle", dark);
  Ms3d_AddCylinder(f, g, 0, 8, -16, 5.5f, 4, 2, 10, -1);
  Ms3d_AddBox(f, g, -1.5f, 0, 1, 1.5f, 4, 5, -1);
  return f;
}

// The laser gun: a pale blue body with cooling fins and a red, glowing emitter.
static Ms3dFile LaserPowerUp() {
  Ms3dFile f;
  f.totalFrames = 1;
  int body = Ms3d_AddMaterial(f, "Body", 0.35f, 0.78f, 0.95f);
  int fins = Ms3d_AddMaterial(f, "Fins", 0.2f, 0.22f, 0.3f);
  int glow = Ms3d_AddMaterial(f, "Emitter", 0.95f, 0.15f, 0.2f);
  f.materials[glow].emissive[0] = 0.6f;
  int g = Ms3d_AddGroup(f, "Body", body);
  Ms3d_AddBox(f, g, -4, 1, -3, 4, 11, 14, -1);
  g = Ms3d_AddGroup(f, "Fins", fins);
  for (float z : {0.0f, 5.0f, 10.0f}) Ms3d_AddBox(f, g, -3, 11, z, 3, 15, z + 2, -1);
  g = Ms3d_AddGroup(f, "Emitter", glow);
  Ms3d_AddCylinder(f, g, 0, 6, -10, 2.5f, 14, 2, 8, -1);
  return f;
}

// The model projectile: a rocket along -z with four fins.
static Ms3dFile Rocket() {
  Ms3dFile f;
  f.totalFrames = 1;
  int body = Ms3d_AddMaterial(f, "Body", 0.8f, 0.8f, 0.8f);
  f.materials[body].emissive[0] = 0.3f;
  int fins = Ms3d_AddMaterial(f, "Fins", 0.9f, 0.4f, 0.1f);
  int g = Ms3d_AddGroup(f, "Body", body);
  Ms3d_AddCylinder(f, g, 0, 1.5f, 0, 1, 8, 2, 8, -1);
  Ms3d_AddWedge(f, g, -1, 1, -6, 1, 2, -4, -1);
  g = Ms3d_AddGroup(f, "Fins", fins);
  Ms3d_AddBox(f, g, -2.5f, 1.25f, 2, 2.5f, 1.75f, 4, -1);
  Ms3d_AddBox(f, g, -0.25f, 0, 2, 0.25f, 3, 4, -1);
  return f;
}

static bool Write(const fs::path& path, const Ms3dFile& f) {
  if (!Ms3d_WriteFile(path.string(), f)) {
    std::fprintf(stderr, "ms3d_gen: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

static int Models(const fs::path& dir) {
  std::error_code ec;
  for (const char* sub : {"objects", "PowerUps", "projectiles"}) fs::create_directories(dir / sub, ec);
  bool ok = Write(dir / "objects" / "player.ms3d", Player()) &&
            Write(dir / "objects" / "tank.ms3d", Tank()) &&
            Write(dir / "objects" / "turret.ms3d", Turret()) &&
            Write(dir / "objects" / "hover.ms3d", Hover()) &&
            Write(dir / "PowerUps" / "health.ms3d", Health()) &&
            Write(dir / "PowerUps" / "ammo.ms3d", Ammo()) &&
            Write(dir / "PowerUps" / "shells.ms3d", Shells()) &&
            Write(dir / "PowerUps" / "cells.ms3d", Cells()) &&
            Write(dir / "PowerUps" / "gun.ms3d", GunPowerUp()) &&
            Write(dir / "PowerUps" / "launcher.ms3d", LauncherPowerUp()) &&
            Write(dir / "PowerUps" / "laser.ms3d", LaserPowerUp()) &&
            Write(dir / "projectiles" / "rocket.ms3d", Rocket()) &&
            WriteTexture((dir / "objects" / "armour.tga").string(), ArmourPixel) &&
            WriteTexture((dir / "PowerUps" / "crate.tga").string(), CratePixel);
  return ok ? 0 : 1;
}

// Seeds: the sample models and a few files that take the reader's other roads.
static int Corpus(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  Ms3dFile full = Player();
  full.commentsVersion = 1;
  full.groupComments = {{0, "hull"}, {9, "dropped"}};
  full.materialComments = {{1, ""}};
  full.jointComments = {{1, "turret"}};
  full.hasModelComment = 1;
  full.modelComment = {0, "seed"};
  full.vertexExtrasVersion = 1;
  full.jointExtrasVersion = 1;
  full.modelExtrasVersion = 1;
  Ms3dFile old = Tank();
  old.version = 3;
  std::vector<uint8_t> cut = Ms3d_Encode(Turret());
  cut.resize(cut.size() / 2);
  bool ok = Write(dir / "player.ms3d", Player()) && Write(dir / "tank.ms3d", Tank()) &&
            Write(dir / "turret.ms3d", Turret()) && Write(dir / "hover.ms3d", Hover()) &&
            Write(dir / "rocket.ms3d", Rocket()) && Write(dir / "all_blocks.ms3d", full) &&
            Write(dir / "version3.ms3d", old) &&
            Ms3d_WriteBytes((dir / "cut.ms3d").string(), cut);
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--corpus") == 0) return Corpus(argv[2]);
  if (argc == 2) return Models(argv[1]);
  std::fprintf(stderr, "usage: ms3d_gen <models folder> | --corpus <folder>\n");
  return 2;
}
