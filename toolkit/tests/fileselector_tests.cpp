// The file selector's rules that need no screen: filters, reading a folder
// and what Ok does with a name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/plat_drives.h"
#include "platform/plat_path.h"
#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_input.h"

namespace {

// Runs the selector against a real scratch folder with the fake input installed, so a list on the
// disk and the expected strings can be compared byte for byte. A test sets the public directory
// field itself and calls ReadDirectory, PickRow, ApplyEditBox or ApplyName, the steps that clicks
// and Ok lead to. What happened is then read from directory, result and the name box: an outcome
// of 1 moves directory, 2 fills result, 0 leaves both alone. Filters have to be added before
// ReadDirectory or ApplyName, since both consult them.
class FileSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestInstallAllegro());  // file finding
    fake = PYM_FakeInput();
    // The fake is handed over by address and lives in the fixture, so TearDown has to take it out
    // again before the fixture goes.
    PYM_SetFakeInput(&fake);
    ASSERT_FALSE(scratch.Path().empty());
    // The slash at the end lets the tests append names directly. The ".." case cuts it off again
    // before it asks for the parent.
    root = PLAT_CanonicalPath(scratch.Path()) + "/";
    scratch.MakeFolder("sub");
    scratch.MakeFolder("Another");
    scratch.MakeFolder(".git");
    for (const char* name : {"b.map", "A.MAP", "c.txt", ".secret.map", "noext", "sub/inner.map"})
      scratch.Write(name, "x");
  }
  void TearDown() override { PYM_SetFakeInput(nullptr); }

  // Joins a row's name and its second column, d for a folder and f for a file, so that one
  // comparison checks names, kinds and order together.
  std::vector<std::string> Rows(const PYM_FileSelector& s) {
    std::vector<std::string> rows;
    for (const PYM_ListItem& item : s.fileList.items) rows.push_back(item.text + " " + item.text2);
    return rows;
  }

  PYM_FakeInput fake;
  TestScratchFolder scratch{"mubselector"};
  std::string root;
};

TEST_F(FileSelectorTest, ExtensionFilters) {
  PYM_FileSelector s;
  // With no filter added every name passes, even one without an extension.
  EXPECT_TRUE(s.IsExtensionShown("anything"));
  EXPECT_TRUE(s.IsExtensionShown("x.wav"));
  s.AddExtension("MAP");
  // The case of the letters does not count, and the part after the last dot must match whole:
  // "x.tar.map" passes, "x.mapx" and "x.ma" do not. A bare "map" has no dot, and in "dir.map/x"
  // the dot belongs to the folder.
  const struct {
    const char* name;
    bool shown;
  } cases[] = {{"level.map", true}, {"LEVEL.MAP", true}, {"l.MaP", true}, {"x.tar.map", true},
               {"x.mapx", false},   {"x.ma", false},     {"map", false},  {"dir.map/x", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(s.IsExtensionShown(c.name), c.shown) << c.name;
  // Filters add up; a second one widens the choice and does not replace the first.
  s.AddExtension("tga");
  EXPECT_TRUE(s.IsExtensionShown("pic.TGA"));
}

TEST_F(FileSelectorTest, StatusLine) {
  PYM_FileSelector s;
  EXPECT_EQ(s.StatusText(), "Showing all files");
  s.AddImageExtensions();
  EXPECT_EQ(s.StatusText(), "Showing: *.BMP *.LBM *.PCX *.TGA");
  // Clear drops the four image filters; without it "map" would be listed after them.
  s.Clear();
  s.AddExtension("map");
  EXPECT_EQ(s.StatusText(), "Showing: *.map");
}

TEST_F(FileSelectorTest, ReadDirectoryListsFoldersFirstAndSkipsDotNames) {
  PYM_FileSelector s;
  s.Init();
  s.directory = root;
  s.ReadDirectory();
  // The parent row comes first, then folders, then files, so "sub" stands before "A.MAP". The dot
  // names .git and .secret.map are left out, while ".." is kept.
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"..\\ d", "Another\\ d", "sub\\ d", "A.MAP f",
                                               "b.map f", "c.txt f", "noext f"}));
  s.AddExtension("map");
  // Row 4 still exists in the shorter list of five rows, so the 0 expected below shows a reset and
  // not mere clamping.
  s.fileList.selected = 4;
  s.ReadDirectory();
  // The filter takes away c.txt and noext but no folder, as folders must stay open to walking.
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"..\\ d", "Another\\ d", "sub\\ d", "A.MAP f",
                                               "b.map f"}));
  EXPECT_EQ(s.fileList.selected, 0);
  // Clear gives back the name box's focus id, so the tests that call Init end with it.
  s.Clear();
}

