// A modal popup menu of rows, each an icon and a label.
#pragma once
#include <string>
#include <vector>

#include "toolkit/pym_texture.h"

struct PYM_IconMenuItem {
  PYM_Texture icon;
  std::string label;
};

class PYM_IconMenu {
 public:
  std::vector<PYM_IconMenuItem> items;
  int x = 0, y = 0;
  int selected = -1;

  // The icon from the texture cache.
  void AddItem(const char* label, const char* iconName);
  void AddTextureItem(const char* label, PYM_Texture icon);
  void ResetSelection();
  int GetWidestLabel() const;
  int GetWidth() const;
  bool IsMouseOverRow(int row, int width, int rowHeight) const;
  // The chosen row, or -1 for cancel (at once when there are no rows).
  int Run(int x, int y);

  // The steps of the run that need no screen.
  int RowHeight() const;
  // Puts the menu at (x, y), moved up and left so that all of it is on a
  // screen w by h (a menu taller than the screen starts at the top).
  void PlaceAt(int x, int y, int screenW, int screenH);
  // One row up (-1) or down (+1), wrapping round.
  void StepSelection(int step);
  void Clear() { items.clear(); selected = -1; }
};
