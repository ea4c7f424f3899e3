// List box, icon menu and object picker rules that need no screen: moves,
// pages, the wheel, clamping, double-click timing, menu placement and
// wrapping, picker layout and paging.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "platform/plat_clock.h"
#include "toolkit/pym_iconmenu.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_listbox.h"
#include "toolkit/pym_objectpicker.h"

namespace {

// Puts made-up input behind the list box and the icon menu, whose tests share this fixture under
// two aliases. Those tests set the public state, call one step such as HandleKey, HandleWheel,
// RegisterClick or PlaceAt, and compare the fields it leaves. The object picker tests need no
// fixture, because LayoutFor is given the screen size and the font height; it fills the entry
// positions and page starts that PageRange, GetPageOf and SetPage then work from. Most rules are
// tables of cases, with a fresh widget per case where leftover state could matter.
class WithFakeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = PYM_FakeInput();
    PYM_SetFakeInput(&fake);
  }
  void TearDown() override {
    // The fake is a member of the fixture, so the toolkit must let go of it here. The clock is
    // reset too, so that a stepped clock does not leak into later tests.
    PYM_SetFakeInput(nullptr);
    PLAT_SetUtcSource(nullptr);
  }
  PYM_FakeInput fake;
};

// Adding a row puts the view back at the top, so a test that wants another top sets it after the
// call.
void Fill(PYM_ListBox& list, int n) {
  for (int i = 0; i < n; ++i) list.AddItem(("row " + std::to_string(i)).c_str(), nullptr, nullptr);
}

// ---- list box ---------------------------------------------------------------

using ListBoxTest = WithFakeInput;

TEST_F(ListBoxTest, KeysAndWheelMoveTheSelectionAndTheView) {
  // Each case: rows in the list, visible rows, starting selected/top, the
  // action, then selected/top.
  enum Action { PageUp, PageDown, Up, Down, WheelUp2, WheelDown3 };
  // A page moves selection and top by the visible rows, then clamps: from 15/15 in 30 rows of 10,
  // the selection becomes 25 and top 25 is cut to 30 - 10 = 20. Single steps scroll just enough,
  // so row 10 in view needs top 1. The wheel differs at the end: three down from 28 would be 31,
  // and the whole move is dropped, leaving 28 and not 29.
  const struct {
    const char* name;
    int n, rows, selected, top;
    Action action;
    int wantSelected, wantTop;
  } cases[] = {
      {"page down in a short list", 3, 10, 0, 0, PageDown, 2, 0},
      {"page down", 30, 10, 0, 0, PageDown, 10, 10},
      {"page down near the end", 30, 10, 15, 15, PageDown, 25, 20},
      {"page down at the end", 30, 10, 29, 20, PageDown, 29, 20},
      {"page up", 30, 10, 25, 20, PageUp, 15, 10},
      {"page up near the top", 30, 10, 4, 3, PageUp, 0, 0},
      {"up into view", 30, 10, 10, 10, Up, 9, 9},
      {"up at the top", 30, 10, 0, 0, Up, 0, 0},
      {"down out of view", 30, 10, 9, 0, Down, 10, 1},
      {"down at the end", 30, 10, 29, 20, Down, 29, 20},
      {"wheel up two", 30, 10, 5, 5, WheelUp2, 3, 3},
      {"wheel down three", 30, 10, 8, 0, WheelDown3, 11, 2},
      {"wheel down past the end", 30, 10, 28, 20, WheelDown3, 28, 20},
  };
  for (const auto& c : cases) {
    PYM_ListBox list;
    // Init takes its wheel position from mouseZ, so zero here makes the 2 and -3 below moves of
    // exactly that many steps.
    fake.mouseZ = 0;
    list.Init(0, 0, 100, c.rows);
    Fill(list, c.n);
    list.selected = c.selected;
    list.top = c.top;
    switch (c.action) {
      // Key codes carry the scancode in the high byte and the character in the low one; these keys
      // have no character.
      case PageUp: EXPECT_TRUE(list.HandleKey(KEY_PGUP << 8)); break;
      case PageDown: EXPECT_TRUE(list.HandleKey(KEY_PGDN << 8)); break;
      case Up: EXPECT_TRUE(list.HandleKey(KEY_UP << 8)); break;
      case Down: EXPECT_TRUE(list.HandleKey(KEY_DOWN << 8)); break;
      case WheelUp2: list.HandleWheel(2); break;
      case WheelDown3: list.HandleWheel(-3); break;
    }
    EXPECT_EQ(list.selected, c.wantSelected) << c.name;
    EXPECT_EQ(list.top, c.wantTop) << c.name;
  }
}

