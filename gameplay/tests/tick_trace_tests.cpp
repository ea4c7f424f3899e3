// A crowded seeded world run for a few hundred ticks: every object's
// position, headings and hit points and every queued statement, tick by
// tick, must match the trace in data/tick_trace.txt exactly. Any change to
// the think step, the moves or the collision tests that alters who hits
// whom, or in what order, shows here.
//
// MUB_WRITE_TICK_TRACE=<file> writes the trace instead of comparing it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/tests/objects_test_support.h"
#include "platform/plat_clock.h"
#include "platform/plat_random.h"
#include "script/scriptqueue.h"
#include "tests/support/cpp/test_model.h"

namespace {

const int kTicks = 300;
const int kObjects = 320;
const int kMapWidth = 48, kMapHeight = 36;

unsigned seed = 1;
int TraceRand() {
  seed = seed * 1103515245u + 12345u;
  return (int)((seed >> 16) & 0x7fff);
}

// The game clock: 45 ticks a second, so weapons fire on their intervals.
int64_t fakeMillis = 0;
PLAT_UtcTime FakeUtc() {
  PLAT_UtcTime t{};
  int64_t ms = fakeMillis;
  t.year = 2026;
  t.month = 6;
  t.day = 1;
  t.hour = (int)(ms / 3600000 % 24);
  t.minute = (int)(ms / 60000 % 60);
  t.second = (int)(ms / 1000 % 60);
  t.millisecond = (int)(ms % 1000);
  return t;
}

uint64_t Fnv(uint64_t h, const std::string& s) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ObjectLine(const GameObject& o) {
  char line[256];
  snprintf(line, sizeof line, "%d %d %.9g %.9g %.9g %.9g %.9g %.9g %d %d %d", o.id, o.typeIndex,
           o.position.x, o.position.y, o.position.z, o.orientation.y.angle,
           o.wantedOrientation.y.angle, o.speed, o.hits, o.blockedTicks, o.dead ? 1 : 0);
  return line;
}

class TickTrace : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    if (HasFatalFailure()) return;
    seed = 20261226u;
    PLAT_SetRandSource(TraceRand);
    fakeMillis = 0;
    PLAT_SetUtcSource(FakeUtc);

    GameData& data = TheGameData;
    // Two more sizes: a long tank and a small drone.
    ObjectType longTank = data.ObjectTypes[TYPE_TANK];
    longTank.name = "Long";
    TestSetBox(longTank.model, 30, 10, 12);
    longTank.AttackRange = 160;
    data.ObjectTypes.push_back(longTank);
    ObjectType small = data.ObjectTypes[TYPE_DRONE];
    small.name = "Small";
    TestSetBox(small.model, 8, 6, 8);
    data.ObjectTypes.push_back(small);
    for (ObjectClass& k : data.ObjectClasses) k.SpeedUpRate = k.SlowDownRate = 0.5f;

    GameClass& game = TheGame;
    MapClass& map = game.map;
    map.Width = kMapWidth;
    map.Height = kMapHeight;
    map.WorldWidth = kMapWidth * MAP_TILE_SIZE;
    map.WorldHeight = kMapHeight * MAP_TILE_SIZE;
    map.Tiles.assign((size_t)kMapWidth * kMapHeight, TILE_NUM_LAND);
    for (int i = 0; i < 70; ++i)
      map.Tiles[(size_t)(TraceRand() % (kMapWidth * kMapHeight))] = TILE_NUM_WALL;
    for (int tz = 20; tz < 30; ++tz)
      for (int tx = 30; tx < 44; ++tx) SetTile(tx, tz, TILE_NUM_WATER);
    game.cellWidth = SG_CellSize(map.WorldWidth, GRID_COLUMNS);
    game.cellHeight = SG_CellSize(map.WorldHeight, GRID_ROWS);

