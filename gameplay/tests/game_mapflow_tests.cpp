// Playing the map list: what each result of a map leads to, a map that does
// not load, and starting a map without a "Player" object type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "gameplay/game_mapflow.h"
#include "gameplay/gameclass.h"
#include "gameplay/tests/game_testlog.h"
#include "script/scriptqueue.h"

namespace {

// The steps of a scripted flow: the levels asked for and the results handed
// back in turn.
struct ScriptedFlow {
  std::vector<int> results;
  // Counts the results handed out, so a test can tell how many maps were really played.
  size_t next = 0;
  std::vector<int> levels;
  // Answer of every initMap step; false makes each map fail to start.
  bool loads = true;
  std::vector<std::string> told;  // what the player was told
};
// The scripted steps are free functions with no state of their own, so they reach the current
// test's script through this pointer. It is set in SetUp and null outside a test; a step called
// then would dereference null.
ScriptedFlow* flow = nullptr;

// The level is noted before the answer is given, so an attempt that fails is listed too.
bool ScriptedInit(GameClass&, int level) {
  flow->levels.push_back(level);
  return flow->loads;
}
// Once the script runs out the answer is GAME_QUIT, so a flow that plays on too long ends instead
// of looping. That answer leaves next alone; the extra map shows up in levels.
int ScriptedPlay(GameClass&) {
  return flow->next < flow->results.size() ? flow->results[flow->next++] : GAME_QUIT;
}
void ScriptedTell(const char* text) { flow->told.push_back(text); }

// Runs the map list with scripted steps in place of loading and playing. The map list, object
// types and view setting are globals shared with other tests, so they are saved before each test
// and put back after it.
class GameMapFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMaps = TheGameData.MapList;
    savedTypes = TheGameData.ObjectTypes;
    firstPerson = TheSettings.FirstPerson;
    log.Clear();
    game = std::make_unique<GameClass>();
    flow = &scripted;
  }
  void TearDown() override {
    TheGameData.MapList = savedMaps;
    TheGameData.ObjectTypes = savedTypes;
    TheSettings.FirstPerson = firstPerson;
    flow = nullptr;
  }
  void SetMapCount(int n) {
    TheGameData.MapList.assign(n, MapListEntry());
    // The folder does not exist, so the real loading step must fail on these entries.
    for (int i = 0; i < n; ++i) TheGameData.MapList[i].map = "no such folder/level" + std::to_string(i);
  }
  void Play() {
    GameMapFlow steps;
    steps.initMap = &ScriptedInit;
    steps.playMap = &ScriptedPlay;
    steps.tell = &ScriptedTell;
    Game_PlayMapList(*game, steps);
  }
  std::vector<std::string> Log() { return log.Lines(); }

  std::vector<MapListEntry> savedMaps;
  std::vector<ObjectType> savedTypes;
  bool firstPerson = false;
  // Declared before game and so destroyed after it: the log stays redirected while the game is
  // torn down.
  GameTestLog log;
  std::unique_ptr<GameClass> game;
  ScriptedFlow scripted;
};

struct FlowCase {
  const char* name;
  int maps;
  std::vector<int> results;
  std::vector<int> levels;  // the levels started, in order
  std::vector<std::string> log;
};

TEST_F(GameMapFlowTest, ResultsLeadThroughTheMapList) {
  // In the last row 2 leads from level 0 to level 1, 3 starts level 1 again, and 1 ends the game
  // there without "Well done".
  const FlowCase cases[] = {
      {"quit", 3, {GAME_QUIT}, {0}, {}},
      {"complete, then quit", 3, {GAME_LEVEL_COMPLETE, GAME_QUIT}, {0, 1}, {}},
      {"all complete", 3, {2, 2, 2}, {0, 1, 2}, {"Well done"}},
      {"one map complete", 1, {2}, {0}, {"Well done"}},
      {"replay after death", 2, {GAME_REPLAY, GAME_REPLAY, 2, 2}, {0, 0, 0, 1}, {"Well done"}},
      {"replay on the second map", 2, {2, 3, 1}, {0, 1, 1}, {}},
  };
  for (const FlowCase& c : cases) {
    // Assigned in place, so flow still points at it while the levels, results and messages of the
    // previous case are dropped.
    scripted = ScriptedFlow();
    scripted.results = c.results;
    log.Clear();
    SetMapCount(c.maps);
    Play();
    EXPECT_EQ(scripted.levels, c.levels) << c.name;
    EXPECT_EQ(Log(), c.log) << c.name;
    // Every scripted result was used, so the flow did not stop early.
    EXPECT_EQ(scripted.next, c.results.size()) << c.name;
    EXPECT_TRUE(scripted.told.empty()) << c.name;
  }
}

