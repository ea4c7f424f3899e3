/*
 * Runs one menu: each pass of Run draws a frame, tests the mouse and, if nothing was clicked,
 * handles one waiting key. Mouse and keyboard share the selected index, and a change of selection
 * sends the description back to the right edge to slide in again. A frame is built in a fixed
 * order, with the 3D preview first and the 2D overlay on top. Init must come before SetModal and
 * AddItem, as it resets what they set.
 */
#include "app/menuscreen.h"

#include <allegro.h>

#include <algorithm>

#include "services/messagelog.h"
#include "audio/sounds.h"
#include "gamedata/gamedata.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

MenuPulse MenuScreenPulse;

const char* const MenuScreenWebAddress = "www.mub3d.example.org";
const char* const MenuScreenVersionText = "Mub 3D vbeta 1";
const char* const MenuScreenSecondText = "Built on the PYM toolkit";

void MenuScreen_PlayInterfaceSound(int slot) { AUD_PlayInterfaceSound(slot); }
void (*MenuScreenSound)(int slot) = &MenuScreen_PlayInterfaceSound;

// The first rise takes grey from 128 to 254 in 21 steps; after that it swings between 140 and 254.
// The limits are tested after the step, so 248 goes on to 254 before it turns.
void MenuPulse::Step() {
  if (greyRising) {
    grey += 6;
    if (grey >= 250) greyRising = false;
  } else {
    grey -= 6;
    if (grey <= 140) greyRising = true;
  }
  // The size runs 8, 11 and so on up to 62 and 65, then back down to 8, with 19 steps each way.
  if (iconGrowing) {
    iconSize += 3;
    if (iconSize >= 64) iconGrowing = false;
  } else {
    iconSize -= 3;
    if (iconSize <= 8) iconGrowing = true;
  }
}

MenuScreen::MenuScreen() {
  PYM_ResetFrameTimer(&pulseTimer);
  PYM_ResetFrameTimer(&previewTimer);
}

MenuScreen::~MenuScreen() { items.clear(); }

void MenuScreen::Init(const char* newTitle, PYM_Texture* backgroundTexture) {
  title = newTitle;
  background = backgroundTexture;
  lastMouseX = 0;
  lastMouseY = 0;
  descriptionX = SCREEN_W;
  selected = 0;
  itemWidth = 320;
  modal = false;
  // Labels start to the right of the icon: with the least item height of 32, at x 57.
  textX = ItemHeight() + 25;
  PYM_ResetFrameTimer(&pulseTimer);
  items.clear();
}

void MenuScreen::SetModal(bool on) { modal = on; }

void MenuScreen::AddItem(const char* label, const char* iconName, const char* description) {
  MenuScreenItem item;
  item.label = label;
  item.description = description;
  item.icon = PYM_GetTexture(iconName);
  items.push_back(item);
  // Boxes share one width, which grows to the widest label but is at least the 320 set by Init.
  itemWidth = std::max(itemWidth, PYM_TextWidth(PYM_FontStandard, label));
}

int MenuScreen::ItemHeight() const { return std::max(PYM_FontHeight(PYM_FontStandard), 32); }

int MenuScreen::ItemsTop() const { return PYM_FontHeight(PYM_FontSmall) + 10; }

// A menu that is not modal makes a single pass and may return -1 for no choice yet.
int MenuScreen::Run() {
  PYM_ClearKeyBuffer();
  int result = -1;
  do {
    PYM_InputFrame();
    if (DrawFrame()) {
      MenuScreenSound(MENU_SOUND_SELECT);
      // TrackMouse sees a held button, not a fresh press, so without this wait the same click
      // could also choose an item in the next menu.
      PYM_WaitMouseReleased();
      result = selected;
    } else if (PYM_KeyPressed()) {
      result = HandleKey(PYM_ReadKey());
    }
    // The desktop asked the program to end: leave as Esc does.
    if (result == -1 && PYM_CloseRequested()) result = MENU_ESCAPED;
  } while (modal && result == -1);
  descriptionX = SCREEN_W;
  PYM_ClearKeyBuffer();
  return result;
}

int MenuScreen::HandleKey(int key) {
  switch (key >> 8) {
    case KEY_ESC:
      MenuScreenSound(MENU_SOUND_CANCEL);
      PYM_WaitKeyReleased(KEY_ESC);
      return MENU_ESCAPED;
    case KEY_ENTER:
      MenuScreenSound(MENU_SOUND_SELECT);
      PYM_WaitKeyReleased(KEY_ENTER);
      return selected;
    case KEY_UP:
      MenuScreenSound(MENU_SOUND_MOVE);
      --selected;
      descriptionX = SCREEN_W;
      break;
    case KEY_DOWN:
      MenuScreenSound(MENU_SOUND_MOVE);
      ++selected;
      descriptionX = SCREEN_W;
      break;
    case KEY_RIGHT:
      if (PreviewModel()) PickPreview();
      break;
    default:
      break;
  }
  // Up from the first item gives -1 and wraps to the last. In an empty list the last index is
  // itself -1, which the next line turns into 0.
  if (selected < 0) selected = (int)items.size() - 1;
  if (selected >= (int)items.size() || selected < 0) selected = 0;
  return -1;
}