TEST_F(ListBoxTest, OtherKeysAreNotTheLists) {
  PYM_ListBox list;
  list.Init(0, 0, 100, 5);
  Fill(list, 20);
  list.selected = 7;
  // False tells the caller that the key was not used, so it can go to something else, such as a
  // name box.
  for (int k : {KEY_LEFT << 8, KEY_RIGHT << 8, KEY_A << 8 | 'a', KEY_ENTER << 8 | 13, KEY_ESC << 8 | 27})
    EXPECT_FALSE(list.HandleKey(k)) << k;
  EXPECT_EQ(list.selected, 7);
}

TEST_F(ListBoxTest, WheelPositionFollowsMouseZ) {
  PYM_ListBox list;
  fake.mouseZ = 5;
  list.Init(0, 0, 100, 5);
  EXPECT_EQ(list.wheelPosition, 5);
  Fill(list, 20);
  list.selected = 10;
  // The argument is the wheel's absolute position, not a distance: 5 again is no move, and 4 is
  // one step down, from row 10 to 11. The new position is then stored for the next call.
  list.HandleWheel(5);
  EXPECT_EQ(list.selected, 10);
  list.HandleWheel(4);
  EXPECT_EQ(list.selected, 11);
  EXPECT_EQ(list.wheelPosition, 4);
}

TEST_F(ListBoxTest, SelectionIsClampedIntoTheList) {
  // An empty list has no valid row and gives -1, whatever was selected. Otherwise values below 0
  // become 0 and those past the end become the last row.
  const struct {
    int n, selected, want;
  } cases[] = {{0, 0, -1}, {0, 5, -1}, {3, -4, 0}, {3, 3, 2}, {3, 99, 2}, {3, 1, 1}};
  for (const auto& c : cases) {
    PYM_ListBox list;
    list.Init(0, 0, 100, 5);
    Fill(list, c.n);
    list.selected = c.selected;
    list.ClampSelection();
    EXPECT_EQ(list.selected, c.want) << c.n << " rows, selected " << c.selected;
  }
}

TEST_F(ListBoxTest, AddClearAndLayout) {
  PYM_ListBox list;
  list.Init(10, 20, 100, 4);
  list.AddItem("line\n", "icon", nullptr);
  list.AddItem("two", nullptr, "f");
  // A newline at the end of the text is cut, and a null second text is kept as an empty one.
  EXPECT_EQ(list.items[0].text, "line");
  EXPECT_EQ(list.items[0].text2, "");
  EXPECT_EQ(list.items[1].text2, "f");
  EXPECT_FALSE(list.verticalBarShown);
  Fill(list, 3);
  EXPECT_TRUE(list.verticalBarShown);  // 5 rows in 4
  // The bar's greatest value is the last possible top, rows less visible rows: 5 - 4 = 1.
  EXPECT_EQ(list.verticalBar.max, 1);
  list.top = 1;
  list.AddItem("more", nullptr, nullptr);
  EXPECT_EQ(list.top, 0);  // an added row puts the view back at the top
  // These values differ from the reset ones, so the checks below can tell what was reset.
  // ClearItems forgets the clicks, which refer to rows now gone, but keeps the selection; Clear
  // resets that as well.
  list.doubleClicked = 2;
  list.lastClicked = 3;
  list.selected = 3;
  list.ClearItems();
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(list.doubleClicked, -1);
  EXPECT_EQ(list.lastClicked, -1);
  EXPECT_EQ(list.selected, 3);
  list.Clear();
  EXPECT_EQ(list.selected, 0);
  EXPECT_FALSE(list.verticalBarShown);
}

