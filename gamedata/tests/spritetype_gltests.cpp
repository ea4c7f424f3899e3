/*
 * Runs SpriteType against a real OpenGL screen: loading, animation, drawing and unloading, then
 * the ways GameData adds sprites and scans for them. The Sprites fixture gives each test a scratch
 * folder, a captured log and one sprite. Write makes a sprite file with its images, Run steps the
 * shared clock before each Animate, and TestNow hands that clock to the platform layer. Drawing is
 * judged by reading pixels back after TopDownView has lined world units up with screen pixels.
 */
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>

#include <string>

#include "gamedata/gamedata.h"
#include "gamedata/spritetype.h"
#include "gamedata/tests/support_gamedata.h"
#include "platform/plat_clock.h"

namespace {

// Packed as 0xRRGGBB, the form TestWriteImage splits into channels and the pixel checks compare
// with.
const int Red = 0xff0000, Blue = 0x0000ff;

// Hundredths of a second since midnight, steered by the tests.
int nowHundredths = 12 * 3600 * 100;
// Splits the counter into clock fields under a fixed date. The starting 4320000 gives
// 12:00:00.000, and 25 more gives 250 milliseconds. Hours don't wrap, so the counter has to stay
// below 8640000.
PLAT_UtcTime TestNow() {
  PLAT_UtcTime t = {2024, 5, 6, 0, 0, 0, 0};
  int h = nowHundredths;
  t.millisecond = (h % 100) * 10;
  t.second = h / 100 % 60;
  t.minute = h / 6000 % 60;
  t.hour = h / 360000;
  return t;
}

// The folder is declared first and so destroyed last, after the log and the sprite that use files
// in it.
class Sprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestKeepScreen()); }
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    PLAT_SetUtcSource(TestNow);
  }
  void TearDown() override {
    // Runs while the screen is still up, so the sprite's textures and lists can be given back even
    // when a test stopped early at a failed ASSERT.
    sprite.Unload();
    PLAT_SetUtcSource(nullptr);
  }
  // A sprite file of frames with the given display times ("" leaves the key out).
  std::string Write(const std::string& name, const std::vector<std::string>& times) {
    // The frame count follows from the number of times given, so three entries make FrameCount = 3
    // with sections frame0 to frame2.
    std::string text = "[info]\nname = Test\nFrameCount = " + std::to_string(times.size()) + "\n";
    for (size_t i = 0; i < times.size(); ++i) {
      std::string image = "f" + std::to_string(i) + ".tga";
      // Image names restart at f0.tga on each call, so a second Write replaces the images of the
      // first.
      TestWriteImage("sprites/" + image, 16, 16, Red, Blue);
      text += "[frame" + std::to_string(i) + "]\ntexture = " + image + "\n";
      if (!times[i].empty()) text += "DisplayTime = " + times[i] + "\n";
    }
    TestWriteFile("sprites/" + name, text);
    // The file is written with a forward slash, but the path handed back has the backslash form
    // that Load is given throughout these tests.
    return "sprites\\" + name;
  }
  // Frames shown by n calls of Animate, advancing the clock by step each time.
  std::vector<int> Run(int n, int step) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so the first frame recorded already has one step behind it. The
      // counter isn't reset between tests; only differences in time matter to them.
      nowHundredths += step;
      sprite.Animate();
      shown.push_back(sprite.currentFrame);
    }
    return shown;
  }
  TestFolder folder;
  TestLog log;
  SpriteType sprite;
};

