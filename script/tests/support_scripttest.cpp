#include "script/tests/script_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/messagelog.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"

void ScriptTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous = cwd;
  char name[] = "/tmp/script_testXXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder = name;
  ASSERT_EQ(chdir(folder.c_str()), 0);
  ASSERT_EQ(system("mkdir -p base/game base/maps"), 0);
  MessageLogFile = tmpfile();
  ASSERT_NE(MessageLogFile, nullptr);
  SC_InitScripting();
  GameMessageCountdown = -1;
  GameMessageText.clear();
  GameScript.Unload();
  MapScript.Unload();
}

void ScriptTest::TearDown() {
  GameScript.Unload();
  MapScript.Unload();
  SC_ClearScriptQueue();
  if (MessageLogFile) fclose(MessageLogFile);
  MessageLogFile = nullptr;
  if (!previous.empty()) {
    EXPECT_EQ(chdir(previous.c_str()), 0);
  }
  if (!folder.empty()) {
    EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0);
  }
}

void ScriptTest::Write(const std::string& path, const std::string& text) {
  std::ofstream out(folder + "/" + path, std::ios::binary);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

std::vector<std::string> ScriptTest::Log() {
  std::vector<std::string> lines;
  if (!MessageLogFile) return lines;
  fflush(MessageLogFile);
  rewind(MessageLogFile);
  char buffer[2048];
  while (fgets(buffer, sizeof buffer, MessageLogFile)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // "dd/mm/yyyy - hh:mm:ss: text"
    size_t dash = line.find(" - ");
    lines.push_back(dash == std::string::npos ? line : line.substr(dash + 3 + 8 + 2));
  }
  fseek(MessageLogFile, 0, SEEK_END);
  return lines;
}

bool ScriptTest::Logged(const std::string& text, bool prefix) {
  for (const std::string& line : Log())
    if (prefix ? line.compare(0, text.size(), text) == 0 : line == text) return true;
  return false;
}

void ScriptTest::ClearLog() {
  if (MessageLogFile) fclose(MessageLogFile);
  MessageLogFile = tmpfile();
}
