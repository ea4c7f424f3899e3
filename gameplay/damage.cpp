// Area damage and the death of objects.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "audio/sounds.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "gameplay/spatialgrid.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_math.h"

void GameClass::ApplyDamageToArea(int x, int y, int z, int radius, int damage, int ownerId) {
  // Worked out wide: a radius or centre near the ends of int does not
  // overflow, and the square is held inside what the query takes.
  const int64_t r = (int64_t)radius + 5;
  const SG_Rect area = SG_ClampRect((int64_t)x - r, (int64_t)z - r, 2 * r, 2 * r);
  std::vector<int> found;
  GetObjectsInRect(&found, area.x, area.z, area.w, area.h, 0, 0, ownerId, 0);
  for (int index : found) {
    if (index < 0 || index >= (int)objects.size()) continue;
    GameObject& o = objects[index];
    float bottom = o.GetBottomY();
    if (!PYM_RangesOverlap(bottom, bottom + o.GetModel().Height, (float)((int64_t)y - r), (float)((int64_t)y + r)))
      continue;
    const bool isPlayer = o.id == player.boundObjectId;
    if (godMode && isPlayer) {
      AUD_PlaySound(InterfaceSounds[AUD_SOUND_GOD_MODE_BLOCK]);
      continue;
    }
    if (o.indestructible) continue;
    // Hit points stay inside int whatever a script passes.
    int64_t hits = (int64_t)o.hits - damage;
    if (hits < INT32_MIN) hits = INT32_MIN;
    if (hits > INT32_MAX) hits = INT32_MAX;
    o.hits = (int32_t)hits;
    if (isPlayer && damage >= 1) damageFlash = 30;
    if (o.hits < 1) KillObject(index);
  }
}

void GameClass::KillObject(int index) {
  if (index < 0 || index >= (int)objects.size()) return;
  GameObject& o = objects[index];
  if (o.dead) return;
  if (o.id == player.boundObjectId) player.playerDead = true;
  char text[512];
  snprintf(text, sizeof text, "OnObjectTypeDie( %d, %d, %.0f, %.0f, %.0f);", o.typeIndex, o.id,
           o.position.x, o.position.y, o.position.z);
  SC_AddScriptToQueue(text, false);
  snprintf(text, sizeof text, "OnObjectDie_%d();", o.id);
  SC_AddScriptToQueue(text, true);
  o.dead = true;
}
