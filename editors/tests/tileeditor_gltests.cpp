// The tile editor on the toolkit's screen: its icons in PYM.dat, what one
// frame draws, and a saved tileset in the game's own loader.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editors/tileeditor.h"
#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_objectpicker.h"
#include "toolkit/pym_texture.h"

namespace {

// Runs the tile editor on a real 800 by 600 screen and reads back what it drew. The screen opens
// once for the suite; each test then gets scripted input, the toolkit's dialogs and its own state
// and tileset. A test opens the editor itself with the tile it wants, and the teardown closes the
// state before it releases the tiles. The tests follow the tiles from toolbar icons and a drawn
// frame to the picker's entries and finally to a saved file, read back by a second tileset outside
// editor mode.
class TileEditorScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen(800, 600)); }
  void SetUp() override {
    fake = PYM_FakeInput();
    fake.mouseX = 700;
    fake.mouseY = 590;
    PYM_SetFakeInput(&fake);
    ui = TE_ToolkitDialogs();
  }
  void TearDown() override {
    TE_Close(s);
    tiles.ReleaseTiles();
    // The toolkit holds a pointer to this fixture's member, so it is taken back before the fixture
    // goes.
    PYM_SetFakeInput(nullptr);
  }
  PYM_FakeInput fake;
  TileEditorDialogs ui;
  TileEditorState s;
  Tileset tiles;
};

TEST_F(TileEditorScreen, EveryToolbarIconIsInTheDatafile) {
  for (const TileEditorButton& b : TE_ToolbarButtons())
    EXPECT_NE(PYM_FindTexture(b.icon), 0) << b.icon;
  ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
  for (size_t i = 0; i < s.toolbar.buttons.size(); ++i) {
    const PYM_Button& b = s.toolbar.buttons[i];
    // The default texture stands in for an icon that was not found, so a button showing it has
    // lost its own.
    EXPECT_NE(b.icon.TextureName, PYM_GetDefaultTexture().TextureName) << i;
    // A key of -1 means no shortcut, and such a button must show no key name.
    EXPECT_EQ(b.keyName.empty(), TE_ToolbarButtons()[i].key == -1) << i;
  }
}

TEST_F(TileEditorScreen, AFrameShowsTheTileOutlinePanelAndTexts) {
  ASSERT_TRUE(TE_Open(s, tiles, 7, ui));
  const int th = PYM_FontHeight(PYM_FontStandard), W = SCREEN_W, H = SCREEN_H;
  // Painted after opening, which fills the tile, and before drawing, so the frame has to pick up
  // the change.
  putpixel(tiles.Tiles[7].Bitmap, 3, 2, makecol(250, 10, 10));
  s.zoom = 10;
  s.drawingColour.Set(makecol(20, 200, 90));
  PYM_ClearScreen(PYM_ColourLightBlue);
  PYM_Begin2D();
  TE_DrawTile(s, tiles);
  // Tile pixel (3, 2) is a 10 by 10 square at (1 + 30, th + 50 + 20).
  EXPECT_EQ(TestCountPixels(31, th + 70, 40, th + 79, TestPixel{250, 10, 10}), 100);
  // The same count over the whole 320 by 320 view shows that the square is drawn nowhere else.
  EXPECT_EQ(TestCountPixels(1, th + 50, 320, th + 369, TestPixel{250, 10, 10}), 100);
  EXPECT_EQ(TestReadPixel(30, th + 70), (TestPixel{0, 0, 0}));
  const TestPixel yellow = TestColour(PYM_ColourYellow);
  // The outline runs one pixel outside the view, which spans x 1 to 320 and y th + 50 to th + 369;
  // the background starts again at x 322.
  EXPECT_EQ(TestReadPixel(0, th + 49), yellow);
  EXPECT_EQ(TestReadPixel(321, th + 370), yellow);
  EXPECT_EQ(TestReadPixel(160, th + 49), yellow);
  EXPECT_EQ(TestReadPixel(322, th + 200), TestColour(PYM_ColourLightBlue));
  // The panel: filled with the drawing colour, white light edges.
  EXPECT_EQ(TestReadPixel(W - 20, H / 2), (TestPixel{20, 200, 90}));
  EXPECT_EQ(TestReadPixel(W - 40, H / 2), TestColour(PYM_ColourWhite));
  EXPECT_EQ(TestReadPixel(W - 2, H / 2), TestColour(PYM_ColourDarkGrey));
  // "Scale 10x" in red and the colour's numbers in light green.
  auto inked = [&](int x1, int y1, int x2, int y2, TestPixel ink) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        TestPixel p = TestReadPixel(x, y);
        // Glyph edges may blend with what is behind them, so a pixel counts as ink when its three
        // channel differences add up to less than 90.
        if (abs(p.r - ink.r) + abs(p.g - ink.g) + abs(p.b - ink.b) < 90) ++n;
      }
    return n;
  };
  EXPECT_GT(inked(2, H - th - 55, 120, H - 55, TestColour(PYM_ColourRed)), 20);
  EXPECT_GT(inked(W - 120, H - th - 2, W - 1, H - 1, TestColour(PYM_ColourLightGreen)), 20);
  PYM_End2D(0);
  PYM_Flip();
}

