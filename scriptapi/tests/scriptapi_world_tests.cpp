// The script API's layer over the game in play: camera, map tiles, objects,
// sprites, projectiles, damage, power-ups and items, against a small game
// set up with the game's own functions.
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "gameplay/gameclass.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptmodule.h"
#include "script/scriptqueue.h"
#include "scriptapi/tests/script_game_support.h"

namespace {

using ScriptWorldTest = ScriptGameTest;

// The number 7 is also written out in the script handler OnObjectDie_7 and in the expected event
// texts, and the spawn test counts on 8 being the next free ID after it. Changing either constant
// means changing those too.
const int kTank = 7;
const int kPlayer = 8;

TEST_F(ScriptWorldTest, CameraFunctionsSetTheController) {
  // A reference to the live controller, so each check below sees the effect of the call just
  // before it.
  CameraController& c = TheGame.cameraControl;
  SC_SetCameraTarget_Object(5);
  EXPECT_EQ(c.targetMode, CAMERA_TARGET_OBJECT);
  EXPECT_EQ(c.targetObjectId, 5);
  SC_SetCameraTarget_Coords(10, -20, 30);
  EXPECT_EQ(c.targetMode, CAMERA_TARGET_POINT);
  EXPECT_EQ(c.targetPoint.x, 10.0f);
  EXPECT_EQ(c.targetPoint.y, -20.0f);
  EXPECT_EQ(c.targetPoint.z, 30.0f);
  EXPECT_EQ(c.targetObjectId, 5);  // the point mode leaves the object alone

  SC_SetCameraUpVector(0, 0, -1);
  EXPECT_EQ(c.upVector.x, 0.0f);
  EXPECT_EQ(c.upVector.z, -1.0f);
  SC_SetCameraPos_AboveTarget();
  EXPECT_EQ(c.positionMode, CAMERA_POSITION_ABOVE);
  SC_SetCameraPos_Coords(1, 2, 3);
  EXPECT_EQ(c.positionMode, CAMERA_POSITION_POINT);
  EXPECT_EQ(c.positionPoint.y, 2.0f);

  // Only the low byte of the angle is kept: 300 becomes 44, 256 becomes 0 and -1 becomes 255.
  // Distance and height offset are stored as given, a negative offset included.
  struct Case {
    int dist, angle, offset, byteAngle;
  } cases[] = {{200, 300, 15, 44}, {150, -1, 0, 255}, {0, 256, -4, 0}, {90, 64, 7, 64}};
  for (const Case& k : cases) {
    SC_SetCameraPos_FollowTarget(k.dist, k.angle, k.offset);
    EXPECT_EQ(c.positionMode, CAMERA_POSITION_FOLLOW);
    EXPECT_EQ(c.followDistance, k.dist);
    EXPECT_EQ(c.followAngle, k.byteAngle) << k.angle;
    EXPECT_EQ(c.followHeightOffset, k.offset);
  }

  // The pitch is set to something other than zero first, so that the reset by SC_ReleaseCamera can
  // be seen.
  TheGame.player.firstPersonPitch = Angle(30.0f);
  SC_ReleaseCamera();
  EXPECT_EQ(c.targetMode, CAMERA_TARGET_PLAYER);
  EXPECT_EQ(c.positionMode, CAMERA_POSITION_DEFAULT);
  EXPECT_EQ(TheGame.player.firstPersonPitch.angle, 0.0f);
}

// Tile numbers run from 0 to 1023, and on this map x runs from 0 to 7 and y from 0 to 5. The case
// 7, 5, 1023 is the last valid value of all three, and the cases after it step just outside.
TEST_F(ScriptWorldTest, SetMapTileChecksTheTileThenTheCell) {
  struct Case {
    int x, y, tile;
    const char* message;  // null: the tile is set
  } cases[] = {
      {1, 1, 5, nullptr},
      {0, 0, 0, nullptr},
      {7, 5, 1023, nullptr},
      {1, 1, 1024, "SC_SetMapTile: 1024 is not a valid tile number"},
      {1, 1, -1, "SC_SetMapTile: -1 is not a valid tile number"},
      {8, 0, 3, "SC_SetMapTile: Tile coords 8, 0 are not within the map"},
      {-1, 2, 3, "SC_SetMapTile: Tile coords -1, 2 are not within the map"},
      {0, 6, 3, "SC_SetMapTile: Tile coords 0, 6 are not within the map"},
      // Both wrong: only the tile is reported.
      {99, -7, 5000, "SC_SetMapTile: 5000 is not a valid tile number"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since the tiles set by earlier cases stay in the map.
    std::vector<uint16_t> before = TheGame.map.Tiles;
    // The calls here do not pass through SC_RunScriptQueue, which otherwise clears the flag, so it
    // is cleared by hand.
    SC_MapChanged = false;
    ClearLog();
    SC_SetMapTile(c.x, c.y, c.tile);
    if (c.message) {
      EXPECT_EQ(Log(), std::vector<std::string>{c.message});
      EXPECT_EQ(TheGame.map.Tiles, before);
      EXPECT_FALSE(SC_MapChanged);
    } else {
      EXPECT_TRUE(Log().empty());
      EXPECT_EQ(TheGame.map.GetTerrainTile(c.x, c.y), c.tile);
      EXPECT_TRUE(SC_MapChanged);
    }
  }
}

TEST_F(ScriptWorldTest, ATileChangeFromAScriptIsFlaggedForTheRebuild) {
  Write("base/game/game.c", "void Paint() { SC_SetMapTile(2, 3, 161); SC_SetMapTile(3, 3, 161); }\n");
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled);
  SC_AddScriptToQueue("Paint();", false);
  SC_RunScriptQueue();
  // The flag outlives the run that set it, so a caller can still read it after SC_RunScriptQueue
  // has returned.
  EXPECT_TRUE(SC_MapChanged);
  EXPECT_EQ(TheGame.map.GetTerrainTile(2, 3), 161);
  EXPECT_EQ(TheGame.map.GetTerrainTile(3, 3), 161);
  // The next run starts with the flag clear.
  SC_AddScriptToQueue("SC_Rand(3);", false);
  // The statement changes no tile, so a flag left over from the run before would show here.
  SC_RunScriptQueue();
  EXPECT_FALSE(SC_MapChanged);
}

// Calls the functions with ID 99, which no object has, while a real tank stands by to show that no
// other object is changed instead. The setters return nothing, so their wrappers return 0 to share
// one signature with the getters.
TEST_F(ScriptWorldTest, EveryObjectFunctionReportsAnUnknownIdAndReturnsZero) {
  Spawn(1, 40, 40, kTank);
  // A copy and not a reference, so that it keeps the values from before the calls.
  const GameObject saved = Object(kTank);
  struct Case {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"SC_BindObjectToWaypoint", [] { SC_BindObjectToWaypoint(99, 1); return 0; }},
      {"SC_SetObjectCoords", [] { SC_SetObjectCoords(99, 5, 5, true); return 0; }},
      {"SC_SetObjectAngle", [] { SC_SetObjectAngle(99, 5); return 0; }},
      {"SC_SetObjectIndestructible", [] { SC_SetObjectIndestructible(99, 1); return 0; }},
      {"SC_GetObjectIndestructible", [] { return SC_GetObjectIndestructible(99); }},
      {"SC_SetObjectNoTarget", [] { SC_SetObjectNoTarget(99, 1); return 0; }},
      {"SC_GetObjectNoTarget", [] { return SC_GetObjectNoTarget(99); }},
      {"SC_SetObjectNoAttack", [] { SC_SetObjectNoAttack(99, 1); return 0; }},
      {"SC_GetObjectNoAttack", [] { return SC_GetObjectNoAttack(99); }},
      {"SC_SetObjectActive", [] { SC_SetObjectActive(99, 1); return 0; }},
      {"SC_GetObjectActive", [] { return SC_GetObjectActive(99); }},
      {"SC_SetObjectHits", [] { SC_SetObjectHits(99, 0); return 0; }},
      {"SC_GetObjectHits", [] { return SC_GetObjectHits(99); }},
      {"SC_SetObjectHidden", [] { SC_SetObjectHidden(99, 1); return 0; }},
      {"SC_GetObjectHidden", [] { return SC_GetObjectHidden(99); }},
      {"SC_SetObjectMaxSpeed", [] { SC_SetObjectMaxSpeed(99, 9); return 0; }},
      {"SC_GetObjectMaxSpeed", [] { return SC_GetObjectMaxSpeed(99); }},
  };
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_EQ(c.call(), 0) << c.name;
    // The whole log is compared, so a second message from the same call would fail as well.
    EXPECT_EQ(Log(), std::vector<std::string>{std::string(c.name) + ": Object ID not found 99"});
  }
  const GameObject& now = Object(kTank);
  EXPECT_EQ(now.hits, saved.hits);
  EXPECT_EQ(now.position.x, saved.position.x);
  EXPECT_EQ(now.maxSpeed, saved.maxSpeed);
  EXPECT_FALSE(now.dead || now.hidden || now.indestructible || now.noTarget || now.noAttack);
}

