/*
 * Hands a test a folder of its own under /tmp by changing the process-wide working folder, so
 * nested objects must end in reverse order. The file calls put the absolute path first and work
 * even after another chdir. A separate call sets up Allegro without a screen.
 */
#include "app/tests/support_scratch.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

ScratchFolder::ScratchFolder() {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) throw std::runtime_error("getcwd failed");
  previous_ = cwd;
  char templ[] = "/tmp/mub-app-XXXXXX";
  // mkdtemp fills in the X's in place, so templ must be a writable array.
  if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

ScratchFolder::~ScratchFolder() {
  // Nothing is deleted unless the way back worked.
  if (chdir(previous_.c_str()) != 0) return;
  std::string command = "rm -rf '" + path_ + "'";
  if (system(command.c_str()) != 0) return;
}

void ScratchFolder::Write(const std::string& path, const std::string& text) const {
  std::ofstream out(path_ + "/" + path, std::ios::binary);
  out << text;
}

std::string ScratchFolder::Read(const std::string& path) const {
  std::ifstream in(path_ + "/" + path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void ScratchFolder::MakeFolder(const std::string& path) const {
  mkdir((path_ + "/" + path).c_str(), 0755);
}

void InstallAllegroHeadless() {
  static bool installed = false;
  // A failed install leaves the flag false, so the next call tries again.
  if (installed) return;
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) throw std::runtime_error("install_allegro failed");
  installed = true;
}
