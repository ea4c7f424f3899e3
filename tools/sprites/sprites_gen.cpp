// Draws the sample game's images into <base folder>: 24-bit TGA files whose
// magenta pixels are transparent once they become masked textures.
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

std::string base;
int failures = 0;

int Rgb(int r, int g, int b) { return makecol24(r, g, b); }
const int Magenta = 0xff00ff;

void MakeFolders(const std::string& file) {
  for (size_t i = 1; i < file.size(); ++i)
    if (file[i] == '/') mkdir(file.substr(0, i).c_str(), 0755);
}

void Save(BITMAP* bmp, const char* name) {
  std::string path = base + "/" + name;
  MakeFolders(path);
  if (save_bitmap(path.c_str(), bmp, nullptr) != 0) {
    fprintf(stderr, "sprites_gen: cannot write %s\n", path.c_str());
    ++failures;
  }
  destroy_bitmap(bmp);
}

BITMAP* Canvas(int w, int h, int colour) {
  BITMAP* bmp = create_bitmap_ex(24, w, h);
  clear_to_color(bmp, colour);
  return bmp;
}

// Text in Allegro's 8x8 font, enlarged by scale, centred at (cx, cy).
void BigText(BITMAP* bmp, const char* text, int cx, int cy, int scale, int colour) {
  int w = text_length(font, text), h = text_height(font);
  BITMAP* small = Canvas(w, h, Magenta);
  textout_ex(small, font, text, 0, 0, colour, -1);
  masked_stretch_blit(small, bmp, 0, 0, w, h, cx - w * scale / 2, cy - h * scale / 2, w * scale,
                      h * scale);
  destroy_bitmap(small);
}

// A plus sign: the health picture in three moods.
void Health(const char* name, int r, int g, int b) {
  BITMAP* bmp = Canvas(64, 64, Magenta);
  circlefill(bmp, 32, 32, 30, Rgb(r / 3, g / 3, b / 3));
  rectfill(bmp, 26, 10, 38, 54, Rgb(r, g, b));
  rectfill(bmp, 10, 26, 54, 38, Rgb(r, g, b));
  Save(bmp, name);
}

void Ammo() {
  BITMAP* bmp = Canvas(64, 64, Magenta);
  for (int i = 0; i < 3; ++i) {
    int x = 10 + i * 16;
    rectfill(bmp, x, 24, x + 10, 56, Rgb(200, 160, 40));
    circlefill(bmp, x + 5, 22, 5, Rgb(180, 180, 190));
  }
  Save(bmp, "textures/ammo.tga");
}

// A line mask: bright in the middle, fading to the edges across its width.
void LineMask(const char* name, int r, int g, int b) {
  BITMAP* bmp = Canvas(32, 8, 0);
  for (int y = 0; y < 8; ++y) {
    float f = 1.0f - fabsf((float)y - 3.5f) / 4.0f;
    hline(bmp, 0, y, 31, Rgb((int)(r * f), (int)(g * f), (int)(b * f)));
  }
  Save(bmp, name);
}

void Water(int frame) {
  BITMAP* bmp = Canvas(64, 64, Magenta);
  for (int ring = 0; ring < 3; ++ring) {
    int radius = 8 + ring * 9 + frame * 3;
    circle(bmp, 32, 32, radius, Rgb(120, 170, 255));
    circle(bmp, 32, 32, radius + 1, Rgb(60, 110, 220));
  }
  char name[64];
  snprintf(name, sizeof name, "sprites/water%d.tga", frame);
  Save(bmp, name);
}

// 64 wide and 32 deep, so the quad is not square.
void Flag(int frame) {
  BITMAP* bmp = Canvas(64, 32, Magenta);
  rectfill(bmp, 2, 2, 61, 29, frame ? Rgb(220, 40, 40) : Rgb(250, 230, 60));
  rectfill(bmp, 24, 8, 40, 23, frame ? Rgb(250, 230, 60) : Rgb(220, 40, 40));
  char name[64];
  snprintf(name, sizeof name, "sprites/flag%d.tga", frame);
  Save(bmp, name);
}

void Fire(int frame) {
  BITMAP* bmp = Canvas(32, 32, Magenta);
  int h = 10 + ((frame * 5) % 8);
  triangle(bmp, 4, 30, 28, 30, 16 + (frame % 2 ? 3 : -3), 30 - h * 2, Rgb(230, 90, 20));
  triangle(bmp, 9, 30, 23, 30, 16, 30 - h, Rgb(255, 220, 60));
  char name[64];
  snprintf(name, sizeof name, "sprites/effects.ini/fire%d.tga", frame);
  Save(bmp, name);
}

void MenuBack() {
  BITMAP* bmp = Canvas(256, 256, 0);
  for (int y = 0; y < 256; ++y) hline(bmp, 0, y, 255, Rgb(10, 20 + y / 4, 40 + y / 2));
  for (int x = 0; x < 256; x += 32) vline(bmp, x, 0, 255, Rgb(30, 60, 110));
  for (int y = 0; y < 256; y += 32) hline(bmp, 0, y, 255, Rgb(30, 60, 110));
  Save(bmp, "menuback.tga");
}

