// The menu screen on a real screen: icons, what a frame draws, the preview
// model, the modal run and the main menu's dispatch, through the fake input.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/mainmenu.h"
#include "app/menuscreen.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "platform/plat_random.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/tests/support_input.h"

namespace {

// Both draws of a pick get this 1: it is no multiple of 3, so the object types are chosen, and a
// list of one record gives entry 1 % 1 = 0.
int firstDraw() { return 1; }  // object types; entry 1 % n

class MenuScreenGl : public ::testing::Test {
 protected:
  // The tests share one screen, opened before the first of them.
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    // With both lists empty a frame has no preview, so the pixels behind the menu stay plain
    // unless a test loads game data.
    TheGameData.ShowcaseObjectTypes.clear();
    TheGameData.ShowcasePowerUps.clear();
    TheGameData.MenuBackColour = makecol(24, 40, 72);
    back = TestColour(TheGameData.MenuBackColour);
    MessageLines.clear();
  }
  // The fake input is a member of the fixture and dies with it, so it has to be detached here.
  void TearDown() override {
    PLAT_SetRandSource(nullptr);
    PYM_SetFakeInput(nullptr);
  }
  // The pointer held still away from everything a frame test reads.
  void StillPointer() {
    // The preview box read below starts at w/2 - 40 and ends at h/2 + 19, which leaves the pointer
    // 60 pixels to its left and 21 below it.
    pointer.mouseX = SCREEN_W / 2 - 100;
    pointer.mouseY = SCREEN_H / 2 + 40;
    PYM_SetFakeInput(&pointer);
  }
  PYM_FakeInput pointer;
  // src drawn with alpha a over dst.
  static TestPixel Blend(TestPixel src, TestPixel dst, int a) {
    // The division cuts off the fraction: a channel of 255 over 72 at a = 128 gives 41784 / 255 =
    // 163. An a of 255 gives src, 0 gives dst.
    return TestPixel{(src.r * a + dst.r * (255 - a)) / 255, (src.g * a + dst.g * (255 - a)) / 255,
                     (src.b * a + dst.b * (255 - a)) / 255};
  }
  // Blended pixels are compared this way because GL may round differently from Blend; each channel
  // is judged by itself.
  static bool Near(TestPixel p, TestPixel q, int tolerance = 3) {
    return abs(p.r - q.r) <= tolerance && abs(p.g - q.g) <= tolerance && abs(p.b - q.b) <= tolerance;
  }
  // What a pixel reads as where the frame drew nothing over the menu colour.
  TestPixel back;
};

TEST_F(MenuScreenGl, EveryIconIsTheCachesNamedImage) {
  MenuScreen mainMenu, tools, options;
  MM_BuildMenus(mainMenu, tools, options, nullptr);
  struct Case {
    MenuScreen* menu;
    std::vector<const char*> icons;
  } cases[] = {
      {&mainMenu, {"ngame", "utils", "options", "question", "credits", "exit"}},
      {&tools, {"maped", "tileed", "back"}},
      {&options, {"options", "vset", "speaker", "back"}},
  };
  unsigned fallback = PYM_GetDefaultTexture().TextureName;
  for (const Case& c : cases) {
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(c.menu->items.size(), c.icons.size());
    for (size_t i = 0; i < c.icons.size(); ++i) {
      SCOPED_TRACE(c.icons[i]);
      EXPECT_EQ(c.menu->items[i].icon.TextureName, PYM_GetTexture(c.icons[i]).TextureName);
      // The check above would also pass if the image were missing, as both sides would then be the
      // fallback; this one rules that out.
      EXPECT_NE(c.menu->items[i].icon.TextureName, fallback);
      EXPECT_EQ(c.menu->items[i].icon.Width, 32);
    }
  }
  // A name the cache does not hold gives its "(no texture)" image.
  MenuScreen m;
  m.Init("Test", nullptr);
  m.AddItem("Odd", "no such icon", "");
  EXPECT_EQ(m.items[0].icon.TextureName, fallback);
}

