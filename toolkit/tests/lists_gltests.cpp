// The list widgets, the file selector and the object picker on a real
// screen: what they show, and what clicks and keys do to them.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/plat_clock.h"
#include "platform/plat_path.h"
#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_iconmenu.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_listbox.h"
#include "toolkit/pym_objectpicker.h"
#include "toolkit/tests/support_input.h"

namespace {

struct Rect {
  const char* name;
  int x1, y1, x2, y2;  // both ends in
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

void ExpectApart(const std::vector<Rect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(Overlap(rects[i], rects[j])) << rects[i].name << " overlaps " << rects[j].name;
}

void ExpectInside(const Rect& inner, const Rect& outer) {
  EXPECT_TRUE(inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
              inner.y2 <= outer.y2)
      << inner.name << " is not inside " << outer.name;
}

// Where pictures of the screen go: MUB_SHOTS when set, else the working folder.
std::string ShotPath(const char* name) {
  const char* shots = getenv("MUB_SHOTS");
  return std::string(shots ? shots : ".") + "/" + name + ".png";
}

// The pixel of a saved picture.
TestPixel PixelOf(const std::string& png, int x, int y) {
  std::string command = "convert '" + png + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                        std::to_string(y) + "}.r)] %[fx:int(255*p{" + std::to_string(x) + "," +
                        std::to_string(y) + "}.g)] %[fx:int(255*p{" + std::to_string(x) + "," +
                        std::to_string(y) + "}.b)]' info:";
  TestPixel p = {-1, -1, -1};
  FILE* f = popen(command.c_str(), "r");
  if (!f) return p;
  if (fscanf(f, "%d %d %d", &p.r, &p.g, &p.b) != 3) p = {-1, -1, -1};
  pclose(f);
  return p;
}

class Lists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    PYM_ResetFocus();
    in.fake.mouseX = 5;
    in.fake.mouseY = 5;
  }
  int f() const { return PYM_FontHeight(PYM_FontStandard); }
  ScriptedInput in;
};

// ---- list box --------------------------------------------------------------

TEST_F(Lists, ScrollBarHandleIsWorkedOutInFloatingPoint) {
  PYM_ListBox list;
  list.Init(10, 10, 200, 10);
  for (int i = 0; i < 30; ++i) list.AddItem("row", nullptr, nullptr);
  // f x rows / 100 x (rows as a percentage of n), cut only at the end.
  int want = (int)((float)f() * 10.0f / 100.0f * (10.0f / 30.0f * 100.0f));
  EXPECT_EQ(list.verticalBar.handleSize, want);
  EXPECT_NE(want, f() * 10 / 100 * 33);  // whole steps would give another size
}

TEST_F(Lists, ListBoxHorizontalBarOnlyForTextsTooWide) {
  PYM_ListBox list;
  list.Init(10, 10, 100, 5);
  std::string text;
  while (PYM_TextWidth(PYM_FontStandard, (text + "W").c_str()) + 3 <= 100) text += "W";
  list.AddItem(text.c_str(), nullptr, nullptr);
  EXPECT_FALSE(list.horizontalBarShown);
  list.AddItem((text + "WW").c_str(), nullptr, nullptr);
  EXPECT_TRUE(list.horizontalBarShown);
  list.horizontalScrolling = false;
  list.Layout();
  EXPECT_FALSE(list.horizontalBarShown);
}

// ---- icon menu -------------------------------------------------------------