TEST_F(FileSelectorTest, OkTakesThePickedRowsBytesUntilTheNameIsEdited) {
  // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
  // of "au" is one.
  const std::string latin1 = "niv\xe9" "au.map";
  scratch.Write(latin1, "x");
  PYM_FileSelector s;
  s.Init();
  s.AddExtension("map");
  s.directory = root;
  s.ReadDirectory();
  int row = -1;
  // The row is looked up by its raw bytes in rowNames, since the shown text has lost the byte to a
  // question mark.
  for (size_t i = 0; i < s.rowNames.size(); ++i)
    if (s.rowNames[i] == latin1) row = (int)i;
  ASSERT_GE(row, 0);
  EXPECT_EQ(s.fileList.items[(size_t)row].text, "niv?au.map");
  ASSERT_TRUE(s.PickRow(row));
  EXPECT_EQ(std::string(s.editBox.GetText()), root + "niv?au.map");
  // The box holds "niv?au.map", which is no file on the disk. As it was not edited, the bytes kept
  // for the picked row are used in its place.
  EXPECT_EQ(s.ApplyEditBox(), 2);
  EXPECT_EQ(s.result, root + latin1);
  // Once the name is edited, Ok takes what the box holds.
  ASSERT_TRUE(s.PickRow(row));
  // Now the question mark is taken literally, and the name, being new and without an extension,
  // gets the filter's.
  s.editBox.SetText((root + "niv?au2").c_str());
  EXPECT_EQ(s.ApplyEditBox(), 2);
  EXPECT_EQ(s.result, root + "niv?au2.map");
  // A folder row shows its path with the separator; Ok opens it.
  ASSERT_TRUE(s.PickRow(2));  // rows: ..\, Another\, sub\, ...
  EXPECT_EQ(std::string(s.editBox.GetText()), root + "sub/");
  EXPECT_EQ(s.ApplyEditBox(), 1);
  EXPECT_EQ(s.directory, root + "sub/");
  s.Clear();
}

TEST_F(FileSelectorTest, AFolderThatCannotBeReadShowsTheWayUp) {
  PYM_FileSelector s;
  s.Init();
  // This folder is never made. The parent row must still be there, or the list would offer no way
  // out.
  s.directory = root + "gone/";
  s.ReadDirectory();
  EXPECT_EQ(Rows(s), std::vector<std::string>{"..\\ d"});
  s.Clear();
}