TEST_F(MenuScreenGl, TheWidestLabelWidensTheItems) {
  MenuScreen m;
  m.Init("Test", nullptr);
  int fh = PYM_FontHeight(PYM_FontStandard);
  // The label column clears whichever is wider, the 32-pixel icon or the font height.
  EXPECT_EQ(m.textX, std::max(fh, 32) + 25);
  EXPECT_EQ(m.descriptionX, SCREEN_W);
  m.AddItem("Short", "x", "");
  EXPECT_EQ(m.itemWidth, 320);
  std::string wide = "A label far wider than three hundred and twenty pixels on this screen";
  m.AddItem(wide.c_str(), "x", "");
  // A short label after the wide one shows that the width is a maximum and not that of the last
  // item added.
  m.AddItem("Short again", "x", "");
  EXPECT_GT(m.itemWidth, 320);
  EXPECT_EQ(m.itemWidth, PYM_TextWidth(PYM_FontStandard, wide.c_str()));
}

TEST_F(MenuScreenGl, AFrameDrawsTheColourBandBoxesStripAndLogo) {
  BITMAP* green = create_bitmap(64, 64);
  clear_to_color(green, makecol(0, 200, 0));
  PYM_Texture logo;
  // The texture takes its pixels here, so the bitmap can go at once.
  logo.CreateFromBitmap(green);
  destroy_bitmap(green);

  StillPointer();
  MenuScreen m;
  m.Init("Main", &logo);
  m.AddItem("New Game", "ngame", "Start a new game");
  m.AddItem("Tools", "utils", "Editing tools");
  // Leaves item 0 unselected, so that one frame shows both box colours.
  m.selected = 1;
  m.ComposeFrame();

  int w = SCREEN_W, h = SCREEN_H;
  int s = PYM_FontHeight(PYM_FontSmall);
  // The row height; rows follow each other every r + 8 pixels from y0, which is how each item's y
  // is worked out below.
  int r = std::max(PYM_FontHeight(PYM_FontStandard), 32);
  int y0 = s + 10;
  EXPECT_EQ(TestReadPixel(w / 2 + 40, h / 2), back) << "the menu colour";
  // The logo: a third of the width, 0.4 of that high, above the strip.
  int bw = w / 3, t = (int)(0.4 * bw);
  EXPECT_EQ(TestReadPixel(w - bw + 2, h - t - 51 + 2), (TestPixel{0, 200, 0}));
  EXPECT_EQ(TestReadPixel(w - 2, h - 53), (TestPixel{0, 200, 0}));
  EXPECT_EQ(TestReadPixel(w - bw - 2, h - t - 51 + 2), back);
  EXPECT_EQ(TestReadPixel(w - bw + 2, h - t - 51 - 2), back);
  // The header band, blue at half strength, s high from y 8.
  TestPixel blue = TestColour(PYM_ColourBlue), white = TestColour(PYM_ColourWhite);
  EXPECT_TRUE(Near(TestReadPixel(w / 2, 8), Blend(blue, back, 128)));
  // The band's last row and the first row under it together pin its height to exactly s.
  EXPECT_TRUE(Near(TestReadPixel(w / 2, 8 + s - 1), Blend(blue, back, 128)));
  EXPECT_EQ(TestReadPixel(w / 2, 8 + s), back);
  // Item boxes: white on the others, blue on the selected one, at the right end.
  int right = 15 + m.itemWidth - 3;
  EXPECT_TRUE(Near(TestReadPixel(right, y0 + 1 + r / 2), Blend(white, back, 96)));
  EXPECT_TRUE(Near(TestReadPixel(right, y0 + r + 8 + 1 + r / 2), Blend(blue, back, 96)));
  EXPECT_EQ(TestReadPixel(15 + m.itemWidth + 1, y0 + 1 + r / 2), back);
  // Each box holds its icon: the pictures are not plain box colour.
  for (int i = 0; i < 2; ++i) {
    int iy = y0 + i * (r + 8) + (r - 24) / 2;
    TestPixel box = TestReadPixel(right, iy + 16);
    // The count is of pixels that match the box, so at least 51 of the 1024 in the icon's square
    // must differ from it.
    EXPECT_LT(TestCountPixels(20, iy, 51, iy + 31, box), 32 * 32 - 50) << "item " << i;
  }
  // The description strip, right of the fixed texts.
  EXPECT_TRUE(Near(TestReadPixel(w - 4, h - 20), Blend(TestPixel{192, 192, 192}, back, 112)));
  EXPECT_EQ(TestReadPixel(w - 4, h - 1), back);
  // No preview without showcase records, and no name at the top right.
  EXPECT_EQ(m.PreviewModel(), nullptr);
  // Both ends of the range are counted, hence r + 1 rows. At 640 wide with r = 32 that is 240 * 33
  // = 7920 pixels, all background.
  EXPECT_EQ(TestCountPixels(400, y0, w - 1, y0 + r, back), (w - 400) * (r + 1));
  // Released only after the last frame, because the menu draws the logo through the pointer given
  // to Init.
  logo.Release();
}

