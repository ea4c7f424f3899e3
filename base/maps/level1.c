// First Landing: three turrets hold the compound in the east. Destroy them,
// then drive back onto the landing pad where you started.

// Placed objects, by their IDs in the map.
const int RoadTank = 1;
const int CompoundTurretA = 3;
const int CompoundTurretB = 4;
const int CompoundTurretC = 5;

// The tile painted under the start zone as the landing pad.
const int PadTile = 162;

int TurretsLeft = 3;
bool FlyOver = false;
bool Finished = false;

void OnMapStart() {
  for (int x = 3; x <= 4; x++)
    for (int y = 3; y <= 4; y++) SC_SetMapTile(x, y, PadTile);

  // Fly-over: a look at the compound while the road patrol drives to its
  // next waypoint, then a short ride behind it, then back to the player.
  FlyOver = true;
  SC_SetCameraUpVector(0, 1, 0);
  SC_SetCameraTarget_Coords(1632, 0, 384);
  SC_SetCameraPos_Coords(1500, 600, 1100);
  SC_GameMessage("Recon: three turrets hold the compound in the east.");
}

void EndFlyOver() {
  if (!FlyOver) return;
  FlyOver = false;
  SC_ReleaseCamera();
  SC_GameMessage("Destroy the three turrets, then return to this pad.");
}

void OnWaypointReached_2(int id) {
  if (id != RoadTank || !FlyOver) return;
  SC_SetCameraTarget_Object(RoadTank);
  SC_SetCameraPos_FollowTarget(350, 128, 0);
}

void OnWaypointReached_3(int id) {
  if (id == RoadTank) EndFlyOver();
}

void TurretDestroyed() {
  TurretsLeft--;
  if (TurretsLeft > 0) {
    if (TurretsLeft == 1) SC_GameMessage("1 turret left in the compound.");
    else SC_GameMessage(TurretsLeft + " turrets left in the compound.");
    return;
  }
  SC_GameMessage("The compound is clear. Return to the landing pad!");
  // A flag goes up over the compound, and a laser gun with its cells lies under it.
  SC_AddSprite(SC_GetSpriteTypeNumber("flag.ini"), 1632, 384, 0, true);
  SC_AddPowerUp(SC_GetPowerUpNumber("Laser Gun"), 1656, 392);
  SC_AddPowerUp(SC_GetPowerUpNumber("Cells"), 1696, 392);
  SC_AddPowerUp(SC_GetPowerUpNumber("Health"), 1600, 400);
}

void OnObjectDie_3() { TurretDestroyed(); }
void OnObjectDie_4() { TurretDestroyed(); }
void OnObjectDie_5() { TurretDestroyed(); }

// The player drives over the pad.
void OnPlayerOverTile_162(int x, int y) {
  EndFlyOver();
  if (TurretsLeft > 0 || Finished) return;
  Finished = true;
  SC_GameMessageSound(SC_GetSoundNumber("fanfare"), "First Landing complete.");
  SC_EndLevel();
}
