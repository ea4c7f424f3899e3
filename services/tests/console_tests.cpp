/*
 * Checks the global console: what Console_Init sets up and clears, that printed text is formatted
 * exactly once, and that the number of lines stays bounded. The tests share that global, so each
 * starts with Console_Init.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <string>

#include "services/console.h"
#include "tests/support/cpp/test_screen.h"

namespace {

class GameConsoleBox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
  }
};

}  // namespace

TEST_F(GameConsoleBox, InitSetsUpTheBox) {
  Console_Init();
  EXPECT_EQ(GameConsole.title, "Mub 3D vbeta 1");
  EXPECT_EQ(GameConsole.lineLimit, 512);
  EXPECT_TRUE(GameConsole.inputLine);
  EXPECT_EQ(GameConsole.x, 2);
  EXPECT_EQ(GameConsole.alpha, 200);
  EXPECT_EQ(GameConsole.backColour, makecol(128, 128, 128));
  EXPECT_EQ(GameConsole.titleColour, makecol(64, 64, 64));
  EXPECT_EQ(GameConsole.darkColour, makecol(0, 0, 0));
}

TEST_F(GameConsoleBox, SecondInitEmptiesTheLines) {
  Console_Init();
  Console_Printf("before %d", 1);
  ASSERT_EQ(GameConsole.lines.size(), 1u);
  Console_Init();
  EXPECT_TRUE(GameConsole.lines.empty());
}

TEST_F(GameConsoleBox, PrintfShowsTextAsBuilt) {
  Console_Init();
  // The percent signs in the argument must come through as text; a second formatting pass would
  // try to act on them.
  Console_Printf("%s", "ammo 100% %s %n");
  Console_Printf("%d by %d %dbpp", 1024, 768, 32);
  ASSERT_EQ(GameConsole.lines.size(), 2u);
  EXPECT_EQ(GameConsole.lines[0], "ammo 100% %s %n");
  EXPECT_EQ(GameConsole.lines[1], "1024 by 768 32bpp");
}

TEST_F(GameConsoleBox, LongSessionKeepsTheNewest512Lines) {
  Console_Init();
  for (int i = 0; i < 2000; ++i) Console_Printf("message %d", i);
  ASSERT_EQ(GameConsole.lines.size(), 512u);
  // Of 2000 messages the last 512 stay, so numbers 0 to 1487 are gone.
  EXPECT_EQ(GameConsole.lines.front(), "message 1488");
  EXPECT_EQ(GameConsole.lines.back(), "message 1999");
}
