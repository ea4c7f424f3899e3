// The property panel on a real screen, clicked through the fake input.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <string>
#include <vector>

#include "services/propertypanel.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/tests/support_input.h"

namespace {

class Panel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    PYM_ResetFocus();
    h = PYM_FontHeight(PYM_FontStandard);
    panel.Init("Test");
    panel.AddBool("Top", &top);             // 0: before any section
    panel.AddSection("First");              // 1
    panel.AddBool("Flag", &flag);           // 2
    panel.AddInt("Count", &count, 0, 20);   // 3
    panel.AddSection("Second");             // 4
    panel.AddAngle("Facing", &angle);       // 5
    panel.AddString("Name", &name, 32);     // 6
    in.fake.mouseX = 630;
    in.fake.mouseY = 470;
  }
  // One frame of the panel drawn by its owner; the script is left for the
  // dialogs a click opens.
  void Frame() {
    PYM_ClearScreen(PYM_ColourLightBlue);
    PYM_Begin2D();
    panel.Update();
    PYM_End2D(0);
  }
  std::vector<int> Rows() {
    std::vector<int> y;
    panel.LayoutRows(&y);
    return y;
  }
  // A click in the middle of a row, released where it was.
  void ClickRow(int row) {
    std::vector<int> y = Rows();
    ASSERT_GE(y[row], 0) << "row " << row << " is hidden";
    in.fake.mouseX = panel.x + 40;
    in.fake.mouseY = y[row] + h / 2;
    in.fake.mouseButtons = 1;
    Frame();
    in.fake.mouseButtons = 0;
  }
  std::vector<bool> Visible() {
    std::vector<int> y = Rows();
    std::vector<bool> v;
    for (int r : y) v.push_back(r >= 0);
    return v;
  }

  PropertyPanel panel;
  ScriptedInput in;
  bool top = false, flag = false;
  int count = 5;
  uint8_t angle = 10;
  std::string name = "abc";
  int h = 0;
};

TEST_F(Panel, SectionsExpandOneAtATime) {
  using V = std::vector<bool>;
  EXPECT_EQ(Visible(), (V{true, true, false, false, true, false, false}));
  ClickRow(4);
  EXPECT_EQ(panel.expanded, 4);
  EXPECT_EQ(Visible(), (V{true, true, false, false, true, true, true}));
  ClickRow(1);
  EXPECT_EQ(panel.expanded, 1);
  EXPECT_EQ(Visible(), (V{true, true, true, true, true, false, false}));
  ClickRow(1);
  EXPECT_EQ(panel.expanded, -1);
  EXPECT_EQ(Visible(), (V{true, true, false, false, true, false, false}));
  // Rows take no space while hidden.
  std::vector<int> y = Rows();
  EXPECT_EQ(y[0], panel.y + h + 4);
  EXPECT_EQ(y[4], panel.y + 3 * (h + 4));
}

TEST_F(Panel, RowsUnderASectionAreIndented) {
  ClickRow(1);
  // The first dark ink of each row's text: one blank further right when indented.
  auto firstInk = [&](int row) {
    std::vector<int> y = Rows();
    Frame();
    for (int x = panel.x + 2; x < panel.x + 60; ++x)
      for (int yy = y[row] + 1; yy < y[row] + h; ++yy) {
        TestPixel p = TestReadPixel(x, yy);
        if (p.r < 150 && p.g < 150) return x;
      }
    return -1;
  };
  int plain = firstInk(0), indented = firstInk(2);
  ASSERT_GT(plain, 0);
  EXPECT_GT(indented, plain);
}

TEST_F(Panel, BoolFlipsAndAClickReleasedOutsideChangesNothing) {
  ClickRow(0);
  EXPECT_TRUE(top);
  ClickRow(0);
  EXPECT_FALSE(top);
  in.OnRest([&](PYM_FakeInput& f) {
    f.mouseY += 3 * h;  // dragged off the row before letting go
    f.mouseButtons = 0;
  });
  ClickRow(0);
  EXPECT_FALSE(top);
  EXPECT_EQ(panel.expanded, -1);
}

TEST_F(Panel, APanelWithoutAToolbarReactsAtTheTopOfTheScreen) {
  // The game's performance panel stands at 16, 16 with no toolbar above it.
  panel.SetPosition(16, 16);
  ClickRow(0);
  EXPECT_TRUE(top);
  ClickRow(1);
  EXPECT_EQ(panel.expanded, 1);
}

TEST_F(Panel, IntegerRowTakesOnlyNumbersInRange) {
  ClickRow(1);
  in.Type("25").Idle(1).Tap(KEY_ENTER).Idle(1).Tap(KEY_ENTER);  // refused, message answered
  ClickRow(3);
  EXPECT_EQ(count, 5);
  in.Type("17").Idle(1).Tap(KEY_ENTER);
  ClickRow(3);
  EXPECT_EQ(count, 17);
}

TEST_F(Panel, AngleRowUsesTheAngleDialog) {
  ClickRow(4);
  in.Idle(1).Tap(KEY_UP).Tap(KEY_ENTER);  // rotate left, OK
  ClickRow(5);
  EXPECT_EQ(angle, 234);
}

TEST_F(Panel, StringRowKeepsAtMostOneMoreThanItsLimit) {
  ClickRow(4);
  const struct {
    std::string start, typed, stored;
  } cases[] = {
      {"abc", "de", "abcde"},
      {std::string(40, 'x'), "", std::string(33, 'x')},
      {"", std::string(40, 'y'), std::string(32, 'y')},
  };
  for (const auto& c : cases) {
    name = c.start;
    in.Type(c.typed.c_str()).Idle(1).Tap(KEY_ENTER);
    ClickRow(6);
    EXPECT_EQ(name, c.stored);
  }
  in.Type("zzz").Tap(KEY_ESC);
  ClickRow(6);
  EXPECT_EQ(name, std::string(32, 'y'));
}

TEST_F(Panel, LongPanelScrollsAtTheScreenEdges) {
  std::vector<int> values(40);
  for (int i = 0; i < 40; ++i) panel.AddInt("Row", &values[i], 0, 9);
  panel.expanded = 4;
  int y0 = panel.y;
  in.fake.mouseX = 300;
  in.fake.mouseY = SCREEN_H - 1;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(panel.y, y0 - 10);
  in.fake.mouseY = 0;
  Frame();
  EXPECT_EQ(panel.y, y0 - 10);  // the top is on the screen: no scroll down
  panel.y = -7;
  Frame();
  Frame();
  EXPECT_EQ(panel.y, -3);
}

TEST_F(Panel, ModalRunEndsOnDoneAndRowsUnderItsToolbarDoNotReact) {
  // The panel slid up under the toolbar: its top row lies behind it.
  panel.SetPosition(1, 0);
  panel.expanded = 1;
  std::vector<int> y = Rows();
  ASSERT_LT(y[0] + h, h + 48);
  ASSERT_GT(y[4] + h / 2, h + 48) << "font height " << h;
  in.Idle(1).Click(panel.x + 200, y[0] + h / 2).Idle(1);
  // A row below the toolbar still reacts.
  in.Click(panel.x + 200, y[4] + h / 2).Idle(1).Tap(KEY_ENTER);
  panel.RunModal();
  EXPECT_FALSE(top);
  EXPECT_EQ(panel.expanded, 4);
  EXPECT_EQ(panel.coveredTop, -1);
}

}  // namespace
