/*
 * Gives each script test its own surroundings: a scratch folder with base/game and base/maps, a
 * temporary file as the message log, the API registration and two unloaded modules. TearDown
 * empties the shared queue and modules again, so nothing passes to the next test. Tests place
 * sources with Write and read results through Log and Logged.
 */
#include "script/tests/script_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "services/messagelog.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "tests/support/cpp/test_log.h"
#include "scriptapi/scriptapi.h"

void ScriptTest::SetUp() {
  scratch = std::make_unique<TestScratchFolder>("script_test");
  folder = scratch->Path();
  ASSERT_FALSE(folder.empty());
  scratch->MakeFolder("base/game");
  scratch->MakeFolder("base/maps");
  MessageLogFile = tmpfile();
  ASSERT_NE(MessageLogFile, nullptr);
  SC_SetEngineRegistration(SC_RegisterFunctions);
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
  scratch.reset();
}

void ScriptTest::Write(const std::string& path, const std::string& text) {
  std::ofstream out(folder + "/" + path, std::ios::binary);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

std::vector<std::string> ScriptTest::Log() { return TestLogLines(MessageLogFile); }

bool ScriptTest::Logged(const std::string& text, bool prefix) {
  // With prefix set, a line only has to begin with the text, so callers can leave out a varying
  // end.
  for (const std::string& line : Log())
    if (prefix ? line.compare(0, text.size(), text) == 0 : line == text) return true;
  return false;
}

void ScriptTest::ClearLog() {
  if (MessageLogFile) fclose(MessageLogFile);
  MessageLogFile = tmpfile();
}
