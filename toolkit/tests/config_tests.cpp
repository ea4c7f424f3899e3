#include "toolkit/pym_config.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"

TEST(ConfigText, ValidUtf8IsKeptAndOnlyBadBytesReplaced) {
  struct { std::string in, out; } cases[] = {
      {"plain = text\n[sec]\r\n\tk=v # note", "plain = text\n[sec]\r\n\tk=v # note"},
      {"path = /home/a/M\xc3\xbcsik/song.xm\n", "path = /home/a/M\xc3\xbcsik/song.xm\n"},
      {"euro = \xe2\x82\xac, clef = \xf0\x9d\x84\x9e", "euro = \xe2\x82\xac, clef = \xf0\x9d\x84\x9e"},
      // Latin-1 bytes, stray continuation bytes and bytes no UTF-8 holds.
      {"name = caf\xe9\n", "name = caf?\n"},
      {"a = \xff\xff\x9e\x8d", "a = ????"},
      // A sequence cut short by the end of the text or by an ASCII byte.
      {"cut = \xe2\x82", "cut = ??"},
      {"cut = \xe2\x82x", "cut = ??x"},
      // Overlong forms, a surrogate and a code beyond U+10FFFF.
      {"\xc0\xaf \xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "?? ??? ??? ????"},
      {std::string("nul = a\0b", 9), "nul = a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(PYM_CleanConfigText(c.in), c.out) << c.in;
}

// The reader gives what Allegro's configuration routines give for the same
// text, for the forms real files have and for the odd ones around them.
TEST(ConfigFile, ReadsAsAllegrosRoutinesDo) {
  ASSERT_TRUE(TestInstallAllegro());
  struct { const char* text; const char* section; const char* key; } cases[] = {
      {"[a]\nk = v\n", "a", "k"},
      {"[a]\nk = \n", "a", "k"},                // empty value: the default
      {"[a]\nk\n", "a", "k"},
      {"[a]\nk v\n", "a", "k"},                 // a blank parts key and value too
      {"[a]\n  k  =  v w  \n", "a", "k"},
      {"[a]\nk==v\n", "a", "k"},
      {"[a]\nk=v#c\n", "a", "k"},
      {"[a]\nk = v ; c\n", "a", "k"},
      {"[a]\n#k=v\n", "a", "k"},                // comments
      {"[a]\n  # x = y\n", "a", "# x"},
      {"[a]\n;k=v\n", "a", ";k"},
      {"[a]\na b = c\n", "a", "a"},
      {"[a]\na b = c\n", "a", "a b"},
      {"[a]\n= c\n", "a", ""},
      {"[A]\nK=v\n", "a", "k"},                 // names ignore case
      {"  [a]  \nk=v\n", "a", "k"},
      {"[a] x\nk=v\n", "a", "k"},
      {"[a\nk=v\n", "a", "k"},                  // no section
      {"[ a ]\nk=v\n", "a", "k"},
      {"[]\nk=v\n", "", "k"},
      {"k=g\n[a]\nk=v\n", "", "k"},             // lines before the first section
      {"k=g\n[a]\nk=v\n", nullptr, "k"},
      {"k=g\n[a]\nk=v\n", "a", "k"},
      {"k=g\n[a]\nk=v\n", "zz", "k"},
      {"[a]\nk=1\n[b]\nj=9\n[a]\nk=2\nj=3\n", "a", "j"},  // a section named twice
      {"[a]\nk=1\n[b]\nj=9\n[a]\nk=2\nj=3\n", "a", "k"},
      {"[a]\nk=1\nk=2\n", "a", "k"},            // the first line of a key counts
      {"[a]\nk=\nk=2\n", "a", "k"},
      {"[a]\r\nk = v\r\n", "a", "k"},
      {"[a]\rk = v\r", "a", "k"},
      {"[a]\n\tk\t=\tv\t\n", "a", "k"},
      {"[a]\nk=\"q\"\n", "a", "k"},
      {"[a]]\nk=v\n", "a]", "k"},
      {"[a]]\nk=v\n", "a]]", "k"},
      {"[map7]\nmap = base\\maps\\level1.map\n", "[map7]", "map"},
      {"[a]\nk#1 = v\n", "a", "k"},           // '#' ends a key
      {"[#a]\nk=v\n", "#a", "k"},              // Allegro's own sections
      {"[a]\n[k v\n[b]\n", "b", "[k"},        // a word in brackets: any section
      {"[a] x\n", "zz", "[a]"},
      // Numbers as strtol with base 0 and strtod read them, cut to int.
      {"[a]\nk=0x10\n", "a", "k"},
      {"[a]\nk=010\n", "a", "k"},
      {"[a]\nk=12abc\n", "a", "k"},
      {"[a]\nk=-2000000000\n", "a", "k"},
      {"[a]\nk=4294967297\n", "a", "k"},
      {"[a]\nk=99999999999999999999\n", "a", "k"},
      {"[a]\nk=1e3\n", "a", "k"},
      {"[a]\nk=.5x\n", "a", "k"},
  };
  for (const auto& c : cases) {
    set_config_data(c.text, (int)strlen(c.text));
    PYM_ConfigFile file;
    file.SetText(c.text);
    std::string where = std::string(c.text) + " | " + (c.section ? c.section : "(null)") + " " + c.key;
    EXPECT_STREQ(file.GetString(c.section, c.key, "<default>"), get_config_string(c.section, c.key, "<default>"))
        << where;
    EXPECT_EQ(file.GetInt(c.section, c.key, -7), get_config_int(c.section, c.key, -7)) << where;
    EXPECT_EQ(file.GetFloat(c.section, c.key, -7.5f), get_config_float(c.section, c.key, -7.5f)) << where;
  }
  const char* text = "k=1\n[a]\n[b]\n[A]\n[ c ]\n#[d]\n[e\n[f] g\n";
  set_config_data(text, (int)strlen(text));
  const char** names = nullptr;
  int allegroCount = list_config_sections(&names);
  free_config_entries(&names);
  PYM_ConfigFile file;
  file.SetText(text);
  EXPECT_EQ(file.SectionCount(), allegroCount);
  set_config_file("");
}

// Random texts of the characters that matter to the form, read both ways.
TEST(ConfigFile, RandomTextsReadAsAllegroReadsThem) {
  ASSERT_TRUE(TestInstallAllegro());
  std::mt19937 random(7);
  const char alphabet[] = "[]=# \t\r\naAb01x;\f\v.e-";
  const char* names[] = {"", "a", "A", "b", "[a]", "a]", "[a", "0", "x", "ab", "#a", ";", "[]", "1", "[#a]"};
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    for (int n = (int)(random() % 80); n > 0; --n) text += alphabet[random() % (sizeof alphabet - 1)];
    set_config_data(text.data(), (int)text.size());
    PYM_ConfigFile file;
    file.SetText(text);
    const char** list = nullptr;
    ASSERT_EQ(file.SectionCount(), list_config_sections(&list)) << text;
    free_config_entries(&list);
    for (const char* section : names)
      for (const char* key : names) {
        ASSERT_STREQ(file.GetString(section, key, "<default>"), get_config_string(section, key, "<default>"))
            << "[" << section << "] " << key << " in:\n" << text;
        ASSERT_EQ(file.GetFloat(section, key, -7.5f), get_config_float(section, key, -7.5f)) << text;
      }
  }
  set_config_file("");
}

TEST(ConfigFile, KeepsUtf8AndReadsPastBadBytes) {
  TestScratchFolder scratch("config");
  // Bytes that hung Allegro's own reader (found by fuzzing a definition file).
  std::string run(11, '\xff');
  run += '*';
  run += std::string(37, '\xff');
  run += "\x9e\x8d\x8b\x96\x9c\x93\x9a";
  ASSERT_TRUE(scratch.Write("defs.ini", "[info]\nCount = 4\n" + run + " = 0\n[next]\nname = after\n"));
  PYM_ConfigFile file;
  file.Load("defs.ini");
  EXPECT_EQ(file.GetInt("info", "Count", -1), 4);
  EXPECT_STREQ(file.GetString("next", "name", ""), "after");
  // A long line of characters of several bytes (it overran Allegro's line buffer).
  std::string euros;
  for (int i = 0; i < 400; ++i) euros += "\xe2\x82\xac";
  ASSERT_TRUE(scratch.Write("long.ini", "[sec]\nkey = " + euros + "\nafter = 1\n"));
  file.Load("long.ini");
  EXPECT_EQ(std::string(file.GetString("sec", "key", "")), euros);
  EXPECT_EQ(file.GetInt("sec", "after", 0), 1);
  // Non-ASCII names and values come back byte for byte; a bad byte is '?'.
  ASSERT_TRUE(scratch.Write("utf8.ini",
                            "[audio]\nMusicLoadPath = /home/p/M\xc3\xbcsik/\n[\xc3\xa9t\xc3\xa9]\n"
                            "\xe5\x90\x8d = Gr\xc3\xbc\xc3\x9f\xe9\n"));
  file.Load("utf8.ini");
  EXPECT_STREQ(file.GetString("audio", "MusicLoadPath", ""), "/home/p/M\xc3\xbcsik/");
  EXPECT_STREQ(file.GetString("\xc3\xa9t\xc3\xa9", "\xe5\x90\x8d", ""), "Gr\xc3\xbc\xc3\x9f?");
  // A missing file and a folder read as empty, replacing what was read before.
  file.Load("missing.ini");
  EXPECT_EQ(file.GetInt("sec", "after", -1), -1);
  scratch.MakeFolder("folder.ini");
  file.Load("folder.ini");
  EXPECT_EQ(file.GetInt("info", "Count", -1), -1);
  EXPECT_EQ(file.SectionCount(), 0);
}

// A file of many sections: every one is found, with the count of sections,
// whatever the order of the look-ups.
TEST(ConfigFile, ManySectionsAreAllFound) {
  const int n = 200000;
  std::string text = "[info]\nMapsCount = " + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i)
    text += "[map" + std::to_string(i) + "]\nmap = base\\maps\\level" + std::to_string(i) + ".map\n";
  PYM_ConfigFile file;
  file.SetText(text);
  EXPECT_EQ(file.SectionCount(), n + 1);
  for (int i = n - 1; i >= 0; --i) {
    std::string section = "map" + std::to_string(i);
    std::string expected = "base\\maps\\level" + std::to_string(i) + ".map";
    ASSERT_EQ(file.GetString(section.c_str(), "map", ""), expected) << section;
    ASSERT_STREQ(file.GetString(section.c_str(), "music", "none"), "none") << section;
  }
}
