// Helpers for the game data tests: a scratch data folder, small ini files,
// the log lines written meanwhile, and Allegro brought up with or without a screen.
#pragma once
#include <string>
#include <vector>

// Allegro with or without a screen, and pixel reads.
#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"

// A fresh folder made the working folder; the previous one is restored and
// the folder removed when it goes.
class TestFolder : public TestScratchFolder {
 public:
  TestFolder() : TestScratchFolder("gamedata") {}
};

// Writes text to path (native form), making its folders.
void TestWriteFile(const std::string& path, const std::string& text);

// Collects every LogMessage line from construction on, without the date.
class TestLog {
 public:
  TestLog();
  ~TestLog();
  std::vector<std::string> Lines() const;
  bool Contains(const std::string& line) const;
};

// A 24-bit TGA of w by h: the left half in one colour, the right in another.
void TestWriteImage(const std::string& path, int w, int h, int left, int right);
