#include "toolkit/pym_config.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"

TEST(ConfigText, OnlyWellFormedUtf8IsKept) {
  struct { std::string in, out; } cases[] = {
      {"plain = text\n", "plain = text\n"},
      {"name = caf\xc3\xa9\n", "name = caf\xc3\xa9\n"},            // two bytes
      {"sign = \xe2\x82\xac \xf0\x9f\x98\x80", "sign = \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"a = \xff\xff\x9e\x8d", "a = ????"},                         // no such bytes
      {"cut = \xe2\x82", "cut = ??"},                               // ends inside a character
      {"long = \xc0\xaf", "long = ??"},                             // an over-long form
      {"half = \xed\xa0\x80", "half = ???"},                        // a surrogate
      {"latin = caf\xe9!", "latin = caf?!"},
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
  // A missing file and a folder read as empty.
  PYM_SetConfigFile("missing.ini");
  EXPECT_EQ(get_config_int("info", "Count", -1), -1);
  scratch.MakeFolder("folder.ini");
  PYM_SetConfigFile("folder.ini");
  EXPECT_EQ(get_config_int("info", "Count", -1), -1);
  set_config_file("");
}
