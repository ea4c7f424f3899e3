// The game's logic step: every frame the damage flash and the model clocks;
// on a due tick the grids, the objects' think steps and removals, the
// projectiles, the player's link and the script queue.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "audio/voices.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_input.h"

#include <allegro.h>

// Positional sound is heard at the player's object, or at the camera while
// the object is hidden; nothing is heard before a game has started.
void GameClass::HandListenerToAudio() {
  const bool running = gameStarted != 0 && playerObject != nullptr;
  if (!running) {
    AUD_SetListener(false, 0, 0);
  } else if (playerObject->hidden) {
    AUD_SetListener(true, camera.position.x, camera.position.z);
  } else {
    AUD_SetListener(true, playerObject->GetCentreX(), playerObject->GetCentreZ());
  }
}

void GameClass::Update() {
  HandListenerToAudio();
  if (damageFlash > 0) damageFlash--;
  for (ObjectType& t : TheGameData.ObjectTypes) t.model.Animate();
  for (ProjectileType& t : TheGameData.ProjectileTypes) t.model.Animate();

  if (!tickDue || PYM_KeyDown(KEY_P)) return;

  RebuildObjectGrid();
  RebuildPowerUpGrid();

  std::vector<int> erase;
  if (PerformanceSwitches[GAME_SWITCH_PROCESS_OBJECTS]) {
    BeginThinkPass();
    for (int i = 0; i < (int)objects.size(); ++i) {
      GameObject& o = objects[i];
      if (o.hidden) continue;
      thinkingIndex = i;
      o.Think();
      RefreshSummary(i);
      if (o.objectType && o.objectType->LoopSoundNumber != -1) {
        char tag[512];
        snprintf(tag, sizeof tag, "Object%ld_Loop", (long)o.id);
        AUD_PlayDirectionalSample(o.objectType->LoopSoundNumber, (int)o.position.x,
                                  (int)o.position.z, tag);
        AUD_SetVoiceLooping(tag, true);
      }
      if (o.removeMe) erase.push_back(i);
    }
    EndThinkPass();
    std::sort(erase.begin(), erase.end());
    for (int k = (int)erase.size() - 1; k >= 0; --k) {
      GameObject& o = objects[erase[k]];
      char text[512];
      snprintf(text, sizeof text,
               "OnObjectTypeRemoved( %d, %.0f, %.0f, %.0f, %.0f, %.0f, %.0f, %.0f);", o.typeIndex,
               o.position.x, o.GetBottomY(), o.position.z, o.orientation.y.angle, o.GetCentreX(),
               o.GetCentreY(), o.GetCentreZ());
      SC_AddScriptToQueue(text, false);
      objects.erase(objects.begin() + erase[k]);
    }
    if (!erase.empty()) {
      // Erasures move objects: no pointer into the list may outlive them.
      UpdatePlayerLink();
      RebuildObjectGrid();
    }
  }

  erase.clear();
  for (int i = 0; i < (int)projectiles.size(); ++i) {
    projectiles[i].Update();
    if (projectiles[i].finished) erase.push_back(i);
  }
  for (int k = (int)erase.size() - 1; k >= 0; --k) projectiles.erase(projectiles.begin() + erase[k]);

  UpdatePlayerLink();
  HandListenerToAudio();

  if (PerformanceSwitches[GAME_SWITCH_PROCESS_SCRIPT]) {
    SC_RunScriptQueue();
    if (SC_MapChanged) map.BuildTerrain();
  }
}
