// Checks the built toolkit datafile the way the toolkit reads it: objects
// found by their exact NAME, the font loaded on its own by name, the bitmaps
// converted to the colour depth in force.
#include <allegro.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every name the system looks up in "PYM.dat", with the type it needs.
const char* const IconNames[] = {
    "author",  "back",     "bin",      "brush",    "cancel",  "cdesc",  "colour",   "copy",      "credits",
    "edit",    "exit",     "export",   "flip",     "forward", "go",     "grid",     "height",    "id",
    "import",  "left",     "load",     "maped",    "message", "mirror", "mub",      "new",       "ngame",
    "no",      "ntrack",   "object",   "options",  "pagedown", "pageup", "paste",   "pause",     "play",
    "powerup", "pstart",   "ptrack",   "question", "rand",    "repos",  "reset",    "right",     "rotate",
    "run",     "save",     "saveas",   "seperator", "speaker", "sprite", "stop",    "theatre",   "tiletype",
    "tileed",  "utils",    "vantor",   "view",     "vset",    "waypoint", "yes",    "z_in",      "z_out",
};
const char* const OtherBitmapNames[] = {"_rotate", "vert", "horiz", "move"};

std::string GameDir() {
  const char* dir = std::getenv("MUB_GAME_DIR");
  return dir ? dir : "";
}

// `dat` keeps a record of its own in the file when nothing is stripped; it
// is no object of the toolkit's.
const int GrabberInfoType = DAT_ID('i', 'n', 'f', 'o');

std::string DatafilePath() { return (fs::path(GameDir()) / "PYM.dat").string(); }

std::string NameOf(const DATAFILE* object) {
  return get_datafile_property(object, DAT_ID('N', 'A', 'M', 'E'));
}

// The objects of a loaded datafile by exact name; a name met twice is kept
// in `twice`.
std::map<std::string, const DATAFILE*> ByName(const DATAFILE* data, std::vector<std::string>* twice) {
  std::map<std::string, const DATAFILE*> names;
  for (const DATAFILE* o = data; o->type != DAT_END; ++o)
    if (o->type != GrabberInfoType && !names.emplace(NameOf(o), o).second) twice->push_back(NameOf(o));
  return names;
}

// Which pixels of a bitmap are the mask colour.
std::vector<bool> MaskPattern(BITMAP* bmp) {
  std::vector<bool> mask;
  const int m = bitmap_mask_color(bmp);
  for (int y = 0; y < bmp->h; ++y)
    for (int x = 0; x < bmp->w; ++x) mask.push_back(getpixel(bmp, x, y) == m);
  return mask;
}

class AllegroHeadless : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0) << allegro_error; }
};
const auto* const Headless = ::testing::AddGlobalTestEnvironment(new AllegroHeadless);

class PymDatFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GameDir().empty()) << "MUB_GAME_DIR is not set";
    ASSERT_TRUE(fs::is_regular_file(DatafilePath())) << DatafilePath() << " is missing: build pymdat_data";
    set_color_depth(32);
  }
  void TearDown() override {
    if (data_) unload_datafile(data_);
  }
  DATAFILE* Load() {
    data_ = load_datafile(DatafilePath().c_str());
    return data_;
  }
  DATAFILE* data_ = nullptr;
};

TEST_F(PymDatFile, HoldsEveryNameOnceWithItsType) {
  DATAFILE* data = Load();
  ASSERT_NE(data, nullptr);
  std::vector<std::string> twice;
  const auto names = ByName(data, &twice);
  EXPECT_TRUE(twice.empty()) << "named twice: " << twice.front();

  std::map<std::string, int> wanted = {{"_font_standard", DAT_FONT}};
  for (const char* n : IconNames) wanted[n] = DAT_BITMAP;
  for (const char* n : OtherBitmapNames) wanted[n] = DAT_BITMAP;
  ASSERT_EQ(wanted.size(), 1u + 63u + 4u);
  for (const auto& [name, type] : wanted) {
    auto it = names.find(name);
    ASSERT_NE(it, names.end()) << "\"" << name << "\" is missing";
    EXPECT_EQ(it->second->type, type) << "\"" << name << "\" has the wrong type";
  }
  // Nothing else: a stray object is most likely a misspelt name.
  for (const auto& [name, object] : names) EXPECT_TRUE(wanted.count(name)) << "unexpected object \"" << name << "\"";
}

