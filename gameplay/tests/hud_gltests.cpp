/*
 * Draws the HUD and projectile lines on a real OpenGL screen, then reads single pixels back and
 * compares them with colours worked out by hand. Translucent parts are predicted by blending the
 * layers in the order they are laid down, starting from the cleared background. The HUD tests run
 * between a 2D begin and end around a white screen. The projectile test sets up a camera instead
 * and projects world points to find the pixels to read. Textures are filled with one flat colour,
 * so a sample tells which image was drawn there.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "gameplay/hud.h"
#include "gameplay/tests/player_fixture.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"

using namespace fixture;

namespace {

using Rgb = TestPixel;

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
  // The channels are compared one by one, so a few steps of rounding in the blend pass while a
  // wrong hue fails.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b
                                       << ") is not (" << want.r << ", " << want.g << ", "
                                       << want.b << ")";
}

// a over b at alpha out of 255.
Rgb Blend(Rgb a, Rgb b, int alpha) {
  // Integer arithmetic that drops the fraction: black over white at 96 gives 255 * 159 / 255 =
  // 159, a light grey.
  auto mix = [&](int x, int y) { return (x * alpha + y * (255 - alpha)) / 255; };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// A texture of one colour, w by h.
void Solid(PYM_Texture& t, int w, int h, Rgb c) {
  // makecol packs for the current colour depth, so the screen mode has to be set before this runs.
  // The bitmap is freed at once; the texture stays with the caller, who must release it.
  BITMAP* b = create_bitmap(w, h);
  clear_to_color(b, makecol(c.r, c.g, c.b));
  t.CreateFromBitmap(b);
  destroy_bitmap(b);
}

// Leaves a white screen in 2D mode for the test body and releases the textures registered through
// Make afterwards.
class HudScreen : public PlayerGame {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  void SetUp() override {
    // The base goes first because it rebuilds TheGameData, and the textures are made inside that
    // data.
    PlayerGame::SetUp();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    PYM_ClearScreen(PYM_ColourWhite);
    PYM_Begin2D();
  }
  void TearDown() override {
    PYM_End2D(0);
    PYM_Flip();
    // This must come before the base TearDown, which overwrites TheGameData and with it the
    // texture objects these pointers refer to.
    for (PYM_Texture* t : made) t->Release();
    made.clear();
    PlayerGame::TearDown();
  }
  void Make(PYM_Texture& t, int w, int h, Rgb c) {
    Solid(t, w, h, c);
    // Keeps the address, not a copy, so the texture has to stay in place until TearDown.
    made.push_back(&t);
  }
  std::vector<PYM_Texture*> made;
  const Rgb white{255, 255, 255}, black{0, 0, 0}, green{0, 255, 0};
};

TEST_F(HudScreen, HealthBarFillsItsShareAndBlacksOutTheRest) {
  DrawHealthBar(100, 50, 40, 6, 1, 2, 255);  // 50%: yellow over 20 of 40 pixels
  EXPECT_TRUE(Near(TestReadPixel(100, 50), {255, 255, 0}));
  EXPECT_TRUE(Near(TestReadPixel(120, 56), {255, 255, 0}));
  EXPECT_TRUE(Near(TestReadPixel(121, 53), black));
  EXPECT_TRUE(Near(TestReadPixel(140, 56), black));
  EXPECT_TRUE(Near(TestReadPixel(141, 53), white));  // w + 1 pixels wide
  EXPECT_TRUE(Near(TestReadPixel(120, 57), white));  // h + 1 high

  DrawHealthBar(100, 100, 40, 6, 3, 4, 255);  // 75%: green
  // The fill ends at 100 + 40 * 3 / 4 = 130, that pixel included, so black begins at 131.
  EXPECT_TRUE(Near(TestReadPixel(130, 103), green));
  EXPECT_TRUE(Near(TestReadPixel(131, 103), black));
  DrawHealthBar(100, 150, 40, 6, 1, 10, 255);  // 10%: dark red
  EXPECT_TRUE(Near(TestReadPixel(103, 153), {195, 3, 3}));

  // Below full alpha the empty part is drawn twice and looks darker.
  DrawHealthBar(100, 200, 40, 6, 1, 2, 128);
  // Black over white at 128 leaves 127, and a second layer leaves 127 * 127 / 255 = 63. The yellow
  // lies on a single black layer, which gives (191, 191, 63).
  const Rgb once = Blend(black, white, 128), twice = Blend(black, once, 128);
  EXPECT_TRUE(Near(TestReadPixel(110, 203), Blend({255, 255, 0}, once, 128)));
  EXPECT_TRUE(Near(TestReadPixel(130, 203), twice));
}

TEST_F(HudScreen, DrawsTheStripTheColumnsAndTheWeaponPanel) {
  GameData& d = TheGameData;
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, cyan{0, 255, 255}, orange{255, 128, 0};
  Make(d.HealthNormalTexture, 32, 32, red);
  Make(d.HealthHurtTexture, 32, 32, blue);
  Make(d.HealthLowTexture, 32, 32, cyan);
  Make(d.AmmoTexture, 24, 24, orange);
  Make(d.ItemTypes[ITEM_GUN].HudIcon, 64, 20, blue);
  Make(d.ItemTypes[ITEM_LASER].HudIcon, 64, 20, blue);
  Make(d.ItemTypes[ITEM_BULLETS].HudIcon, 40, 24, cyan);
  game.map.Title = "Sample %s Title";
  // Starts with the counts of a new game: gun, laser and bullets are held, launcher and rockets
  // are not.
  SpawnPlayer(40, 40);
  player.currentWeapon = 0;  // the machine gun, which uses bullets
  game.DrawHUD();

  const int H = SCREEN_H, W = SCREEN_W;
  const Rgb strip = Blend(black, white, 96);
  EXPECT_TRUE(Near(TestReadPixel(W - 20, H - 3), strip));
  EXPECT_TRUE(Near(TestReadPixel(W / 2, H - 99), white));  // above the strip
  // Full health: the normal image, centred in the strip.
  EXPECT_TRUE(Near(TestReadPixel(2, H - 97 + 32), red));
  // The far corner of the 32 by 32 image. Centring in 96 rows leaves (96 - 32) / 2 = 32 rows of
  // strip above it; the 24 high ammunition image gets 36 by the same sum.
  EXPECT_TRUE(Near(TestReadPixel(33, H - 97 + 63), red));
  EXPECT_TRUE(Near(TestReadPixel(2, H - 97 + 31), strip));
  // The ammunition image in the middle.
  EXPECT_TRUE(Near(TestReadPixel(W / 2 + 2, H - 97 + 36 + 2), orange));
  // The weapon column from H / 6: the current gun on its green highlight,
  // the laser below it without.
  const Rgb highlight = Blend(green, white, 128);
  // Blue at 130 over the highlight (127, 255, 127) comes to about (62, 125, 192). A row is the
  // icon's 20 plus a gap of 2, hence the laser at 22 and nothing at 44, as the launcher is not
  // held.
  EXPECT_TRUE(Near(TestReadPixel(10, H / 6 + 10), Blend(blue, highlight, 130), 4));
  EXPECT_TRUE(Near(TestReadPixel(10, H / 6 + 22 + 10), Blend(blue, white, 130), 4));
  EXPECT_TRUE(Near(TestReadPixel(10, H / 6 + 44 + 10), white));
  // The item column: bullets at the top right.
  EXPECT_TRUE(Near(TestReadPixel(W - 42 + 5, 2 + 5), Blend(cyan, white, 128), 4));
  EXPECT_TRUE(Near(TestReadPixel(W - 42 + 5, 2 + 26 + 5), white));
}

TEST_F(HudScreen, HurtPlayerWithAWeaponWithoutAmmunition) {
  GameData& d = TheGameData;
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, orange{255, 128, 0};
  // Normal and low share red, so blue on screen can come from the hurt image alone.
  Make(d.HealthNormalTexture, 32, 32, red);
  Make(d.HealthHurtTexture, 32, 32, blue);
  Make(d.HealthLowTexture, 32, 32, red);
  // The ammunition image is loaded even so, which makes its absence below the result of the weapon
  // and not of an empty texture.
  Make(d.AmmoTexture, 24, 24, orange);
  GameObject& o = SpawnPlayer(40, 40);
  o.hits = 30;  // under half of 100, a quarter or more
  player.currentWeapon = 2;  // the laser: no ammunition, no panel
  game.DrawHUD();
  EXPECT_TRUE(Near(TestReadPixel(10, SCREEN_H - 97 + 40), blue));
  EXPECT_TRUE(Near(TestReadPixel(SCREEN_W / 2 + 2, SCREEN_H - 97 + 38), Blend(black, white, 96)));
}

TEST_F(HudScreen, NothingWithoutThePlayersObject) {
  player.objectIndex = -1;
  game.DrawHUD();
  EXPECT_TRUE(Near(TestReadPixel(SCREEN_W - 20, SCREEN_H - 3), white));
}

// Stays out of 2D mode, since the lines are drawn through the game's camera.
class ProjectileScreen : public PlayerGame {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
};

TEST_F(ProjectileScreen, ALineShowsTheMaskOfItsType) {
  ProjectileType& bullet = TheGameData.ProjectileTypes[SHOT_BULLET];
  Solid(bullet.LineMask, 8, 8, {0, 0, 255});
  bullet.LineWidth = 5;
  ProjectileType& laser = TheGameData.ProjectileTypes[SHOT_LASER];
  Solid(laser.LineMask, 8, 8, {255, 128, 0});
  laser.LineWidth = 5;

  PYM_ClearScreen(PYM_ColourBlack);
  glDisable(GL_LIGHTING);
  game.camera.SetPosition(160, 600, 160);
  game.camera.SetTarget(160, 0, 160);
  // The camera looks straight down, so an up vector along y would be parallel to the view and give
  // no orientation; -z serves instead.
  game.camera.SetUpVector(0, 0, -1);
  game.camera.Apply();
  ProjectileObject a, b;
  a.typeIndex = SHOT_BULLET;
  a.position.x = 60;
  a.position.z = a.traceEnd.z = 120;
  a.traceEnd.x = 260;
  // The copy keeps the x range 60 to 260, so the two lines differ in mask and z.
  b = a;
  b.typeIndex = SHOT_LASER;
  b.position.z = b.traceEnd.z = 200;
  a.Draw();
  b.Draw();

  GLdouble mv[16], proj[16];
  GLint view[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, view);
  auto at = [&](double x, double z) {
    GLdouble sx, sy, sz;
    gluProject(x, 0, z, mv, proj, view, &sx, &sy, &sz);
    // OpenGL counts window rows from the bottom and the pixel reader from the top, hence the flip.
    return TestReadPixel((int)sx, SCREEN_H - 1 - (int)sy);
  };
  EXPECT_TRUE(Near(at(160, 120), {0, 0, 255}, 8));
  EXPECT_TRUE(Near(at(100, 120), {0, 0, 255}, 8));
  EXPECT_TRUE(Near(at(160, 200), {255, 128, 0}, 8));
  EXPECT_TRUE(Near(at(160, 160), {0, 0, 0}));  // between the lines
  // Drawing leaves the line width and the switches as it found them.
  GLfloat width = 0;
  // Starting from 0 keeps a query that wrote nothing from passing as the default width of 1.
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  PYM_Flip();
  // The masks were not registered for release anywhere, and TearDown replaces the data that holds
  // them. The checks above are EXPECTs, so a failed one still gets here.
  bullet.LineMask.Release();
  laser.LineMask.Release();
}

}  // namespace