TEST_F(Lists, IconMenuAtTheCornerKeysAndMouse) {
  PYM_IconMenu menu;
  menu.AddItem("Select", "yes");
  menu.AddItem("Edit", "edit");
  menu.AddItem("Cancel", "cancel");
  menu.ResetSelection();
  std::string shot = ShotPath("iconmenu");
  // Up on the first row selects the last; Enter takes it.
  // The menu waits for a held key's release before it acts on it.
  in.Idle(2)
      .Frame([&](PYM_FakeInput&) { TestSaveScreen(shot); })
      .Frame([](PYM_FakeInput& f) { f.keys[KEY_UP] = true; })
      .OnRest([](PYM_FakeInput& f) { f.keys[KEY_UP] = false; })
      .Idle(1)
      .Frame([](PYM_FakeInput& f) { f.keys[KEY_ENTER] = true; })
      .OnRest([](PYM_FakeInput& f) { f.keys[KEY_ENTER] = false; });
  EXPECT_EQ(menu.Run(639, 479), 2);
  // The whole menu is on the screen, at the bottom right.
  int w = menu.GetWidth(), h = menu.RowHeight();
  EXPECT_EQ(menu.x, 640 - w - 1);
  EXPECT_EQ(menu.y, 480 - 3 * h - 1);
  // The first row shows its colours, the last row is drawn, and the labels fit the rows.
  TestPixel fill = PixelOf(shot, menu.x + w - 3, menu.y + h - 3);
  EXPECT_EQ(fill, TestColour(PYM_ColourMenuSelectedFill));
  EXPECT_EQ(PixelOf(shot, menu.x + w - 3, menu.y + 3 * h - 3), TestColour(PYM_ColourTrackEdge));
  EXPECT_LE(36 + menu.GetWidestLabel(), w);
  EXPECT_LE(2 + f(), h);
  EXPECT_EQ(PixelOf(shot, menu.x - 3, menu.y + 3), TestColour(0));  // nothing left of it

  // A release outside every row cancels; a release on a row chooses it.
  ScriptedInput outside;
  outside.Click(10, 10);
  EXPECT_EQ(menu.Run(100, 100), -1);
  ScriptedInput onRow;
  onRow.MoveTo(110, 100 + h + 5).Click(110, 100 + h + 5);
  EXPECT_EQ(menu.Run(100, 100), 1);
  ScriptedInput esc;
  esc.Frame([](PYM_FakeInput& f) { f.keys[KEY_ESC] = true; })
      .OnRest([](PYM_FakeInput& f) { f.keys[KEY_ESC] = false; });
  EXPECT_EQ(menu.Run(100, 100), -1);
  // Esc held in the frame the mouse moves onto a row still cancels.
  ScriptedInput escWhileMoving;
  escWhileMoving.MoveTo(5, 5)
      .Frame([&](PYM_FakeInput& f) {
        f.keys[KEY_ESC] = true;
        f.mouseX = 110;
        f.mouseY = 100 + h + 5;
      })
      .OnRest([](PYM_FakeInput& f) { f.keys[KEY_ESC] = false; });
  EXPECT_EQ(menu.Run(100, 100), -1);
}

// ---- file selector ----------------------------------------------------------

// A clock that moves only when a test moves it, in hundredths of a second:
// double clicks do not depend on how fast a busy machine draws frames.
int clockHundredths = 100000;
PLAT_UtcTime HeldClock() {
  PLAT_UtcTime t = {};
  t.year = 2026;
  t.month = 12;
  t.day = 26;
  int s = clockHundredths / 100;
  t.hour = s / 3600 % 24;
  t.minute = s / 60 % 60;
  t.second = s % 60;
  t.millisecond = clockHundredths % 100 * 10;
  return t;
}

// On the game's own screen size.
class Selector : public Lists {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen(1024, 768)); }
  static void TearDownTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    Lists::SetUp();
    PLAT_SetUtcSource(HeldClock);
    ASSERT_FALSE(scratch.Path().empty());
    root = PLAT_CanonicalPath(scratch.Path()) + "/";
    scratch.MakeFolder("sub");
    scratch.Write("sub/inner.map", "x");
    scratch.Write("a.map", "x");
    scratch.Write("notes.txt", "x");
  }
  void TearDown() override { PLAT_SetUtcSource(nullptr); }
  // The middle of row i of the file list.
  void RowAt(const PYM_FileSelector& s, int i, int* x, int* y) {
    *x = s.fileList.x + 40;
    *y = s.fileList.y + (f() + 1) * i + f() / 2;
  }
  TestScratchFolder scratch{"mubselgl"};
  std::string root;
};