TEST_F(MenuScreenGl, TheDescriptionSlidesInAndStartsOverOnAMove) {
  StillPointer();
  MenuScreen m;
  m.Init("Main", nullptr);
  m.AddItem("New Game", "ngame", "Start a new game");
  m.AddItem("Tools", "utils", "Editing tools");
  std::vector<int> xs;
  for (int i = 0; i < 12; ++i) {
    m.ComposeFrame();
    xs.push_back(m.descriptionX);
  }
  int w = SCREEN_W;
  std::vector<int> expected;
  // One step of 60 for each frame, held at 64. From 640 the ninth step reaches 100 and the tenth
  // would reach 40, so it stops at 64; twelve frames are enough for screens up to 784 wide.
  for (int x = w; (int)expected.size() < 12;) {
    x = std::max(x - 60, 64);
    expected.push_back(x);
  }
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(xs.back(), 64);
  // Allegro's key value: the scancode in the high byte, the character in the low one.
  m.HandleKey(KEY_DOWN << 8);
  EXPECT_EQ(m.descriptionX, w);
  // An item without a description leaves it where it is.
  MenuScreen quiet;
  quiet.Init("Quiet", nullptr);
  quiet.AddItem("Plain", "x", "");
  quiet.ComposeFrame();
  EXPECT_EQ(quiet.descriptionX, w);
}

TEST_F(MenuScreenGl, TheSampleGamesShowcaseModelTurnsBehindTheMenu) {
  const char* dir = getenv("MUB_GAME_DIR");
  ASSERT_NE(dir, nullptr);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // LoadData runs from inside the game folder. The way back matters to the last test, which
  // creates and deletes a "base" folder in the working folder.
  ASSERT_EQ(chdir(dir), 0);
  TheGameData.LoadData();
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_FALSE(TheGameData.ShowcaseObjectTypes.empty());
  // Set again after the load, so that back from SetUp holds whatever colour the game data brings.
  TheGameData.MenuBackColour = makecol(24, 40, 72);
  // Needed before the first ComposeFrame, which makes the pick.
  PLAT_SetRandSource(&firstDraw);
  // Lets the model be lit, so that the GL_LIGHTING check below has something to catch.
  TheSettings.EnableLighting = true;
  StillPointer();

  MenuScreen m;
  m.Init("Main", nullptr);
  m.AddItem("New Game", "ngame", "");
  m.ComposeFrame();
  int w = SCREEN_W, h = SCREEN_H;
  const std::vector<int>& list = TheGameData.ShowcaseObjectTypes;
  // The list holds indexes into ObjectTypes, not the types themselves.
  int record = list[1 % list.size()];
  ASSERT_EQ(m.PreviewModel(), &TheGameData.ObjectTypes[record].model);
  ASSERT_TRUE(m.PreviewModel()->Loaded);
  EXPECT_EQ(m.previewName, TheGameData.ObjectTypes[record].name);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "the viewer light is left on";
  int y0 = PYM_FontHeight(PYM_FontSmall) + 10;
  int fh = PYM_FontHeight(PYM_FontStandard);
  // The model in the middle of the screen, its name at the top right.
  int box = 80 * 80;
  // Everything in the 80 by 80 square that is not background counts as model.
  int shown = box - TestCountPixels(w / 2 - 40, h / 2 - 60, w / 2 + 39, h / 2 + 19, back);
  EXPECT_GT(shown, 200);
  int nameArea = (w - 400) * (fh + 1);
  EXPECT_GT(nameArea - TestCountPixels(400, y0, w - 1, y0 + fh, back), 10);

  // Slid out to the right, the middle is empty again.
  m.previewPosition.x = 490.0f;
  m.ComposeFrame();
  EXPECT_EQ(TestCountPixels(w / 2 - 40, h / 2 - 60, w / 2 + 39, h / 2 + 19, back), box);

  // Settings and game data are shared by all tests in the program, so neither may stay behind.
  TheSettings.EnableLighting = false;
  TheGameData.UnloadData();
}

