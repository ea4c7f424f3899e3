/*
 * Checks the error log and the starting and stopping of the toolkit around it. Logged errors go to
 * a file and set a flag, and the shut-down announces them once in a message that the tests read
 * back from a second log. Each test removes the error log before it writes, because entries are
 * added to the file.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/pym_init.h"
#include "tests/support/cpp/test_screen.h"

// A file that cannot be opened gives an empty string, not a failure.
static std::string ReadFile(const char* path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Moves on by one character after a match, so overlapping matches count too: a run of 256 x holds
// 255 x twice.
static int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// What the program showed through allegro_message (the stand-in xmessage).
static std::string Shown() {
  const char* log = getenv("MUB_XMESSAGE_LOG");
  return log ? ReadFile(log) : std::string();
}

TEST(ErrorLog, TwoEntriesAndOneAnnouncement) {
  remove(PYM_ErrorLogName);
  ASSERT_TRUE(TestOpenScreen());
  EXPECT_FALSE(PYM_ErrorsLogged);
  // The message log may hold earlier text, so what is shown later is judged by the part after this
  // length.
  std::string before = Shown();

  PYM_LogError("first fault %d", 1);
  PYM_LogError("%s", "second fault at 100%");
  EXPECT_TRUE(PYM_ErrorsLogged);

  std::string log = ReadFile(PYM_ErrorLogName);
  // Each entry: the ctime line, ">" and the message, a blank line.
  std::istringstream lines(log);
  std::string l1, l2, l3, l4, l5, l6;
  std::getline(lines, l1);
  std::getline(lines, l2);
  std::getline(lines, l3);
  std::getline(lines, l4);
  std::getline(lines, l5);
  std::getline(lines, l6);
  // The usual ctime text is 24 characters without its line end, which getline has removed.
  EXPECT_EQ(l1.size(), 24u);  // "Mon Dec 21 15:38:55 2026"
  EXPECT_EQ(l2, ">first fault 1");
  EXPECT_EQ(l3, "");
  EXPECT_EQ(l4.size(), 24u);
  EXPECT_EQ(l5, ">second fault at 100%");
  EXPECT_EQ(l6, "");

  PYM_Shutdown();
  EXPECT_FALSE(PYM_Initialised);
  std::string after = Shown().substr(before.size());
  EXPECT_EQ(Count(after, "PYM generated 1 or more error messages, view \"PYM Error Log.txt\" for details"), 1);

  // Down: a second shut-down shows nothing.
  std::string quiet = Shown();
  PYM_Shutdown();
  EXPECT_EQ(Shown(), quiet);

  // Up again: the flag starts clear, and a clean run announces nothing.
  ASSERT_TRUE(TestOpenScreen());
  EXPECT_FALSE(PYM_ErrorsLogged);
  PYM_Shutdown();
  EXPECT_EQ(Shown(), quiet);
  remove(PYM_ErrorLogName);
}

TEST(ErrorLog, LongMessagesAreCut) {
  // Exactly 255 characters must survive: 255 in a row are found once, and 256 in a row not at all.
  std::string longText(600, 'x');
  remove(PYM_ErrorLogName);
  PYM_LogError("%s", longText.c_str());
  std::string log = ReadFile(PYM_ErrorLogName);
  EXPECT_EQ(Count(log, std::string(255, 'x')), 1);
  EXPECT_EQ(Count(log, std::string(256, 'x')), 0);
  remove(PYM_ErrorLogName);
}

TEST(Init, SecondInitStartsAfresh) {
  ASSERT_TRUE(TestOpenScreen());
  FONT* first = PYM_FontStandard;
  ASSERT_NE(first, nullptr);
  // Opens again with no shut-down between, so the second start has to replace the first one's
  // screen, fonts and cursors.
  ASSERT_TRUE(TestOpenScreen(800, 600));
  EXPECT_TRUE(PYM_Initialised);
  EXPECT_NE(PYM_FontStandard, nullptr);
  EXPECT_EQ(SCREEN_W, 800);
  EXPECT_GT(PYM_CursorTextures[0], 0);
  EXPECT_GT(PYM_CursorTextures[2], 0);
  PYM_Shutdown();
}
