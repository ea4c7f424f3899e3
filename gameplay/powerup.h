// A power-up lying on the map: a small model that bobs round its place (spins
// in first person) and credits items when the player drives over it.
#pragma once
#include <cstdint>

#include "gamedata/gamedata.h"
#include "toolkit/pym_math.h"

class PowerUpObject {
 public:
  Vector3 position;  // x and z of the footprint corner; y 40
  Orientation orientation;
  float bobX = 0, bobY = 0, bobZ = 0;
  uint16_t bobState = 1;  // bobbing leg 1..4
  int32_t spin = 0;       // byte units
  PowerUpType* powerUpType = nullptr;

  void Init(float x, float z, int type);
  // One bobbing or spinning step (once per tick).
  void Animate();
  void Draw();
};
