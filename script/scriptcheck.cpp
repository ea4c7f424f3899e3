/*
 * Goes through a script's text once, telling strings, words and operators apart, and counts how
 * deeply brackets, controlled statements and expressions nest. Run reads one token at a time; Open
 * adds to depth, and closing brackets, statement ends and commas take from it. The first Fail
 * clears result.ok, which ends the loop, so the result reports the first limit passed. Grammar is
 * not checked: unbalanced brackets or an unclosed string pass as long as the limits hold.
 */
#include "script/scriptcheck.h"

#include <cstring>
#include <vector>

namespace {

bool IsWordChar(unsigned char c) {
  // Bytes from 0x80 up, as in UTF-8 letters, stay inside the word; lengths count bytes, so a
  // two-byte letter counts as 2.
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c >= 0x80;
}

class Scanner {
 public:
  Scanner(const char* text, size_t length) : s(text ? text : ""), n(text ? length : 0) {}

  ScriptCheck Run() {
    // The level outside all brackets; it is never popped, so levels.back() is valid throughout.
    levels.push_back(Level());
    bool afterElse = false;
    while (result.ok) {
      SkipSpaceAndComments(pos, &line, &column);
      if (pos >= n) break;
      unsigned char c = (unsigned char)s[pos];
      if (c == '"' || c == '\'') {
        ReadString();
        afterElse = false;
      } else if (IsWordChar(c)) {
        size_t start = pos;
        int startColumn = column;
        while (pos < n && IsWordChar((unsigned char)s[pos])) Advance();
        size_t len = pos - start;
        if (len > (size_t)SC_SCRIPT_MAX_TOKEN) {
          Fail(line, startColumn, "A name or number is longer than " +
                                      std::to_string(SC_SCRIPT_MAX_TOKEN) + " characters");
          break;
        }
        bool isElse = Word(start, len, "else");
        // In "if (a) x; else if (b) y;" the else opens a level and the if right after it doesn't,
        // so the controls reach 2, and the last ';' brings them to 0.
        if (!(afterElse && Word(start, len, "if")) &&
            (isElse || Word(start, len, "if") || Word(start, len, "for") ||
             Word(start, len, "while") || Word(start, len, "do") || Word(start, len, "switch")))
          Open(CONTROL);
        afterElse = isElse;
      } else {
        afterElse = false;
        size_t length = OperatorLength();
        if (c == '(' || c == '[' || c == '{') {
          Open(BRACKET);
        } else if (c == ')' || c == ']' || c == '}') {
          if (levels.size() > 1) {
            // Takes off the bracket and all that is still open inside it: "(a = b)" opens 2 and
            // the ')' removes 1 + 0 + 1. Kinds are not matched, and a stray closer is ignored.
            depth -= 1 + levels.back().controls + levels.back().expressions;
            levels.pop_back();
          }
          // A block needs no ';', so its '}' ends the statements controlling it. This comes after
          // the pop, so the outer level's controls are the ones closed.
          if (c == '}') EndStatement();
        } else if (c == ';') {
          EndExpression();
          // Inside "for (;;)" this acts on the bracket's own level, so the for stays open until
          // its body ends.
          EndStatement();
        } else if (c == ',') {
          EndExpression();
        } else if (c == '?' || IsAssignment(length)) {
          Open(EXPRESSION);
        }
        // Moves on last, since EndStatement looks ahead from the ';' or '}' still at pos.
        for (size_t i = 0; i < length && pos < n; i++) Advance();
      }
    }
    return result;
  }

 private:
  const char* s;
  size_t n;
  size_t pos = 0;
  int line = 1, column = 1;
  // Kept equal to the open brackets plus the controls and expressions of all levels.
  int depth = 0;
  // Per open bracket, what is still open inside it: statements controlled
  // by if, else and the loops (until their statement ends), and chained
  // assignments and conditionals (until their expression ends). The parser
  // recurses on each.
  struct Level {
    int controls = 0, expressions = 0;
  };
  std::vector<Level> levels;
  ScriptCheck result;
  enum Kind { BRACKET, CONTROL, EXPRESSION };

  void Advance() {
    if (s[pos] == '\n') {
      line++;
      column = 1;
    } else {
      column++;
    }
    pos++;
  }

  void Fail(int atLine, int atColumn, const std::string& message) {
    result.ok = false;
    result.line = atLine;
    result.column = atColumn;
    result.message = message;
  }

  bool Word(size_t start, size_t len, const char* word) const {
    return len == strlen(word) && memcmp(s + start, word, len) == 0;
  }