TEST_F(Selector, LayoutLeavesEveryPartItsOwnPlace) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetTitle("Select Map");
  s.SetPath((root + "x").c_str());
  s.AddExtension("map");
  std::string shot = ShotPath("fileselector");
  in.Idle(3).Frame([&](PYM_FakeInput&) { TestSaveScreen(shot); }).Tap(KEY_ESC);
  EXPECT_FALSE(s.Run());

  const int x = s.x, y = s.y, F = f();
  Rect panel = {"panel", x, y - F - 4, x + 630, y + 470};
  Rect files = {"file list", s.fileList.x, s.fileList.y, s.fileList.x + s.fileList.w,
                s.fileList.y + s.fileList.InnerHeight()};
  Rect drives = {"drive list", s.driveList.x, s.driveList.y, s.driveList.x + s.driveList.w,
                 s.driveList.y + s.driveList.InnerHeight()};
  Rect edit = {"name box", s.editBox.x + 1, s.editBox.y + 1, s.editBox.x + s.editBox.w - 1,
               s.editBox.y + s.editBox.h - 1};
  Rect ok = {"Ok", s.okButton.x, s.okButton.y, s.okButton.x + s.okButton.w - 1,
             s.okButton.y + s.okButton.h - 1};
  Rect cancel = {"Cancel", s.cancelButton.x, s.cancelButton.y,
                 s.cancelButton.x + s.cancelButton.w - 1, s.cancelButton.y + s.cancelButton.h - 1};
  std::string status = s.StatusText();
  EXPECT_EQ(status, "Showing: *.map");
  int sy = y + 470 - F - 5;
  Rect statusText = {"status", x + 5, sy, x + 5 + PYM_TextWidth(PYM_FontStandard, status.c_str()),
                     sy + F - 1};
  Rect titleBar = {"title", x, y - F - 4, x + 630, y};
  ExpectApart({titleBar, files, drives, edit, ok, cancel, statusText});
  for (const Rect& r : {files, drives, edit, ok, cancel, statusText}) ExpectInside(r, panel);
  // The title, the button captions and the rows fit their boxes.
  std::string title = "Select Map (" + s.directory + ")";
  EXPECT_LT(PYM_TextWidth(PYM_FontStandard, title.c_str()), 630);
  for (const PYM_Button* b : {&s.okButton, &s.cancelButton})
    EXPECT_LE(b->textOffsetX + PYM_TextWidth(PYM_FontStandard, b->text.c_str()), b->w) << b->text;
  for (const PYM_ListItem& row : s.fileList.items)
    EXPECT_LT(PYM_TextWidth(PYM_FontStandard, row.text.c_str()) + 3, s.fileList.w) << row.text;
  for (const PYM_ListItem& row : s.driveList.items)
    EXPECT_LT(PYM_TextWidth(PYM_FontStandard, row.text.c_str()) + 3, s.driveList.w) << row.text;
  // The title bar is on the screen, and the buttons and the status line too.
  EXPECT_GE(titleBar.y1, 0);
  EXPECT_LE(panel.y2, SCREEN_H - 1);
  EXPECT_EQ(PixelOf(shot, x + 300, titleBar.y1 + 2), TestColour(PYM_ColourTitleFill));

  // The picture: the list's fill inside the lists, its dark bottom edge
  // right above the name box's light one, the window's fill between the two
  // lists and between the name box and the buttons, the selected first row
  // highlighted.
  EXPECT_EQ(PixelOf(shot, files.x2 - 3, files.y2 - 3), TestColour(PYM_ColourListFill));
  EXPECT_EQ(PixelOf(shot, drives.x2 - 3, drives.y2 - 3), TestColour(PYM_ColourListFill));
  EXPECT_EQ(PixelOf(shot, files.x2 + 10, files.y1 + 50), TestColour(PYM_ColourButtonFill));
  EXPECT_EQ(PixelOf(shot, edit.x1 + 300, files.y2), TestColour(PYM_ColourListEdgeDark));
  EXPECT_EQ(PixelOf(shot, edit.x1 + 300, edit.y1), TestColour(PYM_ColourSunkenTopLeft));
  EXPECT_EQ(PixelOf(shot, edit.x1 + 300, edit.y2 + 5), TestColour(PYM_ColourButtonFill));
  EXPECT_EQ(s.fileList.rows, 470 / (F + 1) - 5);  // the window's own count fits
  EXPECT_EQ(PixelOf(shot, files.x2 - 30, files.y1 + 2), TestColour(PYM_ColourListSelectedFill));
  EXPECT_EQ(s.editBox.GetText(), root);
  s.Clear();
}