TEST_F(MenuScreenGl, RunReturnsTheChoiceOfKeysOrAClick) {
  int fh = PYM_FontHeight(PYM_FontStandard);
  int r = std::max(fh, 32);
  int y0 = PYM_FontHeight(PYM_FontSmall) + 10;
  // The middle of row i, from the same row heights the menu draws with: at r = 32, item 1 is at y0
  // + 40 + 16.
  auto itemY = [&](int i) { return y0 + i * (r + 8) + r / 2; };
  struct Case {
    const char* name;
    // Queues the whole input before Run starts; Run then plays it back frame by frame.
    std::function<void(ScriptedInput&)> script;
    int result;
  } cases[] = {
      {"down twice, Enter", [](ScriptedInput& in) { in.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_ENTER, 13); }, 2},
      {"up wraps, Enter", [](ScriptedInput& in) { in.Key(KEY_UP).Key(KEY_ENTER, 13); }, 3},
      {"Esc", [](ScriptedInput& in) { in.Idle(2).Key(KEY_ESC, 27); }, MENU_ESCAPED},
      {"other keys", [](ScriptedInput& in) { in.Key(KEY_RIGHT).Key(KEY_A, 'a').Key(KEY_ENTER, 13); }, 0},
      {"click", [&](ScriptedInput& in) { in.MoveTo(200, itemY(0)).Idle(1).Click(200, itemY(1)); }, 1},
      {"hover then Enter", [&](ScriptedInput& in) { in.MoveTo(200, itemY(3)).Idle(1).Key(KEY_ENTER, 13); }, 3},
      // Keys left in the buffer with the choice are dropped when the menu ends.
      {"Enter with more waiting",
       [](ScriptedInput& in) {
         in.Frame([](PYM_FakeInput& f) {
           PYM_FakePushKey(&f, KEY_ENTER << 8 | 13);
           PYM_FakePushKey(&f, KEY_DOWN << 8);
         });
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuScreen m;
    m.Init("Test", nullptr);
    // Init leaves modal off, so this has to follow it.
    m.SetModal(true);
    for (const char* label : {"One", "Two", "Three", "Four"}) m.AddItem(label, "x", "About it");
    ScriptedInput in;
    // Right of the items, which take the mouse up to x 377 at the usual widths, so hovering cannot
    // disturb the keyboard cases.
    in.fake.mouseX = 600;
    in.fake.mouseY = 400;
    c.script(in);
    EXPECT_EQ(m.Run(), c.result);
    // Run puts the description back at the right edge, ready to slide in when the menu is next
    // opened.
    EXPECT_EQ(m.descriptionX, SCREEN_W);
    EXPECT_FALSE(PYM_KeyPressed());
  }
}

// Global because the lambdas below capture nothing; it has to be cleared before each run.
std::vector<std::string> actionsRun;

// Each action only notes its name, so a test can compare the order as well as the choice.
MainMenuActions Recording() {
  MainMenuActions a;
  a.newGame = [] { actionsRun.push_back("new game"); };
  a.mapEditor = [] { actionsRun.push_back("map editor"); };
  a.tileEditor = [] { actionsRun.push_back("tile editor"); };
  a.optionsDialog = [] { actionsRun.push_back("options dialog"); };
  a.audioControlPanel = [] { actionsRun.push_back("audio control panel"); };
  a.credits = [] { actionsRun.push_back("credits"); };
  a.menuMusic = [] { actionsRun.push_back("menu music"); };
  return a;
}

TEST_F(MenuScreenGl, ChoicesRunTheirActionAndComeBackToTheMainMenu) {
  const int D = KEY_DOWN, U = KEY_UP, E = KEY_ENTER, X = KEY_ESC;
  // Keys run across menus. In D E E E E X, Down and Enter open Tools and Enter runs Map Editor;
  // back in Main, Tools is still selected, so Enter opens it and Enter runs Map Editor again, then
  // Esc leaves. The list is empty where no recorded action runs.
  struct Case {
    std::vector<int> keys;
    std::vector<std::string> actions;
  } cases[] = {
      {{E, X}, {"new game"}},
      {{D, E, E, X}, {"map editor"}},
      {{D, E, D, E, X}, {"tile editor"}},
      {{D, E, X, X}, {}},                                   // Esc in Tools, then in Main
      {{D, E, U, E, X}, {}},                                // Tools, Back
      {{D, E, E, E, E, X}, {"map editor", "map editor"}},   // each menu keeps its selection
      {{D, D, E, E, X}, {"options dialog"}},
      {{D, D, E, D, E, X}, {}},                             // Video Options
      {{D, D, E, D, D, E, X}, {"audio control panel"}},
      {{D, D, E, U, E, X}, {}},                             // Options, Back
      {{D, D, E, X, X}, {}},
      {{U, U, U, E, X}, {}},                                // Help
      {{U, U, E, E, X}, {"credits", "credits"}},
      {{U, E}, {}},                                         // Exit Game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    MenuScreen mainMenu, tools, options;
    // Built anew for each case, because the menus remember their selection.
    MM_BuildMenus(mainMenu, tools, options, nullptr);
    ScriptedInput in;
    for (int k : c.keys) in.Key(k, k == E ? 13 : k == X ? 27 : 0);
    actionsRun.clear();
    // The music is started by MM_MainMenu, not here, so no expected list names it.
    MM_RunMenus(mainMenu, tools, options, Recording());
    EXPECT_EQ(actionsRun, c.actions);
    // Each key takes one frame: fewer frames mean keys were left unread, more mean a menu was
    // still waiting.
    EXPECT_EQ(in.frames, (int)c.keys.size()) << "the menus ended early or late";
  }
}

TEST_F(MenuScreenGl, TheMainLoopStartsTheMusicOnceAndSaysWhenTheLogoIsMissing) {
  const std::string missing = "MM_MainMenu: Unable to load menu background texture";
  auto logged = [&] {
    int n = 0;
    // The comparison adds 1 for a line that is exactly this message and 0 for others.
    for (const MessageLine& l : MessageLines) n += l.text == missing;
    return n;
  };
  MessageLines.clear();
  {
    ScriptedInput in;
    // Into Tools, back to Main, then out: Main is shown twice, yet the music may start only once.
    in.Key(KEY_DOWN).Key(KEY_ENTER, 13).Key(KEY_ESC, 27).Key(KEY_ESC, 27);
    actionsRun.clear();
    // Relies on the working folder having no "base/menuback.tga" at this point.
    MM_MainMenu(Recording());
    EXPECT_EQ(actionsRun, std::vector<std::string>{"menu music"});
    EXPECT_EQ(in.frames, 4);
  }
  EXPECT_EQ(logged(), 1);

  // With "base/menuback.tga" beside it, nothing is logged.
  ASSERT_EQ(system("mkdir -p base"), 0);
  BITMAP* image = create_bitmap_ex(24, 32, 32);
  // makecol24 fits the 24-bit image; makecol would pack the colour for the screen's depth.
  clear_to_color(image, makecol24(0, 200, 0));
  ASSERT_EQ(save_bitmap("base/menuback.tga", image, nullptr), 0);
  destroy_bitmap(image);
  // Drops the message of the first run, which would otherwise be counted again.
  MessageLines.clear();
  {
    ScriptedInput in;
    in.Key(KEY_ESC, 27);
    MM_MainMenu(Recording());
  }
  EXPECT_EQ(logged(), 0);
  // A folder left behind would give the next run its logo and break the first half of this test.
  ASSERT_EQ(system("rm -rf base"), 0);
}

}  // namespace