// The time the clock gives, in hundredths of a second since midnight.
int clockHundredths = 0;
// Splits the count into clock fields: 1095 becomes second 10 and 950 ms, 1110 becomes second 11
// and 100 ms. The date stays fixed, and hours are not wrapped, since the tests stay near midnight.
PLAT_UtcTime SteppedClock() {
  PLAT_UtcTime t = {};
  t.year = 2026;
  t.month = 12;
  t.day = 26;
  int s = clockHundredths / 100;
  t.hour = s / 3600;
  t.minute = s / 60 % 60;
  t.second = s % 60;
  t.millisecond = clockHundredths % 100 * 10;
  return t;
}

TEST_F(ListBoxTest, DoubleClickTiming) {
  PLAT_SetUtcSource(SteppedClock);
  // Clicks as (time in hundredths, row); the double click each one leaves.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> doubleClicked;
  } cases[] = {
      {"0.2 s apart", {{1000, 2}, {1020, 2}}, {-1, 2}},
      {"0.3 s apart", {{1000, 2}, {1030, 2}}, {-1, -1}},
      {"slow then quick", {{1000, 2}, {1030, 2}, {1050, 2}}, {-1, -1, 2}},
      {"two rows quickly", {{1000, 3}, {1005, 5}}, {-1, -1}},
      {"over a second boundary", {{1095, 1}, {1110, 1}}, {-1, 1}},
  };
  for (const auto& c : cases) {
    PYM_ListBox list;
    list.Init(0, 0, 100, 10);
    Fill(list, 10);
    std::vector<int> got;
    for (const auto& click : c.clicks) {
      // RegisterClick takes the row from selected and the time from the clock, so both are set
      // before it.
      clockHundredths = click.first;
      list.selected = click.second;
      list.RegisterClick();
      got.push_back(list.doubleClicked);
    }
    EXPECT_EQ(got, c.doubleClicked) << c.name;
  }
}

// ---- icon menu ---------------------------------------------------------------

using IconMenuTest = WithFakeInput;

TEST_F(IconMenuTest, PlacementKeepsTheWholeMenuOnTheScreen) {
  // Width and row height depend on the font, so they are measured on a one-row menu and the cases
  // below are written in terms of them.
  PYM_IconMenu probe;
  probe.AddTextureItem("a", PYM_Texture());
  int w = probe.GetWidth(), h = probe.RowHeight();
  ASSERT_EQ(w, probe.GetWidestLabel() + 38);
  ASSERT_GE(h, 36);
  // The frame's bottom edge is y + rows x h: it must be a screen row.
  const struct {
    const char* name;
    // With one row the lowest y that fits is 479 - h; one more and the menu is pushed up by one.
    // Twenty rows of at least 36 pixels need 720, more than the screen has, so the top wins and y
    // is 0.
    int rows, x, y, wantX, wantY;
  } cases[] = {
      {"inside", 1, 100, 100, 100, 100},
      {"bottom right corner", 1, 639, 479, 640 - w - 1, 480 - h - 1},
      {"just fits at the bottom", 1, 100, 479 - h, 100, 479 - h},
      {"one below", 1, 100, 480 - h, 100, 480 - h - 1},
      {"off the top left", 1, -20, -30, 0, 0},
      {"right edge", 1, 640 - w, 10, 640 - w - 1, 10},
      {"four rows near the bottom", 4, 100, 400, 100, 480 - 4 * h - 1},
      {"four rows just fit", 4, 100, 479 - 4 * h, 100, 479 - 4 * h},
      {"thirteen rows opened low", 13, 100, 300, 100, 480 - 13 * h - 1},
      {"taller than the screen", 20, 100, 300, 100, 0},
  };
  for (const auto& c : cases) {
    PYM_IconMenu menu;
    for (int i = 0; i < c.rows; ++i) menu.AddTextureItem("a", PYM_Texture());
    menu.PlaceAt(c.x, c.y, 640, 480);
    EXPECT_EQ(menu.x, c.wantX) << c.name;
    EXPECT_EQ(menu.y, c.wantY) << c.name;
    // A menu taller than the screen cannot keep its bottom edge on it, so it is left out of this
    // check.
    if (c.rows * h < 480) {
      EXPECT_LE(menu.y + c.rows * h, 479) << c.name;
    }
  }
}