TEST_F(Selector, DoubleClickedFolderOpensAndAFileIsChosen) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetTitle("Select Map");
  s.SetPath(root.c_str());
  s.AddExtension("map");
  int rx, ry;
  RowAt(s, 1, &rx, &ry);  // rows: ..\, sub\, a.map
  std::string inSub;
  in.Idle(2).MoveTo(rx, ry).Click(rx, ry).Click(rx, ry).Idle(2)
      .Frame([&](PYM_FakeInput&) {
        inSub = s.directory;
        clockHundredths += 30;  // the next click is a new one
      })
      .Click(rx, ry).Click(rx, ry).Idle(2);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(inSub, root + "sub/");
  EXPECT_EQ(s.result, root + "sub/inner.map");
  s.Clear();
}

// Names that are no UTF-8 and a folder whose name holds a backslash, beside
// a folder a/b that a backslash taken for a separator would open instead.
class SelectorOddNames : public Selector {
 protected:
  void SetUp() override {
    Selector::SetUp();
    scratch.MakeFolder("odd");
    scratch.Write("odd/niv\xe9" "au.map", "latin");
    scratch.Write("odd/caf\xc3\xa9.map", "utf8");
    scratch.MakeFolder("odd/a\\b");
    scratch.Write("odd/a\\b/inner.map", "inner");
    scratch.Write("odd/a/b/decoy.map", "decoy");
  }
  // Two clicks on row i, then a pause so that the next click is a new one.
  void DoubleClickRow(const PYM_FileSelector& s, int i) {
    int rx, ry;
    RowAt(s, i, &rx, &ry);
    in.MoveTo(rx, ry).Click(rx, ry).Click(rx, ry).Idle(2).Frame(
        [](PYM_FakeInput&) { clockHundredths += 30; });
  }
};

TEST_F(SelectorOddNames, ANameThatIsNoUtf8IsShownWithAQuestionMarkAndOpens) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetPath((root + "odd/").c_str());
  s.AddExtension("map");
  // Rows: ..\, a\, a\b\, caf?.map, niv?au.map.
  std::vector<std::string> rows;
  in.Idle(2).Frame([&](PYM_FakeInput&) {
    for (const PYM_ListItem& item : s.fileList.items) rows.push_back(item.text);
  });
  DoubleClickRow(s, 4);
  in.Idle(2);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(rows, (std::vector<std::string>{"..\\", "a\\", "a\\b\\", "caf?.map", "niv?au.map"}));
  EXPECT_EQ(s.result, root + "odd/niv\xe9" "au.map");
  FILE* f = fopen(s.result.c_str(), "rb");
  EXPECT_NE(f, nullptr) << "the chosen file opens";
  if (f) fclose(f);
  s.Clear();
}

TEST_F(SelectorOddNames, AFolderWithABackslashInItsNameOpensAsItself) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetPath((root + "odd/").c_str());
  s.AddExtension("map");
  std::string inside;
  DoubleClickRow(s, 2);
  in.Frame([&](PYM_FakeInput&) { inside = s.directory; });
  DoubleClickRow(s, 1);  // rows: ..\, inner.map
  in.Idle(2);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(inside, root + "odd/a\\b/");
  EXPECT_EQ(s.result, root + "odd/a\\b/inner.map");
  s.Clear();
}

TEST_F(Selector, DoubleClickedParentAndOkOnAFolderName) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetPath((root + "sub/").c_str());
  int rx, ry;
  RowAt(s, 0, &rx, &ry);
  int okX = s.okButton.x + 5, okY = s.okButton.y + 5;
  std::string up, typed;
  // ".." goes up; then the name box's "sub" (typed) with Ok opens it, and
  // Cancel leaves with nothing.
  in.Idle(2).MoveTo(rx, ry).Click(rx, ry).Click(rx, ry).Idle(2)
      .Frame([&](PYM_FakeInput&) {
        up = s.directory;
        s.editBox.SetText("sub");
      })
      .Idle(1).Click(okX, okY).Idle(2)
      .Frame([&](PYM_FakeInput&) { typed = s.directory; })
      .Tap(KEY_ESC);
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(up, root);
  EXPECT_EQ(typed, root + "sub/");
  EXPECT_EQ(s.result, "");
  s.Clear();
}