TEST_F(FileSelectorTest, WhatOkDoesWithAName) {
  // Folders are tried first, with either slash and with or without one at the end. For a file,
  // existence decides: "c.txt" is on the disk and stays although the filter is map, while
  // "new.txt" is not, so its extension is swapped and "new.map" comes out. With no filter "level"
  // stays bare. An empty name and one of 800 characters change nothing.
  const struct {
    std::string name;
    const char* filter;  // "" for none
    int outcome;         // 1 folder opened, 2 chosen, 0 nothing
    std::string want;    // the current directory or the result
  } cases[] = {
      {"sub", "map", 1, root + "sub/"},
      {"sub/", "map", 1, root + "sub/"},
      {"sub\\", "map", 1, root + "sub/"},
      {"..", "map", 1, PLAT_GetPath(root.substr(0, root.size() - 1))},
      {"/", "map", 1, "/"},
      {"level", "map", 2, root + "level.map"},
      {"new.txt", "map", 2, root + "new.map"},
      {"b.map", "map", 2, root + "b.map"},
      {"c.txt", "map", 2, root + "c.txt"},    // an existing file comes back as typed
      {"noext", "map", 2, root + "noext"},
      {"level", "", 2, root + "level"},
      {"sub/inner.map", "map", 2, root + "sub/inner.map"},
      {"", "map", 0, root},
      {std::string(800, 'n'), "map", 0, root},
  };
  for (const auto& c : cases) {
    PYM_FileSelector s;
    s.Init();
    if (*c.filter) s.AddExtension(c.filter);
    s.directory = root;
    int outcome = s.ApplyName(c.name);
    EXPECT_EQ(outcome, c.outcome) << c.name;
    EXPECT_EQ(outcome == 2 ? s.result : s.directory, c.want) << c.name;
    // Opening a folder also writes the new path into the name box, so the next Ok starts from
    // there.
    if (outcome == 1) EXPECT_EQ(s.editBox.GetText(), c.want) << c.name;
    if (outcome != 2) EXPECT_EQ(s.result, "") << c.name;
    s.Clear();
  }
}

TEST_F(FileSelectorTest, ANewNameKeepsAnExtensionOfTheFilters) {
  // A new name keeps its extension, in the case typed, if it is one of the filters. Otherwise the
  // first filter is used, here BMP, as in "out.txt" to "out.BMP".
  const struct {
    std::string name, want;
  } cases[] = {
      {"out.tga", root + "out.tga"},
      {"out.PCX", root + "out.PCX"},
      {"out", root + "out.BMP"},
      {"out.txt", root + "out.BMP"},
  };
  for (const auto& c : cases) {
    PYM_FileSelector s;
    s.Init();
    s.AddImageExtensions();
    s.directory = root;
    EXPECT_EQ(s.ApplyName(c.name), 2) << c.name;
    EXPECT_EQ(s.result, c.want) << c.name;
    s.Clear();
  }
}

TEST_F(FileSelectorTest, TheAbsoluteNameOfAFileIsTakenAsItIs) {
  PYM_FileSelector s;
  s.Init();
  s.AddExtension("map");
  // The current folder is deliberately not the file's own, so joining the two would give a wrong
  // path.
  s.directory = "/";
  EXPECT_EQ(s.ApplyName(root + "b.map"), 2);
  EXPECT_EQ(s.result, root + "b.map");
  s.Clear();
}

TEST_F(FileSelectorTest, APathPastTheBuffersIsRefused) {
  PYM_FileSelector s;
  s.Init();
  s.directory = root;
  // The name alone is kPathMax long, so with the folder before it the path cannot fit. The refusal
  // must leave directory as it was, and the selector must still open "sub" afterwards.
  EXPECT_FALSE(s.EnterFolder(std::string(PYM_FileSelector::kPathMax, 'd')));
  EXPECT_EQ(s.directory, root);
  EXPECT_TRUE(s.EnterFolder("sub"));
  EXPECT_EQ(s.directory, root + "sub/");
  s.Clear();
}

TEST_F(FileSelectorTest, DriveListHoldsTheRoots) {
  PYM_FileSelector s;
  s.Init();
  std::vector<std::string> roots = PLAT_GetDriveRoots();
  ASSERT_EQ(s.driveList.items.size(), roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(s.driveList.items[i].text2, roots[i]);
    EXPECT_EQ(s.driveList.items[i].text, PLAT_GetDriveName(roots[i]));
  }
  EXPECT_EQ(s.driveList.items[0].text, "/");
  EXPECT_EQ(s.title, "Select File");
  EXPECT_TRUE(s.fileList.keyboard);
  EXPECT_FALSE(s.fileList.horizontalScrolling);
  s.Clear();
}

}  // namespace
