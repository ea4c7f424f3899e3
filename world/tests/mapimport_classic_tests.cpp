// Import of the predecessor game's map files, on files written from their
// layout.
#include <angelscript.h>
#include <angelscript/scripthelper.h>
#include <angelscript/scriptstdstring.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "world/map.h"
#include "world/tests/support_classic.h"

using namespace AngelScript;

// Allocation faults for this test program: while failFrom is set, requests of
// at least that many bytes succeed bigAllowed times more and then fail.
static size_t failFrom = 0;
static int bigAllowed = 0;

void* operator new(size_t n) {
  if (failFrom && n >= failFrom && bigAllowed-- <= 0) throw std::bad_alloc();
  if (void* p = malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }

namespace {

// A map as the editor holds it before an import: one of every placement.
void FillEditedMap(MapClass& m) {
  m.Title = "Edited";
  m.Author = "Someone";
  m.WebEmail = "someone@example.org";
  m.FileName = "maps\\edited.map";
  m.Width = 2;
  m.Height = 1;
  m.WorldWidth = 64;
  m.WorldHeight = 32;
  m.Theatre = 5;
  m.Tiles = {7, 8};
  for (int i = 0; i < MAP_START_ZONES; ++i) m.StartZones[i] = StartZone{i, 2 * i, 10, 20};
  m.AddObject(2, 40, 50, 0, 0);
  m.AddWaypoint(100, 200, false);
  m.AddSprite(1, 3, 4, 0);
  m.AddPowerUp(1, 8, 9);
  m.AddMessageTrigger(11, 12);
  m.MessageTriggers[0].text = "Old();";
}

// Everything an import may change, to compare a map before and after.
std::string Describe(const MapClass& m) {
  std::string s = m.Title + "|" + m.Author + "|" + m.WebEmail + "|" + m.FileName + "|" +
                  std::to_string(m.Width) + "x" + std::to_string(m.Height) + "|" +
                  std::to_string(m.Theatre) + "|" + std::to_string(m.WorldWidth) + "," +
                  std::to_string(m.WorldHeight) + "|tiles";
  for (uint16_t t : m.Tiles) s += " " + std::to_string(t);
  s += "|" + std::to_string(m.Objects.size()) + " " + std::to_string(m.Waypoints.size()) + " " +
       std::to_string(m.Sprites.size()) + " " + std::to_string(m.PowerUps.size()) + "|";
  for (const MessageTrigger& t : m.MessageTriggers) s += t.text + ";";
  return s;
}

// A small map: 3 by 2 tiles, two texts, three links.
TestClassicMap SmallMap() {
  TestClassicMap c;
  c.title = TestBytes("Desert Run");
  c.theatre = 3;
  c.width = 3;
  c.height = 2;
  c.tiles = {0, 1, 2, 3, 4, 5};
  c.texts = {TestBytes("Hello"), TestBytes("Goodbye")};
  c.links = {{1, 4}, {0, 0}, {1, 5}};
  return c;
}

class ClassicMapTest : public ::testing::Test {
 protected:
  bool Import(const TestClassicMap& c) { return Import(c.Build()); }
  bool Import(const Bytes& b) {
    TestWriteFile(path, b);
    return m.ImportMub1Map(path.c_str());
  }
  // Imports a file that must be refused with the message, the map unchanged.
  void ExpectRefused(const Bytes& b, const std::string& message) {
    FillEditedMap(m);
    std::string before = Describe(m);
    EXPECT_FALSE(Import(b));
    EXPECT_EQ(m.LastError, message);
    EXPECT_EQ(Describe(m), before);
  }
  TestFolder folder;
  std::string path = folder.Path("classic.map");
  MapClass m;
};

TEST_F(ClassicMapTest, HeaderFieldsAreReadFromTheirOffsets) {
  FillEditedMap(m);
  TestClassicMap c = SmallMap();
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_EQ(m.Title, "Desert Run");
  EXPECT_EQ(m.Author, "");
  EXPECT_EQ(m.WebEmail, "");
  EXPECT_EQ(m.Width, 3);
  EXPECT_EQ(m.Height, 2);
  EXPECT_EQ(m.Theatre, 3);
  EXPECT_EQ(m.WorldWidth, 96);
  EXPECT_EQ(m.WorldHeight, 64);
  EXPECT_EQ(m.FileName, "maps\\edited.map");

  // Signed bytes and 16-bit sizes beyond one byte.
  c.theatre = -2;
  c.width = 300;
  c.height = 1;
  c.tiles.assign(300, 0);
  c.links.clear();
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_EQ(m.Theatre, -2);
  EXPECT_EQ(m.Width, 300);
  EXPECT_EQ(m.Tiles.size(), 300u);
}

TEST_F(ClassicMapTest, TitlesAndTextsFillingTheirFieldsAreCopiedBounded) {
  TestClassicMap c = SmallMap();
  c.title = Bytes(30, 'T');
  c.texts = {Bytes(50, 'x'), TestBytes("Second")};
  c.links = {{0, 0}};
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_EQ(m.Title, std::string(30, 'T'));
  ASSERT_EQ(m.MessageTriggers.size(), 1u);
  EXPECT_EQ(m.MessageTriggers[0].text, "SC_GameMessage(\"" + std::string(50, 'x') + "\");");
}

TEST_F(ClassicMapTest, PartsAreReadInFileOrder) {
  TestClassicMap c = SmallMap();
  // Low bytes then high bytes: 0x0102 is 258, 0x0200 is 512.
  c.tiles = {258, 512, 7, 0x0100, 1, 2};
  // Skipped records hold what would read as links to text 0 at cell 1.
  c.skipped = {0, 0, 1, 0, 0, 0, 1, 0};
  c.links = {{1, 2}, {0, 3}};
  c.texts = {TestBytes("First"), TestBytes("Second")};
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_EQ(m.Tiles, (std::vector<uint16_t>{258, 512, 7, 256, 1, 2}));
  ASSERT_EQ(m.MessageTriggers.size(), 2u);
  EXPECT_EQ(m.MessageTriggers[0].text, "SC_GameMessage(\"Second\");");
  EXPECT_EQ(m.MessageTriggers[0].x, 64);
  EXPECT_EQ(m.MessageTriggers[0].y, 0);
  EXPECT_EQ(m.MessageTriggers[1].text, "SC_GameMessage(\"First\");");
  EXPECT_EQ(m.MessageTriggers[1].x, 0);
  EXPECT_EQ(m.MessageTriggers[1].y, 32);
}

TEST_F(ClassicMapTest, NegativeCountsCountAsZero) {
  FillEditedMap(m);
  TestClassicMap c = SmallMap();
  c.skipped.clear();
  c.links.clear();
  c.texts.clear();
  // Nothing follows the planes: any of these read as positive runs off the end.
  c.skipCount = -1;
  c.linkCount = -1;
  c.textCount = -128;
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_TRUE(m.MessageTriggers.empty());
  EXPECT_EQ(m.Tiles.size(), 6u);

  // A negative text count with links present: no link names a text.
  c = SmallMap();
  c.textCount = -3;
  c.texts.clear();
  ASSERT_TRUE(Import(c)) << m.LastError;
  EXPECT_TRUE(m.MessageTriggers.empty());
}

TEST_F(ClassicMapTest, TileNumbersConvertToTheTileset) {
  const struct {
    int classic;
    int tile;
  } cases[] = {
      {0, 0},       {19, 19},     {20, 20},     {21, 20},     {22, 20},    {23, 20},
      {24, 24},     {599, 599},   {600, 0},     {1000, 0},    {1623, 0},   {1624, 600},
      {2000, 976},  {2047, 1023}, {2048, 0},    {65535, 0},
  };
  TestClassicMap c;
  c.width = (int)(sizeof cases / sizeof cases[0]);
  c.height = 1;
  for (const auto& k : cases) c.tiles.push_back(k.classic);
  ASSERT_TRUE(Import(c)) << m.LastError;
  ASSERT_EQ(m.Tiles.size(), (size_t)c.width);
  for (int i = 0; i < c.width; ++i)
    EXPECT_EQ(m.Tiles[i], cases[i].tile) << "classic tile " << cases[i].classic;
}

TEST_F(ClassicMapTest, LinksBecomeTriggersAtTheirCells) {
  TestClassicMap c;
  c.width = 100;
  c.height = 3;
  c.tiles.assign(300, 1);
  c.texts = {TestBytes("a"), TestBytes("b"), TestBytes("c")};
  // Text indices 5 and -1 name no text of three; 3 is one past the last.
  c.links = {{0, 250}, {5, 1}, {-1, 2}, {3, 3}, {2, 299}, {1, 0}};
  ASSERT_TRUE(Import(c)) << m.LastError;
  ASSERT_EQ(m.MessageTriggers.size(), 3u);
  const MessageTrigger& t = m.MessageTriggers[0];
  EXPECT_EQ(t.x, 1600);
  EXPECT_EQ(t.y, 64);
  EXPECT_EQ(t.width, 64);
  EXPECT_EQ(t.height, 64);
  EXPECT_EQ(t.text, "SC_GameMessage(\"a\");");
  EXPECT_EQ(m.MessageTriggers[1].x, 99 * 32);
  EXPECT_EQ(m.MessageTriggers[1].y, 2 * 32);
  EXPECT_EQ(m.MessageTriggers[1].text, "SC_GameMessage(\"c\");");
  EXPECT_EQ(m.MessageTriggers[2].x, 0);
  EXPECT_EQ(m.MessageTriggers[2].y, 0);
  // Cells above 32767 are unsigned.
  c.links = {{0, 65535}};
  ASSERT_TRUE(Import(c)) << m.LastError;
  ASSERT_EQ(m.MessageTriggers.size(), 1u);
  EXPECT_EQ(m.MessageTriggers[0].x, (65535 % 100) * 32);
  EXPECT_EQ(m.MessageTriggers[0].y, (65535 / 100) * 32);
}

TEST_F(ClassicMapTest, SpritesGoWhileOtherPlacementsStay) {
  FillEditedMap(m);
  StartZone zone3 = m.StartZones[3];
  ASSERT_TRUE(Import(SmallMap())) << m.LastError;
  EXPECT_TRUE(m.Sprites.empty());
  ASSERT_EQ(m.Objects.size(), 1u);
  EXPECT_EQ(m.Objects[0].x, 40);
  EXPECT_EQ(m.Objects[0].type, 2);
  ASSERT_EQ(m.Waypoints.size(), 1u);
  EXPECT_EQ(m.Waypoints[0].x, 100);
  ASSERT_EQ(m.PowerUps.size(), 1u);
  EXPECT_EQ(m.PowerUps[0].x, 8);
  EXPECT_EQ(m.StartZones[3].x, zone3.x);
  EXPECT_EQ(m.StartZones[3].height, zone3.height);
  // The triggers are the file's: the old one is gone.
  ASSERT_EQ(m.MessageTriggers.size(), 3u);
  for (const MessageTrigger& t : m.MessageTriggers) EXPECT_NE(t.text, "Old();");
}

// The statement as the game's script queue runs it, with the game-message
// function registered as the game does.
std::string* shownText = nullptr;
void ShowText(const std::string& text) {
  if (shownText) *shownText = text;
}

TEST_F(ClassicMapTest, MessageStatementsAlwaysCompileAndPassTheText) {
  asIScriptEngine* engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  ASSERT_NE(engine, nullptr);
  RegisterStdString(engine);
  ASSERT_GE(engine->RegisterGlobalFunction("void SC_GameMessage( const string &in MessageText)",
                                           asFUNCTION(ShowText), asCALL_CDECL),
            0);
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Plain words", "Plain words"},
      {"Say \"hi\"", "Say \"hi\""},
      {"C:\\MUB\\", "C:\\MUB\\"},
      {"\\\"", "\\\""},
      {"Two\nlines\ttab\rend", "Two\nlines\ttab\rend"},
      {std::string("a\x01" "b\x1b" "c\x1f" "d", 7), "abcd"},
      {"\");SC_EndLevel();//", "\");SC_EndLevel();//"},
      {"", ""},
  };
  // Bytes above 127 pass as they are; the script engine reads the string as
  // UTF-8 and a byte that is no UTF-8 as the Latin-1 letter it stands for.
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& k : cases) all.push_back({k.text, k.shown});
  all.push_back({"100% \xe9t\xe9 \x7f \xc3\xa9", "100% \xc3\xa9t\xc3\xa9 \x7f \xc3\xa9"});
  for (int from = 128; from < 256; from += 50) {
    std::string high;
    for (int b = from; b < from + 50 && b < 256; ++b) high += (char)b;
    all.push_back({high, ""});  // any text: it must compile and run
  }
  for (const auto& k : all) {
    TestClassicMap c = SmallMap();
    c.texts = {TestBytes(k.first)};
    c.links = {{0, 0}};
    ASSERT_TRUE(Import(c)) << m.LastError;
    ASSERT_EQ(m.MessageTriggers.size(), 1u);
    const std::string& statement = m.MessageTriggers[0].text;
    for (unsigned char ch : statement) EXPECT_GE(ch, 32) << statement;
    std::string shown = "(not run)";
    shownText = &shown;
    int r = ExecuteString(engine, statement.c_str());
    shownText = nullptr;
    EXPECT_EQ(r, asEXECUTION_FINISHED) << statement;
    if (!k.second.empty() || k.first.empty()) EXPECT_EQ(shown, k.second) << statement;
    else EXPECT_FALSE(shown.empty() || shown == "(not run)") << statement;
  }
  engine->ShutDownAndRelease();
}

