// The credits screen's logic without a screen: the sections, the box of a
// section, the sliding lines, the hold, the turn and the keys.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "app/credits.h"
#include "toolkit/pym_input.h"

namespace {

const int kW = 1024, kH = 768, kHeading = 21, kLine = 11;

// Stands in for the set-up in Run, which needs a real screen and fonts: the measures go in first
// because SelectSection computes the box from them, and slideX is set by hand because
// SelectSection leaves it alone.
CreditsScreen Screen() {
  CreditsScreen c;
  c.screenW = kW;
  c.screenH = kH;
  c.headingHeight = kHeading;
  c.lineHeight = kLine;
  c.BuildSections();
  c.SelectSection(0);
  c.slideX = kW;
  return c;
}

// Ticks until the current line has arrived; how many it took.
int TicksToArrive(CreditsScreen& c) {
  int before = c.linesShown, ticks = 0;
  // The limit of 1000 ends the loop if no line arrives, so a broken slide fails the test instead
  // of hanging it.
  while (c.linesShown == before && ticks < 1000) {
    c.Tick();
    ++ticks;
  }
  return ticks;
}

}  // namespace

TEST(Credits, ThirteenSectionsInOrderWithTheirLines) {
  CreditsScreen c = Screen();
  struct Expected {
    const char* title;
    size_t lines;
  };
  const Expected expected[] = {{"Mub 3D", 1},
                               {"Game Created by", 1},
                               {"Allegro Game Library", 1},
                               {"Music", 2},
                               {"Level Designers", 2},
                               {"Models", 2},
                               {"AllegroGL OpenGL Library", 1},
                               {"AngelCode Scripting Library", 1},
                               {"DUMB Module Player Library", 3},
                               {"AllegroMP3 Library", 1},
                               {"MS3D Model Loader", 1},
                               {"Pre-Release Relations", 1},
                               {"Thanks to", 1}};
  ASSERT_EQ(c.sections.size(), 13u);
  for (size_t i = 0; i < 13; ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(c.sections[i].title, expected[i].title);
    ASSERT_EQ(c.sections[i].lines.size(), expected[i].lines);
    if (i == 0) continue;
    // rfind with position 0 can match only at the start, so this checks the "- " prefix. The first
    // section is skipped because its line has none.
    for (const std::string& line : c.sections[i].lines) EXPECT_EQ(line.rfind("- ", 0), 0u) << line;
  }
  EXPECT_EQ(c.sections[0].lines[0], "Marking 10 years of Mub (1998 to 2008)");
  // A second build starts from an empty list.
  c.BuildSections();
  EXPECT_EQ(c.sections.size(), 13u);
}

TEST(Credits, SelectSectionSetsTheBoxAndWrapsAfterTheLast) {
  CreditsScreen c = Screen();
  struct Case {
    int index;
    int section;
    int lines;
  };
  // 0 and 1 have one line, 8 three; 13 and past start over.
  const Case cases[] = {{0, 0, 1}, {1, 1, 1}, {8, 8, 3}, {12, 12, 1}, {13, 0, 1}, {40, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    // Values a fresh section would not have, so the checks below show that SelectSection resets
    // them.
    c.linesShown = 1;
    c.hold = 5;
    c.SelectSection(k.index);
    EXPECT_EQ(c.section, k.section);
    EXPECT_EQ(c.linesShown, 0);
    EXPECT_EQ(c.hold, 300);
    EXPECT_EQ(c.x1, 0);
    EXPECT_EQ(c.x2, kW - 1);
    EXPECT_EQ(c.y1, kH / 2 - 5);
    EXPECT_EQ(c.y2, kHeading + kH / 2 + 20 + 2 * kLine * k.lines + 5);
  }
  c.SelectSection(0);
  int one = c.y2;
  c.SelectSection(8);
  // Two more lines at two line heights each: 44 pixels.
  EXPECT_EQ(c.y2 - one, 2 * 2 * kLine);

  // Odd heights truncate the halves.
  c.screenH = 601;
  c.SelectSection(0);
  EXPECT_EQ(c.y1, 295);  // 300.5 - 5
  // The code sums 368.5 and truncates once at the end; halving 601 to 300 first gives the same
  // 368.
  EXPECT_EQ(c.y2, kHeading + 300 + 20 + 2 * kLine + 5);
}

TEST(Credits, LinesSlideInAt32PixelsATickUntilTen) {
  CreditsScreen c = Screen();
  c.SelectSection(8);  // three lines
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    // Each line must start from the right edge, which Tick restores when the one before arrives.
    EXPECT_EQ(c.slideX, kW);
    c.Tick();
    EXPECT_EQ(c.slideX, kW - 32);
    EXPECT_EQ(c.linesShown, line);
    // 1024 - 32 n <= 10 first at n = 32: 31 more ticks.
    EXPECT_EQ(TicksToArrive(c), 31);
    EXPECT_EQ(c.linesShown, line + 1);
    EXPECT_EQ(c.slideX, kW);
  }
  EXPECT_EQ(c.hold, 300);

  // A width that lands exactly on 10 arrives there.
  c.screenW = 10 + 32 * 4;
  c.SelectSection(0);
  c.slideX = c.screenW;
  EXPECT_EQ(TicksToArrive(c), 4);
}

