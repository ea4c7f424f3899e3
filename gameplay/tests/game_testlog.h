// The game's log lines, caught in a scratch file for the duration of a test.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "tests/support/cpp/test_log.h"

class GameTestLog {
 public:
  GameTestLog() : saved_(MessageLogFile) { MessageLogFile = file_ = tmpfile(); }
  ~GameTestLog() {
    MessageLogFile = saved_;
    if (file_) fclose(file_);
  }
  GameTestLog(const GameTestLog&) = delete;
  GameTestLog& operator=(const GameTestLog&) = delete;

  // The lines logged so far, without their time stamps.
  std::vector<std::string> Lines() const { return TestLogLines(file_); }
  void Clear() {
    if (!file_) return;
    fclose(file_);
    MessageLogFile = file_ = tmpfile();
  }

 private:
  FILE* saved_;
  FILE* file_;
};