TEST_F(TileEditorScreen, ThePickerNamesTilesFromZero) {
  ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
  // The percent sign has to come through as plain text and not be taken for a format.
  tiles.Tiles[1023].Description = "Last 100%";
  clear_to_color(tiles.Tiles[3].Bitmap, makecol(10, 20, 30));
  PYM_ObjectPicker picker;
  TE_FillTilePicker(picker, tiles);
  EXPECT_EQ(picker.title, "Select Tile");
  ASSERT_EQ(picker.entries.size(), 1024u);
  EXPECT_EQ(picker.entries[0].name, "Tile 0: (none)");
  EXPECT_EQ(picker.entries[1023].name, "Tile 1023: Last 100%");
  EXPECT_EQ(picker.entries[3].texture.Width, 32);
  EXPECT_GT(picker.PageCount(), 1);
  picker.Clear();
}

TEST_F(TileEditorScreen, ASavedTilesetLoadsInTheGame) {
  TestScratchFolder folder("mubtileedgl");
  ASSERT_TRUE(TE_Open(s, tiles, 0, ui));
  // The first, a middle and the last tile, so that a shift anywhere in the file shows up. Their
  // heights become -300, 211 and 723, which also covers the sign.
  for (int i : {0, 511, 1023}) {
    clear_to_color(tiles.Tiles[i].Bitmap, makecol(i / 4, 100, 200));
    putpixel(tiles.Tiles[i].Bitmap, 0, 0, makecol(255, 0, 255));
    tiles.Tiles[i].Description = "edited " + std::to_string(i);
    tiles.Tiles[i].Height = (int16_t)(i - 300);
    tiles.Tiles[i].PassableType = (uint16_t)(i % 3);
  }
  const std::string path = folder.Path() + "/saved.til";
  ASSERT_TRUE(tiles.SaveTileset(path.c_str())) << tiles.LastError;

  Tileset game;  // as a map holds it: textures, no bitmaps
  ASSERT_TRUE(game.LoadTileset(path.c_str(), 0)) << game.LastError;
  for (int i = 0; i < TILESET_SIZE; ++i) {
    ASSERT_EQ(game.Tiles[i].Description, tiles.Tiles[i].Description) << i;
    ASSERT_EQ(game.Tiles[i].Height, tiles.Tiles[i].Height) << i;
    ASSERT_EQ(game.Tiles[i].PassableType, tiles.Tiles[i].PassableType) << i;
    // Without editor mode a loaded tile keeps a texture and no bitmap.
    ASSERT_EQ(game.Tiles[i].Bitmap, nullptr);
    ASSERT_NE(game.Tiles[i].Texture.TextureName, 0u) << i;
  }
  // The minimap colour follows the tile's pixels: tile 511 was filled with blue 200, and tile 5
  // was left black.
  EXPECT_EQ(getb(game.Tiles[511].MinimapColour) > 150, true);
  EXPECT_EQ(game.Tiles[5].MinimapColour, makecol(0, 0, 0));
  // The teardown releases only the fixture's tileset, so this local one is released here.
  game.ReleaseTiles();
}

}  // namespace