TEST_F(IconMenuTest, UpAndDownWrap) {
  PYM_IconMenu menu;
  // A menu without rows has nothing selected; the first row added becomes the selected one.
  EXPECT_EQ(menu.selected, -1);
  for (const char* label : {"Select", "Edit", "Cancel"}) menu.AddTextureItem(label, PYM_Texture());
  EXPECT_EQ(menu.selected, 0);
  const struct {
    int from, step, want;
  } cases[] = {{0, -1, 2}, {2, 1, 0}, {1, 1, 2}, {1, -1, 0}};
  for (const auto& c : cases) {
    menu.selected = c.from;
    menu.StepSelection(c.step);
    EXPECT_EQ(menu.selected, c.want) << c.from << " by " << c.step;
  }
  // After the reset no row is selected, although the rows are still there.
  menu.ResetSelection();
  EXPECT_EQ(menu.selected, -1);
}

TEST_F(IconMenuTest, RowsUnderTheMouse) {
  PYM_IconMenu menu;
  menu.AddTextureItem("a", PYM_Texture());
  menu.AddTextureItem("b", PYM_Texture());
  menu.PlaceAt(50, 100, 640, 480);
  // With rows of 36, row 0 covers y 100 to 135 and row 1 starts at 136, so a point on the border
  // belongs to one row and not both. Across, 50 and 88 are inside while 49 and 89 are outside.
  const struct {
    int mx, my, row;
    bool over;
  } cases[] = {{50, 100, 0, true}, {50 + 38, 135, 0, true}, {50, 136, 0, false},
               {50, 136, 1, true}, {49, 110, 0, false},     {89, 110, 0, false}};
  for (const auto& c : cases) {
    fake.mouseX = c.mx;
    fake.mouseY = c.my;
    EXPECT_EQ(menu.IsMouseOverRow(c.row, menu.GetWidth(), 36), c.over) << c.mx << "," << c.my;
  }
}

TEST_F(IconMenuTest, NoRowsCancelsAtOnce) {
  PYM_IconMenu menu;
  // No screen is open here, so Run must return before it draws or waits for input.
  EXPECT_EQ(menu.Run(10, 10), -1);
}

// ---- object picker -----------------------------------------------------------

PYM_Texture Sized(int w, int h) {
  // Only the size is filled in, which is what the layout works with; there is no image behind it.
  PYM_Texture t;
  t.Width = w;
  t.Height = h;
  return t;
}

TEST(ObjectPickerLayout, RowsAndPages) {
  // On 640 by 480 with a 13-pixel font the picking area is 409 high.
  PYM_ObjectPicker picker;
  picker.SetTitle("Tiles");
  // 500 entries fill two pages of 18 x 12 = 216 and leave 68 for a third.
  for (int i = 0; i < 500; ++i) picker.AddTexture(Sized(32, 32), "tile %d", i);
  picker.LayoutFor(640, 480, 13);
  // 18 to a row: the 19th would end at 18 x 33 + 32 = 626, past 619.
  EXPECT_EQ(picker.entries[17].x, 17 * 33);
  EXPECT_EQ(picker.entries[17].y, 0);
  EXPECT_EQ(picker.entries[18].x, 0);
  EXPECT_EQ(picker.entries[18].y, 33);
  // 12 rows fit (11 x 33 + 32 = 395), the 13th (428) does not.
  EXPECT_EQ(picker.entries[215].y, 11 * 33);
  ASSERT_EQ(picker.pageStarts, (std::vector<int>{0, 216, 432}));
  // Positions count from the top left of the entry's own page, so the first entry of page 1 is
  // back at 0, 0.
  EXPECT_EQ(picker.entries[216].x, 0);
  EXPECT_EQ(picker.entries[216].y, 0);
  EXPECT_TRUE(picker.pageSliderShown);
  // The slider's greatest value is the index of the last page, not the number of pages.
  EXPECT_EQ(picker.pageSlider.max, 2);
  EXPECT_EQ(picker.pageSlider.x, 640 - 11);
  EXPECT_EQ(picker.entries[7].name, "tile 7");
}