// Drawn over the whole screen at half strength while the player's model
// turns behind it: a dark middle lets the model show, the title sits above
// it and a floor grid runs below, under the text box.
void Credits() {
  const int size = 512;
  BITMAP* bmp = Canvas(size, size, 0);
  for (int y = 0; y < size; ++y) {
    float f = fabsf((float)y - size / 2) / (size / 2);
    hline(bmp, 0, y, size - 1, Rgb((int)(8 + 40 * f), (int)(6 + 20 * f), (int)(24 + 90 * f)));
  }
  // Stars, from a fixed little generator so every build draws the same sky.
  unsigned seed = 12345;
  for (int i = 0; i < 160; ++i) {
    seed = seed * 1103515245u + 12345u;
    int x = (int)((seed >> 8) % size);
    seed = seed * 1103515245u + 12345u;
    int y = (int)((seed >> 8) % (size / 2));
    int b = 120 + (int)((seed >> 4) % 136);
    putpixel(bmp, x, y, Rgb(b, b, b));
    if (i % 9 == 0) circlefill(bmp, x, y, 1, Rgb(b, b, 255));
  }
  // The floor: lines running to a point on the horizon, and across.
  const int horizon = size / 2 + 24;
  for (int x = -size; x <= 2 * size; x += 48) line(bmp, size / 2, horizon, x, size - 1, Rgb(150, 60, 200));
  for (int i = 1; i < 12; ++i) {
    int y = horizon + (size - horizon) * i * i / 121;
    hline(bmp, 0, y, size - 1, Rgb(150, 60, 200));
  }
  hline(bmp, 0, horizon, size - 1, Rgb(255, 140, 60));
  // A dark middle for the model.
  for (int r = 120; r > 0; r -= 4) {
    int v = r * 24 / 120;
    circlefill(bmp, size / 2, size / 2 - 10, r, Rgb(v / 2, v / 3, v));
  }
  BigText(bmp, "MUB 3D", size / 2, 62, 7, Rgb(250, 200, 60));
  BigText(bmp, "MUB 3D", size / 2 - 3, 59, 7, Rgb(255, 240, 150));
  BigText(bmp, "THE CREDITS", size / 2, 118, 2, Rgb(150, 210, 255));
  rect(bmp, 4, 4, size - 5, size - 5, Rgb(250, 200, 60));
  rect(bmp, 8, 8, size - 9, size - 9, Rgb(150, 60, 200));
  Save(bmp, "credits.tga");
}

void Aimer() {
  BITMAP* bmp = Canvas(32, 32, Magenta);
  circle(bmp, 16, 16, 11, Rgb(60, 255, 60));
  hline(bmp, 2, 16, 12, Rgb(60, 255, 60));
  hline(bmp, 20, 16, 30, Rgb(60, 255, 60));
  vline(bmp, 16, 2, 12, Rgb(60, 255, 60));
  vline(bmp, 16, 20, 30, Rgb(60, 255, 60));
  Save(bmp, "aimer.tga");
}

// The map editor's waypoint marker: a flag on a ring, 16 by 16.
void WaypointMarker() {
  BITMAP* bmp = Canvas(16, 16, Magenta);
  circle(bmp, 7, 8, 6, Rgb(40, 200, 255));
  circle(bmp, 7, 8, 5, Rgb(40, 200, 255));
  vline(bmp, 7, 1, 12, Rgb(255, 255, 255));
  triangle(bmp, 8, 1, 8, 6, 13, 3, Rgb(255, 80, 40));
  Save(bmp, "waypoint.tga");
}

void Banner(const char* name, const char* text, int colour) {
  BITMAP* bmp = Canvas(256, 64, Magenta);
  BigText(bmp, text, 128, 32, 4, colour);
  Save(bmp, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: sprites_gen <base folder>\n");
    return 2;
  }
  base = argv[1];
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    fprintf(stderr, "sprites_gen: cannot start Allegro\n");
    return 1;
  }
  set_color_depth(24);
  Health("textures/Health_Normal.tga", 60, 220, 60);
  Health("textures/Health_Hurt.tga", 240, 200, 40);
  Health("textures/Health_Low.tga", 230, 40, 40);
  Ammo();
  LineMask("textures/masks/bullet.tga", 255, 230, 150);
  LineMask("textures/masks/laser.tga", 120, 200, 255);
  for (int i = 0; i < 3; ++i) Water(i);
  for (int i = 0; i < 2; ++i) Flag(i);
  for (int i = 0; i < 4; ++i) Fire(i);
  MenuBack();
  Credits();
  Aimer();
  Banner("paused.tga", "PAUSED", Rgb(255, 255, 255));
  Banner("wasted.tga", "WASTED", Rgb(230, 30, 30));
  WaypointMarker();
  return failures ? 1 : 0;
}
END_OF_MAIN()
