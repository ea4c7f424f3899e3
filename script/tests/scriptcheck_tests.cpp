// The look over script text before the compiler: where the limits lie, and
// what does not count against them.
#include <gtest/gtest.h>

#include <string>

#include "script/scriptcheck.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

// Nested(2) is "((1))": the deepest bracket sits at column n.
std::string Nested(int n) { return std::string(n, '(') + "1" + std::string(n, ')'); }

// Rows sit on both sides of a limit where it is exact: 256 brackets and 1000 characters pass, 257
// and 1001 fail. The quotes of a string do not count towards its length. For else-if chains 200
// pass and 300 fail, which leaves the exact limit open.
TEST(ScriptCheckTest, LimitsOfNestingAndTokenLength) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    // Both count from 1. Too long a token is reported at its start, too deep a bracket at the
    // bracket itself. In the mixed row "{" is level 1 and 127 repeats bring it to 255, so the last
    // "(" is level 257, at column 10 + 127 * 3 + 3 = 394.
    int line, column;
  } cases[] = {
      {"256 brackets", Nested(256), true, 0, 0},
      {"257 brackets", Nested(257), false, 1, 257},
      {"mixed brackets", "void f() {" + Repeat("a[(", 128) + "1" + Repeat(")]", 128) + ";}", false,
       1, 394},
      {"a 1000-character name", "int " + std::string(1000, 'a') + " = 1;", true, 0, 0},
      {"a 1001-character name", "int x;\n  int " + std::string(1001, 'a') + " = 1;", false, 2, 7},
      {"a 1001-digit number", "int x = " + std::string(1001, '7') + ";", false, 1, 9},
      {"a 1000-character string", "string s = \"" + std::string(1000, 'x') + "\";", true, 0, 0},
      {"a 1001-character heredoc", "string s = \"\"\"" + std::string(1001, 'x') + "\"\"\";", false, 1,
       12},
      // Brackets in strings and comments are text, not nesting.
      {"brackets in text",
       "// " + std::string(5000, '(') + "\n/* " + std::string(5000, '{') + " */\nstring s = \"" +
           std::string(900, '[') + "\" + '" + std::string(900, '(') + "';",
       true, 0, 0},
      {"escaped quotes", "string s = \"\\\"" + std::string(300, '(') + "\";", true, 0, 0},
      // Long chains of statements in a row, and an else-if chain of 200.
      {"statements in a row", "void f(int a) {" + Repeat(" if (a == 1) a = 2; while (a > 9) a--;", 3000) + "}",
       true, 0, 0},
      {"200 else-ifs", "void f(int a) { if (a == 0) {}" + Repeat(" else if (a == 1) { a = 2; }", 200) + "}",
       true, 0, 0},
      {"300 else-ifs", "void f(int a) { if (a == 0) {}" + Repeat(" else if (a == 1) {}", 300) + "}",
       false, 0, 0},
      {"300 chained assignments", "void f() { int a; " + Repeat("a = ", 300) + "1; }", false, 0, 0},
      {"300 chained conditionals", "int x = " + Repeat("a == 1 ? 1 : ", 300) + "0;", false, 0, 0},
      {"assignments and comparisons in a row",
       "void f(int a = 1, int b = 2) {" + Repeat(" a = b == 1 ? 2 : 3; b += a <= 2 ? 1 : 0, a >>= 1;", 3000) +
           "}",
       true, 0, 0},
      {"300 nested ifs", "void f(int a) { " + Repeat("if (a == 1) ", 300) + "a = 2; }", false, 0, 0},
  };
  // EXPECT rather than ASSERT, so one failing row does not hide the rest; the name in the output
  // tells which it was.
  for (const Case& c : cases) {
    ScriptCheck r = SC_CheckScriptText(c.text.data(), c.text.size());
    EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.message;
    if (!c.ok && c.line > 0) {
      EXPECT_EQ(r.line, c.line) << c.name;
      EXPECT_EQ(r.column, c.column) << c.name;
    }
    if (!c.ok) EXPECT_FALSE(r.message.empty()) << c.name;
  }
}

}  // namespace
