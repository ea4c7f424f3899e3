// An object's think step: sinking when dead, wobbling, choosing targets and
// firing, following waypoints, turning, banking and moving.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gameplay/collision.h"
#include "gameplay/gameclass.h"
#include "gameplay/gameobject.h"
#include "platform/plat_random.h"
#include "script/scriptqueue.h"
#include "toolkit/pym_math.h"
#include "toolkit/pym_timer.h"

void GameObject::HeadForMapCentre() {
  const MapClass& map = TheGame.map;
  wantedOrientation.y =
      PYM_GetAngle(GetCentreX(), GetCentreZ(), (float)(map.WorldWidth / 2),
                   (float)(map.WorldHeight / 2));
  // Think reads this flag: while it is set, each unblocked move has a one in six chance of
  // swapping the course for a random one.
  headingToCentre = true;
}

void GameObject::HeadTowards(float x, float z) {
  wantedOrientation.y = PYM_GetAngle(GetCentreX(), GetCentreZ(), x, z);
  headingToCentre = false;
}

// An id that is not found gives -1, which ends the route but leaves active as it was.
void GameObject::BindToWaypoint(int waypointId) {
  waypointIndex = TheGame.map.FindWaypointIndex(waypointId);
  if (waypointIndex != -1) active = true;
}

bool GameObject::IsAtWaypoint(int index) const {
  const MapClass& map = TheGame.map;
  if (index < 0 || index >= (int)map.Waypoints.size()) return false;
  const Waypoint& w = map.Waypoints[index];
  return PYM_PointInRect((int)GetCentreX(), (int)GetCentreZ(), w.x - 8, w.y - 8, w.x + 8,
                         w.y + 8) != 0;
}

// Speed towards a wanted value by the class's rates, never passing it.
static float Approach(float value, float wanted, const ObjectClass& k) {
  if (value > wanted) {
    // The rate depends on the direction of change, not on the size of the speed: going from 0 to
    // -3 uses SlowDownRate. A step too far is cut back, so 5 towards 6 at a rate of 2 ends at 6.
    value -= k.SlowDownRate;
    if (value < wanted) value = wanted;
  } else if (value < wanted) {
    value += k.SpeedUpRate;
    if (value > wanted) value = wanted;
  }
  return value;
}

// Takes the candidates around the object, keeps the nearest by ground distance whose probe
// arrives, then sets aim, heading, speed and canFire from it. Those results stand until the next
// search.
void GameObject::ChooseTarget() {
  GameClass& game = TheGame;
  if (!objectType) return;
  const int range = objectType->AttackRange;
  const float cx = GetCentreX(), cy = GetCentreY(), cz = GetCentreZ();
  std::vector<int> candidates;
  // The query area is a square, so a candidate near its corner can lie beyond the range: with a
  // range of 100, up to about 141 away. The distance test near the end deals with those.
  game.GetObjectsInRect(&candidates, (int)(cx - range), (int)(cz - range), 2 * range, 2 * range, 5,
                        0, id, objectType->side);

  int best = -1;
  float bestDistance = 0, bestYaw = 0;
  for (int index : candidates) {
    // The list may not change under us, but stay inside it whatever happens.
    if (index < 0 || index >= (int)game.objects.size()) continue;
    const GameObject& c = game.objects[index];
    const float tx = c.GetCentreX(), ty = c.GetCentreY(), tz = c.GetCentreZ();
    float d = PYM_GetDistance(cx, cz, tx, tz);
    // Candidates that are no nearer than the best so far skip the costly probe; on equal distances
    // the first one stays.
    if (best != -1 && !(d < bestDistance)) continue;
    float yaw = 0, pitch = 0;
    PYM_GetYawAndPitch(cx, cy, cz, tx, ty, tz, &yaw, &pitch);

    // The probe must reach the candidate itself before anything else stops
    // it. Its length is bounded: 1.2 times the distance, and for a candidate
    // straight above or below (no distance across the ground) 1.2 times the
    // distance in space, never less than one step.
    float limit = 1.2f * d;
    if (!(limit > 0)) {
      float dx = tx - cx, dy = ty - cy, dz = tz - cz;
      limit = 1.2f * std::sqrt(dx * dx + dy * dy + dz * dz);
      if (!(limit >= 16.0f)) limit = 16.0f;
    }
    float px = cx, py = cy, pz = cz;
    float covered = 0;
    // A small box advances 16 units at a time. For a distance of 100 the limit is 120, so it stops
    // after at most eight steps, at 128.
    for (;;) {
      PYM_MoveAlongAngle3D(&px, &py, &pz, yaw, pitch, 16.0f);
      int corners[6] = {(int)(px - 4), (int)(pz - 4), (int)(px + 4),
                        (int)(pz + 4), (int)(px - 4), (int)(pz + 4)};
      CollisionResult hit;
      if (!game.TestFootprint(corners, 3, py - 4, py + 4, MOVE_HEIGHT, id, &hit)) {
        // Whatever blocks the box ends the probe, but only the candidate itself counts as reached;
        // terrain or another object in between leaves best unchanged.
        if (hit.code == COLLISION_OBJECT && hit.hitIndex == index) {
          best = index;
          bestDistance = d;
          bestYaw = yaw;
        }
        break;
      }
      covered += 16.0f;
      if (!(covered < limit)) break;
    }
  }

  if (best == -1) {
    hasTarget = false;
    canFire = false;
    wantedSpeed = (float)maxSpeed;
    return;
  }
  const GameObject& target = game.objects[best];
  hasTarget = true;
  aimYaw = bestYaw;
  wantedOrientation.y = bestYaw;
  aimPitch = PYM_GetPitch(cx, cy, cz, target.GetCentreX(), target.GetCentreY(),
                          target.GetCentreZ());
  // A target beyond the range is still aimed at and approached at full speed, but not fired on.
  if (bestDistance > range) {
    canFire = false;
    wantedSpeed = (float)maxSpeed;
  } else if (objectClass && objectClass->FireWhileMoving) {
    // Firing needs no alignment here, since the shot leaves along aimYaw; the wanted speed is left
    // alone.
    canFire = true;
  } else {
    // Other objects stop and fire along their own heading, so it must first be within 20 byte
    // units (about 28 degrees) of the target. This is judged only during a search; an object that
    // turns into line afterwards waits for the next one.
    canFire = PYM_AnglesWithin(GO_ByteOf(orientation.y.angle), GO_ByteOf(bestYaw), 20);
    wantedSpeed = 0;
  }
}