TEST_F(ClassicMapTest, TheIdentificationIsCheckedWhole) {
  ASSERT_TRUE(Import(SmallMap())) << m.LastError;
  const std::string invalid = "ImportMub1Map: " + path + " is not a valid map file";
  // Any of its 44 bytes, the closing NUL included.
  for (int at : {0, 4, 20, 42, 43}) {
    TestClassicMap c = SmallMap();
    c.id[at] ^= 0x20;
    ExpectRefused(c.Build(), invalid);
  }
}

TEST_F(ClassicMapTest, EveryRefusalLeavesTheMapAndSaysWhy) {
  const std::string invalid = "ImportMub1Map: " + path + " is not a valid map file";
  auto with = [](auto change) {
    TestClassicMap c = SmallMap();
    change(c);
    return c.Build();
  };
  ExpectRefused(with([](TestClassicMap& c) { c.version = 3; }),
                "ImportMub1Map: " + path + " is an obselete map file");
  ExpectRefused(with([](TestClassicMap& c) { c.version = -1; }),
                "ImportMub1Map: " + path + " is an obselete map file");
  ExpectRefused(with([](TestClassicMap& c) { c.version = 5; }),
                "ImportMub1Map: " + path + " is an advanced map file");
  ExpectRefused(with([](TestClassicMap& c) { c.width = 0; }), invalid);
  ExpectRefused(with([](TestClassicMap& c) { c.height = -1; }), invalid);
  ExpectRefused(with([](TestClassicMap& c) { c.width = -32768; }), invalid);
  ExpectRefused(Bytes(), invalid);

  // A file cut short anywhere: in the header, either plane, the skipped
  // records, the links or the texts.
  TestClassicMap c = SmallMap();
  c.skipped = Bytes(8, 0);
  Bytes whole = c.Build();
  for (size_t length : {(size_t)43, (size_t)121, c.LowPlaneAt() + 3, c.SkippedAt() - 1,
                        c.SkippedAt() + 7, c.LinksAt() + 1, c.TextsAt() + 49,
                        whole.size() - 1})
    ExpectRefused(Bytes(whole.begin(), whole.begin() + (long)length), invalid);

  // A header claiming the largest size, with almost nothing behind it.
  ExpectRefused(with([](TestClassicMap& c) {
                  c.width = 32767;
                  c.height = 32767;
                }),
                invalid);
}