// The pointer to member lets one loop check each flag both in the object and through its getter.
TEST_F(ScriptWorldTest, FlagFunctionsStoreNonZeroAndReadBackZeroOrOne) {
  Spawn(1, 40, 40, kTank);
  struct Case {
    const char* name;
    void (*set)(int, int);
    int (*get)(int);
    bool GameObject::*flag;
  } cases[] = {
      {"indestructible", SC_SetObjectIndestructible, SC_GetObjectIndestructible,
       &GameObject::indestructible},
      {"noTarget", SC_SetObjectNoTarget, SC_GetObjectNoTarget, &GameObject::noTarget},
      {"noAttack", SC_SetObjectNoAttack, SC_GetObjectNoAttack, &GameObject::noAttack},
      {"active", SC_SetObjectActive, SC_GetObjectActive, &GameObject::active},
      {"hidden", SC_SetObjectHidden, SC_GetObjectHidden, &GameObject::hidden},
  };
  for (const Case& c : cases) {
    // Any value but 0 sets the flag, negative ones included, and the getter reduces it to 1:
    // storing 7 reads back as 1. The sequence sets and clears the flag twice.
    for (int value : {7, -1, 0, 1, 0}) {
      c.set(kTank, value);
      EXPECT_EQ(Object(kTank).*c.flag, value != 0) << c.name << " " << value;
      EXPECT_EQ(c.get(kTank), value != 0 ? 1 : 0) << c.name << " " << value;
    }
  }
  EXPECT_TRUE(Log().empty());
}