TEST(ObjectPickerLayout, OnePageHasNoSlider) {
  PYM_ObjectPicker picker;
  for (int i = 0; i < 3; ++i) picker.AddTexture(Sized(64, 64), "x");
  picker.LayoutFor(640, 480, 13);
  EXPECT_EQ(picker.pageStarts, std::vector<int>{0});
  EXPECT_FALSE(picker.pageSliderShown);
  // A picker without entries still has one page, so page 0 is valid before anything is added.
  PYM_ObjectPicker empty;
  empty.LayoutFor(640, 480, 13);
  EXPECT_EQ(empty.pageStarts, std::vector<int>{0});
  EXPECT_EQ(empty.PageCount(), 1);
}

TEST(ObjectPickerLayout, TallEntriesMakeNoEmptyPage) {
  // An entry 500 high fits no page of 409, so it may start a page but never leave an empty one
  // before it. First of all, it stays on page 0 and the small one goes beside it. After a small
  // entry it opens page 1 at index 1. In the last case 18 small ones fill the first row, and the
  // tall one would begin the second, so page 1 starts at index 18.
  const struct {
    const char* name;
    std::vector<int> heights;
    std::vector<int> pageStarts;
  } cases[] = {
      {"tall first", {500, 32}, {0}},
      {"tall after a small one", {32, 500, 32}, {0, 1}},
      {"two tall", {500, 500}, {0, 1}},
      {"tall in the second row", {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
                                  32, 32, 500},
       {0, 18}},
  };
  for (const auto& c : cases) {
    PYM_ObjectPicker picker;
    for (int h : c.heights) picker.AddTexture(Sized(32, h), "e");
    picker.LayoutFor(640, 480, 13);
    EXPECT_EQ(picker.pageStarts, c.pageStarts) << c.name;
    int pages = (int)picker.pageStarts.size();
    for (int p = 0; p < pages; ++p) {
      int first, end;
      picker.PageRange(p, &first, &end);
      // The range is half open: first is on the page, end is the entry after its last one.
      EXPECT_LT(first, end) << c.name << ": page " << p << " is empty";
    }
  }
}

TEST(ObjectPickerPages, GetPageOfAndSetPage) {
  PYM_ObjectPicker picker;
  for (int i = 0; i < 500; ++i) picker.AddTexture(Sized(32, 32), "t");
  picker.LayoutFor(640, 480, 13);  // pages start at 0, 216, 432
  // An entry belongs to the last page that starts at or before it: 215 is on page 0, 216 on page
  // 1. Indexes outside the list, such as -1 for no choice or 500 here, give page 0.
  const struct {
    int index, page;
  } pagesOf[] = {{-1, 0}, {0, 0}, {215, 0}, {216, 1}, {431, 1}, {432, 2}, {499, 2}, {500, 0}};
  for (const auto& c : pagesOf) EXPECT_EQ(picker.GetPageOf(c.index), c.page) << c.index;
  // One step past either end wraps round, -1 to page 2 and 3 to page 0, so callers can pass the
  // current page plus or minus one.
  const struct {
    int set, page;
  } sets[] = {{1, 1}, {-1, 2}, {3, 0}, {2, 2}, {0, 0}};
  for (const auto& c : sets) {
    picker.SetPage(c.set);
    EXPECT_EQ(picker.currentPage, c.page) << c.set;
  }
}

TEST(ObjectPickerPages, ClearDropsEverything) {
  PYM_ObjectPicker picker;
  // The name is a printf format, so a text with a percent sign has to go in through "%s".
  picker.AddTexture(Sized(32, 32), "%s", "100%");
  EXPECT_EQ(picker.entries[0].name, "100%");
  // A texture passed in still belongs to the caller, and several entries may share one.
  EXPECT_FALSE(picker.entries[0].owned);
  picker.LayoutFor(640, 480, 13);
  picker.Clear();
  EXPECT_TRUE(picker.entries.empty());
  // The page starts are indexes into the entries, so they have to go along with them.
  EXPECT_TRUE(picker.pageStarts.empty());
}

}  // namespace
