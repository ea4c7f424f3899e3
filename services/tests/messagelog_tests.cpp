/*
 * Checks how a message spreads to the log file, the on-screen lines and the console, and how long
 * it stays up. A fake UTC source gives the tests control of time: they advance it and call
 * DrawMessages, which does the ageing. The fixture resets the message lines, countdown, console
 * and hint queue, since these are globals that would leak between tests. The file gets text only
 * after OpenMessageLog, the screen and console only while PYM_Initialised is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/messagelog.h"
#include "services/tests/support_scratch.h"
#include "services/console.h"
#include "platform/plat_clock.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

namespace {

PLAT_UtcTime fakeNow;
int utcReads = 0;
PLAT_UtcTime FakeUtc() {
  ++utcReads;
  return fakeNow;
}

// Moves the fake clock on by whole seconds (within one day).
void AdvanceSeconds(int n) {
  // 09:07:03 is 32823 seconds; 60 more give 32883, which splits into hour 9, minute 548 % 60 = 8
  // and second 3.
  int total = fakeNow.hour * 3600 + fakeNow.minute * 60 + fakeNow.second + n;
  fakeNow.hour = total / 3600;
  fakeNow.minute = total / 60 % 60;
  fakeNow.second = total % 60;
}

class MessageLog : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeNow = PLAT_UtcTime{2026, 3, 5, 9, 7, 3, 250};
    PLAT_SetUtcSource(FakeUtc);
    MessageLines.clear();
    GameMessageText.clear();
    GameMessageCountdown = -1;
    GameConsole.Clear();
    PYM_DrawHints();  // empties the hint queue
    PYM_Initialised = true;
  }
  void TearDown() override {
    CloseMessageLog();
    PYM_Initialised = false;
    PLAT_SetUtcSource(nullptr);
    MessageLines.clear();
    GameMessageCountdown = -1;
    GameConsole.Clear();
    PYM_DrawHints();
  }
  // The file name carries the fake clock's date, so it must change along with the date in SetUp.
  std::string LogText() { return scratch.Read("MessageLog 2026-03-05.txt"); }
  ScratchFolder scratch;
};

}  // namespace

TEST_F(MessageLog, FileLineIsDatedInUtcAndAppended) {
  scratch.Write("MessageLog 2026-03-05.txt", "earlier run\n");
  OpenMessageLog();
  ASSERT_NE(MessageLogFile, nullptr);
  LogMessage("Loaded %d maps", 3);
  // Flushed at once: readable while the file is still open.
  EXPECT_EQ(LogText(), "earlier run\n05/03/2026 - 09:07:03: Loaded 3 maps\n");
  CloseMessageLog();
  EXPECT_EQ(MessageLogFile, nullptr);
}

TEST_F(MessageLog, OneClockReadingPerLine) {
  OpenMessageLog();
  // Counting starts after OpenMessageLog, so a reading made for the file name would not be
  // included.
  utcReads = 0;
  LogMessage("tick");
  EXPECT_EQ(utcReads, 1);
}

TEST_F(MessageLog, PercentSignsAreKeptEverywhere) {
  OpenMessageLog();
  LogMessage("%s", "100% done %d %s");
  EXPECT_EQ(LogText(), "05/03/2026 - 09:07:03: 100% done %d %s\n");
  ASSERT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(MessageLines[0].text, "100% done %d %s");
  ASSERT_FALSE(GameConsole.lines.empty());
  EXPECT_EQ(GameConsole.lines.back(), "100% done %d %s");
}

TEST_F(MessageLog, EmptyFormatReachesOnlyTheFile) {
  OpenMessageLog();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
  LogMessage("");
#pragma GCC diagnostic pop
  EXPECT_EQ(LogText(), "05/03/2026 - 09:07:03: \n");
  EXPECT_TRUE(MessageLines.empty());
  EXPECT_TRUE(GameConsole.lines.empty());
}

TEST_F(MessageLog, BeforeTheToolkitIsUpOnlyTheFile) {
  PYM_Initialised = false;
  OpenMessageLog();
  LogMessage("early");
  EXPECT_EQ(LogText(), "05/03/2026 - 09:07:03: early\n");
  EXPECT_TRUE(MessageLines.empty());
  EXPECT_TRUE(GameConsole.lines.empty());
}

TEST_F(MessageLog, WithoutTheFileTheScreenStillGetsIt) {
  LogMessage("no file");
  ASSERT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(GameConsole.lines.back(), "no file");
}

TEST_F(MessageLog, TenthLinePushesTheOldestOff) {
  for (int i = 1; i <= 10; ++i) LogMessage("line %d", i);
  ASSERT_EQ((int)MessageLines.size(), 9);
  EXPECT_EQ(MessageLines.front().text, "line 2");
  EXPECT_EQ(MessageLines.back().text, "line 10");
  EXPECT_EQ(MessageLines.back().age, 0);
  // The second of the fake time 09:07:03, against which a later DrawMessages sees that the second
  // has changed.
  EXPECT_EQ(MessageLines.back().lastSecond, 3);
  EXPECT_EQ(GameConsole.lines.size(), 10u);  // the console keeps them all
}

TEST_F(MessageLog, LongMessageIsCutTo511) {
  OpenMessageLog();
  std::string longText(700, 'q');
  LogMessage("%s", longText.c_str());
  ASSERT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(MessageLines[0].text, std::string(511, 'q'));
  EXPECT_EQ(LogText(), "05/03/2026 - 09:07:03: " + std::string(511, 'q') + "\n");
}

TEST_F(MessageLog, LineStaysTwelveToThirteenSeconds) {
  LogMessage("ageing");
  DrawMessages();
  DrawMessages();  // same second: no ageing
  ASSERT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(MessageLines[0].age, 0);
  // The line is still there at age 12 and goes at 13. The first change of second may come soon
  // after logging, hence twelve to thirteen seconds: logged at 3.9 s, it goes at 16.0 s.
  for (int s = 1; s <= 12; ++s) {
    AdvanceSeconds(1);
    DrawMessages();
    ASSERT_EQ(MessageLines.size(), 1u) << "gone after " << s << " s";
    EXPECT_EQ(MessageLines[0].age, s);
  }
  AdvanceSeconds(1);
  DrawMessages();
  EXPECT_TRUE(MessageLines.empty());
}

// Two neighbours expire together, which would catch a removal loop that steps over the line after
// each one it erases.
TEST_F(MessageLog, ExpiredLinesLeaveInOnePass) {
  LogMessage("old one");
  LogMessage("old two");
  for (int s = 0; s < 5; ++s) {
    AdvanceSeconds(1);
    DrawMessages();
  }
  LogMessage("young");
  for (int s = 0; s < 8; ++s) {
    AdvanceSeconds(1);
    DrawMessages();
  }
  // The two older lines reached 13 in the same frame; the younger one is 8.
  ASSERT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(MessageLines[0].text, "young");
  EXPECT_EQ(MessageLines[0].age, 8);
}

TEST_F(MessageLog, GameMessageShowsSixToSevenSeconds) {
  GameMessage(-1, "Level %d", 2);
  EXPECT_EQ(GameMessageText, "Level 2");
  EXPECT_EQ(GameMessageCountdown, 6);
  ASSERT_EQ(MessageLines.size(), 1u);  // logged as well
  EXPECT_EQ(MessageLines[0].text, "Level 2");

  DrawMessages();
  EXPECT_EQ(PYM_HintCount(), 1);
  // Drawing the hints empties the queue, so each count covers a single frame.
  PYM_DrawHints();
  // Seven changes of second take the countdown from 6 to -1, and as the first may come early, the
  // text shows for six to seven seconds.
  for (int s = 1; s <= 7; ++s) {
    AdvanceSeconds(1);
    DrawMessages();
    EXPECT_EQ(GameMessageCountdown, 6 - s);
    EXPECT_EQ(PYM_HintCount(), 1) << "frame at " << s << " s";  // shown also as it reaches -1
    PYM_DrawHints();
  }
  AdvanceSeconds(1);
  DrawMessages();
  EXPECT_EQ(PYM_HintCount(), 0);
  EXPECT_EQ(GameMessageCountdown, -1);
}

std::vector<int> MessageSounds;
void RecordMessageSound(int sound) { MessageSounds.push_back(sound); }

TEST_F(MessageLog, RepeatedGameMessageIsLoggedOnce) {
  MessageSounds.clear();
  GameMessageSoundPlayer = &RecordMessageSound;
  // Repeating the same text while its countdown runs has no effect, so a caller may repeat it
  // every tick.
  for (int tick = 0; tick < 45; ++tick) GameMessage(3, "%s", "Out of ammo");
  EXPECT_EQ(MessageSounds, std::vector<int>{3});  // its sound once, too
  EXPECT_EQ(MessageLines.size(), 1u);
  EXPECT_EQ(GameConsole.lines.size(), 1u);

  // Two seconds pass but DrawMessages runs once, and the countdown falls by one, not two: it
  // counts the changes of second that a draw sees, not the time elapsed.
  AdvanceSeconds(2);
  DrawMessages();
  EXPECT_EQ(GameMessageCountdown, 5);
  GameMessage(3, "%s", "Out of ammo");  // still showing: the countdown goes on
  EXPECT_EQ(GameMessageCountdown, 5);

  GameMessage(3, "%s", "out of ammo");  // differs in case: a new message
  EXPECT_EQ(GameMessageText, "out of ammo");
  EXPECT_EQ(GameMessageCountdown, 6);
  EXPECT_EQ(MessageLines.size(), 2u);

  // The text still matches, so the countdown alone makes the next call a new message.
  GameMessageCountdown = -1;  // it has gone
  GameMessage(3, "%s", "out of ammo");
  EXPECT_EQ(GameMessageCountdown, 6);
  EXPECT_EQ(MessageLines.size(), 3u);
  GameMessage(-1, "%s", "no sound");
  // One sound for the first message, one for the changed case and one after the expiry; the call
  // with -1 adds none.
  EXPECT_EQ(MessageSounds, (std::vector<int>{3, 3, 3}));
  GameMessageSoundPlayer = nullptr;
}

TEST_F(MessageLog, GameMessageKeepsPercentAndIsCutTo255) {
  GameMessage(-1, "%s", "50% off %n");
  EXPECT_EQ(GameMessageText, "50% off %n");
  EXPECT_EQ(MessageLines.back().text, "50% off %n");
  std::string longText(400, 'm');
  // A game message keeps 255 characters, fewer than the 511 of a logged line.
  GameMessage(-1, "%s", longText.c_str());
  EXPECT_EQ(GameMessageText, std::string(255, 'm'));
}
