/*
 * Tries module files in a separate checker process and remembers the verdicts by path, size and
 * modification time. AUD_ModCheckVerdict answers from the map, or marks the entry pending and
 * starts a detached thread when the file's size or time differs from the entry. That thread calls
 * AUD_ModCheckRun, which spawns the checker, reads its word through a pipe, collects its exit
 * status and has Judge combine the two. The map and the count of running checks are shared between
 * threads under one mutex.
 */
#include "audio/music_modcheck.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "audio/music_modcheck_limits.h"

extern char** environ;

namespace {

const char kCheckerName[] = "mub3d_modcheck";

struct Verdicts {
  struct Entry {
    long long size = -1, mtime = -1;
    ModCheckVerdict verdict = MODCHECK_PENDING;
  };
  std::mutex lock;
  std::condition_variable done;
  std::map<std::string, Entry> files;
  int running = 0;
  std::string checker;  // set by tests
};

// Never freed: a check may still run in the background while the program ends.
Verdicts& State() {
  static Verdicts* v = new Verdicts;
  return *v;
}

long long NowMs() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Reads what the checker says until it closes its output or the time is up.
bool ReadWord(int fd, std::string& word, long long deadline) {
  char chunk[64];
  for (;;) {
    // Worked out afresh each round, so output in small pieces or an interrupted call cannot
    // stretch the deadline.
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    struct pollfd p = {fd, POLLIN, 0};
    int r = poll(&p, 1, (int)(left > INT_MAX ? INT_MAX : left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return r == 0 ? false : true;
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    // Further output is read but dropped, so a talkative checker does not block on a full pipe.
    // The word can reach at most 63 + 64 = 127 bytes.
    if (word.size() < 64) word.append(chunk, (size_t)n);
  }
}

// A known word outranks the way the process ended. Without one, SIGKILL or SIGXCPU means too long,
// SIGSEGV means crashed, and a plain exit with code 65 means ended.
ModCheckVerdict Judge(std::string word, int status) {
  if (!word.empty() && word.back() == '\n') word.pop_back();
  if (word == "survived") return MODCHECK_SURVIVED;
  if (word == "refused") return MODCHECK_REFUSED;
  if (word == "memory") return MODCHECK_TOO_MUCH_MEMORY;
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL ? MODCHECK_TOO_LONG : MODCHECK_CRASHED;
  return MODCHECK_ENDED;
}

void CheckInBackground(std::string checker, std::string type, std::string path, long long size,
                       long long mtime) {
  // Run without the lock, or AUD_ModCheckVerdict would hold up its caller for as long as the
  // checker takes.
  ModCheckVerdict verdict = AUD_ModCheckRun(checker, type, path);
  Verdicts& v = State();
  std::lock_guard<std::mutex> hold(v.lock);
  auto it = v.files.find(path);
  // A file changed while it was checked is checked again.
  if (it != v.files.end() && it->second.size == size && it->second.mtime == mtime) it->second.verdict = verdict;
  // Counted down even when the verdict was dropped, or AUD_ModCheckWaitAll would never return.
  --v.running;
  v.done.notify_all();
}

}  // namespace

const char* AUD_ModCheckReason(ModCheckVerdict verdict) {
  switch (verdict) {
    case MODCHECK_CRASHED: return "The module crashed the module checker";
    case MODCHECK_TOO_LONG: return "The module ran too long in the module checker";
    case MODCHECK_TOO_MUCH_MEMORY: return "The module took too much memory in the module checker";
    case MODCHECK_ENDED: return "The module ended the module checker";
    case MODCHECK_NO_CHECKER: return "The module checker could not be run";
    default: return "";
  }
}

ModCheckVerdict AUD_ModCheckRun(const std::string& checker, const std::string& type, const std::string& path) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return MODCHECK_NO_CHECKER;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The actions run in the order they are added: the pipe must become descriptor 1 before
  // everything from 3 up is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // none of the game's files
  std::string typeArg = type;
  std::string pathArg = path;
  char* argv[] = {const_cast<char*>(checker.c_str()), &typeArg[0], &pathArg[0], nullptr};
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, checker.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy stayed open the pipe would not report its end, and ReadWord would wait out the
  // whole deadline.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return MODCHECK_NO_CHECKER;
  }
  std::string word;
  bool finished = ReadWord(out[0], word, NowMs() + kModCheckWallSeconds * 1000LL);
  close(out[0]);
  if (!finished) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) return MODCHECK_TOO_LONG;
  // The checker's own usage and write failures are not the module's doing.
  if (WIFEXITED(status) && word.empty() &&
      (WEXITSTATUS(status) == kModCheckExitUsage || WEXITSTATUS(status) == 127))
    return MODCHECK_NO_CHECKER;
  return Judge(word, status);
}

std::string AUD_ModCheckerPath() {
  {
    Verdicts& v = State();
    std::lock_guard<std::mutex> hold(v.lock);
    if (!v.checker.empty()) return v.checker;
  }
  char self[PATH_MAX];
  // readlink adds no terminator, so the string is built from the length. A program at
  // /games/bin/play gives /games/bin/mub3d_modcheck.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return kCheckerName;
  std::string dir(self, (size_t)n);
  size_t slash = dir.rfind('/');
  return (slash == std::string::npos ? std::string() : dir.substr(0, slash + 1)) + kCheckerName;
}

void AUD_SetModCheckerPath(const std::string& path) {
  Verdicts& v = State();
  std::lock_guard<std::mutex> hold(v.lock);
  v.checker = path;
}

ModCheckVerdict AUD_ModCheckVerdict(const std::string& type, const std::string& path) {
  struct stat st;
  long long size = -1, mtime = -1;
  if (stat(path.c_str(), &st) == 0) {
    size = (long long)st.st_size;
    mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  }
  // Fetched before the lock is taken, because AUD_ModCheckerPath locks the same mutex, which is
  // not recursive.
  const std::string checker = AUD_ModCheckerPath();
  Verdicts& v = State();
  std::lock_guard<std::mutex> hold(v.lock);
  Verdicts::Entry& e = v.files[path];
  if (e.size == size && e.mtime == mtime) return e.verdict;  // known, or being checked
  // Stamped before the thread starts, so that calls on the following frames get PENDING instead of
  // starting a second check.
  e.size = size;
  e.mtime = mtime;
  e.verdict = MODCHECK_PENDING;
  ++v.running;
  std::thread(CheckInBackground, checker, type, path, size, mtime).detach();
  return MODCHECK_PENDING;
}

void AUD_ModCheckWaitAll() {
  Verdicts& v = State();
  std::unique_lock<std::mutex> hold(v.lock);
  v.done.wait(hold, [&] { return v.running == 0; });
}

void AUD_ModCheckForget() {
  // Waits first, so that no running check comes back to an emptied map and loses its verdict.
  AUD_ModCheckWaitAll();
  Verdicts& v = State();
  std::lock_guard<std::mutex> hold(v.lock);
  v.files.clear();
}