// Setting the flag drops the target, withdraws permission to fire and lets a tank that had stopped
// to attack drive on at its maximum speed of 3.
TEST_F(ScriptWorldTest, NoAttackStopsAnAttackOnlyWhenSet) {
  Spawn(1, 40, 40, kTank);
  // The reference points into TheGame.objects and would dangle if a spawn made the list grow, so
  // no object is added after it is taken.
  GameObject& o = Object(kTank);
  auto attacking = [&o] {
    o.hasTarget = true;
    o.canFire = true;
    o.wantedSpeed = 0;
  };
  attacking();
  SC_SetObjectNoAttack(kTank, 0);
  EXPECT_TRUE(o.hasTarget);
  EXPECT_TRUE(o.canFire);
  EXPECT_EQ(o.wantedSpeed, 0.0f);
  SC_SetObjectNoAttack(kTank, 1);
  EXPECT_FALSE(o.hasTarget);
  EXPECT_FALSE(o.canFire);
  EXPECT_EQ(o.wantedSpeed, 3.0f);  // back to its maximum
  attacking();
  SC_SetObjectNoAttack(kTank, 0);  // clearing touches nothing else
  EXPECT_TRUE(o.hasTarget);
  EXPECT_FALSE(o.noAttack);
}

// The low byte of 300 is 44, that of INT_MIN is 0 and that of INT_MAX is 255. The wanted heading
// is set along with the current one, so the two agree after the call.
TEST_F(ScriptWorldTest, AngleTakesTheLowByteForHeadingAndWantedHeading) {
  Spawn(1, 40, 40, kTank);
  struct Case {
    int angle;
    float expected;
  } cases[] = {{64, 64}, {256, 0}, {-1, 255}, {300, 44}, {INT_MIN, 0}, {INT_MAX, 255}};
  for (const Case& c : cases) {
    SC_SetObjectAngle(kTank, c.angle);
    EXPECT_EQ(Object(kTank).orientation.y.angle, c.expected) << c.angle;
    EXPECT_EQ(Object(kTank).wantedOrientation.y.angle, c.expected) << c.angle;
  }
}

