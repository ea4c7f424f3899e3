/*
 * Checks what the HUD decides before it draws: which health image applies, the shape of a health
 * bar, where the weapon and item icons go, and the text for a grid cell. The tests call the layout
 * functions directly and compare the returned values, so icons need a size but no picture. The
 * player, items and map come from the shared fixture, and the tests adjust item counts to make
 * entries appear or drop out.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gameplay/hud.h"
#include "gameplay/tests/player_fixture.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"

using namespace fixture;

namespace {

// Installs Allegro and then sets up the colours once for the suite, because the bar tests compare
// packed colour values.
class Hud : public PlayerGame {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
    PYM_InitColours();
  }
  // Sets the size alone; the columns are laid out from width and height.
  static void Icon(PYM_Texture& t, int w, int h) {
    t.Width = w;
    t.Height = h;
  }
};

TEST_F(Hud, HealthImageByShareOfHitPoints) {
  GameData& d = TheGameData;
  struct Case {
    int hits, hp;
    const PYM_Texture* image;
  } cases[] = {
      {101, 101, &d.HealthNormalTexture}, {50, 101, &d.HealthNormalTexture},  // 101 / 2 = 50
      {49, 101, &d.HealthHurtTexture},    {25, 101, &d.HealthHurtTexture},    // 101 / 4 = 25
      {24, 101, &d.HealthLowTexture},     {0, 101, &d.HealthLowTexture},
      {-5, 100, &d.HealthLowTexture},     {0, 0, &d.HealthNormalTexture},
  };
  // The function returns a reference, so comparing addresses tells which image was picked, even
  // though the textures are empty. Both limits belong to the better image, which is why 0 of 0
  // counts as normal.
  for (const Case& c : cases)
    EXPECT_EQ(&HUD_HealthImage(d, c.hits, c.hp), c.image) << c.hits << " of " << c.hp;
}

TEST_F(Hud, HealthBarColourAndFill) {
  const int red = makecol(195, 3, 3);
  // With the left edge at 10, fillRight is 10 + width * value / max with the fraction dropped: 40
  // * 2 / 3 = 26.67 ends at 36. Exactly half is still yellow and exactly a quarter still red.
  // There is no rest once the value reaches the maximum.
  struct Case {
    int w, value, max;
    int colour, fillRight;
    bool rest;
  } cases[] = {
      {100, 100, 100, PYM_ColourGreen, 110, false},
      {100, 51, 100, PYM_ColourGreen, 61, true},
      {100, 50, 100, PYM_ColourYellow, 60, true},
      {100, 26, 100, PYM_ColourYellow, 36, true},
      {100, 25, 100, red, 35, true},
      {100, 0, 100, red, 10, true},
      {100, -20, 100, red, 10, true},      // a negative value counts as 0
      {40, 1, 3, PYM_ColourYellow, 23, true},  // 13.33 of 40 pixels
      {-40, 2, 3, PYM_ColourGreen, 36, true},  // a negative width is made positive
      {50, 7, 0, PYM_ColourGreen, 360, false},  // max 0 counts as 1: far beyond the bar
      {50, 150, 100, PYM_ColourGreen, 85, false},
  };
  for (const Case& c : cases) {
    HealthBarShape s = HUD_HealthBarShape(10, c.w, c.value, c.max);
    EXPECT_EQ(s.width, c.w < 0 ? -c.w : c.w);
    EXPECT_EQ(s.fillColour, c.colour) << c.value << " of " << c.max;
    EXPECT_EQ(s.fillRight, c.fillRight) << c.value << " of " << c.max;
    EXPECT_EQ(s.rest, c.rest) << c.value << " of " << c.max;
  }
}

TEST_F(Hud, WeaponColumnShowsHeldWeaponsWithTheCurrentHighlighted) {
  GameData& d = TheGameData;
  // Three different heights, so a row placed by the wrong icon's height shows up in y.
  Icon(d.ItemTypes[ITEM_GUN].HudIcon, 64, 20);
  Icon(d.ItemTypes[ITEM_LAUNCHER].HudIcon, 64, 30);
  Icon(d.ItemTypes[ITEM_LASER].HudIcon, 48, 16);
  d.PlayerWeapons.push_back({0, WEAPON_GUN, 0});  // needs no item: held only with item 0
  SpawnPlayer(40, 40);
  // A new game starts without the launcher, while the gun and the laser are already held.
  player.itemCounts[ITEM_LAUNCHER] = 1;
  player.currentWeapon = 1;
  std::vector<HudIcon> column = HUD_WeaponColumn(player, d, 600);
  ASSERT_EQ(column.size(), 3u);
  const int y0 = 100;  // 600 / 6
  const struct {
    int index, y;
    bool highlighted;
  } want[] = {{0, y0, false}, {1, y0 + 22, true}, {2, y0 + 22 + 32, false}};
  for (size_t i = 0; i < column.size(); ++i) {
    EXPECT_EQ(column[i].index, want[i].index);
    EXPECT_EQ(column[i].x, 2);
    EXPECT_EQ(column[i].y, want[i].y);
    EXPECT_EQ(column[i].highlighted, want[i].highlighted);
  }
  EXPECT_EQ(column[1].icon, &d.ItemTypes[ITEM_LAUNCHER].HudIcon);

  // An item at count 0 drops its weapon out of the column; the rest close up.
  player.itemCounts[ITEM_GUN] = 0;
  column = HUD_WeaponColumn(player, d, 600);
  ASSERT_EQ(column.size(), 2u);
  // The index is the place in PlayerWeapons, not the row, so it stays 1 when the launcher moves up
  // to the first row.
  EXPECT_EQ(column[0].index, 1);
  EXPECT_EQ(column[0].y, y0);
  EXPECT_EQ(column[1].y, y0 + 32);
}

TEST_F(Hud, ItemColumnShowsHeldItemsMarkedForTheHud) {
  GameData& d = TheGameData;
  Icon(d.ItemTypes[ITEM_BULLETS].HudIcon, 40, 24);
  Icon(d.ItemTypes[ITEM_ROCKETS].HudIcon, 32, 12);
  Icon(d.ItemTypes[ITEM_GUN].HudIcon, 64, 20);
  SpawnPlayer(40, 40);
  // Bullets held and marked; rockets marked but none held; the gun held
  // but not marked.
  std::vector<HudIcon> column = HUD_ItemColumn(player, d, 800);
  ASSERT_EQ(column.size(), 1u);
  EXPECT_EQ(column[0].index, ITEM_BULLETS);
  // Icons are aligned to the right edge by their own width: 40 wide starts at 758, and the 32 wide
  // rockets below start at 766.
  EXPECT_EQ(column[0].x, 800 - 40 - 2);
  EXPECT_EQ(column[0].y, 2);

  player.itemCounts[ITEM_ROCKETS] = 3;
  column = HUD_ItemColumn(player, d, 800);
  ASSERT_EQ(column.size(), 2u);
  EXPECT_EQ(column[1].index, ITEM_ROCKETS);
  EXPECT_EQ(column[1].x, 800 - 32 - 2);
  EXPECT_EQ(column[1].y, 2 + 24 + 2);
}

TEST_F(Hud, CellInfoListsTheObjectsOfOneCell) {
  // Cells are 20 by 26 units on this 320 by 320 map.
  SpawnPlayer(0, 0);
  Spawn(TYPE_CRATE, 5.5f, 3.25f);
  Spawn(TYPE_CRATE, 200, 200);
  // The crates share one type object, so the third object's line shows this name too. The %s has
  // to come out unchanged.
  game.objects[1].objectType->name = "Crate %s";
  std::vector<std::string> lines;
  ASSERT_TRUE(HUD_CellInfo(game, 0, 0, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Cell 0, 0", "001: 0.00, 0.00 - Player",
                                             "002: 5.50, 3.25 - Crate %s"}));
  // 205 / 20 is column 10 and 210 / 26 is row 8. The crate's printed corner at z 200 would fall in
  // row 7, but its centre at 210 falls in row 8, where it is listed.
  ASSERT_TRUE(HUD_CellInfo(game, 205, 210, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Cell 10, 8", "003: 200.00, 200.00 - Crate %s"}));
  // The last cell of the grid. An empty cell still succeeds and gives its heading alone.
  ASSERT_TRUE(HUD_CellInfo(game, 319, 311, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Cell 15, 11"}));
  // The rows of 26 units end at 312, short of the map's 320: below that
  // lies no cell.
  EXPECT_FALSE(HUD_CellInfo(game, 10, 319, &lines));
  // The heading from the call before is gone, so a refusal also empties the list.
  EXPECT_TRUE(lines.empty());
}

TEST_F(Hud, CellInfoRefusesPointsOffTheGrid) {
  std::vector<std::string> lines;
  // More than one cell outside: -25 / 20 is still -1 when truncated, whereas a point such as -5
  // would truncate to 0.
  EXPECT_FALSE(HUD_CellInfo(game, -25, 10, &lines));
  EXPECT_EQ(LastLogLine(), "ShowCellInfo: CellX < 0");
  EXPECT_FALSE(HUD_CellInfo(game, 10, -30, &lines));
  EXPECT_EQ(LastLogLine(), "ShowCellInfo: CellY < 0");
  EXPECT_TRUE(lines.empty());
  // Beyond the last column or row: no cell to read.
  EXPECT_FALSE(HUD_CellInfo(game, 320, 10, &lines));
  // 1e30 does not fit an int, so this bound cannot be judged from a plain conversion.
  EXPECT_FALSE(HUD_CellInfo(game, 10, 1e30f, &lines));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
