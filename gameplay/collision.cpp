#include "gameplay/collision.h"

#include "gameplay/gameobject.h"
#include "toolkit/pym_math.h"
#include "world/tileset.h"

void COL_LeadingFootprint(float x, float z, float width, float depth, float heading,
                          float direction, int corners[8]) {
  // Relative direction brought into 0..255, so a sideways or backward move
  // tests the edge it moves towards.
  int rel = GO_ByteOf(direction - heading);
  float c[8];
  if (rel > 224 || rel <= 32) {  // front third (low z at heading 0)
    float f[8] = {x, z, x + width, z, x + width, z + depth / 3, x, z + depth / 3};
    for (int i = 0; i < 8; ++i) c[i] = f[i];
  } else if (rel <= 96) {  // right third
    float f[8] = {x + width, z, x + width, z + depth, x + width - width / 3, z + depth,
                  x + width - width / 3, z};
    for (int i = 0; i < 8; ++i) c[i] = f[i];
  } else if (rel <= 160) {  // back third
    float f[8] = {x, z + depth - depth / 3, x + width, z + depth - depth / 3, x + width,
                  z + depth, x, z + depth};
    for (int i = 0; i < 8; ++i) c[i] = f[i];
  } else {  // left third
    float f[8] = {x, z, x + width / 3, z, x + width / 3, z + depth, x, z + depth};
    for (int i = 0; i < 8; ++i) c[i] = f[i];
  }
  int cx = (int)(x + width * 0.5f), cz = (int)(z + depth * 0.5f);
  uint8_t turn = GO_ByteOf(heading);
  for (int i = 0; i < 4; ++i) {
    corners[i * 2] = (int)c[i * 2];
    corners[i * 2 + 1] = (int)c[i * 2 + 1];
    PYM_RotatePoint(&corners[i * 2], &corners[i * 2 + 1], turn, cx, cz);
  }
}