// An object's position is its corner. To centre the tank on 100, 60 the call takes off half its
// size: 100 - 20 = 80 and 60 - 15 = 45. The height is not touched in either mode.
TEST_F(ScriptWorldTest, CoordsPlaceTheCornerOrTheCentre) {
  Spawn(1, 40, 40, kTank);  // a model 40 wide and 30 deep
  GameObject& o = Object(kTank);
  float y = o.position.y;
  SC_SetObjectCoords(kTank, 100, 60, false);
  EXPECT_EQ(o.position.x, 100.0f);
  EXPECT_EQ(o.position.z, 60.0f);
  SC_SetObjectCoords(kTank, 100, 60, true);
  EXPECT_EQ(o.position.x, 80.0f);
  EXPECT_EQ(o.position.z, 45.0f);
  EXPECT_EQ(o.GetCentreX(), 100.0f);
  EXPECT_EQ(o.GetCentreZ(), 60.0f);
  EXPECT_EQ(o.position.y, y);
}

TEST_F(ScriptWorldTest, HitsBelowOneKillOnceWithTheDeathEvents) {
  Write("base/game/game.c",
        "void OnObjectTypeDie(int type, int id, float x, float y, float z) {\n"
        "  SC_ConsoleMessage(\"died \" + type + \" \" + id + \" at \" + x + \",\" + z);\n"
        "}\n"
        "void OnObjectDie_7() { SC_ConsoleMessage(\"tank seven\"); }\n");
  SC_CompileGameScript("game\\game.c");
  ASSERT_TRUE(GameScript.compiled);
  Spawn(1, 40, 50, kTank);
  // Any count from 1 up leaves the object alive and queues no event.
  SC_SetObjectHits(kTank, 5);
  EXPECT_EQ(SC_GetObjectHits(kTank), 5);
  EXPECT_FALSE(Object(kTank).dead);
  EXPECT_TRUE(Queued().empty());

  SC_SetObjectHits(kTank, 0);
  EXPECT_TRUE(Object(kTank).dead);
  // Death queues the events as statements instead of running them at once. The handler for the
  // type comes first, with type, ID and position, followed by the one that carries the object's ID
  // in its name.
  std::vector<std::string> expected = {"OnObjectTypeDie( 1, 7, 40, 0, 50);", "OnObjectDie_7();"};
  EXPECT_EQ(Queued(), expected);
  // Dead already: the hits change, nothing more is queued.
  SC_SetObjectHits(kTank, -3);
  EXPECT_EQ(SC_GetObjectHits(kTank), -3);
  EXPECT_EQ(Queued(), expected);
  ClearLog();
  // Only now do the handlers run, and each prints once although the hits were set below 1 twice.
  SC_RunScriptQueue();
  EXPECT_EQ(Log(), (std::vector<std::string>{"died 1 7 at 40,50", "tank seven"}));
}

