/*
 * Reads the log from its start, splits it at newlines and drops the time stamp that StampLength
 * measures on each line.
 */
#include "tests/support/cpp/test_log.h"

#include <cctype>

// Whether the line starts with the stamp LogMessage writes,
// "dd/mm/yyyy - hh:mm:ss: " (the year in as many digits as it has).
static size_t StampLength(const std::string& line) {
  size_t i = 0;
  auto digits = [&](size_t least) {
    size_t start = i;
    while (i < line.size() && isdigit((unsigned char)line[i])) ++i;
    return i - start >= least;
  };
  auto text = [&](const char* s) {
    for (; *s; ++s, ++i)
      if (i >= line.size() || line[i] != *s) return false;
    return true;
  };
  // Both helpers advance the shared i, so the parts must be tested in this order; a four-digit
  // year gives 10 + 3 + 8 + 2 = 23.
  if (digits(2) && text("/") && digits(2) && text("/") && digits(2) && text(" - ") && digits(2) &&
      text(":") && digits(2) && text(":") && digits(2) && text(": "))
    return i;
  return 0;
}

std::vector<std::string> TestLogLines(FILE* log) {
  std::vector<std::string> lines;
  if (!log) return lines;
  fflush(log);
  rewind(log);
  std::string line;
  bool any = false;
  for (int c; (c = fgetc(log)) != EOF;) {
    any = true;
    if (c != '\n') {
      line += (char)c;
      continue;
    }
    lines.push_back(line.substr(StampLength(line)));
    line.clear();
    any = false;
  }
  // Keeps a last line that has no newline yet; after a final newline any is false, so no empty
  // line is added.
  if (any) lines.push_back(line.substr(StampLength(line)));
  fseek(log, 0, SEEK_END);
  return lines;
}