TEST_F(Selector, ChooseFileGivesThePathAndLeavesTwoDModeAsItWas) {
  for (bool in2D : {false, true}) {
    SCOPED_TRACE(in2D ? "called in 2D mode" : "called outside 2D mode");
    // Cancel keeps *chosen; a typed new name takes the filter's extension.
    std::string chosen = "kept";
    if (in2D) PYM_Begin2D();
    ScriptedInput cancel;
    cancel.Idle(2).Tap(KEY_ESC);
    EXPECT_FALSE(PYM_ChooseFile("Load Map", root, {"map"}, &chosen));
    EXPECT_EQ(chosen, "kept");
    EXPECT_EQ(PYM_In2D, in2D);

    ScriptedInput pick;
    pick.Idle(2).Type("level").Tap(KEY_ENTER);
    EXPECT_TRUE(PYM_ChooseFile("Save Map", root, {"map"}, &chosen));
    EXPECT_EQ(chosen, root + "level.map");
    EXPECT_EQ(PYM_In2D, in2D);
    if (PYM_In2D) PYM_End2D(0);
  }
}

TEST_F(Selector, TwoCharactersInOneFrameReachTheNameInOrder) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetPath(root.c_str());
  in.Idle(2)
      .Frame([](PYM_FakeInput& f) {
        PYM_FakePushKey(&f, TestKeyFor('x'));
        PYM_FakePushKey(&f, TestKeyFor('y'));
        PYM_FakePushKey(&f, TestKeyFor('z'));
      })
      .Idle(5)
      .Tap(KEY_ESC);
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(std::string(s.editBox.GetText()), root + "xyz");
  s.Clear();
  EXPECT_EQ(PYM_AllocFocus(), 0);  // the name box gave its focus id back
}

TEST_F(Selector, EnterTakesTheTypedName) {
  PYM_FileSelector s;
  s.Clear();
  s.Init();
  s.SetPath(root.c_str());
  s.AddExtension("map");
  in.Idle(2).Type("level").Idle(1).Tap(KEY_ENTER);
  ASSERT_TRUE(s.Run());
  EXPECT_EQ(s.result, root + "level.map");
  s.Clear();
}

// ---- object picker -----------------------------------------------------------

class Picker : public Lists {
 protected:
  void SetUp() override {
    Lists::SetUp();
    const int colours[] = {makecol(200, 40, 40), makecol(40, 160, 40), makecol(40, 40, 200)};
    for (int i = 0; i < 40; ++i) {
      BITMAP* b = create_bitmap(i % 5 == 0 ? 64 : 32, i % 7 == 0 ? 48 : 32);
      clear_to_color(b, colours[i % 3]);
      picker.AddBitmap(b, "Tile %d", i);
      destroy_bitmap(b);
    }
    picker.SetTitle("Select Tile");
    picker.Layout();
  }
  void TearDown() override { picker.Clear(); }
  // The middle of entry i on the screen.
  void EntryAt(int i, int* x, int* y) {
    const PYM_PickerEntry& e = picker.entries[(size_t)i];
    *x = e.x + 1 + e.texture.Width / 2;
    *y = e.y + f() + 58 + e.texture.Height / 2;
  }
  PYM_ObjectPicker picker;
};

