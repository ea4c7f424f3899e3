#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/pym_console.h"

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> tokens;
};

}  // namespace

TEST(Tokenizer, SplitsAsTheConsoleExpects) {
  const SplitCase cases[] = {
      {"cls", {"cls"}},
      {"", {""}},
      {"x", {"x"}},
      {"\"", {"\""}},
      {"ModelTest models\\a.ms3d", {"ModelTest", "models\\a.ms3d"}},
      {"say \"hello world\" now", {"say", "hello world", "now"}},
      {"a  b", {"a", "", "b"}},                     // adjacent delimiters: an empty token
      {"ModelTest  ", {"ModelTest", ""}},           // two spaces: a given, empty argument
      {"word ", {"word"}},                          // no empty token at the end
      {"key=value", {"key", "value"}},
      {"a==b", {"a", "", "b"}},
      {"set \"a=b\"", {"set", "a", "b\""}},         // '=' ends a quoted token too
      {"echo \"hello world", {"echo", "hello world"}},  // unclosed quote runs to the end
      {"\"a b\"", {"\"a", "b\""}},                  // no quote opens at the line start
      {"a \"\" b", {"a", "", "b"}},
      {"one\ntwo", {"one", "two"}},
      {"x \"q\"\"r\"", {"x", "q", "r"}},            // a quote right after the close opens anew
  };
  for (const SplitCase& c : cases) {
    PYM_Tokenizer t;
    t.Split(c.line);
    EXPECT_EQ(t.tokens, c.tokens) << "line [" << c.line << "]";
  }
}

TEST(Tokenizer, MissingTokenIsTheSharedConstant) {
  PYM_Tokenizer t;
  t.Split("ModelTest  ");
  ASSERT_EQ(t.tokens.size(), 2u);
  EXPECT_EQ(t.GetToken(-1), PYM_MissingToken);
  EXPECT_EQ(t.GetToken(2), PYM_MissingToken);
  const char* empty = t.GetToken(1);
  EXPECT_STREQ(empty, "");
  EXPECT_NE(empty, PYM_MissingToken);  // empty, but given
  EXPECT_STREQ(t.GetToken(0), "ModelTest");

  t.Split("ModelTest");
  EXPECT_EQ(t.GetToken(1), PYM_MissingToken);  // a new split replaces the tokens
}

TEST(Tokenizer, LongTokenIsCutTo511) {
  std::string line = "map " + std::string(600, 'm') + " end";
  PYM_Tokenizer t;
  t.Split(line.c_str());
  ASSERT_EQ(t.tokens.size(), 3u);
  EXPECT_EQ(t.tokens[1], std::string(511, 'm'));
  EXPECT_EQ(t.tokens[2], "end");
}

namespace {

struct VisibleCase {
  int lines, h, scroll, first, last;
};

PYM_ConsoleBox BoxWith(int lines, int h, int scroll, int lineHeight) {
  PYM_ConsoleBox box;
  box.lineHeight = lineHeight;
  box.h = h;
  box.scroll = scroll;
  for (int i = 0; i < lines; ++i) box.lines.push_back("line " + std::to_string(i));
  return box;
}

}  // namespace

TEST(ConsoleBox, VisibleLines) {
  const VisibleCase cases[] = {
      {0, 100, 0, -1, -1},    // no lines
      {0, 100, 50, -1, -1},
      {3, 100, 0, 0, 2},      // fewer than fit
      {20, 100, 0, 0, 10},    // 100 / 10 = row 10, partly shown
      {20, 100, 35, 3, 13},
      {20, 100, 500, 19, 19}, // scrolled past the end
      {20, 100, -40, 0, 6},   // negative scroll clamps first to 0
      {20, -50, 60, 6, 6},    // last before first: last = first
      {1, 5, 0, 0, 0},
  };
  for (const VisibleCase& c : cases) {
    PYM_ConsoleBox box = BoxWith(c.lines, c.h, c.scroll, 10);
    int first = 99, last = 99;
    box.GetVisibleLines(&first, &last);
    EXPECT_EQ(first, c.first) << c.lines << " lines, h " << c.h << ", scroll " << c.scroll;
    EXPECT_EQ(last, c.last) << c.lines << " lines, h " << c.h << ", scroll " << c.scroll;
  }
}

TEST(ConsoleBox, InitPlacesTheTextAreaBelowTheTitle) {
  PYM_ConsoleBox box;
  box.lines.push_back("stale");
  box.input = "typed";
  box.title = "old";
  box.scroll = 30;
  box.Init(10, 20, 300, 200, 512, true);
  int rowHeight = box.lineHeight;  // font height + 2
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.y, 20 + rowHeight);
  EXPECT_EQ(box.w, 300);
  EXPECT_EQ(box.h, 200 - (rowHeight - 2) + 2);
  EXPECT_EQ(box.lineLimit, 512);
  EXPECT_TRUE(box.inputLine);
  EXPECT_EQ(box.alpha, 255);
  EXPECT_EQ(box.scroll, 0);
  EXPECT_TRUE(box.lines.empty());
  EXPECT_TRUE(box.input.empty());
  EXPECT_TRUE(box.title.empty());
}

TEST(ConsoleBox, KeepsTheNewestLinesUpToItsLimit) {
  PYM_ConsoleBox box;
  box.Init(0, 0, 100, 100, 4, false);
  for (int i = 1; i <= 7; ++i) box.AddLine("line %d", i);
  EXPECT_EQ(box.lines, (std::vector<std::string>{"line 4", "line 5", "line 6", "line 7"}));
  box.Clear();
  EXPECT_TRUE(box.lines.empty());
}

TEST(ConsoleBox, AddLineFormatsOnceAndCutsTo511) {
  PYM_ConsoleBox box;
  box.Init(0, 0, 100, 100, 512, false);
  box.AddLine("%s", "50% %d %s");
  box.AddLine("%d%%", 7);
  std::string longText(900, 'k');
  box.AddLine("%s", longText.c_str());
  ASSERT_EQ(box.lines.size(), 3u);
  EXPECT_EQ(box.lines[0], "50% %d %s");
  EXPECT_EQ(box.lines[1], "7%");
  EXPECT_EQ(box.lines[2], std::string(511, 'k'));
}

TEST(ConsoleBox, InputLineKeepsTheNewestRowsInView) {
  PYM_ConsoleBox box;
  box.Init(0, 0, 200, 100, 512, true);
  box.lineHeight = 10;  // as with a 8-pixel font
  box.h = 100;
  box.AddLine("one");
  box.AddLine("two");
  box.scroll = 25;
  box.Draw();
  EXPECT_EQ(box.scroll, 0);  // fewer lines than fit: the input follows the last line

  for (int i = 0; i < 20; ++i) box.AddLine("more %d", i);
  box.Draw();
  EXPECT_EQ(box.scroll, 23 * 10 - 100);  // the input line is the last row
  int first, last;
  box.GetVisibleLines(&first, &last);
  EXPECT_EQ(first, 13);
  EXPECT_EQ(last, 21);

  box.inputLine = false;  // without it the owner's scroll stands
  box.scroll = 40;
  box.Draw();
  EXPECT_EQ(box.scroll, 40);
}