TEST(Credits, HoldsThreeHundredTicksThenShowsTheNextSection) {
  CreditsScreen c = Screen();
  TicksToArrive(c);
  ASSERT_EQ(c.linesShown, 1);
  // The hold drops from 300 to 1 without a change of section; the single tick further down is the
  // 300th and makes the switch.
  for (int t = 0; t < 299; ++t) c.Tick();
  EXPECT_EQ(c.section, 0);
  EXPECT_EQ(c.hold, 1);
  EXPECT_EQ(c.slideX, kW);  // nothing slides while held
  c.Tick();
  EXPECT_EQ(c.section, 1);
  EXPECT_EQ(c.linesShown, 0);
  EXPECT_EQ(c.hold, 300);

  // The last section leads back to the first.
  c.SelectSection(12);
  // Section 12 has one line, so a single arrival is enough to start its hold. slideX is already at
  // the right edge from the last arrival.
  TicksToArrive(c);
  for (int t = 0; t < 300; ++t) c.Tick();
  EXPECT_EQ(c.section, 0);
}

TEST(Credits, TheModelTurnsTwoUnitsATickAndWraps) {
  CreditsScreen c = Screen();
  c.Tick();
  EXPECT_FLOAT_EQ(c.yaw, 2.0f);
  // 128 ticks of 2 units make 256, which wraps to 0. The line arrives on tick 32 and the hold
  // lasts 300, so most of these ticks fall within the hold of the first section.
  for (int t = 1; t < 128; ++t) c.Tick();
  EXPECT_FLOAT_EQ(c.yaw, 0.0f);
  c.Tick();  // turns while held too
  EXPECT_FLOAT_EQ(c.yaw, 2.0f);
}

TEST(Credits, KeysOtherThanEscAreDroppedAllAtOnce) {
  PYM_FakeInput fake;
  PYM_SetFakeInput(&fake);
  CreditsScreen c = Screen();
  // The shift puts the scan code in the high byte, where EscapePressed looks for it.
  for (int k : {KEY_SPACE, KEY_ENTER, KEY_A, KEY_UP}) PYM_FakePushKey(&fake, k << 8);
  EXPECT_FALSE(c.EscapePressed());
  EXPECT_FALSE(PYM_KeyPressed());
  PYM_FakePushKey(&fake, KEY_A << 8);
  // The low byte carries Esc's ASCII code, 27, which must not disturb the scan code test.
  PYM_FakePushKey(&fake, KEY_ESC << 8 | 27);
  // A key behind the Esc shows that reading goes on until the buffer is empty.
  PYM_FakePushKey(&fake, KEY_B << 8);
  EXPECT_TRUE(c.EscapePressed());
  EXPECT_FALSE(PYM_KeyPressed());
  // The fake is a local variable, so it must be detached before the test returns and leaves its
  // address dangling.
  PYM_SetFakeInput(nullptr);
}
