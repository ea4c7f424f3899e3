// The game's log lines read back in tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Every line written to the log file so far, each without its
// "dd/mm/yyyy - hh:mm:ss: " time stamp (a line without one is kept whole).
// The file is left at its end, so logging goes on after it. Pass
// MessageLogFile, or the scratch file standing in for it; none gives none.
std::vector<std::string> TestLogLines(FILE* log);
