#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>

#include "services/settings.h"
#include "services/tests/support_scratch.h"

namespace {

// section/key -> value of an ini text; keys outside a section under "/key".
std::map<std::string, std::string> ParseIni(const std::string& text) {
  std::map<std::string, std::string> entries;
  std::istringstream in(text);
  std::string line, section;
  auto trim = [](std::string s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    entries[section + "/" + trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return entries;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAllegroHeadless();
    settings.IniName = "mub3d.ini";
  }
  ScratchFolder scratch;
  Settings settings;
};

struct KeyDefault {
  const char* key;  // section/key
  const char* value;
};

const KeyDefault kDefaults[] = {
    {"game/FirstPerson", "0"},       {"game/CameraHeight", "1000"},
    {"game/InvertMouse", "0"},       {"game/MouseSensitivity", "10"},
    {"audio/SoundVolume", "255"},    {"audio/MusicVolume", "180"},
    {"audio/ReverseStereo", "0"},    {"audio/SoundTravelDistance", "2000"},
    {"audio/MusicLoadPath", "base\\music\\"},
    {"video/ScreenWidth", "1024"},   {"video/ScreenHeight", "768"},
    {"video/bpp", "32"},             {"video/FlatShaded", "0"},
    {"video/EnableLighting", "1"},   {"video/EnableFog", "1"},
    {"video/SpriteHeightOffset", "2"},
    {"other/MapEditorGridSize", "0"}, {"other/AutoWaypointConnect", "0"},
    {"other/ImageImportPath", ""},   {"other/ImageExportPath", ""},
};

}  // namespace

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
  settings.Load();
  EXPECT_FALSE(settings.FirstPerson);
  EXPECT_EQ(settings.CameraHeight, 1000);
  EXPECT_FALSE(settings.InvertMouse);
  EXPECT_EQ(settings.MouseSensitivity, 10);
  EXPECT_EQ(settings.SoundVolume, 255);
  EXPECT_EQ(settings.MusicVolume, 180);
  EXPECT_FALSE(settings.ReverseStereo);
  EXPECT_EQ(settings.SoundTravelDistance, 2000);
  EXPECT_EQ(settings.MusicLoadPath, "base\\music\\");
  EXPECT_EQ(settings.ScreenWidth, 1024);
  EXPECT_EQ(settings.ScreenHeight, 768);
  EXPECT_EQ(settings.bpp, 32);
  EXPECT_FALSE(settings.FlatShaded);
  EXPECT_TRUE(settings.EnableLighting);
  EXPECT_TRUE(settings.EnableFog);
  EXPECT_EQ(settings.SpriteHeightOffset, 2);
  EXPECT_EQ(settings.MapEditorGridSize, 0);
  EXPECT_FALSE(settings.AutoWaypointConnect);
  EXPECT_EQ(settings.ImageImportPath, "");
  EXPECT_EQ(settings.ImageExportPath, "");
}

TEST_F(SettingsFile, SaveWithNoFileWritesAllTwentyKeys) {
  settings.Load();
  settings.Save();
  auto entries = ParseIni(scratch.Read("mub3d.ini"));
  EXPECT_EQ(entries.size(), 20u);
  for (const KeyDefault& d : kDefaults) {
    ASSERT_EQ(entries.count(d.key), 1u) << d.key << " missing";
    EXPECT_EQ(entries[d.key], d.value) << d.key;
  }
}

TEST_F(SettingsFile, ValuesReadAsAllegroReadsThem) {
  scratch.Write("mub3d.ini",
                "[game]\nFirstPerson = 7\nCameraHeight =\nMouseSensitivity = abc\n"
                "[audio]\nSoundVolume = 300\nMusicVolume = 0x10\n"
                "[video]\nEnableFog = 0\nScreenWidth = 800abc\n"
                "[other]\nMapEditorGridSize = -8\nImageImportPath = C:\\pics\\a b.bmp\n");
  settings.Load();
  EXPECT_TRUE(settings.FirstPerson);             // any non-zero is on
  EXPECT_EQ(settings.CameraHeight, 1000);        // empty value: default
  EXPECT_EQ(settings.MouseSensitivity, 0);       // no number reads as 0
  EXPECT_EQ(settings.SoundVolume, 300);          // used as read
  EXPECT_EQ(settings.MusicVolume, 16);
  EXPECT_FALSE(settings.EnableFog);
  EXPECT_EQ(settings.ScreenWidth, 800);
  EXPECT_EQ(settings.MapEditorGridSize, -8);
  EXPECT_EQ(settings.ImageImportPath, "C:\\pics\\a b.bmp");
}

