/*
 * Puts test files on disk and makes writing them fail on demand. The builders append fields to a
 * Bytes, which TestWriteFile stores in a folder that lives as long as its TestFolder. Of the two
 * runners that take a callback, one forks and drops capabilities in the child alone, while the
 * other lowers this process's own file size limit and puts it back afterwards.
 */
#include "world/tests/support_files.h"

#include <dirent.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

TestFolder::TestFolder() {
  char pattern[] = "/tmp/worldtest.XXXXXX";
  // On failure dir stays empty, and the destructor then removes nothing.
  if (mkdtemp(pattern)) dir = pattern;
}

TestFolder::~TestFolder() {
  if (dir.empty()) return;
  // Entries of a read-only folder cannot be deleted, so write permission comes back first.
  std::string cmd = "chmod -R u+w '" + dir + "' && rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) fprintf(stderr, "could not remove %s\n", dir.c_str());
}

std::vector<std::string> TestFolder::Entries() const {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return names;
}

Bytes TestReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TestWriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

void TestPutInt32(Bytes& b, int v) {
  // Shifting as unsigned gives the two's complement bytes: -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(((unsigned)v >> (8 * i)) & 255));
}

void TestPutInt16(Bytes& b, int v) {
  b.push_back((unsigned char)(v & 255));
  b.push_back((unsigned char)(((unsigned)v >> 8) & 255));
}

void TestPutString(Bytes& b, const std::string& s) {
  // The length takes 16 bits, so s must stay below 65536 bytes.
  TestPutInt16(b, (int)s.size());
  b.insert(b.end(), s.begin(), s.end());
}

void TestPutHeader(Bytes& b, const std::string& text, int version) {
  size_t start = b.size();
  b.insert(b.end(), text.begin(), text.end());
  // Pads the text with zeros to 32 bytes, or cuts a longer one, so that the version follows at a
  // fixed offset.
  b.resize(start + 32, 0);
  TestPutInt32(b, version);
}

bool TestRunWithoutWriteOverride(const std::function<bool()>& fn) {
  // Output still buffered here would be copied into the child and could appear twice.
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    struct __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    struct __user_cap_data_struct data[2] = {};
    syscall(SYS_capget, &header, data);
    unsigned drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    data[0].effective &= ~drop;
    data[0].permitted &= ~drop;
    data[0].inheritable &= ~drop;
    syscall(SYS_capset, &header, data);
    // _exit skips the exit handlers inherited from the parent. True travels as status 1, so a
    // child that crashes counts as false.
    _exit(fn() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

bool TestRunWithFileSizeLimit(long limit, const std::function<bool()>& fn) {
  // Crossing the limit raises SIGXFSZ, which ends the process by default; when ignored, the write
  // fails with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit tiny = saved;
  // The hard limit stays as it was, which lets the soft one be raised again without privileges.
  tiny.rlim_cur = (rlim_t)limit;
  setrlimit(RLIMIT_FSIZE, &tiny);
  bool result = fn();
  setrlimit(RLIMIT_FSIZE, &saved);
  return result;
}