TEST_F(Sprites, LoadReadsFramesSizesAndTimes) {
  TestWriteImage("sprites/wide.tga", 64, 32, Red, Blue);
  TestWriteImage("sprites/odd.tga", 33, 10, Red, Blue);
  TestWriteFile("sprites/two.ini",
                "[info]\nname = Banner\nFrameCount = 2\n"
                "[frame0]\ntexture = wide.tga\nDisplayTime = 50\n"
                "[frame1]\ntexture = odd.tga\nDisplayTime = 40000\n");
  ASSERT_TRUE(sprite.Load("sprites\\two.ini")) << sprite.error;
  EXPECT_TRUE(sprite.loaded);
  EXPECT_EQ(sprite.name, "Banner");
  // The sprite takes its size from frame 0, 64 by 32, and not from the 33 by 10 image of frame 1.
  EXPECT_EQ(sprite.width, 64);
  EXPECT_EQ(sprite.height, 32);
  EXPECT_FLOAT_EQ(sprite.halfWidth, 32.0f);
  EXPECT_FLOAT_EQ(sprite.halfHeight, 16.0f);
  // Equals the larger of the two halves, 32 against 16.
  EXPECT_FLOAT_EQ(sprite.halfExtent, 32.0f);
  ASSERT_EQ(sprite.frames.size(), 2u);
  EXPECT_EQ(sprite.frames[0].displayTime, 50);
  // The time is kept in 16 signed bits, so 40000 reads back as -25536.
  EXPECT_EQ(sprite.frames[1].displayTime, 40000 - 65536);
  EXPECT_FLOAT_EQ(sprite.frames[1].halfWidth, 16.0f);  // 33 / 2 in whole numbers
  EXPECT_FLOAT_EQ(sprite.frames[1].halfHeight, 5.0f);
  for (const SpriteFrame& f : sprite.frames) {
    EXPECT_TRUE(glIsList(f.displayList));
    EXPECT_TRUE(glIsTexture(f.texture.TextureName));
  }
  EXPECT_TRUE(log.Lines().empty());
}

// A missing FrameCount is reported just like 0, while negative and too large counts get a message
// with the number. A path that names a folder counts as not found. The name set before Load must
// survive each refusal, so nothing may be written to the record until the count has been accepted.
TEST_F(Sprites, RefusedFilesLeaveTheRecordAsItWas) {
  TestWriteFile("sprites/zero.ini", "[info]\nFrameCount = 0\n[frame0]\ntexture = a.tga\n");
  TestWriteFile("sprites/none.ini", "[info]\nname = Nothing\n");
  TestWriteFile("sprites/negative.ini", "[info]\nFrameCount = -1\n");
  TestWriteFile("sprites/huge.ini", "[info]\nFrameCount = 40000\n");
  struct Case { const char* path; std::string error; } cases[] = {
      {"sprites\\missing.ini", "File not found sprites\\missing.ini"},
      {"sprites", "File not found sprites"},
      {"sprites\\zero.ini", "No frames in sprite sprites\\zero.ini"},
      {"sprites\\none.ini", "No frames in sprite sprites\\none.ini"},
      {"sprites\\negative.ini", "Bad frame count -1 in sprite sprites\\negative.ini"},
      {"sprites\\huge.ini", "Bad frame count 40000 in sprite sprites\\huge.ini"},
  };
  for (const Case& c : cases) {
    SpriteType s;
    s.name = "kept";
    EXPECT_FALSE(s.Load(c.path));
    EXPECT_EQ(s.error, c.error);
    EXPECT_FALSE(s.loaded);
    EXPECT_TRUE(s.frames.empty());
    EXPECT_EQ(s.name, "kept");
  }
}

TEST_F(Sprites, AMissingImageShowsTheDefaultTextureAndIsLogged) {
  TestWriteFile("sprites/gone.ini", "[info]\nFrameCount = 1\n[frame0]\ntexture = gone.tga\n");
  ASSERT_TRUE(sprite.Load("sprites\\gone.ini"));
  PYM_Texture def = PYM_GetDefaultTexture();
  // The file has no name key, and "(none)" stands in for it.
  EXPECT_EQ(sprite.name, "(none)");
  EXPECT_EQ(sprite.frames[0].texture.TextureName, def.TextureName);
  EXPECT_EQ(sprite.width, def.Width);
  EXPECT_EQ(sprite.height, def.Height);
  // Loading the missing image directly yields the expected log line, so the test needs no copy of
  // the toolkit's wording.
  PYM_Texture failed;
  failed.Load("sprites/gone.tga");
  EXPECT_EQ(log.Lines(), std::vector<std::string>({failed.Error}));
  // Unloading leaves the shared default texture alone.
  sprite.Unload();
  EXPECT_TRUE(glIsTexture(def.TextureName));
}