TEST_F(SettingsFile, RoundTripKeepsUnknownKeysAndWritesBoolsAsOne) {
  // Sections apart by a blank line, as Allegro writes them.
  scratch.Write("mub3d.ini",
                "[game]\nFirstPerson = 7\nLegacyKey = keep me\n\n"
                "[mine]\nanswer = 42\n");
  settings.Load();
  settings.CameraHeight = 640;
  settings.ImageExportPath = "exports\\tiles.bmp";
  settings.Save();

  auto entries = ParseIni(scratch.Read("mub3d.ini"));
  EXPECT_EQ(entries["game/FirstPerson"], "1");
  EXPECT_EQ(entries["game/LegacyKey"], "keep me");
  EXPECT_EQ(entries["mine/answer"], "42");
  EXPECT_EQ(entries["game/CameraHeight"], "640");
  EXPECT_EQ(entries["other/ImageExportPath"], "exports\\tiles.bmp");

  Settings again;
  again.IniName = "mub3d.ini";
  again.Load();
  EXPECT_TRUE(again.FirstPerson);
  EXPECT_EQ(again.CameraHeight, 640);
  EXPECT_EQ(again.ImageExportPath, "exports\\tiles.bmp");
}

TEST_F(SettingsFile, LoadAndSaveLeaveTheCurrentConfigurationAlone) {
  scratch.Write("other.ini", "[defs]\nname = other\n");
  set_config_file("other.ini");
  settings.Load();
  EXPECT_STREQ(get_config_string("defs", "name", "lost"), "other");

  // A later reader selects its own file; the save still goes to the settings file.
  settings.SoundVolume = 99;
  settings.Save();
  EXPECT_STREQ(get_config_string("defs", "name", "lost"), "other");
  EXPECT_EQ(get_config_int("audio", "SoundVolume", -1), -1);
  flush_config_file();
  EXPECT_EQ(ParseIni(scratch.Read("other.ini")).size(), 1u);
  EXPECT_EQ(ParseIni(scratch.Read("mub3d.ini"))["audio/SoundVolume"], "99");
  set_config_file("");  // let go of the scratch file
}

TEST_F(SettingsFile, IniNameInGameFormIsFoundNatively) {
  scratch.MakeFolder("cfg");
  scratch.Write("cfg/mub3d.ini", "[video]\nbpp = 16\n");
  settings.IniName = "cfg\\mub3d.ini";
  settings.Load();
  EXPECT_EQ(settings.bpp, 16);
}