TEST_F(PymDatFile, FontLoadsByNameAsTheToolkitLoadsIt) {
  const fs::path before = fs::current_path();
  fs::current_path(GameDir());
  DATAFILE* object = load_datafile_object("PYM.dat", "_font_standard");
  fs::current_path(before);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->type, DAT_FONT);
  FONT* font = (FONT*)object->dat;

  EXPECT_EQ(text_height(font), 12);
  // Mono, so that text takes the colour it is drawn in.
  EXPECT_TRUE(is_mono_font(font));
  ASSERT_EQ(get_font_ranges(font), 1);
  EXPECT_EQ(get_font_range_begin(font, 0), 32);
  EXPECT_EQ(get_font_range_end(font, 0), 126);

  // Every character has a width and, but for the space, a picture of its
  // own drawn in the colour asked for.
  const int ink = makecol(10, 200, 30);
  std::map<std::vector<bool>, char> seen;
  for (int c = 33; c <= 126; ++c) {
    const char text[2] = {(char)c, 0};
    const int w = text_length(font, text);
    ASSERT_GT(w, 0) << "'" << text << "'";
    BITMAP* bmp = create_bitmap(w, text_height(font));
    clear_to_color(bmp, 0);
    textout_ex(bmp, font, text, 0, 0, ink, -1);
    std::vector<bool> shape;
    int set = 0, other = 0;
    for (int y = 0; y < bmp->h; ++y)
      for (int x = 0; x < bmp->w; ++x) {
        const int p = getpixel(bmp, x, y);
        shape.push_back(p == ink);
        set += p == ink;
        other += p != ink && p != 0;
      }
    destroy_bitmap(bmp);
    EXPECT_GT(set, 0) << "'" << text << "' draws nothing";
    EXPECT_EQ(other, 0) << "'" << text << "' draws colours of its own";
    auto [it, added] = seen.emplace(shape, (char)c);
    EXPECT_TRUE(added) << "'" << text << "' looks the same as '" << it->second << "'";
  }
  EXPECT_GT(text_length(font, " "), 0);
  unload_datafile_object(object);
}

TEST_F(PymDatFile, RotateImageLoadsByName) {
  const fs::path before = fs::current_path();
  fs::current_path(GameDir());
  DATAFILE* object = load_datafile_object("PYM.dat", "_rotate");
  fs::current_path(before);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->type, DAT_BITMAP);
  BITMAP* bmp = (BITMAP*)object->dat;
  EXPECT_EQ(bitmap_color_depth(bmp), 32);
  // The picture shows a direction: it is not the same upside down.
  BITMAP* flipped = create_bitmap(bmp->w, bmp->h);
  clear_to_color(flipped, bitmap_mask_color(flipped));
  draw_sprite_v_flip(flipped, bmp, 0, 0);
  EXPECT_NE(MaskPattern(bmp), MaskPattern(flipped));
  destroy_bitmap(flipped);
  unload_datafile_object(object);
}

