// Icon, separator and text buttons, pressed by mouse or by a hotkey.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/pym_texture.h"

typedef int PYM_ButtonType;
enum { PYM_ButtonIcon = 0, PYM_ButtonSeparator = 1, PYM_ButtonText = 2 };

class PYM_Button {
 public:
  int x = 0, y = 0;
  std::string text;
  PYM_Texture icon;
  int hotkey = -1;        // Allegro scancode 1..126, or -1
  std::string keyName;    // "" without a hotkey and for separators
  PYM_ButtonType type = PYM_ButtonIcon;
  bool waitForFirstRelease = true;
  bool releasePending = true;
  bool downSeen = false;
  uint8_t alpha = 255;
  int w = 32, h = 32;
  int iconOffsetX = 0, iconOffsetY = 0;
  int textOffsetX = 0, textOffsetY = 0;
  bool pressed = false;

  // The tooltip is accepted and not used: the hint shows text and key name.
  bool PYM_CreateButtonEx(const char* text, PYM_Texture icon, int x, int y, int hotkey,
                          bool separator, const char* tooltip);
  // iconName null: the default texture; "seperator": a separator.
  bool PYM_CreateButton(const char* text, const char* iconName, int x, int y, int hotkey);
  // -1 for either size derives it from the caption.
  void MakeTextButton(int w, int h);
  // Draws the button; true when it was pressed in this call.
  bool Update();
  // The hotkey steps alone (no drawing): true in the frame after the
  // hotkey's release was seen.
  bool UpdateHotkey();
};
