// A scratch working folder with "base\" for the script tests, and the log
// lines written while a test runs.
#pragma once
#include <memory>

#include "tests/support/cpp/test_scratch.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file below the scratch folder ('/' separators).
  void Write(const std::string& path, const std::string& text);
  // The messages logged so far, without their time stamps.
  std::vector<std::string> Log();
  // Whether a logged message equals text, or starts with it when prefix.
  bool Logged(const std::string& text, bool prefix = false);
  void ClearLog();

  std::string folder;

 private:
  std::unique_ptr<TestScratchFolder> scratch;
};