TEST_F(PymDatFile, ImagesAreDistinctDrawingsOnTheMaskColour) {
  DATAFILE* data = Load();
  ASSERT_NE(data, nullptr);
  std::vector<std::string> twice;
  const auto names = ByName(data, &twice);
  std::map<std::vector<int>, std::string> seen;
  for (const auto& [name, object] : names) {
    if (object->type != DAT_BITMAP) continue;
    BITMAP* bmp = (BITMAP*)object->dat;
    SCOPED_TRACE(name);
    EXPECT_EQ(bitmap_color_depth(bmp), 32);
    std::vector<int> pixels;
    int masked = 0;
    for (int y = 0; y < bmp->h; ++y)
      for (int x = 0; x < bmp->w; ++x) {
        pixels.push_back(getpixel(bmp, x, y));
        masked += pixels.back() == makecol(255, 0, 255);
      }
    EXPECT_GT(masked, 0) << "no transparent part";
    EXPECT_LT(masked, bmp->w * bmp->h) << "nothing drawn";
    pixels.push_back(bmp->w);
    auto [it, added] = seen.emplace(pixels, name);
    EXPECT_TRUE(added) << "the same picture as \"" << it->second << "\"";
  }
  // Toolbar buttons are 32 by 32 and separators 6 wide: the icons fit them.
  for (const char* n : IconNames) {
    auto it = names.find(n);
    ASSERT_NE(it, names.end()) << n;
    const BITMAP* bmp = (const BITMAP*)it->second->dat;
    EXPECT_EQ(bmp->h, 32) << n;
    EXPECT_EQ(bmp->w, std::strcmp(n, "seperator") ? 32 : 6) << n;
  }
}

// The toolkit loads the bitmaps at the screen's colour depth; transparency
// must survive the conversion to each.
TEST_F(PymDatFile, TransparencySurvivesEveryTrueAndHighColourDepth) {
  DATAFILE* reference = Load();
  ASSERT_NE(reference, nullptr);
  std::vector<std::string> twice;
  const auto names = ByName(reference, &twice);
  for (int depth : {24, 16, 15}) {
    set_color_depth(depth);
    DATAFILE* data = load_datafile(DatafilePath().c_str());
    ASSERT_NE(data, nullptr) << depth;
    const auto converted = ByName(data, &twice);
    for (const auto& [name, object] : names) {
      if (object->type != DAT_BITMAP) continue;
      BITMAP* bmp = (BITMAP*)converted.at(name)->dat;
      EXPECT_EQ(bitmap_color_depth(bmp), depth) << name;
      EXPECT_EQ(MaskPattern(bmp), MaskPattern((BITMAP*)object->dat)) << name << " at " << depth << " bits";
    }
    unload_datafile(data);
  }
  set_color_depth(32);
}

// The generator itself: whatever goes wrong with `dat`, a datafile already in
// place stays as it was and no scratch files are left behind.
int RunTool(const std::string& datProgram, const std::string& output, const std::string& scratch) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    execl(PYMDAT_TOOL, PYMDAT_TOOL, datProgram.c_str(), output.c_str(), scratch.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PymDatTool, FailedBuildLeavesTheOldDatafileAndNoScratch) {
  char buf[] = "/tmp/pymdat-test.XXXXXX";
  ASSERT_NE(mkdtemp(buf), nullptr);
  const fs::path dir = buf;
  const fs::path output = dir / "PYM.dat";
  const fs::path scratch = dir / "scratch";
  struct Case {
    const char* program;
    const char* what;
  } cases[] = {
      {"/nonexistent/dat", "a dat program that is not there"},
      {"/bin/false", "a dat program that fails"},
      {"/bin/true", "a dat program that writes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(output) << "old datafile"; }
    EXPECT_EQ(RunTool(c.program, output.string(), scratch.string()), 1);
    std::ifstream in(output);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "old datafile");
    EXPECT_TRUE(fs::is_empty(scratch));
    EXPECT_FALSE(fs::exists(output.string() + ".part"));
  }
  // And with the real dat program it writes a datafile in its place.
  EXPECT_EQ(RunTool(PYMDAT_DAT_PROGRAM, output.string(), scratch.string()), 0);
  EXPECT_TRUE(fs::is_empty(scratch));
  set_color_depth(32);
  DATAFILE* data = load_datafile(output.string().c_str());
  ASSERT_NE(data, nullptr);
  int objects = 0;
  for (const DATAFILE* o = data; o->type != DAT_END; ++o) objects += o->type != GrabberInfoType;
  EXPECT_EQ(objects, 68);
  unload_datafile(data);
  fs::remove_all(dir);
}

}  // namespace