// The box keeps the object's heading while it travels along direction, which lets strafing share
// this code. objectClass must not be null; Think returns before any move if it is.
int GameObject::MoveSteps(float direction, int steps, int16_t* code) {
  const Model& m = GetModel();
  CollisionResult result;
  result.code = -1;  // a move of no steps makes no test
  int done = TheGame.MoveWithCollision(&position, m.Width, m.Height, m.Depth, orientation.y.angle,
                                       direction, 0, steps, objectClass->MovementKind, id, id,
                                       &result);
  *code = result.code;
  return done;
}

// The order matters: targeting proposes a heading, a waypoint may replace it, then turning and
// speed are settled before the object moves. The player's object skips targeting and the reactions
// to collisions.
void GameObject::Think() {
  GameClass& game = TheGame;

  if (dead) {
    if (GetBottomY() <= 0) {
      removeMe = true;
      return;
    }
    // A wreck sinks 7 units a tick while spinning and is stopped at ground level. From a bottom of
    // 10 it goes to 3, then 0, and is marked for removal on the tick after that.
    position.y -= 7.0f;
    if (GetBottomY() < 0) SetBottomY(0);
    orientation.y.angle += 4.0f;
    return;
  }
  if (!active || !objectClass) return;
  const ObjectClass& k = *objectClass;

  if (GetBottomY() > 0 || k.CrossesWater) {
    // Every fourth tick one axis, picked at random, is nudged. Past 2 in either direction the
    // nudge reverses at 0.3, which keeps the wobble bounded. Only the drawing uses it; position is
    // untouched.
    if (++wobbleCounter > 3) {
      wobbleCounter = 0;
      if (PLAT_Rand() & 1)
        wobbleX += wobbleXSpeed;
      else
        wobbleZ += wobbleZSpeed;
      if (wobbleX >= 2.0f) wobbleXSpeed = -0.3f;
      if (wobbleX <= -2.0f) wobbleXSpeed = 0.3f;
      if (wobbleZ >= 2.0f) wobbleZSpeed = -0.3f;
      if (wobbleZ <= -2.0f) wobbleZSpeed = 0.3f;
    }
  }
  // Targeting and firing lie below this return, so an object whose class cannot move does neither.
  if (!k.CanMove) return;

  const bool isPlayer = id == game.player.boundObjectId;
  const float startX = position.x, startZ = position.z;

  // Targets and fire.
  const ObjectType* t = objectType;
  if (!isPlayer && t && !t->Weapons.empty() && t->side != 0 && !noAttack) {
    // After the reset it takes 23 ticks to get here again, so the search runs on every 23rd tick.
    if (++aiCounter > 22) {
      aiCounter = 0;
      ChooseTarget();
    }
    if (canFire) {
      for (int i = 0; i < (int)t->Weapons.size() && i < GAMEOBJECT_WEAPON_SLOTS; ++i) {
        int weapon = t->Weapons[i];
        if (weapon < 0 || weapon >= (int)TheGameData.WeaponTypes.size()) continue;
        // A due weapon's time stamp is renewed by the check itself.
        if (!PYM_TimeElapsed(&weaponTimes[i], TheGameData.WeaponTypes[weapon].FireInterval))
          continue;
        char text[512];
        snprintf(text, sizeof text, "OnFireWeapon( %d,%.0f,%.0f,%.0f,%.0f,%.0f,%d)", weapon,
                 GetCentreX(), GetCentreY(), GetCentreZ(),
                 k.FireWhileMoving ? aimYaw : orientation.y.angle, aimPitch, id);
        SC_AddScriptToQueue(text, false);
      }
    }
  }

  // Waypoints.
  if (waypointIndex != -1) {
    if (waypointIndex < 0 || waypointIndex >= (int)game.map.Waypoints.size()) {
      waypointIndex = -1;
    } else {
      const Waypoint w = game.map.Waypoints[waypointIndex];
      // This overwrites a heading that ChooseTarget set in the same tick, so the route takes
      // precedence over facing the target.
      HeadTowards((float)w.x, (float)w.y);
      // A class that can only travel along its heading is snapped to the waypoint's bearing
      // instead of turning gradually.
      if (!k.MoveAnyDirection) orientation.y = wantedOrientation.y;
      if (IsAtWaypoint(waypointIndex)) {
        char text[512];
        snprintf(text, sizeof text, "OnWaypointReached_%d(%d);", w.id, id);
        SC_AddScriptToQueue(text, true);
        BindToWaypoint(w.nextId);
      }
    }
  }

  // The bank follows the wanted value left by the previous tick, because this tick's turn is only
  // known further down.
  if (waypointIndex != -1)
    orientation.z = PYM_TurnToAngle(orientation.z.angle, wantedOrientation.z.angle, k.TipSpeed);

  float rate = k.TurnSpeed;
  // Blocked objects and those that stop to aim turn four times as fast: a TurnSpeed of 2 becomes
  // 8.
  if (blockedTicks > 0 || (hasTarget && !k.FireWhileMoving)) rate *= 4.0f;
  orientation.y = PYM_TurnToAngleEx(orientation.y.angle, wantedOrientation.y.angle, rate,
                                    &turnedUp, &turnedDown);

  speed = Approach(speed, wantedSpeed, k);

  if (waypointIndex != -1) {
    wantedOrientation.z = turnedUp ? (float)-k.MaxTipAngle
                                   : turnedDown ? (float)k.MaxTipAngle : 0.0f;
  } else {
    orientation.z = 0;
    wantedOrientation.z = 0;
  }

  if (speed != 0) {
    // An explicit moveDirection wins; otherwise a class that moves in any direction goes straight
    // for its wanted heading while its body is still turning.
    float direction = moveDirection != -1   ? (float)moveDirection
                      : k.MoveAnyDirection ? wantedOrientation.y.angle
                                           : orientation.y.angle;
    int16_t code = -1;
    // Only whole steps are made. A speed of 0.8 gives none, the code stays -1 and the switch below
    // leaves blockedTicks as it was.
    MoveSteps(direction, (int)speed, &code);
    if (!isPlayer) {
      switch (code) {
        case COLLISION_OFF_MAP:
          if (k.MovementKind == MOVE_ANYTHING) {
            HeadForMapCentre();
          } else {
            // Half a turn, made at once. The wanted heading is set to match, or the object would
            // start turning back towards the edge.
            orientation.y.angle += 128;
            wantedOrientation.y = orientation.y;
          }
          blockedTicks = 0;
          break;
        case COLLISION_OBJECT:
        case COLLISION_TERRAIN:
          // A new heading is picked only on the first blocked tick or once the last pick has been
          // reached; picking on each blocked tick would never let a turn finish.
          if (blockedTicks == 0 || orientation.y.angle == wantedOrientation.y.angle)
            PickRandomHeading();
          if (blockedTicks < INT16_MAX) blockedTicks++;
          break;
        case COLLISION_FREE:
          blockedTicks = 0;
          if (headingToCentre && PLAT_Rand() % 6 == 0) PickRandomHeading();
          break;
        default:
          break;
      }
      if (waypointIndex == -1 && PLAT_Rand() % 200 == 0) PickRandomHeading();
    }
  }

  if (isPlayer) {
    strafeSpeed = Approach(strafeSpeed, wantedStrafe, k);
    if (strafeSpeed != 0) {
      int16_t code = -1;
      MoveSteps(orientation.y.angle + 64, (int)strafeSpeed, &code);
    }
    // Compared with the position before both moves, so driving and strafing in one tick cause a
    // single call.
    if (position.x != startX || position.z != startZ) OnPlayerMoved(position);
  }
}
