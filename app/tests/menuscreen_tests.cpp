// The menu screen's logic without a screen: the three menus, keys, the
// mouse, the preview's timing and the shared pulse.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "app/menuscreen.h"
#include "gamedata/gamedata.h"
#include "platform/plat_clock.h"
#include "platform/plat_random.h"
#include "toolkit/pym_input.h"

namespace {

std::vector<int> soundsPlayed;
void RecordSound(int slot) { soundsPlayed.push_back(slot); }

int64_t clockNow = 1000;
int64_t TestClock() { return clockNow; }

std::vector<int> randQueue;
size_t randNext = 0;
int QueuedRand() { return randNext < randQueue.size() ? randQueue[randNext++] : 0; }

// Fake input whose wait loops see every key let go.
void ReleaseKeys(PYM_FakeInput* f) {
  for (bool& k : f->keys) k = false;
  f->mouseButtons = 0;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    soundsPlayed.clear();
    MenuScreenSound = &RecordSound;
    fake.onRest = &ReleaseKeys;
    PYM_SetFakeInput(&fake);
    PLAT_SetClockSource(&TestClock);
    randQueue.clear();
    randNext = 0;
    PLAT_SetRandSource(&QueuedRand);
    TheGameData.ObjectTypes.clear();
    TheGameData.PowerUpTypes.clear();
    TheGameData.ShowcaseObjectTypes.clear();
    TheGameData.ShowcasePowerUps.clear();
  }
  void TearDown() override {
    MenuScreenSound = &MenuScreen_PlayInterfaceSound;
    PYM_SetFakeInput(nullptr);
    PLAT_SetClockSource(nullptr);
    PLAT_SetRandSource(nullptr);
    TheGameData.ObjectTypes.clear();
    TheGameData.PowerUpTypes.clear();
    TheGameData.ShowcaseObjectTypes.clear();
    TheGameData.ShowcasePowerUps.clear();
  }
  // Two object types and three power-ups, all on show.
  void Showcase() {
    for (const char* name : {"Tank", "Turret"}) {
      ObjectType t;
      t.name = name;
      TheGameData.ObjectTypes.push_back(t);
    }
    for (const char* name : {"default", "Health", "Ammo"}) {
      PowerUpType p;
      p.name = name;
      TheGameData.PowerUpTypes.push_back(p);
    }
    TheGameData.ShowcaseObjectTypes = {0, 1};
    TheGameData.ShowcasePowerUps = {1, 2};
  }
  // One preview-timer tick: more than a tick's time (1/45 s) passes.
  void Tick(MenuScreen& m) {
    clockNow += 30;
    m.UpdatePreview();
  }
  PYM_FakeInput fake;
};

struct ItemRow {
  const char* label;
  const char* description;
};