TEST_F(Picker, ShowsEntriesWithoutOverlapAndPicksByClick) {
  int ex, ey;
  EntryAt(12, &ex, &ey);
  std::string shot = ShotPath("objectpicker");
  in.Idle(1).MoveTo(ex, ey).Idle(2).Frame([&](PYM_FakeInput&) { TestSaveScreen(shot); })
      .Click(ex, ey);
  int edit = 0;
  EXPECT_EQ(picker.Run(3, &edit), 12);
  EXPECT_EQ(edit, 0);

  std::vector<Rect> boxes;
  for (const PYM_PickerEntry& e : picker.entries) {
    Rect r = {e.name.c_str(), e.x + 1, e.y + f() + 58, e.x + e.texture.Width,
              e.y + f() + 58 + e.texture.Height - 1};
    EXPECT_LE(r.x2, 640 - 21) << e.name;
    EXPECT_LE(r.y2, 479) << e.name;
    EXPECT_GE(r.y1, f() + 48) << e.name << " under the toolbar";
    boxes.push_back(r);
  }
  ExpectApart(boxes);
  // Each image shows its colour; the chosen one of the start has a green frame.
  const PYM_PickerEntry& e12 = picker.entries[12];
  EXPECT_EQ(PixelOf(shot, ex, ey), TestColour(makecol(200, 40, 40)));
  const PYM_PickerEntry& e3 = picker.entries[3];
  EXPECT_EQ(PixelOf(shot, e3.x, e3.y + f() + 58 + 5), TestColour(PYM_ColourGreen));
  EXPECT_EQ(e3.frameColour, PYM_ColourGreen);
  // The yellow outline round the entry under the mouse.
  EXPECT_EQ(PixelOf(shot, e12.x, e12.y + f() + 58 + 5), TestColour(PYM_ColourYellow));
  // Between the rows, the background.
  EXPECT_EQ(PixelOf(shot, 630, 300), TestColour(PYM_ColourLightBlue));
}

TEST_F(Picker, RightClickMenuEditAndCancel) {
  int ex, ey;
  EntryAt(5, &ex, &ey);
  PYM_IconMenu layout;
  layout.AddItem("Select", "yes");
  layout.AddItem("Edit", "edit");
  layout.AddItem("Cancel", "cancel");
  layout.PlaceAt(ex, ey, 640, 480);
  int h = layout.RowHeight();
  int rowX = layout.x + 10;
  int rightX = layout.x + layout.GetWidth() - 3;  // right of every label
  std::string shot = ShotPath("objectpicker_menu");
  // Right click, Cancel in the menu: the picker stays; right click, Edit.
  in.Idle(1).MoveTo(ex, ey)
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 2; })
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 0; })
      .MoveTo(rowX, layout.y + 2 * h + 5)
      .Frame([&](PYM_FakeInput&) { TestSaveScreen(shot); })
      .Click(rowX, layout.y + 2 * h + 5)
      .Idle(2)
      .MoveTo(ex, ey)
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 2; })
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 0; })
      .MoveTo(rowX, layout.y + h + 5)
      .Click(rowX, layout.y + h + 5);
  int edit = 1;
  EXPECT_EQ(picker.Run(-1, &edit), 5);
  EXPECT_EQ(edit, 1);
  // The menu's rows are on the screen, none over another.
  EXPECT_EQ(PixelOf(shot, rightX, layout.y + 2 * h + 20), TestColour(PYM_ColourMenuSelectedFill));
  EXPECT_EQ(PixelOf(shot, rightX, layout.y + h + 20), TestColour(PYM_ColourTrackEdge));
  EXPECT_LE(layout.y + 3 * h, 479);

  // Without Edit on offer the menu has two rows: the second is Cancel.
  ScriptedInput two;
  two.Idle(1).MoveTo(ex, ey)
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 2; })
      .Frame([](PYM_FakeInput& f) { f.mouseButtons = 0; })
      .MoveTo(rowX, layout.y + h + 5)
      .Click(rowX, layout.y + h + 5)
      .Idle(2)
      .Tap(KEY_ESC);
  edit = 0;
  EXPECT_EQ(picker.Run(-1, &edit), -1);
  EXPECT_EQ(edit, 0);
}

TEST_F(Picker, PagesWrapBothWays) {
  // Entries too many for one page.
  for (int i = 0; i < 400; ++i) picker.AddTexture(picker.entries[1].texture, "More %d", i);
  picker.Layout();
  int pages = picker.PageCount();
  ASSERT_GE(pages, 2);
  int afterPrev = -1, afterNext = -1;
  in.Idle(2).Tap(KEY_PGUP)
      .Frame([&](PYM_FakeInput&) { afterPrev = picker.currentPage; })
      .Tap(KEY_PGDN)
      .Frame([&](PYM_FakeInput&) { afterNext = picker.currentPage; })
      .Tap(KEY_ESC);
  int edit = 0;
  EXPECT_EQ(picker.Run(-1, &edit), -1);
  EXPECT_EQ(afterPrev, pages - 1);
  EXPECT_EQ(afterNext, 0);
  picker.entries.resize(40);  // the copies own nothing
}

}  // namespace