// An object counts as cruising when its wanted speed equals its maximum. Only then does the wanted
// speed follow the new maximum, here from 3 to 5; a stopped or braking object keeps what it had.
TEST_F(ScriptWorldTest, MaxSpeedMovesTheWantedSpeedOnlyWhenCruising) {
  Spawn(1, 40, 40, kTank);  // speed 3: cruising at 3
  GameObject& o = Object(kTank);
  SC_SetObjectMaxSpeed(kTank, 5);
  EXPECT_EQ(SC_GetObjectMaxSpeed(kTank), 5);
  EXPECT_EQ(o.wantedSpeed, 5.0f);
  o.SetWantedSpeed(0);  // stopped
  SC_SetObjectMaxSpeed(kTank, 6);
  EXPECT_EQ(o.maxSpeed, 6);
  EXPECT_EQ(o.wantedSpeed, 0.0f);
  o.SetWantedSpeed(2.5f);  // braking
  // The wanted speed stays at 2.5 even though the new maximum lies below it.
  SC_SetObjectMaxSpeed(kTank, 0);
  EXPECT_EQ(o.wantedSpeed, 2.5f);
}

// The call takes the number that AddWaypoint returned, but the object stores the waypoint's place
// in the list, counted from 0. Binding also makes an inactive object active. A number that matches
// no waypoint, such as 42, unbinds just as -1 does.
TEST_F(ScriptWorldTest, BindToWaypointFollowsOrUnbinds) {
  int first = TheGame.map.AddWaypoint(100, 100, true);
  int second = TheGame.map.AddWaypoint(200, 100, true);
  Spawn(1, 40, 40, kTank);
  GameObject& o = Object(kTank);
  EXPECT_FALSE(o.active);
  SC_BindObjectToWaypoint(kTank, second);
  EXPECT_EQ(o.waypointIndex, 1);
  EXPECT_TRUE(o.active);
  SC_BindObjectToWaypoint(kTank, first);
  EXPECT_EQ(o.waypointIndex, 0);
  SC_BindObjectToWaypoint(kTank, 42);
  EXPECT_EQ(o.waypointIndex, -1);
  // Binds the tank again, so that the -1 below has something to undo.
  SC_BindObjectToWaypoint(kTank, first);
  SC_BindObjectToWaypoint(kTank, -1);
  EXPECT_EQ(o.waypointIndex, -1);
}

// The new ID is one above the highest in use, and gaps are not filled: with 3 and 7 present the
// next ones are 8 and 9.
TEST_F(ScriptWorldTest, AddGameObjectTakesTheNextIdAndRefusesBadTypes) {
  Spawn(1, 40, 40, 3);
  Spawn(1, 90, 40, kTank);
  size_t count = TheGame.objects.size();
  EXPECT_EQ(SC_AddGameObject(1, 64.5f, 32.0f, 320), 8);
  EXPECT_EQ(SC_AddGameObject(1, 10.0f, 12.0f, 0), 9);
  ASSERT_EQ(TheGame.objects.size(), count + 2);
  // Taken after both additions, because adding an object can move the list and leave an earlier
  // reference dangling.
  const GameObject& o = Object(8);
  EXPECT_EQ(o.typeIndex, 1);
  EXPECT_EQ(o.position.x, 64.5f);
  EXPECT_EQ(o.position.z, 32.0f);
  // The angle wraps at 256, so 320 is stored as 64.
  EXPECT_EQ(o.orientation.y.angle, 64.0f);
  EXPECT_EQ(o.waypointIndex, -1);
  EXPECT_FALSE(o.active);  // not until it is seen or bound
  EXPECT_EQ(o.hits, 120);

  // Two object types are defined, numbers 0 and 1, so 2 is the first one refused. A refusal
  // returns -1 and adds nothing.
  for (int bad : {-1, 2, 1000, INT_MIN}) {
    ClearLog();
    EXPECT_EQ(SC_AddGameObject(bad, 1.0f, 1.0f, 0), -1);
    EXPECT_EQ(Log(), std::vector<std::string>{"SC_AddGameObject: Invalid object type number " +
                                              std::to_string(bad)});
  }
  EXPECT_EQ(TheGame.objects.size(), count + 2);
}