TEST_F(Menu, TheThreeMenusHoldTheirItemsInOrder) {
  MenuScreen mainMenu, tools, options;
  MM_BuildMenus(mainMenu, tools, options, nullptr);
  struct Case {
    MenuScreen* menu;
    const char* title;
    std::vector<ItemRow> items;
  } cases[] = {
      {&mainMenu,
       "Main",
       {{"New Game", "Start a new game"},
        {"Tools", "Editing tools"},
        {"Options", "Set custom options"},
        {"Help", "Pop to the hip hop, one stop, play till you drop, help shop"},
        {"Credits", "The force to be reckoned with"},
        {"Exit Game", "Exit to Windows"}}},
      {&tools,
       "Tools",
       {{"Map Editor", "Map Editor"}, {"Tile Editor", "Tile Editor"}, {"Back", "Back to main menu"}}},
      {&options,
       "Options",
       {{"Options", "Change game and video options"},
        {"Video Options", "Change screen resolution"},
        {"Audio Control Panel", "Adjust volume levels or play a different tune"},
        {"Back", "Back to main menu"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.menu->title, c.title);
    EXPECT_TRUE(c.menu->modal);
    EXPECT_EQ(c.menu->selected, 0);
    EXPECT_EQ(c.menu->background, nullptr);
    ASSERT_EQ(c.menu->items.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(c.menu->items[i].label, c.items[i].label);
      EXPECT_EQ(c.menu->items[i].description, c.items[i].description);
    }
  }
}

TEST_F(Menu, InitStartsOverAndKeepsTheWidthAtLeast320) {
  MenuScreen m;
  m.Init("First", nullptr);
  m.AddItem("A", "ngame", "");
  m.selected = 3;
  m.itemWidth = 900;
  m.lastMouseX = 7;
  PYM_Texture logo;
  m.Init("Second", &logo);
  EXPECT_EQ(m.title, "Second");
  EXPECT_EQ(m.background, &logo);
  EXPECT_TRUE(m.items.empty());
  EXPECT_EQ(m.selected, 0);
  EXPECT_EQ(m.itemWidth, 320);
  EXPECT_EQ(m.lastMouseX, 0);
  EXPECT_FALSE(m.modal);
  // No fonts here: the label column sits at the 32-pixel minimum + 25.
  EXPECT_EQ(m.textX, 57);
}

TEST_F(Menu, KeysMoveWrapChooseAndLeave) {
  struct Case {
    int start, key, selected, result;
    std::vector<int> sounds;
  } cases[] = {
      {0, KEY_UP << 8, 3, -1, {MENU_SOUND_MOVE}},           // Up on the first: the last
      {3, KEY_DOWN << 8, 0, -1, {MENU_SOUND_MOVE}},         // Down on the last: the first
      {1, KEY_DOWN << 8, 2, -1, {MENU_SOUND_MOVE}},
      {2, KEY_UP << 8, 1, -1, {MENU_SOUND_MOVE}},
      {2, KEY_ENTER << 8 | 13, 2, 2, {MENU_SOUND_SELECT}},
      {1, KEY_ESC << 8 | 27, 1, MENU_ESCAPED, {MENU_SOUND_CANCEL}},
      {1, KEY_A << 8 | 'a', 1, -1, {}},
      {1, KEY_LEFT << 8, 1, -1, {}},
      {1, KEY_RIGHT << 8, 1, -1, {}},  // no preview: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key >> 8);
    MenuScreen m;
    m.Init("Test", nullptr);
    for (const char* label : {"One", "Two", "Three", "Four"}) m.AddItem(label, "x", "");
    m.selected = c.start;
    m.descriptionX = 64;
    soundsPlayed.clear();
    EXPECT_EQ(m.HandleKey(c.key), c.result);
    EXPECT_EQ(m.selected, c.selected);
    EXPECT_EQ(soundsPlayed, c.sounds);
    // A move starts the description over from the right edge.
    EXPECT_EQ(m.descriptionX, c.start != c.selected ? SCREEN_W : 64);
  }
}

TEST_F(Menu, EscAndEnterWaitForTheirKeyToBeLetGo) {
  struct Rests {
    int count = 0;
  } rests;
  fake.user = &rests;
  fake.onRest = [](PYM_FakeInput* f) {
    Rests* r = static_cast<Rests*>(f->user);
    if (++r->count == 3) ReleaseKeys(f);
  };
  for (int scancode : {KEY_ESC, KEY_ENTER}) {
    rests.count = 0;
    MenuScreen m;
    m.Init("Test", nullptr);
    m.AddItem("One", "x", "");
    fake.keys[scancode] = true;
    EXPECT_NE(m.HandleKey(scancode << 8), -1);
    EXPECT_FALSE(fake.keys[scancode]);
    EXPECT_EQ(rests.count, 3);
  }
}

TEST_F(Menu, RightPicksAnotherPreviewOnlyWhileOneIsShown) {
  Showcase();
  MenuScreen m;
  m.Init("Test", nullptr);
  m.AddItem("One", "x", "");
  randQueue = {1, 0,   // first pick: object types, entry 0
               3, 1};  // Right: power-ups, entry 1
  m.PickPreview();
  ASSERT_EQ(m.previewName, "Tank");
  m.previewTicks = 50;
  m.HandleKey(KEY_RIGHT << 8);
  EXPECT_EQ(m.previewKind, MENU_PREVIEW_POWER_UP);
  EXPECT_EQ(m.previewRecord, 2);
  EXPECT_EQ(m.previewName, "Ammo");
  EXPECT_EQ(m.previewTicks, 0);
  EXPECT_EQ(m.PreviewModel(), &TheGameData.PowerUpTypes[2].model);
  EXPECT_TRUE(soundsPlayed.empty());
}

TEST_F(Menu, PicksTwoInThreeFromTheObjectTypes) {
  Showcase();
  TheGameData.ShowcaseObjectTypes.clear();  // only power-ups on show
  struct Case {
    std::vector<int> draws;
    int kind;
    const char* name;
  } cases[] = {
      {{3, 0}, MENU_PREVIEW_POWER_UP, "Health"},  // 3 % 3 == 0: the power-ups
      {{1, 0}, MENU_PREVIEW_POWER_UP, "Health"},  // the object types: empty, kept
      {{2, 0}, MENU_PREVIEW_POWER_UP, "Health"},  // likewise
      {{6, 5}, MENU_PREVIEW_POWER_UP, "Ammo"},    // 5 % 2: the second entry
  };
  MenuScreen m;
  m.Init("Test", nullptr);
  for (const Case& c : cases) {
    randQueue = c.draws;
    randNext = 0;
    m.previewTicks = 99;
    m.PickPreview();
    EXPECT_EQ(m.previewKind, c.kind);
    EXPECT_EQ(m.previewName, c.name);
    EXPECT_EQ(m.previewTicks, 0);
  }
}

TEST_F(Menu, NoShowcaseMeansNoPreviewAndAStaleEntryIsSkipped) {
  MenuScreen m;
  m.Init("Test", nullptr);
  randQueue = {1, 0, 3, 0};
  m.UpdatePreview();
  EXPECT_EQ(m.PreviewModel(), nullptr);
  EXPECT_EQ(m.previewName, "");
  // A showcase entry that names no record leaves the preview as it was.
  TheGameData.ShowcaseObjectTypes = {4};
  randQueue = {1, 0};
  randNext = 0;
  m.PickPreview();
  EXPECT_EQ(m.previewKind, MENU_PREVIEW_NONE);
  EXPECT_EQ(m.PreviewModel(), nullptr);
}

TEST_F(Menu, ThePreviewTurnsStaysThenSlidesOutAndTheNextSlidesIn) {
  Showcase();
  randQueue = {1, 0,   // first: Tank
               1, 1};  // next: Turret
  MenuScreen m;
  m.Init("Test", nullptr);
  Tick(m);  // picks, then its first tick
  ASSERT_EQ(m.previewName, "Tank");
  EXPECT_EQ(m.previewTicks, 1);
  EXPECT_EQ(m.previewPosition.x, 0.0f);  // shown in the centre at once
  EXPECT_EQ(m.previewRotation.y.angle, 2.0f);
  // No tick before a tick's time has passed.
  m.UpdatePreview();
  EXPECT_EQ(m.previewTicks, 1);

  while (m.previewTicks < 360) Tick(m);
  EXPECT_EQ(m.previewPosition.x, 0.0f);
  EXPECT_EQ(m.previewRotation.y.angle, 720.0f - 512.0f);  // 2 a tick, round the byte circle
  Tick(m);
  EXPECT_EQ(m.previewPosition.x, 15.0f);
  for (int i = 0; i < 32; ++i) Tick(m);
  EXPECT_EQ(m.previewPosition.x, 495.0f);
  EXPECT_EQ(m.previewName, "Tank");
  Tick(m);  // past 500: the next one, from the left
  EXPECT_EQ(m.previewName, "Turret");
  EXPECT_EQ(m.previewPosition.x, -500.0f);
  EXPECT_EQ(m.previewTicks, 0);
  for (int i = 0; i < 33; ++i) Tick(m);
  EXPECT_EQ(m.previewPosition.x, -5.0f);
  Tick(m);
  EXPECT_EQ(m.previewPosition.x, 10.0f);  // the last step of 15 ends just past the centre
  for (int i = 0; i < 100; ++i) Tick(m);
  EXPECT_EQ(m.previewPosition.x, 10.0f);
}

class MenuMouse : public Menu {
 protected:
  void SetUp() override {
    Menu::SetUp();
    m.Init("Test", nullptr);
    for (const char* label : {"One", "Two", "Three"}) m.AddItem(label, "x", "");
    // No fonts here: items are 32 + 8 high from y 10, x 15 to 320 + 57.
  }
  bool At(int x, int y, int buttons = 0) {
    fake.mouseX = x;
    fake.mouseY = y;
    fake.mouseButtons = buttons;
    return m.TrackMouse();
  }
  MenuScreen m;
};

TEST_F(MenuMouse, HoverSelectsOnceAndAClickOnTheSelectedItemChooses) {
  EXPECT_FALSE(At(100, 95));  // over "Three"
  EXPECT_EQ(m.selected, 2);
  EXPECT_EQ(soundsPlayed, std::vector<int>{MENU_SOUND_MOVE});
  EXPECT_FALSE(At(101, 95));
  EXPECT_FALSE(At(101, 95));
  EXPECT_EQ(soundsPlayed.size(), 1u);  // moving within the selected item plays nothing
  EXPECT_TRUE(At(101, 95, 1));
  EXPECT_FALSE(At(101, 95, 2));  // the right button is no choice
  EXPECT_FALSE(At(400, 95, 1));  // beside the items
  EXPECT_EQ(m.selected, 2);
}

TEST_F(MenuMouse, AStillMouseLeavesTheKeyboardsSelection) {
  At(100, 20);
  ASSERT_EQ(m.selected, 0);
  m.HandleKey(KEY_DOWN << 8);
  At(100, 20);
  EXPECT_EQ(m.selected, 1);
  // A press on an item that is not the selected one, without moving, chooses nothing.
  EXPECT_FALSE(At(100, 20, 1));
  EXPECT_EQ(m.selected, 1);
}

TEST_F(MenuMouse, EdgesAreInsideAndTheUpperItemTakesTheSharedRow) {
  struct Case {
    int x, y, start, selected;
  } cases[] = {
      {15, 60, 0, 1},   {377, 60, 0, 1},  {14, 60, 0, 0},   {378, 60, 0, 0},
      {100, 50, 2, 0},  {100, 51, 2, 1},  {100, 90, 0, 1},  {100, 91, 0, 2},
      {100, 130, 0, 2}, {100, 131, 1, 1}, {100, 9, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    m.selected = c.start;
    At(0, 0);
    At(c.x, c.y);
    EXPECT_EQ(m.selected, c.selected);
  }
}

TEST(MenuPulseSteps, GreyAndIconSizeSwingBetweenTheirTurns) {
  MenuPulse p;
  int greyMax = 0, greyMin = 255, iconMax = 0, iconMin = 1000;
  for (int i = 0; i < 200; ++i) {
    p.Step();
    if (i >= 30) {  // past the first rise
      greyMax = std::max(greyMax, p.grey);
      greyMin = std::min(greyMin, p.grey);
      iconMax = std::max(iconMax, p.iconSize);
      iconMin = std::min(iconMin, p.iconSize);
    }
  }
  EXPECT_EQ(greyMax, 254);
  EXPECT_EQ(greyMin, 140);
  EXPECT_EQ(iconMax, 65);
  EXPECT_EQ(iconMin, 8);
  MenuPulse fresh;
  EXPECT_EQ(fresh.grey, 128);
  EXPECT_EQ(fresh.iconSize, 8);
  fresh.Step();
  EXPECT_EQ(fresh.grey, 134);
  EXPECT_EQ(fresh.iconSize, 11);
}

}  // namespace
