/*
 * Checks how data file names turn into paths across the working folder, "base" and an optional mod
 * folder. The fixture builds a small tree of files, and the tests switch the mod through the
 * global TheSettings. The ResolveDataFile cases depend on which files exist; the others only join
 * strings, including at the length limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/datapaths.h"
#include "services/settings.h"
#include "services/tests/support_scratch.h"

namespace {

class DataPaths : public ::testing::Test {
 protected:
  // The copies differ by place: aimer.tga is in base and at the top, paused.tga only at the top,
  // credits.tga in base and in the mod. The expected path thus shows which place won.
  void SetUp() override {
    TheSettings.ClearModState();
    scratch.MakeFolder("base");
    scratch.MakeFolder("base/models");
    scratch.MakeFolder("base/models/objects");
    scratch.MakeFolder("base/maps");
    scratch.MakeFolder("mymod");
    scratch.Write("base/aimer.tga", "x");
    scratch.Write("aimer.tga", "x");
    scratch.Write("paused.tga", "x");
    scratch.Write("base/models/objects/player.ms3d", "x");
    scratch.Write("base/credits.tga", "x");
    scratch.Write("mymod/credits.tga", "x");
    scratch.Write("base/Wasted.tga", "x");
  }
  // TheSettings outlives the test, so an active mod would carry over into later ones.
  void TearDown() override { TheSettings.ClearModState(); }
  ScratchFolder scratch;
};

struct ResolveCase {
  bool mod;
  const char* path;
  const char* expected;
};

}  // namespace

TEST_F(DataPaths, ResolveDataFile) {
  const ResolveCase cases[] = {
      {false, "aimer.tga", "base\\aimer.tga"},            // in base and here: base wins
      {false, "paused.tga", "paused.tga"},                // only here: unchanged
      {false, "models", "models"},                        // a folder does not count
      {false, "models\\objects\\player.ms3d", "base\\models\\objects\\player.ms3d"},
      {false, "missing.tga", "missing.tga"},
      {false, "wasted.tga", "wasted.tga"},                // names are case-sensitive
      {false, "credits.tga", "base\\credits.tga"},        // mod folder not in use
      {true, "credits.tga", "mymod\\credits.tga"},        // the mod's copy first
      {true, "aimer.tga", "base\\aimer.tga"},             // not in the mod: base
      {true, "paused.tga", "paused.tga"},
  };
  for (const ResolveCase& c : cases) {
    TheSettings.ModActive = c.mod;
    TheSettings.ModDirectory = c.mod ? "mymod" : "";
    EXPECT_EQ(ResolveDataFile(c.path), c.expected) << c.path << (c.mod ? " (mod)" : "");
  }
}

TEST_F(DataPaths, GetDataFolderPathDoesNotTest) {
  // The mod folder counts only when active and useMod are both true. A '\' is added after it
  // unless it is empty or ends in '/' or ':'.
  struct Case {
    bool active, useMod;
    const char* modFolder;
    const char* sub;
    const char* expected;
  } cases[] = {
      {false, false, "", "maps\\", "base\\maps\\"},
      {false, true, "", "maps\\mub1\\", "base\\maps\\mub1\\"},  // folder need not exist
      {false, false, "", "sound\\", "base\\sound\\"},
      {true, true, "mymod", "tiles\\", "mymod\\tiles\\"},
      {true, false, "mymod", "tiles\\", "base\\tiles\\"},       // caller declines the mod
      {true, true, "mods/mine/", "sound\\", "mods/mine/sound\\"}, // ends in '/': no '\'
      {true, true, "D:", "maps\\", "D:maps\\"},                   // ends in ':'
      {true, true, "", "maps\\", "maps\\"},                       // empty folder
  };
  for (const Case& c : cases) {
    TheSettings.ModActive = c.active;
    TheSettings.ModDirectory = c.modFolder;
    EXPECT_EQ(GetDataFolderPath(c.sub, c.useMod), c.expected) << c.modFolder << " + " << c.sub;
  }
}

TEST_F(DataPaths, JoinCutsTo767Characters) {
  // "base" and '\' take 5 characters, so only 762 of the 800 fit within 767.
  std::string name(800, 'a');
  std::string joined = JoinDataPath("base", name);
  EXPECT_EQ(joined.size(), 767u);
  EXPECT_EQ(joined.substr(0, 6), "base\\a");
}

TEST_F(DataPaths, PrefixBasePathRewritesInPlace) {
  char buffer[768] = "tiles\\default.til";
  PrefixBasePath(buffer);
  EXPECT_STREQ(buffer, "base\\tiles\\default.til");

  // A full buffer stays inside its 768 characters.
  char full[768 + 16];
  // The 'z' bytes from index 768 on are a guard: the prefix moves the text 5 characters along, and
  // the tail must be dropped rather than written there.
  memset(full, 'z', sizeof full);
  memset(full, 'a', 767);
  full[767] = '\0';
  PrefixBasePath(full);
  EXPECT_EQ(strlen(full), 767u);
  EXPECT_EQ(std::string(full, 6), "base\\a");
  EXPECT_EQ(full[768], 'z');
}
