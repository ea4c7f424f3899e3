// What the player's object sets off: tile events, message triggers, the
// removal of power-ups taken, strafing, and walking into walls.
#include <gtest/gtest.h>

#include "gameplay/tests/objects_test_support.h"

using PlayerMoved = ObjectsTest;

TEST_F(PlayerMoved, TwoEventTilesQueueBothEventsOnOneTick) {
  SetTile(2, 3, TILE_NUM_EVENT);
  SetTile(3, 3, TILE_NUM_EVENT2);
  int p = SpawnPlayer(89, 100);  // after one step: x 88..104, z 100..116
  Obj(p).orientation.y = 192;     // faces -x
  Obj(p).wantedOrientation.y = 192;
  Obj(p).SetWantedSpeed(2);
  TheGame.RebuildObjectGrid();
  Obj(p).Think();
  EXPECT_FLOAT_EQ(Obj(p).position.x, 88);
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{"OnPlayerOverTile_3(2,3)", "OnPlayerOverTile_4(3,3)"}));
}

TEST_F(PlayerMoved, StandingStillRaisesNothing) {
  SetTile(2, 3, TILE_NUM_EVENT);
  int p = SpawnPlayer(88, 100);
  TheGame.RebuildObjectGrid();
  Obj(p).Think();
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PlayerMoved, WalkingIntoAWallRaisesTheTileEventsThere) {
  SetTile(3, 3, TILE_NUM_EVENT);
  SetTile(3, 2, TILE_NUM_WALL);
  int p = SpawnPlayer(100, 96);  // heading 0: the wall is just ahead
  Obj(p).SetWantedSpeed(2);
  TheGame.RebuildObjectGrid();
  Obj(p).Think();
  EXPECT_FLOAT_EQ(Obj(p).position.z, 96);
  EXPECT_EQ(Queued(), std::vector<std::string>{"OnPlayerOverTile_3(3,3)"});
}

TEST_F(PlayerMoved, MessageTriggersFireOncePerMap) {
  MapClass& map = TheGame.map;
  map.AddMessageTrigger(100, 100);  // 64 by 64
  map.MessageTriggers.back().text = "TriggerA();";
  map.AddMessageTrigger(250, 200);
  map.MessageTriggers.back().text = "TriggerB();";
  int p = SpawnPlayer(60, 120);
  Obj(p).OnPlayerMoved(Obj(p).position);  // x 60..76: short of the trigger
  EXPECT_TRUE(Queued().empty());
  Obj(p).position.x = 84;  // x 84..100: touching counts
  Obj(p).OnPlayerMoved(Obj(p).position);
  Obj(p).OnPlayerMoved(Obj(p).position);
  EXPECT_EQ(Queued(), std::vector<std::string>{"TriggerA();"});
  ASSERT_EQ(map.MessageTriggers.size(), 1u);
  EXPECT_EQ(map.MessageTriggers[0].text, "TriggerB();");
}

TEST_F(PlayerMoved, StrafingMovesSideways) {
  int p = SpawnPlayer(100, 100);
  Obj(p).SetWantedStrafe(3);
  TheGame.RebuildObjectGrid();
  Obj(p).Think();  // strafe speed 1
  Obj(p).Think();  // 2
  EXPECT_FLOAT_EQ(Obj(p).position.x, 103);
  EXPECT_FLOAT_EQ(Obj(p).position.z, 100);
  Obj(p).SetWantedStrafe(-3);
  for (int i = 0; i < 4; ++i) Obj(p).Think();  // 1, 0, -1, -2
  EXPECT_FLOAT_EQ(Obj(p).position.x, 103 + 1 - 1 - 2);
}

// Power-ups taken in one step go from the highest index down, whatever
// order they were listed in.
TEST_F(PlayerMoved, TakenPowerUpsAreRemovedHighestFirst) {
  struct Case {
    std::vector<int> taken;
    std::vector<float> left;  // x of the power-ups that stay
  } cases[] = {
      {{1, 3, 0}, {2, 4}},
      {{0, 4}, {1, 2, 3}},
      {{2, 2}, {0, 1, 3, 4}},  // listed twice, removed once
      {{}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    TheGame.powerUps.clear();
    for (int i = 0; i < 5; ++i) {
      TheGame.powerUps.emplace_back();
      TheGame.powerUps.back().position.x = (float)i;
      TheGame.powerUps.back().powerUpType = &TheGameData.PowerUpTypes[0];
    }
    GO_RemoveTakenPowerUps(c.taken);
    std::vector<float> left;
    for (const PowerUpObject& p : TheGame.powerUps) left.push_back(p.position.x);
    EXPECT_EQ(left, c.left);
  }
  // The grid is rebuilt: it lists the power-ups that stay.
  GO_RemoveTakenPowerUps({4, 0});
  std::vector<int> found;
  TheGame.GetPowerUpsInRect(&found, 0, 0, 100, 100);
  EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));
}

TEST_F(PlayerMoved, PowerUpsUnderThePlayerAreTakenUntilTheItemIsFull) {
  TheGameData.ItemTypes[0].max = 2;
  TheGameData.PowerUpTypes[0].CreditItem = 0;
  TheGameData.PowerUpTypes[0].CreditCount = 1;
  int p = SpawnPlayer(100, 100);  // x 100..116, z 100..116
  for (float x : {100.0f, 104.0f, 108.0f, 250.0f}) {
    TheGame.powerUps.emplace_back();
    TheGame.powerUps.back().powerUpType = &TheGameData.PowerUpTypes[0];
    TheGame.powerUps.back().position.x = x;
    TheGame.powerUps.back().position.z = 100;
  }
  TheGame.RebuildPowerUpGrid();
  Obj(p).OnPlayerMoved(Obj(p).position);
  EXPECT_EQ(TheGame.player.itemCounts[0], 2);
  std::vector<float> left;
  for (const PowerUpObject& u : TheGame.powerUps) left.push_back(u.position.x);
  EXPECT_EQ(left, (std::vector<float>{108, 250}));  // the third was refused: the item is full
}
