// A bare fly-over of a map's terrain, looking straight down: no objects, no
// scripts. The arrows move it, Z and X lower and raise it.
#pragma once

#include "toolkit/pym_math.h"

class MapClass;

class MapQuickView {
 public:
  MapClass* map = nullptr;
  Vector3 position;  // x, height (y), z in world units

  // Until Esc or F10, starting above (x, z) at the camera height setting.
  void Run(MapClass* map, float x, float z);
  // One logic tick of the keys: a step of 24 world units for each held key.
  void Step(bool up, bool down, bool left, bool right, bool lower, bool raise);
};
