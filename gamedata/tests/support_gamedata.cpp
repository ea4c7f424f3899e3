/*
 * Supplies the files, images and log capture that the game data tests rely on. TestLog swaps the
 * global MessageLogFile for a temporary file, so two of them can't collect at the same time.
 */
#include "gamedata/tests/support_gamedata.h"

#include <allegro.h>
#include <alleggl.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "services/messagelog.h"
#include "tests/support/cpp/test_log.h"
#include "toolkit/pym_init.h"

void TestWriteFile(const std::string& path, const std::string& text) {
  // Starts at 1 so that a leading slash isn't taken for a folder to make; mkdir simply fails on
  // folders already there.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    perror(path.c_str());
    return;
  }
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

TestLog::TestLog() {
  CloseMessageLog();
  MessageLogFile = tmpfile();
}

TestLog::~TestLog() { CloseMessageLog(); }

std::vector<std::string> TestLog::Lines() const { return TestLogLines(MessageLogFile); }

bool TestLog::Contains(const std::string& line) const {
  for (const std::string& l : Lines())
    if (l == line) return true;
  return false;
}

void TestWriteImage(const std::string& path, int w, int h, int left, int right) {
  TestWriteFile(path, "");  // makes the folders
  BITMAP* bmp = create_bitmap_ex(24, w, h);
  // An odd width gives the spare column to the right: 33 splits into columns 0 to 15 and 16 to 32.
  rectfill(bmp, 0, 0, w / 2 - 1, h - 1, makecol24(left >> 16, (left >> 8) & 255, left & 255));
  rectfill(bmp, w / 2, 0, w - 1, h - 1, makecol24(right >> 16, (right >> 8) & 255, right & 255));
  save_bitmap(path.c_str(), bmp, nullptr);
  destroy_bitmap(bmp);
}