// Times are in hundredths of a second. With 50 per frame and steps of 25, the first call is 25
// after loading and stays on frame 0, the second reaches 50 and shows frame 1, and the wrap to 0
// comes on the sixth. A call moves at most one frame, however long the pause. A time that is
// missing, 0 or turned negative moves a frame on each call, even with the clock standing still.
TEST_F(Sprites, FramesAdvanceByTheirDisplayTimes) {
  struct Case {
    const char* what;
    std::vector<std::string> times;
    int calls, step;
    std::vector<int> shown;
  } cases[] = {
      {"half a second each", {"50", "50", "50"}, 8, 25, {0, 1, 1, 2, 2, 0, 0, 1}},
      {"a long pause still moves one frame", {"50", "50", "50"}, 2, 1000, {1, 2}},
      {"no display time", {"", "", ""}, 4, 0, {1, 2, 0, 1}},
      {"display time 0", {"0", "0"}, 3, 0, {1, 0, 1}},
      {"above 32767 turns negative", {"40000", "40000"}, 3, 0, {1, 0, 1}},
      {"a single frame", {"10"}, 3, 100, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One sprite serves all the cases, so the earlier one's textures and lists are given back
    // first, and each case starts again from frame 0.
    sprite.Unload();
    ASSERT_TRUE(sprite.Load(Write("anim.ini", c.times).c_str()));
    EXPECT_EQ(Run(c.calls, c.step), c.shown);
  }
}

TEST_F(Sprites, DefaultSpriteIsNeverDrawnOrAnimated) {
  sprite.SetDefault();
  EXPECT_FALSE(sprite.loaded);
  EXPECT_EQ(sprite.name, "(none)");
  ASSERT_EQ(sprite.frames.size(), 1u);
  EXPECT_EQ(sprite.frames[0].displayTime, -1);
  // OpenGL never hands out list 0, so it can mark a frame with nothing to draw.
  EXPECT_EQ(sprite.frames[0].displayList, 0u);
  EXPECT_EQ(sprite.frames[0].texture.TextureName, PYM_GetDefaultTexture().TextureName);
  EXPECT_EQ(sprite.width, PYM_GetDefaultTexture().Width);
  sprite.Animate();
  EXPECT_EQ(sprite.currentFrame, 0);
}

TEST_F(Sprites, UnloadFreesTexturesAndLists) {
  ASSERT_TRUE(sprite.Load(Write("two.ini", {"10", "10"}).c_str()));
  // Set by hand to show that Unload clears the name but keeps fileName.
  sprite.fileName = "two.ini";
  // The GL names are copied out first because Unload empties the frames that hold them.
  std::vector<unsigned> textures, lists;
  for (const SpriteFrame& f : sprite.frames) {
    textures.push_back(f.texture.TextureName);
    lists.push_back(f.displayList);
  }
  sprite.Unload();
  for (unsigned t : textures) EXPECT_FALSE(glIsTexture(t));
  for (unsigned l : lists) EXPECT_FALSE(glIsList(l));
  EXPECT_FALSE(sprite.loaded);
  EXPECT_TRUE(sprite.frames.empty());
  EXPECT_EQ(sprite.name, "");
  EXPECT_EQ(sprite.width, 0);
  EXPECT_EQ(sprite.fileName, "two.ini");
  // The default texture is shared by other sprites and must outlive any one of them.
  EXPECT_TRUE(glIsTexture(PYM_GetDefaultTexture().TextureName));
}

// Looking straight down: screen column = world x, screen row = world z.
void TopDownView() {
  glViewport(0, 0, SCREEN_W, SCREEN_H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The quarter turn about x sends world (x, y, z) to eye (x, -z, y). With the vertical range
  // running from -SCREEN_H up to 0, world z = 216 lands 216 rows below the top edge, and heights
  // between -100 and 100 stay in view.
  glOrtho(0, SCREEN_W, -SCREEN_H, 0, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(90, 1, 0, 0);
  // Culling, depth, lighting and blending could each hide the quad or shift its colours; with them
  // off and white as the current colour, pixels match the image exactly.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glColor3f(1, 1, 1);
  // Black is neither image colour, so a reading of 0 means nothing was drawn there.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(Sprites, DrawPlacesTheQuadByItsCornerAndTurnsItAboutItsCentre) {
  TestWriteImage("sprites/wide.tga", 64, 32, Red, Blue);
  TestWriteFile("sprites/wide.ini", "[info]\nFrameCount = 1\n[frame0]\ntexture = wide.tga\n");
  ASSERT_TRUE(sprite.Load("sprites\\wide.ini"));

  // 64 along x, 32 along z, from (100, 200): centre (132, 216); red on the low-x half.
  TopDownView();
  sprite.Draw(100, 0, 200, 0);
  // The quad covers x 100 to 164 and z 200 to 232. The first four probes lie at least 3 units
  // inside it, the last four 3 units or more outside, so rounding at the edges can't change a
  // result.
  struct Probe { int x, z, colour; } flat[] = {
      {104, 216, Red}, {160, 216, Blue}, {120, 203, Red}, {140, 229, Blue},
      {97, 216, 0},    {167, 216, 0},    {132, 197, 0},   {132, 235, 0},
  };
  for (const Probe& p : flat)
    EXPECT_EQ(TestReadPixel(p.x, p.z).Rgb(), p.colour) << p.x << "," << p.z;

  // A quarter turn about the downward axis (only the low 8 bits count): 32
  // along x and 64 along z, the low-x half now on the low-z side.
  for (int angle : {64, 64 + 256}) {
    // Clears the previous drawing as well, which would otherwise still show at the probes expected
    // to be black.
    TopDownView();
    sprite.Draw(100, 0, 200, angle);
    EXPECT_EQ(TestReadPixel(132, 188).Rgb(), Red) << angle;
    EXPECT_EQ(TestReadPixel(132, 244).Rgb(), Blue) << angle;
    // Turned about (132, 216), the quad spans x 116 to 148, so 104 and 150, both covered before
    // the turn, are now bare. 320 keeps 64 in its low 8 bits and must look the same.
    EXPECT_EQ(TestReadPixel(104, 216).Rgb(), 0) << angle;
    EXPECT_EQ(TestReadPixel(150, 216).Rgb(), 0) << angle;
  }

  // Nothing is drawn for a sprite that is not loaded.
  TopDownView();
  SpriteType none;
  none.SetDefault();
  none.Draw(100, 0, 200, 0);
  EXPECT_EQ(TestReadPixel(132, 216).Rgb(), 0);
}

TEST_F(Sprites, AddSpriteTypeKeepsOnlyWhatLoadsAndSkipsTakenNames) {
  GameData data;
  // Takes up entry 0, the number a missed sprite name gives, so that loaded sprites start at 1.
  data.SpriteTypes.resize(1);
  Write("ok.ini", {"10"});
  data.AddSpriteType("sprites\\ok.ini", "Ok.ini", false);
  data.AddSpriteType("sprites\\missing.ini", "missing.ini", false);
  // With true as the last argument a name already in the list is skipped without a log line, and
  // "ok.INI" counts as the same name as "Ok.ini". The later call with false adds it a second time.
  data.AddSpriteType("sprites\\ok.ini", "ok.INI", true);
  ASSERT_EQ(data.SpriteTypes.size(), 2u);
  EXPECT_EQ(data.SpriteTypes[1].fileName, "Ok.ini");
  EXPECT_EQ(log.Lines(), std::vector<std::string>({"File not found sprites\\missing.ini"}));
  data.AddSpriteType("sprites\\ok.ini", "ok.INI", false);
  EXPECT_EQ(data.SpriteTypes.size(), 3u);
  // These sprites belong to the local GameData, which the fixture's TearDown doesn't reach, so
  // their textures and lists are given back here.
  data.UnloadData();
}

TEST_F(Sprites, TheSpriteFolderIsScannedWithItsSubFolderRule) {
  // The same file name in sprites and in base/sprites must end up as one entry. Of the
  // sub-folders, fx.ini is expected in the list and plain is not, and notes.txt is passed over.
  Write("top.ini", {"10"});
  TestWriteImage("base/sprites/f0.tga", 8, 8, Red, Blue);
  const char* one = "[info]\nFrameCount = 1\n[frame0]\ntexture = f0.tga\n";
  TestWriteFile("base/sprites/top.ini", one);
  TestWriteFile("base/sprites/fx.ini/fire.ini", "[info]\nFrameCount = 1\n[frame0]\ntexture = ..\\f0.tga\n");
  TestWriteFile("base/sprites/plain/skipped.ini", one);
  TestWriteFile("base/sprites/notes.txt", one);
  GameData data;
  data.LoadSprites();
  std::vector<std::string> names;
  for (const SpriteType& s : data.SpriteTypes) names.push_back(s.fileName);
  // Folder listings come in no fixed order, so the found names are sorted; entry 0 is the default
  // sprite and stays in front.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, std::vector<std::string>({"", "fx.ini\\fire.ini", "top.ini"}));
  EXPECT_EQ(data.SpriteTypes[0].name, "(none)");
  int fire = data.GetSpriteTypeNumber("FX.ini\\fire.ini");
  // 0 would mean the name was missed, and the width check below would then look at the default
  // sprite.
  ASSERT_GT(fire, 0);
  EXPECT_EQ(data.SpriteTypes[fire].width, 8);  // the image one folder up was found
  EXPECT_TRUE(log.Lines().empty());
  data.UnloadData();
}

}  // namespace