TEST_F(ClassicMapTest, PlanesThatCannotBeHadAreReported) {
  // 300 by 300 cells: each plane is one request of 90000 bytes.
  TestClassicMap c;
  c.width = 300;
  c.height = 300;
  c.tiles.assign(90000, 5);
  Bytes b = c.Build();
  for (int allowed : {0, 1}) {
    FillEditedMap(m);
    std::string before = Describe(m);
    TestWriteFile(path, b);
    failFrom = 90000;
    bigAllowed = allowed;
    bool ok = m.ImportMub1Map(path.c_str());
    failFrom = 0;
    EXPECT_FALSE(ok);
    EXPECT_EQ(m.LastError, allowed == 0 ? "ImportMub1Map: Unable to allocate TempTerrainData"
                                        : "ImportMub1Map: Unable to allocate TempTerrainMul");
    EXPECT_EQ(Describe(m), before);
  }
  ASSERT_TRUE(Import(b)) << m.LastError;
  EXPECT_EQ(m.Tiles.size(), 90000u);
}

TEST_F(ClassicMapTest, FilesThatCannotBeReadAreReported) {
  FillEditedMap(m);
  std::string before = Describe(m);
  std::string missing = folder.Path("none.map");
  EXPECT_FALSE(m.ImportMub1Map(missing.c_str()));
  EXPECT_EQ(m.LastError, "ImportMub1Map: Unable to open " + missing);
  // A folder opens on Linux but reads nothing.
  EXPECT_FALSE(m.ImportMub1Map(folder.dir.c_str()));
  EXPECT_EQ(m.LastError, "ImportMub1Map: " + folder.dir + " is not a valid map file");
  EXPECT_EQ(Describe(m), before);
}

}  // namespace
