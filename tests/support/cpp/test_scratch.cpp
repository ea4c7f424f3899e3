/*
 * Moves the whole process into a new temporary folder for the object's lifetime, then back. An
 * empty path_ marks a failed setup, and the destructor then removes nothing.
 */
#include "tests/support/cpp/test_scratch.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

TestScratchFolder::TestScratchFolder(const char* prefix) {
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
  std::string templ = std::string("/tmp/") + prefix + "XXXXXX";
  if (!mkdtemp(&templ[0])) {
    perror("mkdtemp");
    return;
  }
  // The folder exists by now but path_ is not set, so a failed chdir has to remove it here.
  if (chdir(templ.c_str()) != 0) {
    perror("chdir");
    std::error_code ignored;
    std::filesystem::remove_all(templ, ignored);
    return;
  }
  path_ = templ;
}

TestScratchFolder::~TestScratchFolder() {
  // Leaves the folder before deleting it, so the process is not left in a removed directory.
  // Nested objects must be destroyed in reverse order to return correctly.
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) perror("chdir");
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  if (error) fprintf(stderr, "could not remove %s: %s\n", path_.c_str(), error.message().c_str());
}

bool TestScratchFolder::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path file = std::filesystem::path(path_) / relative;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary);
  out << text;
  return out.good();
}

std::string TestScratchFolder::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  std::stringstream s;
  // A file that is absent or empty gives an empty string, so the two look the same to the caller.
  s << in.rdbuf();
  return s.str();
}

void TestScratchFolder::MakeFolder(const std::string& relative) const {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path_) / relative, ignored);
}
