// The module checker for real: the game's sample tunes survive it, damaged
// modules that bring the module library down are refused with the reason,
// and verdicts are kept per file as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/fuzz/bad_modules.h"
#include "audio/music_modcheck.h"
#include "musicgen_song.h"
#include "musicgen_themes.h"
#include "tests/support/cpp/test_scratch.h"

namespace {

// Paths are taken from MUB_GAME_DIR or, when that is unset, from the current directory, so without
// the variable the tests must be started in the game's folder.
std::string GameFile(const std::string& relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before relying on the bytes.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text after the last dot: "command32.s3m" gives "s3m". A name without a dot comes back whole,
// since npos + 1 wraps to 0.
std::string TypeOf(const std::string& name) { return name.substr(name.rfind('.') + 1); }

class ModCheck : public ::testing::Test {
 protected:
  // The checker's path and the kept verdicts outlive a test object, so they are reset on both
  // sides of each test; a script set by one test must not serve the next.
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    AUD_ModCheckForget();
    AUD_SetModCheckerPath(MUB_MODCHECK_PROGRAM);
  }
  void TearDown() override {
    AUD_ModCheckForget();
    AUD_SetModCheckerPath("");
  }
  // A stand-in checker: a shell script of the given body.
  std::string StandIn(const std::string& name, const std::string& body) {
    // The script is started directly as a program, so it needs both the interpreter line and,
    // below, the execute permission. Calling again with the same name replaces the earlier script.
    scratch.Write(name, "#!/bin/sh\n" + body + "\n");
    const std::string path = scratch.Path() + "/" + name;
    chmod(path.c_str(), 0755);
    return path;
  }
  TestScratchFolder scratch{"mubmodcheck"};
};

}  // namespace

TEST_F(ModCheck, SampleTunesSurviveAndDamagedModulesAreRefusedWithTheReason) {
  std::vector<uint8_t> assault = ReadFile(GameFile("base/music/assault.s3m"));
  ASSERT_GT(assault.size(), 0x400u);
  std::vector<uint8_t> fourMod = MG_WriteMod(MG_FourChannelTheme());
  struct Expect {
    std::string name;
    ModCheckVerdict verdict;
  };
  // In the order BadModules_Make returns them, as the loop pairs the two lists by index.
  const Expect bad[] = {{"flt8.mod", MODCHECK_CRASHED},
                        {"command32.s3m", MODCHECK_CRASHED},
                        {"sampleflags.it", MODCHECK_ENDED}};
  std::vector<BadModule> made = BadModules_Make(fourMod, assault);
  // Fatal on purpose: with more modules than expectations the loop would read past the end of bad.
  ASSERT_EQ(made.size(), std::size(bad));
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(made[i].name);
    EXPECT_EQ(made[i].name, bad[i].name);
    // Built from a pair of iterators, so zero bytes inside the module are kept.
    scratch.Write(made[i].name, std::string(made[i].bytes.begin(), made[i].bytes.end()));
    EXPECT_EQ(AUD_ModCheckRun(MUB_MODCHECK_PROGRAM, TypeOf(made[i].name), scratch.Path() + "/" + made[i].name),
              bad[i].verdict);
  }
  // The good files they were made from.
  std::vector<uint8_t> tinyIt = BadModules_TinyIt();
  scratch.Write("four.mod", std::string(fourMod.begin(), fourMod.end()));
  scratch.Write("tiny.it", std::string(tinyIt.begin(), tinyIt.end()));
  const std::string good[] = {GameFile("base/music/menu.xm"), GameFile("base/music/level1.xm"),
                              GameFile("base/music/assault.s3m"), GameFile("base/music/ramagard.s3m"),
                              scratch.Path() + "/four.mod", scratch.Path() + "/tiny.it"};
  // Without these a checker that turned down everything could not be told from one that spots the
  // damage.
  for (const std::string& path : good) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AUD_ModCheckRun(MUB_MODCHECK_PROGRAM, TypeOf(path), path), MODCHECK_SURVIVED);
  }
  // Not a module of its type: the loader's ordinary refusal.
  EXPECT_EQ(AUD_ModCheckRun(MUB_MODCHECK_PROGRAM, "xm", GameFile("base/music/level2.mp3")), MODCHECK_REFUSED);
  // A missing tune counts as refused by the loader, unlike a missing checker, which has a verdict
  // of its own.
  EXPECT_EQ(AUD_ModCheckRun(MUB_MODCHECK_PROGRAM, "it", scratch.Path() + "/missing.it"), MODCHECK_REFUSED);
}

