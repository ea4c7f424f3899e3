// Power-ups lying on the map: placing, bobbing or spinning, and drawing.
#include "gameplay/powerup.h"

#include "services/settings.h"
#include "gamedata/gamedata.h"
#include "platform/plat_random.h"

// A bobbing offset of 0 to 3 units either way: one draw for the sign, one
// for the size.
static float RandomOffset() {
  const bool positive = PLAT_Rand() % 2 == 0;
  const int size = PLAT_Rand() % 4;
  return (float)(positive ? size : -size);
}

void PowerUpObject::Init(float x, float z, int type) {
  position.x = x;
  position.y = 40.0f;
  position.z = z;
  orientation.Reset();
  orientation.y = 64.0f;
  orientation.z = 64.0f;
  std::vector<PowerUpType>& types = TheGameData.PowerUpTypes;
  powerUpType = type >= 0 && type < (int)types.size() ? &types[type] : nullptr;
  bobState = PLAT_Rand() % 2 == 1 ? 1 : 2;
  bobX = RandomOffset();
  bobY = 0;
  bobZ = RandomOffset();
}

void PowerUpObject::Animate() {
  if (TheSettings.FirstPerson) {
    spin = (spin + 3) & 255;  // a byte angle: kept within one turn
    return;
  }
  switch (bobState) {
    case 1:
      bobZ -= 0.8f;
      break;
    case 2:
      bobZ += 0.8f;
      break;
    case 3:
      bobX -= 0.8f;
      break;
    case 4:
      bobX += 0.8f;
      break;
    default:
      break;
  }
  if (bobState == 1 && bobZ <= -4.0f)
    bobState = 4;
  else if (bobState == 4 && bobX >= 4.0f)
    bobState = 2;
  else if (bobState == 2 && bobZ >= 4.0f)
    bobState = 3;
  else if (bobState == 3 && bobX <= -4.0f)
    bobState = 1;
}

void PowerUpObject::Draw() {
  if (!powerUpType) return;
  Model& m = powerUpType->model;
  const float ox = powerUpType->HalfSizeX, oz = powerUpType->HalfSizeZ;
  if (TheSettings.FirstPerson)
    m.Draw(ox + position.x, m.HalfHeight, oz + position.z, 0.0f, (float)spin, 0.0f);
  else
    m.Draw(ox + position.x + bobX, position.y, oz + position.z + bobZ,
           orientation.x.angle + 3.0f * bobZ, orientation.y.angle + bobX, orientation.z.angle);
}