TEST_F(ScriptWorldTest, ASpawnLeavesThePlayersObjectLinkValid) {
  SpawnPlayer(kPlayer, 100, 100);
  // A full list: the next spawn must move it.
  TheGame.objects.shrink_to_fit();
  // Shrinking may itself have moved the objects, so the link is renewed before the spawn that is
  // under test.
  TheGame.UpdatePlayerLink();
  // The standard treats shrink_to_fit as a request only. With spare capacity left the spawn would
  // not move the list, and the test would prove nothing.
  ASSERT_EQ(TheGame.objects.capacity(), TheGame.objects.size());
  // Kept for comparing addresses only; the memory behind it is gone once the list has moved.
  const GameObject* before = TheGame.objects.data();
  int id = SC_AddGameObject(1, 10.0f, 10.0f, 0);
  EXPECT_EQ(id, kPlayer + 1);
  ASSERT_NE(TheGame.objects.data(), before);
  ASSERT_NE(TheGame.playerObject, nullptr);
  // The player's pointer must lead into the new storage, which means the spawn renewed it after
  // the move.
  EXPECT_EQ(TheGame.playerObject, &Object(kPlayer));
  EXPECT_EQ(TheGame.playerObject->id, kPlayer);
}

TEST_F(ScriptWorldTest, PlayerObjectIdWhileBoundAndAfterItIsGone) {
  SpawnPlayer(kPlayer, 100, 100);
  EXPECT_EQ(SC_GetPlayerObjectId(), kPlayer);
  EXPECT_TRUE(Log().empty());
  TheGame.objects.clear();
  // Clearing the list leaves playerObject pointing at a destroyed object until this call renews
  // the link.
  TheGame.UpdatePlayerLink();
  EXPECT_EQ(SC_GetPlayerObjectId(), -1);
  EXPECT_EQ(Log(),
            std::vector<std::string>{"SC_GetPlayerObjectId: Player is not bound to a game object"});
}

// The returned number is the sprite's ID and not its place in the list. Angles keep their low
// byte, so 300 is stored as 44 and -1 as 255.
TEST_F(ScriptWorldTest, SpritesAreAddedCentredOrAtTheCornerAndDeletedById) {
  TheGame.map.AddSprite(1, 5, 5, 0);  // a map sprite, ID 1
  int corner = SC_AddSprite(1, 100, 80, 300, false);
  int centred = SC_AddSprite(1, 100, 80, -1, true);
  EXPECT_EQ(corner, 2);
  EXPECT_EQ(centred, 3);
  ASSERT_EQ(TheGame.map.Sprites.size(), 3u);
  const SpritePlacement& a = TheGame.map.Sprites[1];
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.y, 80);
  EXPECT_EQ(a.angle, 44);
  EXPECT_EQ(a.type, 1);
  // Centring takes off half the sprite's size in whole numbers: 32 / 2 = 16 gives x = 84, and 21 /
  // 2 = 10 gives y = 70.
  const SpritePlacement& b = TheGame.map.Sprites[2];
  EXPECT_EQ(b.x, 100 - 16);  // 32 wide
  EXPECT_EQ(b.y, 80 - 10);   // 21 high: the half is truncated
  EXPECT_EQ(b.angle, 255);

  for (int bad : {-1, 2, 77}) {
    ClearLog();
    EXPECT_EQ(SC_AddSprite(bad, 1, 1, 0, true), -1);
    EXPECT_EQ(Log(), std::vector<std::string>{"SC_AddSprite: Invalid sprite type number " +
                                              std::to_string(bad)});
  }
  EXPECT_EQ(TheGame.map.Sprites.size(), 3u);

  // Removing the sprite with ID 2 moves the one with ID 3 down to index 1, and its ID stays the
  // same.
  SC_DeleteSprite(corner);
  ASSERT_EQ(TheGame.map.Sprites.size(), 2u);
  EXPECT_EQ(TheGame.map.Sprites[1].id, centred);
  // The ID just deleted is tried again and must be refused like one that never existed.
  for (int bad : {-1, corner, 99}) {
    ClearLog();
    SC_DeleteSprite(bad);
    EXPECT_EQ(Log(),
              std::vector<std::string>{"SC_DeleteSprite: Invalid sprite ID " + std::to_string(bad)});
  }
  EXPECT_EQ(TheGame.map.Sprites.size(), 2u);
}

