// The game's log lines, caught in a scratch file for the duration of a test.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/messagelog.h"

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
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    if (!file_) return lines;
    fflush(file_);
    rewind(file_);
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, file_)) {
      std::string line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      // "dd/mm/yyyy - hh:mm:ss: " comes first.
      size_t cut = line.find(": ", 20);
      lines.push_back(cut == std::string::npos ? line : line.substr(cut + 2));
    }
    fseek(file_, 0, SEEK_END);
    return lines;
  }
  void Clear() {
    if (!file_) return;
    fclose(file_);
    MessageLogFile = file_ = tmpfile();
  }

 private:
  FILE* saved_;
  FILE* file_;
};
