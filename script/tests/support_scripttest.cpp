#include "script/tests/script_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/messagelog.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "tests/support/cpp/test_log.h"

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

std::vector<std::string> ScriptTest::Log() { return TestLogLines(MessageLogFile); }

bool ScriptTest::Logged(const std::string& text, bool prefix) {
  for (const std::string& line : Log())
    if (prefix ? line.compare(0, text.size(), text) == 0 : line == text) return true;
  return false;
}

void ScriptTest::ClearLog() {
  if (MessageLogFile) fclose(MessageLogFile);
  MessageLogFile = tmpfile();
}
