/*
 * Builds, draws and polls one button. Creating it resets the geometry and the hotkey steps, so
 * MakeTextButton, which measures the stored caption, has to come after that. Update draws first,
 * then tests the mouse, and falls back to UpdateHotkey when the left mouse button is not held on
 * it. Both ways report a press on release, not on the way down, and a separator reports none.
 */
#include "toolkit/pym_button.h"

#include <allegro.h>

#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_keynames.h"

bool PYM_Button::PYM_CreateButtonEx(const char* text, PYM_Texture icon, int x, int y, int hotkey,
                                    bool separator, const char* /*tooltip*/) {
  this->x = x;
  this->y = y;
  w = separator ? 6 : 32;
  h = 32;
  iconOffsetX = iconOffsetY = textOffsetX = textOffsetY = 0;
  alpha = 255;
  pressed = false;
  waitForFirstRelease = true;
  releasePending = true;
  downSeen = false;
  this->icon = icon;
  this->hotkey = hotkey;
  // A separator whose icon is the default texture is refused; by then position, size and icon are
  // set, but type, text and keyName keep their earlier values.
  if (separator && icon.TextureName == PYM_GetDefaultTexture().TextureName) {
    PYM_LogError("PYM_CreateButtonEx: Seperator buttons must have an icon");
    return false;
  }
  if (separator) {
    type = PYM_ButtonSeparator;
    this->text = "";
    keyName = "";
  } else {
    type = PYM_ButtonIcon;
    this->text = text ? text : "";
    keyName = hotkey == -1 ? "" : PYM_GetKeyName(hotkey);
  }
  return true;
}

bool PYM_Button::PYM_CreateButton(const char* text, const char* iconName, int x, int y, int hotkey) {
  PYM_Texture t = iconName ? PYM_GetTexture(iconName) : PYM_GetDefaultTexture();
  bool separator = iconName && std::string(iconName) == "seperator";
  return PYM_CreateButtonEx(text, t, x, y, hotkey, separator, nullptr);
}

void PYM_Button::MakeTextButton(int w, int h) {
  type = PYM_ButtonText;
  int cw = PYM_TextWidth(PYM_FontStandard, text.c_str());
  int f = PYM_FontHeight(PYM_FontStandard);
  this->w = w == -1 ? cw + 40 : w;
  if (h == -1) h = f + 2 > 34 ? f + 2 : 34;
  this->h = h;
  // A 34 pixel icon slot and the caption are centred together: a 60 pixel caption gives w 100,
  // icon offset (100 - 60 - 34) / 2 = 3 and text offset 37, which leaves 3 pixels on the right.
  iconOffsetX = (this->w - cw - 34) / 2;
  textOffsetX = iconOffsetX + 34;
  iconOffsetY = (this->h - 32) / 2;
  textOffsetY = (this->h - f) / 2;
}

bool PYM_Button::UpdateHotkey() {
  if (hotkey == -1) return false;
  bool down = PYM_KeyDown(hotkey);
  // A key already down when the button appears, say the Enter that opened its window, must come up
  // once before it counts.
  if (waitForFirstRelease) {
    if (!down) waitForFirstRelease = false;
    return false;
  }
  if (!downSeen) {
    if (down) downSeen = true;
    return false;
  }
  if (releasePending) {
    if (!down) releasePending = false;
    return false;
  }
  waitForFirstRelease = false;
  releasePending = true;
  downSeen = false;
  PYM_ClearKeyBuffer();
  return true;
}

bool PYM_Button::Update() {
  const int x0 = x, y0 = y;
  bool over = PYM_MouseInRect(x, y, x + w, y + h) != 0;
  bool live = over && type != PYM_ButtonSeparator;
  if (live) {
    ++x;
    ++y;
  }
  PYM_DrawRect(x, y, x + w, y + h, live ? PYM_ColourButtonHover : PYM_ColourButtonFill, true, alpha);
  PYM_DrawTexture(icon, x + iconOffsetX, y + iconOffsetY, 0, true, alpha);
  if (type == PYM_ButtonText)
    PYM_TextPrintf(x + textOffsetX, y + textOffsetY, PYM_ColourButtonText, "%s", text.c_str());
  if (live) {
    PYM_DrawBevelBox(x - 1, y - 1, x + w, y + h, PYM_ColourBevelShadow, PYM_ColourBevelLight,
                     PYM_ColourMask, alpha);
    if (hotkey != -1)
      PYM_AddHint(x + 20, y + 52, "%s - [%s]", text.c_str(), keyName.c_str());
    else
      PYM_AddHint(x + 20, y + 52, "%s", text.c_str());
  } else if (type == PYM_ButtonText) {
    PYM_DrawBevelBox(x - 1, y - 1, x + w, y + h, PYM_ColourBevelLight, PYM_ColourBevelShadow,
                     PYM_ColourMask, alpha);
  }
  // The hover shift of one pixel is for drawing only; left in place, it would move the button
  // further each frame and skew the hit test below.
  x = x0;
  y = y0;

  bool result = false;
  if (type == PYM_ButtonSeparator) {
    result = false;
  } else if (over && (PYM_MouseButtons() & 1)) {
    // Held on the button: pressed only when released without leaving it.
    result = true;
    // Holds up the caller's frame until the release; the close request check keeps a held mouse
    // button from delaying the exit.
    while (PYM_MouseButtons() & 1) {
      if (!PYM_MouseInRect(x, y, x + w, y + h) || PYM_CloseRequested()) {
        result = false;
        break;
      }
      PYM_Rest();
    }
  } else {
    result = UpdateHotkey();
  }
  pressed = result;
  return result;
}
