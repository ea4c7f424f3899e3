// River Crossing: gunboats hold the river, a fortress the far bank. The
// turret in the fortress keep is shielded until its three outer guns fall;
// destroy it and the fortress is yours.

const int RiverBoat = 1;
const int OuterTurretA = 6;
const int OuterTurretB = 7;
const int OuterTurretC = 8;
const int KeepTurret = 9;
// The bank patrol's first waypoint.
const int BankPatrol = 7;

int OuterLeft = 3;
bool FlyOver = false;
bool Crossed = false;

void OnMapStart() {
  SC_SetObjectIndestructible(KeepTurret, 1);
  // Fly-over: ride above the first gunboat down the river, back to the
  // player when it reaches the southern end of its beat.
  FlyOver = true;
  SC_SetCameraTarget_Object(RiverBoat);
  SC_SetCameraPos_AboveTarget();
  SC_GameMessage("Recon: gunboats patrol the river.");
}

void EndFlyOver() {
  if (!FlyOver) return;
  FlyOver = false;
  SC_ReleaseCamera();
  SC_GameMessage("Cross the river and storm the fortress in the south-east.");
}

void OnWaypointReached_2(int id) {
  if (id == RiverBoat) EndFlyOver();
}

// The northern bridge is concrete; the fortress floor is too, so the
// crossing counts only on the bridge's far half.
void OnPlayerOverTile_160(int x, int y) {
  EndFlyOver();
  if (Crossed || x < 40 || x > 44 || y < 14 || y > 16) return;
  Crossed = true;
  SC_GameMessage("You are across. Reinforcements are coming down the bank!");
  int hover = SC_AddGameObject(SC_GetObjectTypeNumber("Hovercraft"), 2400, 300, 64);
  if (hover != -1) {
    SC_BindObjectToWaypoint(hover, BankPatrol);
    SC_SetObjectMaxSpeed(hover, 4);
  }
}

void OuterTurretDestroyed() {
  OuterLeft--;
  if (OuterLeft > 0) {
    SC_GameMessage(OuterLeft + " outer guns left.");
    return;
  }
  if (SC_GetObjectIndestructible(KeepTurret) != 0) {
    SC_SetObjectIndestructible(KeepTurret, 0);
    SC_GameMessage("The keep's shield is down. Take out its turret!");
    SC_PlayMusic("assault.s3m");
  }
}

void OnObjectDie_6() { OuterTurretDestroyed(); }
void OnObjectDie_7() { OuterTurretDestroyed(); }
void OnObjectDie_8() { OuterTurretDestroyed(); }

void OnObjectDie_9() {
  SC_GameMessageSound(SC_GetSoundNumber("fanfare"), "The fortress has fallen. River Crossing complete.");
  SC_EndLevel();
}
