// The toolkit's window: a titled panel with a row of buttons and a status
// text, draggable by its title bar.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pym_button.h"
#include "toolkit/pym_texture.h"

class PYM_Toolbar {
 public:
  std::vector<PYM_Button> buttons;
  std::string title;
  std::string status;
  int x = 0, y = 0;
  int width = 0;
  int height = 0;
  bool locked = false;
  bool statusShown = false;
  bool dragging = false;
  int dragX = 0, dragY = 0;
  uint8_t alpha = 255;

  void Init(int x, int y, bool locked);
  void SetTitle(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetStatus(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AddButton(const char* text, PYM_Texture icon, int hotkey, bool separator, const char* tooltip);
  // iconName "": the default texture; "seperator": a separator.
  void AddButtonByIcon(const char* text, const char* iconName, int hotkey);
  void AddSeparator();
  void Clear();
  void Layout();
  void Centre();
  // Moves, draws and runs the toolbar once: the index of the pressed
  // button, or -1.
  int Update();
};
