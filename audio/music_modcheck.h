// Tracker modules are first tried by the module checker, a program of the
// game's own (next to its executable), in a process of its own with limits
// on time and memory: the module library corrupts memory before it fails on
// some damaged files, so no check inside the game's process can be trusted
// after it has run. Verdicts are kept per file (path, size, modification
// time) for the run; a check runs in the background, so nobody waits for it.
#pragma once
#include <string>

enum ModCheckVerdict {
  MODCHECK_PENDING,    // a check is under way
  MODCHECK_SURVIVED,   // safe to hand to the library
  MODCHECK_REFUSED,    // the loader would not have it: not a module of its type
  MODCHECK_CRASHED,
  MODCHECK_TOO_LONG,
  MODCHECK_TOO_MUCH_MEMORY,
  MODCHECK_ENDED,      // the checker ended without a verdict
  MODCHECK_NO_CHECKER  // the checker could not be run
};

// The reason a verdict gives for refusing a file, for the log.
const char* AUD_ModCheckReason(ModCheckVerdict verdict);

// Runs checker over the file (type: it, xm, s3m or mod) and waits for it.
ModCheckVerdict AUD_ModCheckRun(const std::string& checker, const std::string& type, const std::string& path);

// The checker's path: mub3d_modcheck next to the running program, unless
// set (tests whose programs live elsewhere set it; empty goes back).
std::string AUD_ModCheckerPath();
void AUD_SetModCheckerPath(const std::string& path);

// The file's verdict: known for this file as it is now, or PENDING while a
// check that this call starts (or one started before) runs in the
// background. Called from one thread.
ModCheckVerdict AUD_ModCheckVerdict(const std::string& type, const std::string& path);
// Waits for every check under way (shut-down, tests).
void AUD_ModCheckWaitAll();
// Forgets every verdict (tests).
void AUD_ModCheckForget();