  void Open(Kind kind) {
    if (kind == BRACKET)
      levels.push_back(Level());
    else if (kind == CONTROL)
      levels.back().controls++;
    else
      levels.back().expressions++;
    // The 256th level passes, the 257th fails.
    if (++depth > SC_SCRIPT_MAX_NESTING)
      Fail(line, column, "Brackets and statements are nested deeper than " +
                             std::to_string(SC_SCRIPT_MAX_NESTING) + " levels");
  }

  // A statement ended: the statements controlling it end with it, unless an
  // "else" follows.
  void EndStatement() {
    size_t next = pos + 1;
    int l = line, col = column;
    SkipSpaceAndComments(next, &l, &col);
    // The byte after it is checked too, so a name such as "elsewhere" is not taken for else.
    if (next + 4 <= n && memcmp(s + next, "else", 4) == 0 &&
        (next + 4 == n || !IsWordChar((unsigned char)s[next + 4])))
      return;
    depth -= levels.back().controls;
    levels.back().controls = 0;
  }

  void EndExpression() {
    depth -= levels.back().expressions;
    levels.back().expressions = 0;
  }

  // The length of the operator at pos, the longest that matches (1 for any
  // other character), so that "==" is not read as two assignments.
  size_t OperatorLength() const {
    // Among operators that start alike the longer comes first, so the first match is the longest.
    static const char* const kOperators[] = {
        ">>>=", "<<=", ">>=", "**=", ">>>", "==", "!=", "<=", ">=", "+=", "-=", "*=", "/=",
        "%=",   "&=",  "|=",  "^=",  "&&",  "||", "^^", "++", "--", "<<", ">>", "**", "::"};
    for (const char* op : kOperators) {
      size_t len = strlen(op);
      if (pos + len <= n && memcmp(s + pos, op, len) == 0) return len;
    }
    return 1;
  }

  bool IsAssignment(size_t length) const {
    static const char* const kAssignments[] = {"=",  "+=", "-=",  "*=",  "/=",  "%=",  "**=",
                                               "&=", "|=", "^=", "<<=", ">>=", ">>>="};
    for (const char* op : kAssignments)
      if (strlen(op) == length && memcmp(s + pos, op, length) == 0) return true;
    return false;
  }

  void SkipSpaceAndComments(size_t& p, int* l, int* col) const {
    while (p < n) {
      char c = s[p];
      if (c == '\n') {
        (*l)++;
        *col = 1;
        p++;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        (*col)++;
        p++;
      } else if (c == '/' && p + 1 < n && s[p + 1] == '/') {
        while (p < n && s[p] != '\n') p++;
      } else if (c == '/' && p + 1 < n && s[p + 1] == '*') {
        // Skips both opening characters, so that their '*' followed by '/' cannot close the
        // comment as well.
        p += 2;
        *col += 2;
        while (p < n && !(s[p] == '*' && p + 1 < n && s[p + 1] == '/')) {
          if (s[p] == '\n') {
            (*l)++;
            *col = 1;
          } else {
            (*col)++;
          }
          p++;
        }
        if (p < n) {
          p += 2;
          *col += 2;
        }
      } else {
        break;
      }
    }
  }

  // A string literal: "...", '...' or a """heredoc""".
  void ReadString() {
    int startLine = line, startColumn = column;
    size_t start = pos;
    size_t quotes = 2;
    if (pos + 2 < n && memcmp(s + pos, "\"\"\"", 3) == 0) {
      quotes = 6;
      for (int i = 0; i < 3; i++) Advance();
      while (pos < n && !(pos + 2 < n && memcmp(s + pos, "\"\"\"", 3) == 0)) Advance();
      for (int i = 0; i < 3 && pos < n; i++) Advance();
    } else {
      char quote = s[pos];
      Advance();
      while (pos < n && s[pos] != quote && s[pos] != '\n') {
        // Steps over the escaped character, so \" does not end the string.
        if (s[pos] == '\\' && pos + 1 < n) Advance();
        Advance();
      }
      if (pos < n && s[pos] == quote) Advance();
    }
    // quotes covers the delimiters, so 1000 characters between plain quotes, 1002 bytes in all,
    // still pass.
    if (pos - start > (size_t)SC_SCRIPT_MAX_TOKEN + quotes)
      Fail(startLine, startColumn,
           "A string is longer than " + std::to_string(SC_SCRIPT_MAX_TOKEN) + " characters");
  }
};

}  // namespace

ScriptCheck SC_CheckScriptText(const char* text, size_t length) {
  return Scanner(text, length).Run();
}
