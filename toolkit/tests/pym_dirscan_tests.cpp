/*
 * Scans a small real folder tree with PYM_FileList and compares the entries it lists with what the
 * tree is known to hold. The fixture builds the tree anew under /tmp for each test and removes it
 * afterwards, so a test may add links without affecting the next. Allegro is started once, by a
 * global test environment that runs before the tests. The order inside a folder is up to the file
 * system, so results are compared as sets, with a count or a multiset where a double listing must
 * show.
 */
#include "toolkit/pym_dirscan.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GoogleTest takes ownership of the registered instance and deletes it, hence the plain new below.
class AllegroEnv : public ::testing::Environment {
 public:
  // SYSTEM_NONE starts Allegro without a display or input driver, so the tests need no screen.
  void SetUp() override { ASSERT_EQ(0, install_allegro(SYSTEM_NONE, &errno, atexit)); }
};
::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new AllegroEnv);

void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode and an explicit length make the file exactly text.size() bytes long, which the
  // size checks rely on.
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// root/
//   a.wav (5 bytes)   b.txt   .hidden.wav
//   sounds.wav/  c.wav   deep.wav/ e.wav
//   other/       d.wav
class DirScan : public ::testing::Test {
 protected:
  std::string root;
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/dirscanXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // Parents come first: neither mkdir nor fopen creates a missing folder on the way.
    mkdir((root + "/sounds.wav").c_str(), 0755);
    mkdir((root + "/sounds.wav/deep.wav").c_str(), 0755);
    mkdir((root + "/other").c_str(), 0755);
    WriteFile(root + "/a.wav", "12345");
    WriteFile(root + "/b.txt", "x");
    WriteFile(root + "/.hidden.wav", "x");
    WriteFile(root + "/sounds.wav/c.wav", "abc");
    WriteFile(root + "/sounds.wav/deep.wav/e.wav", "e");
    WriteFile(root + "/other/d.wav", "d");
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + root + "'";
    ASSERT_EQ(0, system(cmd.c_str()));
  }
};

std::set<std::string> Relative(const PYM_FileList& list) {
  std::set<std::string> out;
  for (const PYM_FileEntry& e : list.entries) out.insert(e.relativePath);
  return out;
}

// A recursive scan for files still enters matching folders that the mode keeps out of the list.
// The mask "*.*" also matches names without a dot, or other\d.wav would be missing, and
// .hidden.wav is listed by no case.
TEST_F(DirScan, ModesMasksAndRecursion) {
  struct Case {
    const char* mask;
    int mode;
    bool recursive;
    std::set<std::string> expected;
  } cases[] = {
      {"*.wav", PYM_SCAN_ALL, false, {"a.wav", "sounds.wav"}},
      {"*.wav", PYM_SCAN_FILES, false, {"a.wav"}},
      {"*.wav", PYM_SCAN_DIRECTORIES, false, {"sounds.wav"}},
      // "other" does not match the mask, so its d.wav is never reached.
      {"*.wav", PYM_SCAN_FILES, true,
       {"a.wav", "sounds.wav\\c.wav", "sounds.wav\\deep.wav\\e.wav"}},
      {"*.wav", PYM_SCAN_ALL, true,
       {"a.wav", "sounds.wav", "sounds.wav\\c.wav", "sounds.wav\\deep.wav",
        "sounds.wav\\deep.wav\\e.wav"}},
      {"*", PYM_SCAN_DIRECTORIES, true, {"other", "sounds.wav", "sounds.wav\\deep.wav"}},
      {"*.*", PYM_SCAN_FILES, true,
       {"a.wav", "b.txt", "sounds.wav\\c.wav", "sounds.wav\\deep.wav\\e.wav", "other\\d.wav"}},
      {"*.ogg", PYM_SCAN_ALL, true, {}},
  };
  for (const Case& c : cases) {
    PYM_FileList list;
    EXPECT_TRUE(list.Scan(root.c_str(), c.mask, c.mode, c.recursive));
    EXPECT_EQ(Relative(list), c.expected)
        << "mask " << c.mask << " mode " << c.mode << " recursive " << c.recursive;
    EXPECT_EQ(list.entries.size(), c.expected.size()) << "an entry was listed twice";
  }
}

