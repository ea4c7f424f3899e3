// Model sizes set by hand for tests that need no model file.
#pragma once
#include "model/model.h"

// Gives the model the box sizes the game reads, w by h by d with its bottom
// at 0; what it has loaded stays its own.
inline void TestSetBox(Model& m, float w, float h, float d) {
  m.Width = w;
  m.Height = h;
  m.Depth = d;
  m.HalfWidth = w / 2;
  m.HalfHeight = h / 2;
  m.HalfDepth = d / 2;
  m.BoxMin.x = -w / 2;
  m.BoxMin.y = 0;
  m.BoxMin.z = -d / 2;
  m.BoxMax.x = w / 2;
  m.BoxMax.y = h;
  m.BoxMax.z = d / 2;
  float e = w > h ? w : h;
  if (d > e) e = d;
  m.LargestExtent = e;
  m.HalfLargestExtent = e / 2;
}