// The angles reach the projectile as they are, without being cut to a byte: -8 stays -8.
TEST_F(ScriptWorldTest, SpawnProjectilePassesItsValuesOnAndRefusesBadTypes) {
  SC_SpawnProjectile(1, 10, 20, 30, 64.0f, -8.0f, 320, kTank);
  ASSERT_EQ(TheGame.projectiles.size(), 1u);
  const ProjectileObject& p = TheGame.projectiles[0];
  EXPECT_EQ(p.typeIndex, 1);
  EXPECT_EQ(p.position.x, 10.0f);
  EXPECT_EQ(p.position.y, 20.0f);
  EXPECT_EQ(p.position.z, 30.0f);
  EXPECT_EQ(p.orientation.y.angle, 64.0f);
  EXPECT_EQ(p.orientation.x.angle, -8.0f);
  EXPECT_EQ(p.range, 320.0f);
  EXPECT_EQ(p.ownerId, kTank);

  // Type -1 gets past the API's own check and is refused one level down by SpawnProjectile, which
  // explains the different wording. It is also the number that a failed lookup of a projectile
  // name returns.
  struct Case {
    int type;
    const char* message;
  } cases[] = {
      {-1, "SpawnProjectile: Invalid projectile type"},
      {2, "SC_SpawnProjectile: Invalid projectile type number 2"},
      {-2, "SC_SpawnProjectile: Invalid projectile type number -2"},
      {INT_MAX, "SC_SpawnProjectile: Invalid projectile type number 2147483647"},
  };
  for (const Case& c : cases) {
    ClearLog();
    SC_SpawnProjectile(c.type, 1, 1, 1, 0, 0, 100, kTank);
    EXPECT_EQ(Log(), std::vector<std::string>{c.message});
  }
  EXPECT_EQ(TheGame.projectiles.size(), 1u);
}

// The tank's centre is its corner plus half its size: 40 + 20 = 60 and 40 + 15 = 55, exactly where
// the damage is applied. A hit of 25 takes it from 120 to 95, while the object with ID 9 lies well
// outside the radius of 10.
TEST_F(ScriptWorldTest, AreaDamageHurtsWhatIsNearAndSparesTheOwner) {
  Spawn(1, 40, 40, kTank);  // centre (60, 55)
  Spawn(1, 180, 120, 9);    // far away
  SpawnPlayer(kPlayer, 100, 40);
  // The grid is rebuilt after the last spawn and before the first damage; keep this order when
  // adding objects.
  TheGame.RebuildObjectGrid();
  SC_ApplyDamageToArea(60, 5, 55, 10, 25, kPlayer);
  EXPECT_EQ(Object(kTank).hits, 95);
  EXPECT_EQ(Object(9).hits, 120);
  EXPECT_EQ(Object(kPlayer).hits, 100);
  // The tank's own shot spares it.
  SC_ApplyDamageToArea(60, 5, 55, 10, 25, kTank);
  EXPECT_EQ(Object(kTank).hits, 95);
  // The owner -1 matches no object, so nothing is spared, and 500 is far more than the 95 hits the
  // tank has left.
  SC_ApplyDamageToArea(60, 5, 55, 10, 500, -1);
  EXPECT_TRUE(Object(kTank).dead);
}

