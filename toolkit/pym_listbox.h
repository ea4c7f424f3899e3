// A scrolling single-selection list of text rows.
#pragma once
#include <string>
#include <vector>

#include "toolkit/pym_slider.h"
#include "toolkit/pym_timer.h"

struct PYM_ListItem {
  std::string text;
  std::string text2;  // the owner's; not shown
};

class PYM_ListBox {
 public:
  std::vector<PYM_ListItem> items;
  int selected = 0;
  int x = 0, y = 0, w = 0;
  int rows = 0;
  int horizontalOffset = 0;
  int top = 0;
  PYM_Slider verticalBar;
  PYM_Slider horizontalBar;
  bool horizontalBarShown = false, verticalBarShown = false;
  bool horizontalScrolling = true;
  bool selectionShown = true;
  bool keyboard = false;  // the list reads keys and the wheel
  int doubleClicked = -1;  // the owner reads and resets it
  int lastClicked = -1;
  PYM_TimeStamp lastClickTime = {};
  int wheelPosition = 0;

  void Init(int x, int y, int w, int rows);
  // The icon name is accepted and not used: rows show no icons.
  void AddItem(const char* text, const char* iconName, const char* text2);
  void Clear();
  void ClearItems();
  void Layout();
  void MoveUp(int n);
  void MoveDown(int n);
  // Draws the list and handles the mouse, and keys and the wheel when
  // keyboard is on.
  void Update();

  // The steps of the update that need no screen.
  // Brings selected into the list (-1 when it is empty).
  void ClampSelection();
  // A key of the buffer: true when the list used it.
  bool HandleKey(int k);
  // The wheel now at z.
  void HandleWheel(int z);
  // A click on the selected row has ended: notes a double click.
  void RegisterClick();
  // The inner height, (f + 1) x rows + 1.
  int InnerHeight() const;
};
