// What the player's object sets off where it goes: tile events, power-up
// pick-ups and message triggers.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "audio/voices.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_math.h"

void GO_RemoveTakenPowerUps(std::vector<int> taken) {
  if (taken.empty()) return;
  std::sort(taken.begin(), taken.end(), std::greater<int>());
  // unique drops only neighbouring duplicates, so it relies on the sort above.
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  for (int index : taken) TheGame.RemovePowerUp(index);
  TheGame.RebuildPowerUpGrid();
}

void GameObject::OnPlayerMoved(Vector3 newPosition) {
  GameClass& game = TheGame;
  const Model& m = GetModel();

  // The rectangle tested is the box around the turned footprint, kept centred on the object: a
  // centre x of 100 and an extent of 40 give an rx of 80.
  const float cx = newPosition.x + m.HalfWidth, cz = newPosition.z + m.HalfDepth;
  float ew = 0, eh = 0;
  PYM_GetRotatedExtents(&ew, &eh, GO_ByteOf(orientation.y.angle), (int)m.Width, (int)m.Depth);
  const int rx = (int)(cx - ew * 0.5f), rz = (int)(cz - eh * 0.5f);
  const int rw = (int)ew, rh = (int)eh;

  // Tile events, row by row.
  if (game.map.Width > 0 && game.map.Height > 0 &&
      game.map.Tiles.size() == (size_t)game.map.Width * (size_t)game.map.Height) {
    int x1, y1, x2, y2;
    game.GetTileRangeOfRect(rx, rz, rw, rh, &x1, &y1, &x2, &y2);
    for (int ty = y1; ty <= y2; ++ty) {
      for (int tx = x1; tx <= x2; ++tx) {
        int tile = game.map.GetTerrainTile(tx, ty);
        // Tiles no script handles are skipped. Nothing remembers the last tile, so a handled tile
        // queues its event again on each tick the player moves over it.
        if (tile < 0 || tile >= TILESET_SIZE || !game.tileEvents[tile]) continue;
        char text[512];
        snprintf(text, sizeof text, "OnPlayerOverTile_%d(%d,%d)", tile, tx, ty);
        SC_AddScriptToQueue(text, false);
      }
    }
  }

  // Power-ups; the ones taken go from the highest index down, whatever
  // order the grid listed them in.
  std::vector<int> found, taken;
  game.GetPowerUpsInRect(&found, rx, rz, rw, rh);
  for (int index : found) {
    // A power-up that is refused stays on the map. Those taken are only noted here, because
    // removing one inside the loop could make the remaining indices in found wrong.
    if (!game.player.PickUpPowerUp(index)) continue;
    taken.push_back(index);
    const PowerUpType* type = game.powerUps[index].powerUpType;
    if (type)
      AUD_PlayDirectionalSample(type->PickUpSound, (int)GetCentreX(), (int)GetCentreZ(), nullptr);
  }
  GO_RemoveTakenPowerUps(taken);

  // Message triggers fire once: each one touched is queued, then deleted.
  std::vector<int> fired;
  for (int i = 0; i < (int)game.map.MessageTriggers.size(); ++i) {
    const MessageTrigger& t = game.map.MessageTriggers[i];
    // A trigger's y and height run along the world's z.
    if (!PYM_RectsOverlapF((float)t.x, (float)t.y, (float)(t.x + t.width),
                           (float)(t.y + t.height), (float)rx, (float)rz, (float)rx + ew,
                           (float)rz + eh))
      continue;
    SC_AddScriptToQueue(t.text.c_str(), false);
    fired.push_back(i);
  }
  // fired is in ascending order, so deleting from its end keeps the earlier indices right: with 1
  // and 3, deleting 1 first would move the other trigger to 2.
  for (int i = (int)fired.size() - 1; i >= 0; --i) game.map.DeleteMessageTrigger(fired[i]);
}