TEST_F(ModCheck, WhatTheCheckerSaysOrHowItEndsGivesTheVerdict) {
  scratch.Write("tune.xm", "module");
  const std::string tune = scratch.Path() + "/tune.xm";
  struct Case {
    const char* what;
    const char* body;
    ModCheckVerdict verdict;
  };
  // Output and ending both count: "memory" decides even with exit status 0, while status 0 with no
  // output is not survival. The newline echo adds is tolerated, but "survived too" is not the
  // word. The processor time case has to spin, because a sleeping script would use none of its one
  // second.
  const Case cases[] = {
      {"survived", "echo survived", MODCHECK_SURVIVED},
      {"the word is the whole output", "printf survived; printf ' too'", MODCHECK_ENDED},
      {"an allocation failed", "printf memory; exit 0", MODCHECK_TOO_MUCH_MEMORY},
      {"a crash", "kill -SEGV $$", MODCHECK_CRASHED},
      {"an abort", "kill -ABRT $$", MODCHECK_CRASHED},
      {"out of processor time", "ulimit -t 1; while :; do :; done", MODCHECK_TOO_LONG},
      {"the library ended the program", "exit 37", MODCHECK_ENDED},
      {"ended with success but no word", "exit 0", MODCHECK_ENDED},
      {"the arguments arrive as they are", "[ \"$1\" = xm ] && [ \"$2\" = \"" "$MUBTUNE" "\" ] && echo survived",
       MODCHECK_SURVIVED},
  };
  // Set before the loop because the last script compares its second argument with this variable,
  // which it inherits from the test's environment.
  setenv("MUBTUNE", tune.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AUD_ModCheckRun(StandIn("checker.sh", c.body), "xm", tune), c.verdict);
  }
  EXPECT_EQ(AUD_ModCheckRun(scratch.Path() + "/no-checker", "xm", tune), MODCHECK_NO_CHECKER);
  // A path with a space and a quote is one argument, never a command.
  scratch.Write("a 'tune'; touch hacked.xm", "module");
  // If a shell parsed this path, the semicolon would split it and the script would not receive
  // exactly two arguments with the second naming an existing file.
  EXPECT_EQ(AUD_ModCheckRun(StandIn("args.sh", "[ $# -eq 2 ] && [ -f \"$2\" ] && echo survived"), "xm",
                            scratch.Path() + "/a 'tune'; touch hacked.xm"),
            MODCHECK_SURVIVED);
  EXPECT_NE(access((scratch.Path() + "/hacked.xm").c_str(), F_OK), 0);
}

TEST_F(ModCheck, AFileIsCheckedOnceUntilItChanges) {
  const std::string runs = scratch.Path() + "/runs";
  // Each launch appends "run" and a newline, 4 bytes, so the size of the runs file divided by 4 is
  // the number of launches.
  AUD_SetModCheckerPath(StandIn("counting.sh", "echo run >> '" + runs + "'; echo survived"));
  scratch.Write("tune.xm", "module");
  const std::string tune = scratch.Path() + "/tune.xm";
  // The first question only starts the check and answers pending; the verdict can be relied on
  // after the wait.
  EXPECT_EQ(AUD_ModCheckVerdict("xm", tune), MODCHECK_PENDING);
  AUD_ModCheckWaitAll();
  EXPECT_EQ(AUD_ModCheckVerdict("xm", tune), MODCHECK_SURVIVED);
  EXPECT_EQ(AUD_ModCheckVerdict("xm", tune), MODCHECK_SURVIVED);
  EXPECT_EQ(ReadFile(runs).size(), 4u);  // one run
  // The length changes too, from 6 bytes to 15, so the difference does not rest on the
  // modification time alone.
  scratch.Write("tune.xm", "a longer module");
  EXPECT_EQ(AUD_ModCheckVerdict("xm", tune), MODCHECK_PENDING);
  AUD_ModCheckWaitAll();
  EXPECT_EQ(AUD_ModCheckVerdict("xm", tune), MODCHECK_SURVIVED);
  // Two launches for five questions: one for each content of the file.
  EXPECT_EQ(ReadFile(runs).size(), 8u);
}