TEST_F(ScriptWorldTest, PowerUpsOfTheBuiltInOrAnUnknownTypeAreRefused) {
  SC_AddPowerUp(1, 30, 50);
  ASSERT_EQ(TheGame.powerUps.size(), 1u);
  EXPECT_EQ(TheGame.powerUps[0].position.x, 30.0f);
  EXPECT_EQ(TheGame.powerUps[0].position.z, 50.0f);
  // A power-up in play holds a pointer into the type table, so the table must not be resized while
  // power-ups exist.
  EXPECT_EQ(TheGame.powerUps[0].powerUpType, &TheGameData.PowerUpTypes[1]);
  // Number 0 is the built-in type and is refused although it exists, which leaves 1 as the only
  // valid number here.
  for (int bad : {0, 2, -1}) {
    ClearLog();
    SC_AddPowerUp(bad, 1, 1);
    EXPECT_EQ(Log(), std::vector<std::string>{"SC_AddPowerUp: Invalid power up type number " +
                                              std::to_string(bad)});
  }
  EXPECT_EQ(TheGame.powerUps.size(), 1u);
}

TEST_F(ScriptWorldTest, ItemsAreCountedByNameWithoutLimits) {
  std::vector<int32_t>& counts = TheGame.player.itemCounts;
  // Index 0 is the built-in item and index 2 is Bullets, which starts at 100. The reference shows
  // the live counts.
  ASSERT_EQ(counts.size(), 3u);
  struct Case {
    const char* name;
    int give;
    int item;
    int expected;
  } cases[] = {
      {"Bullets", 5, 2, 105},
      {"bULLETS", -10, 2, 95},
      {"Bullets", 1000, 2, 1095},  // beyond the maximum of 400
      {"Bullets", -2000, 2, -905},  // below 0
      {"Rockets", 3, 0, 3},         // no such item: the built-in one
      {"", 2, 0, 5},
      {"Bullets", INT_MAX, 2, INT_MAX - 905},
      {"Bullets", INT_MAX, 2, INT_MAX},  // held at the int's range
      {"Bullets", INT_MIN, 2, -1},
      {"Bullets", INT_MIN, 2, INT_MIN},
  };
  // The cases build on each other, so their order matters: 100 + 5 = 105, then 95, 1095 and -905.
  // Sums beyond the int's range are held at its ends, so a second INT_MAX stays at INT_MAX; adding
  // INT_MIN to that gives -1, and adding it once more stops at INT_MIN. Unknown and empty names
  // share the built-in item's count.
  for (const Case& c : cases) {
    SC_GiveItem(c.name, c.give);
    EXPECT_EQ(counts[(size_t)c.item], c.expected) << c.name << " " << c.give;
    EXPECT_EQ(SC_GetItemCount(c.name), c.expected) << c.name;
  }
  EXPECT_TRUE(Log().empty());
}

// The item named Hit Point mirrors the hits of the player's object. SC_GiveItem changes only the
// count, 100 - 30 = 70, and renewing the link fills it from the object again, which still has 100.
TEST_F(ScriptWorldTest, HitPointsGivenLastOnlyUntilTheLinkIsRenewed) {
  SpawnPlayer(kPlayer, 100, 100);
  EXPECT_EQ(SC_GetItemCount("Hit Point"), 100);
  SC_GiveItem("Hit Point", -30);
  EXPECT_EQ(SC_GetItemCount("Hit Point"), 70);
  TheGame.UpdatePlayerLink();
  EXPECT_EQ(SC_GetItemCount("Hit Point"), 100);
}

TEST_F(ScriptWorldTest, ItemsWithoutCountsAreReported) {
  // The item definitions remain, so the name is still found but has no counter behind it. Both
  // functions must notice this before they index the list.
  TheGame.player.itemCounts.clear();
  SC_GiveItem("Bullets", 5);
  EXPECT_EQ(SC_GetItemCount("Bullets"), 0);
  std::vector<std::string> expected = {"SC_GiveItem: No item count for Bullets",
                                       "SC_GetItemCount: No item count for Bullets"};
  EXPECT_EQ(Log(), expected);
}

}  // namespace