    // Two waypoint chains round the map.
    const int points[][4] = {{1, 200, 200, 2}, {2, 1300, 300, 3}, {3, 900, 1000, 1},
                             {4, 300, 900, 5}, {5, 700, 150, 4}};
    for (const auto& p : points) {
      Waypoint w;
      w.id = p[0];
      w.x = p[1];
      w.y = p[2];
      w.nextId = p[3];
      map.Waypoints.push_back(w);
    }
    map.UpdateWaypointNumbers();

    const int types[] = {TYPE_TANK, TYPE_TANK,    TYPE_GUNSHIP, TYPE_DRONE, TYPE_TURRET,
                         TYPE_BOAT, TYPE_NEUTRAL, TYPE_TALL,    8,          9};
    for (int i = 0; i < kObjects; ++i) {
      int type = types[i % 10];
      float x, z;
      if (type == TYPE_BOAT) {
        x = (float)(30 * 32 + TraceRand() % (13 * 32));
        z = (float)(20 * 32 + TraceRand() % (9 * 32));
      } else {
        x = (float)(TraceRand() % (map.WorldWidth - 40));
        z = (float)(TraceRand() % (map.WorldHeight - 40));
      }
      int waypoint = i % 7 == 0 ? 1 + i % 5 : -1;
      int index = game.SpawnObject(type, x, z, (uint8_t)(TraceRand() % 256), 0, waypoint, false,
                                   i + 1);
      ASSERT_GE(index, 0);
      game.objects[index].active = true;
    }
  }

  void TearDown() override {
    PLAT_SetUtcSource(nullptr);
    ObjectsTest::TearDown();
  }

  int statements = 0;

  // One line a tick: the object and statement counts and a hash of every
  // object and statement; then the objects at the end, one line each.
  std::vector<std::string> Run() {
    GameClass& game = TheGame;
    std::vector<std::string> trace;
    for (int tick = 1; tick <= kTicks; ++tick) {
      fakeMillis += 22;
      // Some damage, so hit points change and objects die, sink and go.
      if (tick % 5 == 0 && !game.objects.empty()) {
        const GameObject& o = game.objects[(size_t)(tick * 37) % game.objects.size()];
        game.ApplyDamageToArea((int)o.GetCentreX(), (int)o.GetCentreY(), (int)o.GetCentreZ(), 20,
                               30, -1);
      }
      Tick();
      uint64_t h = 14695981039346656037ull;
      for (const GameObject& o : game.objects) h = Fnv(h, ObjectLine(o) + "\n");
      const std::vector<std::string> queued = Queued();
      statements += (int)queued.size();
      for (const std::string& s : queued) h = Fnv(h, s + "\n");
      ClearQueue();
      char line[128];
      snprintf(line, sizeof line, "tick %d objects %d statements %d hash %016" PRIx64, tick,
               (int)game.objects.size(), (int)queued.size(), h);
      trace.push_back(line);
    }
    for (const GameObject& o : game.objects) trace.push_back(ObjectLine(o));
    return trace;
  }
};

std::string TracePath() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/data/tick_trace.txt";
}

TEST_F(TickTrace, CrowdedWorldMatchesTheRecordedTrace) {
  // Scripts stay off: the statements are read from the queue each tick.
  TheGame.PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT] = 0;
  const std::vector<std::string> trace = Run();

  if (const char* out = std::getenv("MUB_WRITE_TICK_TRACE")) {
    std::ofstream file(out, std::ios::binary);
    for (const std::string& line : trace) file << line << "\n";
    ASSERT_TRUE(file.good()) << out;
    GTEST_SKIP() << "trace written to " << out;
  }

  std::ifstream file(TracePath(), std::ios::binary);
  ASSERT_TRUE(file.good()) << TracePath();
  std::vector<std::string> expected;
  for (std::string line; std::getline(file, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), trace.size());
  for (size_t i = 0; i < trace.size(); ++i)
    ASSERT_EQ(expected[i], trace[i]) << "first difference at line " << i + 1;

  // The world really was busy: objects died and went, and weapons fired.
  EXPECT_LT(TheGame.objects.size(), (size_t)kObjects);
  EXPECT_GT(statements, 100);
}

}  // namespace