TEST_F(GameMapFlowTest, AMapThatDoesNotStartEndsTheGame) {
  SetMapCount(2);
  scripted.loads = false;
  // A result is waiting, so next staying at 0 proves that playMap was never called.
  scripted.results = {GAME_LEVEL_COMPLETE};
  Play();
  EXPECT_EQ(scripted.levels, std::vector<int>{0});
  EXPECT_EQ(scripted.next, 0u);  // nothing was played
  EXPECT_EQ(Log(), std::vector<std::string>{"Unable to load game map"});
}

// The player is told, not only the log.
TEST_F(GameMapFlowTest, AnEmptyMapListPlaysNothingAndSaysSo) {
  SetMapCount(0);
  game->gameStarted = 0;
  Play();
  EXPECT_TRUE(scripted.levels.empty());
  EXPECT_EQ(Log(), std::vector<std::string>{"Game_PlayGame: No maps in list"});
  EXPECT_EQ(scripted.told, std::vector<std::string>{"There are no maps to play: the map list (game\\MapList.ini) holds none"});
  EXPECT_EQ(game->gameStarted, 0);  // no new game either
}

TEST_F(GameMapFlowTest, ANewGameStartsAtTheFirstMapInTheTopDownView) {
  SetMapCount(3);
  // Leftovers of an earlier game, each different from the value expected after the start, so the
  // checks below show a real reset.
  game->mapIndex = 2;
  game->godMode = 1;
  TheSettings.FirstPerson = true;
  scripted.results = {GAME_QUIT};
  Play();
  EXPECT_EQ(scripted.levels, std::vector<int>{0});
  EXPECT_EQ(game->mapIndex, 0);
  EXPECT_EQ(game->godMode, 0);
  EXPECT_EQ(game->gameStarted, 1);
  EXPECT_FALSE(TheSettings.FirstPerson);
}

TEST_F(GameMapFlowTest, AMissingMapFileLogsItsErrorAndEndsTheGame) {
  // The real steps: the map file does not exist.
  SetMapCount(1);
  Game_PlayMapList(*game, Game_RealMapFlow());
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "AUD_PlayMusic: Unable to determine file type for ");  // the entry names no music
  EXPECT_FALSE(log[1].empty());  // the map's own error text
  EXPECT_EQ(log[2], "Unable to load game map");
}

// The two levels lie just outside the valid range 0..1 on either side.
TEST_F(GameMapFlowTest, InitMapRefusesLevelsOutsideTheList) {
  SetMapCount(2);
  EXPECT_FALSE(game->InitMap(-1));
  EXPECT_FALSE(game->InitMap(2));
  EXPECT_TRUE(Log().empty());  // nothing loaded, nothing logged
}

TEST_F(GameMapFlowTest, StartMapWithoutAPlayerTypeLogsAndChangesNothing) {
  // An empty list and one with only other names must fail alike.
  const std::vector<std::vector<std::string>> typeLists = {{}, {"Tank", "Turret"}};
  for (const std::vector<std::string>& names : typeLists) {
    TheGameData.ObjectTypes.clear();
    for (const std::string& n : names) {
      TheGameData.ObjectTypes.emplace_back();
      TheGameData.ObjectTypes.back().name = n;
    }
    log.Clear();
    game->objects.assign(2, GameObject());
    // Set beforehand to show that StartMap clears it even when it then fails.
    SC_LevelComplete = true;
    EXPECT_FALSE(game->StartMap());
    EXPECT_EQ(Log(), std::vector<std::string>{"StartMap: No object type named \"Player\""});
    EXPECT_EQ(game->objects.size(), 2u);
    EXPECT_FALSE(SC_LevelComplete);
  }
}

// Tiles are 32 units wide: x 40..70 gives columns 1 to 2, and z 70..80 stays in row 2. Results are
// inclusive tile indices, at most 9 and 7 on this 10 by 8 map.
TEST_F(GameMapFlowTest, TileRangeOfARectIsClampedToTheMap) {
  game->map.Width = 10;
  game->map.Height = 8;
  struct {
    int x, z, w, h;
    int x1, y1, x2, y2;
  } cases[] = {
      {40, 70, 30, 10, 1, 2, 2, 2},
      {-50, 10, 60, 10, 0, 0, 0, 0},      // partly left of the map
      {400, 500, 20, 20, 9, 7, 9, 7},     // wholly beyond it
      {0, 0, 320, 256, 0, 0, 9, 7},       // the whole map
  };
  for (const auto& c : cases) {
    int x1, y1, x2, y2;
    game->GetTileRangeOfRect(c.x, c.z, c.w, c.h, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
    EXPECT_EQ(x2, c.x2);
    EXPECT_EQ(y2, c.y2);
  }
}

}  // namespace