bool MenuScreen::TrackMouse() {
  int mx = PYM_MouseX(), my = PYM_MouseY();
  bool moved = mx != lastMouseX || my != lastMouseY;
  lastMouseX = mx;
  lastMouseY = my;
  bool buttonDown = (PYM_MouseButtons() & 1) != 0;
  int r = ItemHeight();
  int y = ItemsTop();
  bool taken = false, clicked = false;
  for (int i = 0; i < (int)items.size(); ++i, y += r + 8) {
    bool inside = PYM_MouseInRect(15, y, itemWidth + textX, y + r + 8) != 0;
    // Only a mouse that has moved can change the selection; otherwise a resting pointer would undo
    // each arrow key.
    if (moved && !taken && i != selected && inside) {
      selected = i;
      MenuScreenSound(MENU_SOUND_MOVE);
      descriptionX = SCREEN_W;
      taken = true;
    }
    // Tested after the hover step, so moving onto an item with the button down selects and clicks
    // it in the same frame.
    if (i == selected && buttonDown && inside) clicked = true;
  }
  return clicked;
}

bool MenuScreen::DrawFrame() {
  bool clicked = ComposeFrame();
  PYM_Flip();
  return clicked;
}

bool MenuScreen::ComposeFrame() {
  int w = SCREEN_W, h = SCREEN_H;
  PYM_ClearScreen(TheGameData.MenuBackColour);
  DrawPreview();
  PYM_Begin2D();

  if (background && background->Loaded) {
    int bw = w / 3;
    // On a 1024 by 768 screen the picture is 341 by 136 at (683, 581), its lower edge meeting the
    // strip at h - 51.
    int t = (int)(0.4 * bw);
    PYM_DrawTextureEx(*background, w - bw, h - t - 51, bw, t, 0, false, 255);
  }

  int s = PYM_FontHeight(PYM_FontSmall);
  int y0 = ItemsTop();
  if (PreviewModel()) {
    int x = w - PYM_TextWidth(PYM_FontStandard, "00") -
            PYM_TextWidth(PYM_FontStandard, previewName.c_str());
    PYM_DrawText(PYM_FontStandard, x, y0, PYM_ColourWhite, previewName.c_str());
  }

  // Runs before the items are drawn, so the highlight already shows this frame's selection.
  bool clicked = TrackMouse();

  PYM_DrawRectWH(0, 8, w, s, PYM_ColourBlue, true, 128);
  PYM_DrawText(PYM_FontSmall, 15, 8, PYM_ColourWhite, title.c_str());
  PYM_DrawText(PYM_FontSmall, w - 32 - PYM_TextWidth(PYM_FontSmall, MenuScreenWebAddress), 8,
               PYM_ColourWhite, MenuScreenWebAddress);

  int r = ItemHeight();
  int fh = PYM_FontHeight(PYM_FontStandard);
  int y = y0;
  for (int i = 0; i < (int)items.size(); ++i, y += r + 8) {
    const MenuScreenItem& item = items[i];
    bool on = i == selected;
    PYM_DrawRectWH(15, y + 1, itemWidth, r + 7, on ? PYM_ColourBlue : PYM_ColourWhite, true, 96);
    PYM_DrawText(PYM_FontStandard, textX, y + (r - fh + 8) / 2,
                 on ? PYM_ColourWhite : PYM_ColourBlack, item.label.c_str());
    // A row is r + 8 high, so (r - 24) / 2 centres an icon 32 pixels high.
    PYM_DrawTexture(item.icon, 20, y + (r - 24) / 2, 0, true, 255);
  }

  PYM_DrawRectWH(0, h - 51, w, 50, makecol(192, 192, 192), true, 112);
  // At most one step a frame, so a slow frame rate slows the pulse instead of making it jump.
  if (PYM_FrameTimerTick(&pulseTimer)) MenuScreenPulse.Step();

  if (selected >= 0 && selected < (int)items.size()) {
    const MenuScreenItem& item = items[selected];
    int g = MenuScreenPulse.grey & 255;
    PYM_DrawText(PYM_FontStandard, 64, h - 50, makecol(g, g, g), item.label.c_str());
    int size = MenuScreenPulse.iconSize;
    PYM_DrawTextureEx(item.icon, 32 - size / 2, h - 51 - size / 2, size, size, 0, true, 255);
    if (!item.description.empty()) {
      PYM_DrawText(PYM_FontStandard, descriptionX, h - fh - 4, PYM_ColourWhite,
                   item.description.c_str());
      // Moves by frames, not timer ticks: from 1024 it takes 16 frames of 60 pixels to reach 64,
      // where it stops.
      if (descriptionX > 64) descriptionX = std::max(descriptionX - 60, 64);
    }
  }

  PYM_DrawText(PYM_FontStandard, w - 16 - PYM_TextWidth(PYM_FontStandard, MenuScreenVersionText),
               h - 50, PYM_ColourBlack, MenuScreenVersionText);
  PYM_DrawText(PYM_FontStandard, w - 16 - PYM_TextWidth(PYM_FontStandard, MenuScreenSecondText),
               h - 50 + fh, PYM_ColourBlack, MenuScreenSecondText);

  DrawMessages();
  PYM_End2D(1);
  return clicked;
}