TEST_F(DirScan, EntriesCarryPathsKindAndSize) {
  PYM_FileList list;
  list.Scan(root.c_str(), "*.wav", PYM_SCAN_ALL, true);
  // A root given without a separator gets '\' added, and full paths are then plain root plus
  // relative path.
  EXPECT_EQ(list.root, root + "\\");
  // Counts the named entries met, since a missing entry would otherwise skip its checks unnoticed.
  int checked = 0;
  for (const PYM_FileEntry& e : list.entries) {
    EXPECT_EQ(e.fullPath, list.root + e.relativePath);
    if (e.relativePath == "a.wav") {
      EXPECT_EQ(e.name, "a.wav");
      EXPECT_FALSE(e.isDirectory);
      EXPECT_EQ(e.size, 5);
      ++checked;
    } else if (e.relativePath == "sounds.wav\\c.wav") {
      EXPECT_EQ(e.name, "c.wav");
      EXPECT_EQ(e.size, 3);
      ++checked;
    } else if (e.relativePath == "sounds.wav") {
      EXPECT_TRUE(e.isDirectory);
      EXPECT_EQ(e.size, 0);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3);
}

TEST_F(DirScan, RootKeepsAGivenSeparatorAndAGameFormPathWorks) {
  PYM_FileList list;
  list.Scan((root + "/").c_str(), "*.wav", PYM_SCAN_FILES, false);
  EXPECT_EQ(list.root, root + "/");
  EXPECT_EQ(Relative(list), std::set<std::string>({"a.wav"}));

  // The game writes its folders with '\'.
  std::string game = root;
  std::replace(game.begin(), game.end(), '/', '\\');
  // Scanning with a used list replaces its content: a.wav from the scan above must be gone.
  list.Scan((game + "\\sounds.wav").c_str(), "*.wav", PYM_SCAN_FILES, false);
  EXPECT_EQ(list.root, game + "\\sounds.wav\\");
  EXPECT_EQ(Relative(list), std::set<std::string>({"c.wav"}));
}

TEST_F(DirScan, EachRealFolderIsEnteredOnceThroughLinks) {
  // Entries are compared by their own names, as which way into a folder
  // comes first depends on the folder's order: every file once, and every
  // link listed as a folder but not entered.
  struct Case {
    const char* what;
    // A relative target is resolved from the folder that holds the link, so "../.." in
    // sounds.wav/deep.wav is the root.
    std::vector<std::pair<const char*, const char*>> links;  // link, target
    std::multiset<std::string> files, folders;
  } cases[] = {
      {"a folder holding a link to itself", {{"sounds.wav/self.wav", "."}},
       {"a.wav", "c.wav", "e.wav"}, {"sounds.wav", "self.wav", "deep.wav"}},
      {"a link back to the root, and a second way into a folder",
       {{"sounds.wav/deep.wav/up.wav", "../.."}, {"again.wav", "sounds.wav/deep.wav"}},
       {"a.wav", "c.wav", "e.wav"}, {"again.wav", "sounds.wav", "deep.wav", "up.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& link : c.links)
      ASSERT_EQ(0, symlink(link.second, (root + "/" + link.first).c_str()));
    for (int mode : {PYM_SCAN_FILES, PYM_SCAN_DIRECTORIES}) {
      PYM_FileList list;
      EXPECT_TRUE(list.Scan(root.c_str(), "*.wav", mode, true));
      std::multiset<std::string> names;
      for (const PYM_FileEntry& e : list.entries) names.insert(e.name);
      EXPECT_EQ(names, mode == PYM_SCAN_FILES ? c.files : c.folders) << "mode " << mode;
    }
    // SetUp runs once per test, not per case, so the links must go before the next case adds its
    // own.
    for (const auto& link : c.links) unlink((root + "/" + link.first).c_str());
  }
}

TEST_F(DirScan, MissingFolderGivesAnEmptyListAndTrue) {
  PYM_FileList list;
  // Fills the list first, so that the empty list below proves the old entries were dropped.
  list.Scan(root.c_str(), "*.wav", PYM_SCAN_ALL, false);
  ASSERT_FALSE(list.entries.empty());
  EXPECT_TRUE(list.Scan((root + "/nowhere").c_str(), "*.*", PYM_SCAN_ALL, true));
  EXPECT_TRUE(list.entries.empty());
  list.Clear();
  EXPECT_TRUE(list.root.empty());
}

}  // namespace
