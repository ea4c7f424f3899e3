#include "toolkit/pym_config.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"

TEST(ConfigText, OnlyAsciiIsKept) {
  struct { std::string in, out; } cases[] = {
      {"plain = text\n[sec]\r\n\tk=v # note", "plain = text\n[sec]\r\n\tk=v # note"},
      {"name = caf\xc3\xa9\n", "name = caf??\n"},
      {"a = \xff\xff\x9e\x8d", "a = ????"},
      {std::string("nul = a\0b", 9), "nul = a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(PYM_CleanConfigText(c.in), c.out) << c.in;
}

// Bytes that hang Allegro's own reader (found by fuzzing a definition file):
// read through the cleaner, the keys around them are still there.
TEST(ConfigText, FileThatHangsAllegrosReaderIsRead) {
  ASSERT_TRUE(TestInstallAllegro());
  TestScratchFolder scratch("config");
  std::string run(11, '\xff');
  run += '*';
  run += std::string(37, '\xff');
  run += "\x9e\x8d\x8b\x96\x9c\x93\x9a";
  ASSERT_TRUE(scratch.Write("defs.ini", "[info]\nCount = 4\n" + run + " = 0\n[next]\nname = after\n"));
  PYM_SetConfigFile("defs.ini");
  EXPECT_EQ(get_config_int("info", "Count", -1), 4);
  EXPECT_STREQ(get_config_string("next", "name", ""), "after");
  // A long line of characters of several bytes overruns Allegro's line buffer.
  std::string euros;
  for (int i = 0; i < 400; ++i) euros += "\xe2\x82\xac";
  ASSERT_TRUE(scratch.Write("long.ini", "[sec]\nkey = " + euros + "\nafter = 1\n"));
  PYM_SetConfigFile("long.ini");
  EXPECT_EQ(std::string(get_config_string("sec", "key", "")), std::string(1200, '?'));
  EXPECT_EQ(get_config_int("sec", "after", 0), 1);
  // A missing file and a folder read as empty.
  PYM_SetConfigFile("missing.ini");
  EXPECT_EQ(get_config_int("info", "Count", -1), -1);
  scratch.MakeFolder("folder.ini");
  PYM_SetConfigFile("folder.ini");
  EXPECT_EQ(get_config_int("info", "Count", -1), -1);
  set_config_file("");
}
