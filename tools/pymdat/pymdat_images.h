// The datafile's pictures: the toolbar icons, the cursor images and the
// angle dialog's pointer, each drawn in code on the mask colour.
#pragma once

#include <vector>

struct BITMAP;

struct PymDat_ImageDef {
  const char* name;  // the object's NAME in the datafile
  int w, h;
  void (*draw)(BITMAP* bmp);  // draws on a bitmap cleared to the mask colour
};

// The icons of the texture cache, 32 by 32 (the separator 6 by 32).
const std::vector<PymDat_ImageDef>& PymDat_Icons();
// The cursor images "vert", "horiz", "move" and the dial "_rotate".
const std::vector<PymDat_ImageDef>& PymDat_Pointers();

// The image drawn on a new bitmap; null when out of memory.
BITMAP* PymDat_DrawImage(const PymDat_ImageDef& def);