// Hand-written files: whatever their layout, a save puts every key under its
// own section, keeps what the program does not know, and the next load reads
// back what was saved.
TEST_F(SettingsFile, HandWrittenFilesRoundTrip) {
  const char* files[] = {
      // no blank line between sections
      "[game]\nFirstPerson = 1\n[audio]\nSoundVolume = 12\nMusicVolume = 34\n[video]\nbpp = 16\n"
      "[other]\nMapEditorGridSize = 4\n",
      // Windows line ends, comments, names in other cases, a section of its own between
      "# mine\r\n[GAME]\r\nfirstperson=1\r\n[extra]\r\nkeep = this\r\n# note\r\n[Audio]\r\n"
      "soundvolume=12\r\n",
      // keys before any section, an empty section last, no end of line at the end
      "loose = yes\n[video]\n[audio]\nSoundVolume = 12\n[empty]",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    scratch.Write("mub3d.ini", text);
    settings.Load();
    EXPECT_EQ(settings.SoundVolume, 12);
    settings.SoundVolume = 77;
    settings.MusicVolume = 66;
    settings.ScreenWidth = 800;
    settings.MapEditorGridSize = 9;
    settings.ImageImportPath = "in\\pics";
    ASSERT_TRUE(settings.Save());
    std::string saved = scratch.Read("mub3d.ini");

    Settings again;
    again.IniName = "mub3d.ini";
    again.Load();
    EXPECT_EQ(again.SoundVolume, 77);
    EXPECT_EQ(again.MusicVolume, 66);
    EXPECT_EQ(again.ScreenWidth, 800);
    EXPECT_EQ(again.MapEditorGridSize, 9);
    EXPECT_EQ(again.ImageImportPath, "in\\pics");
    EXPECT_EQ(again.FirstPerson, settings.FirstPerson);
    // Every key once, in its own section, as a plain reader sees it (names
    // ignoring case, as Allegro reads them).
    auto lower = [](std::string s) {
      for (char& c : s) c = (char)tolower((unsigned char)c);
      return s;
    };
    std::map<std::string, std::string> entries;
    for (const auto& e : ParseIni(saved)) EXPECT_TRUE(entries.emplace(lower(e.first), e.second).second) << e.first;
    for (const KeyDefault& d : kDefaults) EXPECT_EQ(entries.count(lower(d.key)), 1u) << d.key << "\n" << saved;
    EXPECT_EQ(entries["audio/soundvolume"], "77");
    for (const char* kept : {"keep = this", "# note", "# mine", "loose = yes", "[empty]"}) {
      if (std::string(text).find(kept) != std::string::npos) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
      }
    }
    // Saved twice, the file stays the same.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(scratch.Read("mub3d.ini"), saved);
  }
}

// Paths in any language come back as written, through a save too; only a
// byte that is no UTF-8 is replaced.
TEST_F(SettingsFile, NonAsciiPathsAreKept) {
  const std::string music = "/home/p/M\xc3\xbcsik/\xe6\x9b\xb2/";
  scratch.Write("mub3d.ini", "[audio]\nMusicLoadPath = " + music + "\n[other]\nImageImportPath = caf\xe9\\in\n");
  settings.Load();
  EXPECT_EQ(settings.MusicLoadPath, music);
  EXPECT_EQ(settings.ImageImportPath, "caf?\\in");
  settings.ImageExportPath = "Bilder/\xc3\x9c" "bersicht.bmp";
  ASSERT_TRUE(settings.Save());
  Settings again;
  again.IniName = "mub3d.ini";
  again.Load();
  EXPECT_EQ(again.MusicLoadPath, music);
  EXPECT_EQ(again.ImageExportPath, "Bilder/\xc3\x9c" "bersicht.bmp");
}

// A value cannot start a line of its own.
TEST_F(SettingsFile, ValuesStayOnTheirLine) {
  settings.Load();
  settings.ImageExportPath = "a\n[video]\nbpp = 8";
  ASSERT_TRUE(settings.Save());
  Settings again;
  again.IniName = "mub3d.ini";
  again.Load();
  EXPECT_EQ(again.bpp, 32);
  EXPECT_EQ(again.ImageExportPath, "a [video] bpp = 8");
}

// The file is replaced only by a complete new one: a read-only file stays as
// it was, a link stays a link to the file it named.
TEST_F(SettingsFile, SaveKeepsLinksAndReadOnlyFiles) {
  scratch.MakeFolder("real");
  scratch.Write("real/mub3d.ini", "[audio]\nSoundVolume = 5\n");
  ASSERT_EQ(symlink("real/mub3d.ini", "mub3d.ini"), 0);
  settings.Load();
  EXPECT_EQ(settings.SoundVolume, 5);
  settings.SoundVolume = 6;
  ASSERT_TRUE(settings.Save());
  struct stat st;
  ASSERT_EQ(lstat("mub3d.ini", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ParseIni(scratch.Read("real/mub3d.ini"))["audio/SoundVolume"], "6");

  ASSERT_EQ(chmod("real/mub3d.ini", 0444), 0);
  std::string before = scratch.Read("real/mub3d.ini");
  settings.SoundVolume = 7;
  EXPECT_FALSE(settings.Save());
  EXPECT_EQ(scratch.Read("real/mub3d.ini"), before);
  chmod("real/mub3d.ini", 0644);
}
