#include <gtest/gtest.h>

#include <vector>

#include "gameplay/tests/player_fixture.h"

using namespace fixture;

namespace {

class PowerUps : public PlayerGame {};

TEST_F(PowerUps, InitPlacesItAndDrawsItsBobbing) {
  // Draws: leg (odd: 1), x sign (even: +), x size, z sign (odd: -), z size.
  RandQueue() = {7, 4, 6, 3, 9};
  PowerUpObject p;
  p.Init(96, 128, 2);
  EXPECT_EQ(p.position.x, 96);
  EXPECT_EQ(p.position.y, 40);
  EXPECT_EQ(p.position.z, 128);
  EXPECT_EQ(p.orientation.x.angle, 0);
  EXPECT_EQ(p.orientation.y.angle, 64);
  EXPECT_EQ(p.orientation.z.angle, 64);
  EXPECT_EQ(p.powerUpType, &TheGameData.PowerUpTypes[2]);
  EXPECT_EQ(p.bobState, 1);
  EXPECT_EQ(p.bobX, 2);   // 6 % 4
  EXPECT_EQ(p.bobY, 0);
  EXPECT_EQ(p.bobZ, -1);  // -(9 % 4)
  EXPECT_EQ(p.spin, 0);

  RandQueue() = {2, 1, 3, 0, 0};
  p.Init(0, 0, 7);  // names no type
  EXPECT_EQ(p.bobState, 2);
  EXPECT_EQ(p.bobX, -3);
  EXPECT_EQ(p.bobZ, 0);
  EXPECT_EQ(p.powerUpType, nullptr);
}

TEST_F(PowerUps, BobsRoundASquare) {
  PowerUpObject p;
  p.Init(100, 100, 1);
  p.bobX = p.bobZ = 0;
  p.bobState = 2;
  // From leg 2 with bobZ 0: five steps of 0.8 reach 4 and turn into leg 3.
  for (int i = 0; i < 4; ++i) p.Animate();
  EXPECT_EQ(p.bobState, 2);
  p.Animate();
  EXPECT_NEAR(p.bobZ, 4.0f, 1e-5f);
  EXPECT_EQ(p.bobState, 3);
  // Then round the square: legs 3, 1, 4, 2 again and again, never further
  // than one step beyond 4 units from its place.
  std::vector<int> order;
  for (int i = 0; i < 200; ++i) {
    const int before = p.bobState;
    p.Animate();
    if (p.bobState != before) order.push_back(p.bobState);
    EXPECT_LE(p.bobX, 4.8f + 1e-4f);
    EXPECT_GE(p.bobX, -4.8f - 1e-4f);
    EXPECT_LE(p.bobZ, 4.8f + 1e-4f);
    EXPECT_GE(p.bobZ, -4.8f - 1e-4f);
  }
  ASSERT_GE(order.size(), 8u);
  const int cycle[] = {1, 4, 2, 3};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], cycle[i % 4]) << i;
  EXPECT_EQ(p.bobY, 0);

  const float x = p.bobX, z = p.bobZ;
  p.bobState = 9;  // a leg outside 1..4 moves nothing
  p.Animate();
  EXPECT_EQ(p.bobX, x);
  EXPECT_EQ(p.bobZ, z);
}

TEST_F(PowerUps, FirstPersonSpinsAndFreezesTheBobbing) {
  PowerUpObject p;
  p.Init(100, 100, 1);
  p.bobX = 1.6f;
  p.bobZ = -2.4f;
  p.bobState = 1;
  TheSettings.FirstPerson = true;
  for (int i = 0; i < 100; ++i) p.Animate();
  EXPECT_EQ(p.spin, 300 % 256);
  EXPECT_EQ(p.bobX, 1.6f);
  EXPECT_EQ(p.bobZ, -2.4f);
  TheSettings.FirstPerson = false;
  p.Animate();  // resumes where it was
  EXPECT_NEAR(p.bobZ, -3.2f, 1e-5f);
  EXPECT_EQ(p.spin, 300 % 256);
}

// The player drives over power-ups: each credits its item and goes, a full
// item leaves its power-up lying.
TEST_F(PowerUps, DrivingOverOneTakesItUnlessTheItemIsFull) {
  GameObject& o = SpawnPlayer(100, 100, 0);
  // The player's object covers x and z 100 to 120.
  game.SpawnPowerUp(123, 105, 2);  // 5 bullets, just to the right of the player
  game.SpawnPowerUp(110, 200, 2);  // out of the way
  game.powerUps[0].bobX = -4;      // its pick-up area moves with it, to x 119
  game.powerUps[0].bobZ = 0;
  game.powerUps[1].bobX = game.powerUps[1].bobZ = 0;
  game.RebuildPowerUpGrid();
  player.itemCounts[ITEM_BULLETS] = 397;
  // Without the bobbing it would lie out of reach.
  game.powerUps[0].bobX = 0;
  game.RebuildPowerUpGrid();
  o.OnPlayerMoved(o.position);
  ASSERT_EQ(player.itemCounts[ITEM_BULLETS], 397);
  game.powerUps[0].bobX = -4;
  game.RebuildPowerUpGrid();
  o.OnPlayerMoved(o.position);
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 400);
  ASSERT_EQ(game.powerUps.size(), 1u);
  EXPECT_EQ(game.powerUps[0].position.z, 200);

  // Full: the power-up stays.
  game.SpawnPowerUp(105, 95, 2);
  game.powerUps[1].bobX = game.powerUps[1].bobZ = 0;
  game.RebuildPowerUpGrid();
  o.OnPlayerMoved(o.position);
  EXPECT_EQ(game.powerUps.size(), 2u);
  EXPECT_EQ(player.itemCounts[ITEM_BULLETS], 400);
}

}  // namespace
