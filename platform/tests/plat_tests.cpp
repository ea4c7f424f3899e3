/*
 * Checks the platform calls for paths, clock, drive roots, random draws and folder reading. The
 * path functions mostly run through tables of inputs and wanted results, while the tests that need
 * real files build a folder with mkdtemp and take it down again at their end. The clock and random
 * tests install a source of their own and then pass nullptr, so that later draws and readings are
 * real again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/plat_clock.h"
#include "platform/plat_drives.h"
#include "platform/plat_folder.h"
#include "platform/plat_path.h"
#include "platform/plat_random.h"

TEST(PlatPath, NativeFormTurnsBackslashes) {
  EXPECT_EQ(PLAT_NativePath("base\\models\\PowerUps\\x.ms3d"), "base/models/PowerUps/x.ms3d");
  EXPECT_EQ(PLAT_NativePath("a/b\\c"), "a/b/c");
  EXPECT_EQ(PLAT_NativePath(""), "");
}

struct SplitCase {
  const char* path;
  const char* folder;
  const char* file;
  const char* ext;
};

// In each row folder plus file must spell the path again, with its separators untouched.
TEST(PlatPath, SplitsWithEitherSeparator) {
  const SplitCase cases[] = {
      {"models\\PowerUps\\x.ms3d", "models\\PowerUps\\", "x.ms3d", "ms3d"},
      {"models/PowerUps/x.ms3d", "models/PowerUps/", "x.ms3d", "ms3d"},
      {"base\\maps/level1.map", "base\\maps/", "level1.map", "map"},
      {"plain", "", "plain", ""},
      {"folder\\", "folder\\", "", ""},
      {"a.b\\noext", "a.b\\", "noext", ""},
      {"", "", "", ""},
  };
  for (const SplitCase& c : cases) {
    // Names the row in a failure message, since the three checks below read the same for every
    // row.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PLAT_GetPath(c.path), c.folder);
    EXPECT_EQ(PLAT_GetFilename(c.path), c.file);
    EXPECT_EQ(PLAT_GetExtension(c.path), c.ext);
  }
}

TEST(PlatPath, ReplacesAndAppendsKeepingTheFolder) {
  EXPECT_EQ(PLAT_ReplaceFilename("models\\PowerUps\\", "x.ms3d"), "models\\PowerUps\\x.ms3d");
  EXPECT_EQ(PLAT_ReplaceFilename("a/b/old.txt", "new.txt"), "a/b/new.txt");
  EXPECT_EQ(PLAT_ReplaceExtension("base\\maps\\level1.map", "c"), "base\\maps\\level1.c");
  // The dot in the folder name must survive: only "noext" is searched, and as it has no dot, ".c"
  // is added.
  EXPECT_EQ(PLAT_ReplaceExtension("x.y\\noext", "c"), "x.y\\noext.c");
  EXPECT_EQ(PLAT_AppendFilename("base", "game"), "base\\game");
  EXPECT_EQ(PLAT_AppendFilename("base\\", "game"), "base\\game");
  EXPECT_EQ(PLAT_AppendFilename("base/", "game"), "base/game");
  EXPECT_EQ(PLAT_AppendFilename("", "game"), "game");
}

TEST(PlatPath, ExistenceTestsUseTheNativeForm) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/platXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // Holds the path of the folder "sub"; the regular file is f.txt inside it.
  std::string file = std::string(dir) + "/sub";
  ASSERT_EQ(mkdir(file.c_str(), 0700), 0);
  FILE* f = fopen((file + "/f.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  std::string gameForm = std::string(dir) + "\\sub\\f.txt";
  EXPECT_TRUE(PLAT_FileExists(gameForm));
  EXPECT_FALSE(PLAT_FolderExists(gameForm));
  EXPECT_TRUE(PLAT_FolderExists(std::string(dir) + "\\sub"));
  EXPECT_FALSE(PLAT_FileExists(std::string(dir) + "\\sub"));  // a folder is no file
  EXPECT_FALSE(PLAT_FileExists(std::string(dir) + "\\missing"));
  // Removed from the inside out, because rmdir refuses a folder that still holds something.
  remove((file + "/f.txt").c_str());
  rmdir(file.c_str());
  rmdir(dir);
}

// FakeClock takes no argument, so the time it reports has to live outside it, where a test can set
// it.
static int64_t fakeNow = 0;
static int64_t FakeClock() { return fakeNow; }

TEST(PlatClock, MonotonicAndSteerable) {
  int64_t a = PLAT_MonotonicMillis();
  usleep(20000);
  int64_t b = PLAT_MonotonicMillis();
  // The bounds lie well around the 20 ms slept: 15 allows for rounding to whole milliseconds, 2000
  // for a busy machine.
  EXPECT_GE(b - a, 15);
  EXPECT_LT(b - a, 2000);
  fakeNow = 1234;
  PLAT_SetClockSource(FakeClock);
  EXPECT_EQ(PLAT_MonotonicMillis(), 1234);
  PLAT_SetClockSource(nullptr);
  // b was read from the real clock before the fake went in, so the restored clock cannot be behind
  // it.
  EXPECT_GE(PLAT_MonotonicMillis(), b);
}

TEST(PlatClock, UtcTimeIsInRange) {
  PLAT_UtcTime t = PLAT_GetUtcTime();
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_LT(t.hour, 24);
  EXPECT_LT(t.minute, 60);
  // 61 and not 60, so that a leap second passes.
  EXPECT_LT(t.second, 61);
  EXPECT_LT(t.millisecond, 1000);
  time_t now = time(nullptr);
  struct tm g;
  gmtime_r(&now, &g);
  EXPECT_EQ(t.year, g.tm_year + 1900);  // UTC, not local time
}

TEST(PlatDrives, RootHomeAndAWorkingFolderOutsideHome) {
  char made[] = "/tmp/mubdrivesXXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  std::string home = std::string(made) + "/home", game = std::string(made) + "/game";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(game.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((home + "/play").c_str(), 0700), 0);
  // The rows settle which roots are listed after "/": a home that is empty, missing or "/" itself
  // adds none, and neither does a working folder that is home or lies inside it.
  const struct {
    const char* name;
    std::string home, work;
    std::vector<std::string> roots;
  } cases[] = {
      {"game outside home", home, game, {"/", home + "/", game + "/"}},
      {"game inside home", home, home + "/play", {"/", home + "/"}},
      {"game is home", home + "/", home, {"/", home + "/"}},
      {"home is the root", "/", game, {"/", game + "/"}},
      {"no home", "", game, {"/", game + "/"}},
      {"home missing", std::string(made) + "/none", "/", {"/"}},
      {"a sibling named like home", home, home + "2", {"/", home + "/"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PLAT_DriveRootsFor(c.home, c.work), c.roots) << c.name;
  rmdir((home + "/play").c_str());
  rmdir(home.c_str());
  rmdir(game.c_str());
  rmdir(made);

  // From here on the roots are those of the machine running the test, so the checks cover their
  // order and relations, not a fixed list.
  std::vector<std::string> roots = PLAT_GetDriveRoots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots[0], "/");
  // One low bit for each root, without gaps: three roots give (1 << 3) - 1 = 7.
  EXPECT_EQ(PLAT_GetLogicalDrives(), (1u << roots.size()) - 1u);
  EXPECT_EQ(PLAT_GetDriveName("/"), "/");
  // With no home, or with "/" as home, a second root would be the working folder, so the name is
  // checked only when neither holds.
  if (roots.size() > 1 && getenv("HOME") && std::string(getenv("HOME")) != "/")
    EXPECT_EQ(PLAT_GetDriveName(roots[1]), "Home");
}

TEST(PlatPath, CanonicalPaths) {
  // Paths in the game's form, where both separators count. A path ending in a separator, "." or
  // ".." names a folder and keeps a '/' at its end, so "/a/b" with ".." gives "/a/".
  const struct {
    const char* base;
    const char* path;
    const char* want;
  } cases[] = {
      {"/a/b", "c", "/a/b/c"},
      {"/a/b/", "c\\d\\", "/a/b/c/d/"},
      {"/a/b", "..", "/a/"},
      {"/a/b", "../..\\..", "/"},
      {"/a/b", "./x/./y/../z", "/a/b/x/z"},
      {"/a/b", "/x//y/", "/x/y/"},
      {"/a/b", "/", "/"},
      {"/a/b", "\\etc", "/etc"},
      {"/a/b", "sub/.", "/a/b/sub/"},
      {"", "rel", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PLAT_CanonicalPathFrom(c.base, c.path), c.want) << c.base << " + " << c.path;
  // Native paths: a backslash belongs to the name it stands in.
  const struct {
    const char* base;
    const char* path;
    const char* want;
  } native[] = {
      {"/a/b", "c\\d/", "/a/b/c\\d/"},
      {"/a\\b/", "..", "/"},
      {"/a/b", "x\\..", "/a/b/x\\.."},
      {"/a/b", "../c\\", "/a/c\\"},
      {"", "rel", ""},
  };
  // Here "x\.." is a single name and nothing is folded; in the game's form the same text would
  // give "/a/b/".
  for (const auto& c : native)
    EXPECT_EQ(PLAT_CanonicalNativePathFrom(c.base, c.path), c.want) << c.base << " + " << c.path;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(PLAT_CanonicalPath("x"), std::string(cwd) + "/x");
}

static int SevenSource() { return 7; }

TEST(PlatRandom, TestsCanSteerTheDraws) {
  PLAT_SetRandSource(SevenSource);
  EXPECT_EQ(PLAT_Rand(), 7);
  PLAT_SetRandSource(nullptr);
  // A real draw cannot be foretold, so only its range is checked.
  int v = PLAT_Rand();
  EXPECT_GE(v, 0);
  EXPECT_LE(v, RAND_MAX);
}

TEST(PlatFolder, NamesComeBackByteForByte) {
  char dir[] = "/tmp/mubfolderXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir;
  // The byte e9 followed by 'a' is not valid UTF-8, so a conversion on the way would show. The
  // literal is split there because the hex escape would otherwise take the 'a' as another digit.
  const std::string latin1 = "niv\xe9" "au.map", slash = "a\\b";
  for (const std::string& name : {latin1, std::string("plain.map")}) {
    FILE* f = fopen((root + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr) << name;
    fclose(f);
  }
  // The '\' is part of the name in a native path, so this makes one folder and not a nested pair.
  ASSERT_EQ(mkdir((root + "/" + slash).c_str(), 0755), 0);
  ASSERT_EQ(symlink((root + "/" + slash).c_str(), (root + "/link").c_str()), 0);
  std::vector<PLAT_FolderEntry> entries;
  ASSERT_TRUE(PLAT_ReadFolder(root, &entries));
  std::vector<std::string> got;
  // The mark after the name lets one comparison cover both the names and the kinds.
  for (const PLAT_FolderEntry& e : entries) got.push_back(e.name + (e.isFolder ? " d" : " f"));
  // The system gives entries in no fixed order, so they are sorted to match the wanted list.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{slash + " d", "link d", latin1 + " f", "plain.map f"}));
  EXPECT_TRUE(PLAT_NativeFileExists(root + "/" + latin1));
  EXPECT_TRUE(PLAT_NativeFolderExists(root + "/" + slash));
  // entries still holds the four from the read above, so finding it empty proves that a failed
  // read clears it.
  EXPECT_FALSE(PLAT_ReadFolder(root + "/gone", &entries));
  EXPECT_TRUE(entries.empty());
  // unlink takes away the link itself and leaves the folder it leads to for rmdir.
  for (const std::string& name : {latin1, std::string("plain.map"), std::string("link")})
    unlink((root + "/" + name).c_str());
  rmdir((root + "/" + slash).c_str());
  rmdir(dir);
}
