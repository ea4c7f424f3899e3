// The menu screen: a list of items with icons over a slowly turning model,
// a header band and a description strip that animates the selected item.
#pragma once
#include <string>
#include <vector>

#include "toolkit/pym_math.h"
#include "toolkit/pym_texture.h"
#include "toolkit/pym_timer.h"

class Model;

struct MenuScreenItem {
  std::string label;
  std::string description;  // shown in the bottom strip while selected; may be empty
  PYM_Texture icon;         // a copy of the cache's texture; the cache keeps it
};

// What the preview shows: a showcase record of the game data.
enum { MENU_PREVIEW_NONE = 0, MENU_PREVIEW_OBJECT_TYPE = 1, MENU_PREVIEW_POWER_UP = 2 };

// The interface sounds the menus play.
enum { MENU_SOUND_MOVE = 0, MENU_SOUND_SELECT = 1, MENU_SOUND_CANCEL = 2 };

// The result of Run when the menu was left with Esc.
const int MENU_ESCAPED = -2;

class MenuScreen {
 public:
  std::string title;
  int lastMouseX = 0, lastMouseY = 0;
  int descriptionX = 0;
  int selected = 0;
  int itemWidth = 320;
  bool modal = false;
  int textX = 0;
  PYM_FrameTimer pulseTimer = {};
  std::vector<MenuScreenItem> items;
  PYM_Texture* background = nullptr;  // not owned; may be null
  // The preview is held as the record's list and index, looked up each frame.
  int previewKind = MENU_PREVIEW_NONE;
  int previewRecord = 0;
  std::string previewName;
  Vector3 previewPosition;     // only x moves
  Orientation previewRotation; // only the yaw moves
  PYM_FrameTimer previewTimer = {};
  int previewTicks = 0;

  MenuScreen();
  ~MenuScreen();
  void Init(const char* newTitle, PYM_Texture* backgroundTexture);
  void SetModal(bool on);
  void AddItem(const char* label, const char* iconName, const char* description);
  // The chosen item's index, or MENU_ESCAPED.
  int Run();
  // Draws one frame and flips; true when the selected item was clicked.
  bool DrawFrame();
  // Everything of a frame but the flip, for DrawFrame and the tests.
  bool ComposeFrame();
  void PickPreview();

  // The steps of a frame that need no screen.
  // Height of an item's box less 8: max(standard font height, 32).
  int ItemHeight() const;
  // y of the first item: the small font's height + 10.
  int ItemsTop() const;
  // Hover selection and the click test; true when the selected item is clicked.
  bool TrackMouse();
  // One key of the buffer, in Allegro's readkey form: the result it gives
  // (an item index or MENU_ESCAPED), or -1 when the menu goes on.
  int HandleKey(int key);
  // The preview's pick, animation, turn and slide for this frame.
  void UpdatePreview();
  // The model of the previewed record; null when there is none.
  Model* PreviewModel() const;
  // The preview's step and its model under the viewer light (3D, before the overlay).
  void DrawPreview();
};

// The pulse shared by every menu: the selected label's grey and the size of
// its icon in the description strip.
struct MenuPulse {
  int grey = 128;  // 0..255
  bool greyRising = true;
  int iconSize = 8;
  bool iconGrowing = true;
  void Step();
};
extern MenuPulse MenuScreenPulse;

// Plays one of the interface sounds; tests may put their own in.
extern void (*MenuScreenSound)(int slot);
void MenuScreen_PlayInterfaceSound(int slot);

// The fixed texts of the screen.
extern const char* const MenuScreenWebAddress;
extern const char* const MenuScreenVersionText;
extern const char* const MenuScreenSecondText;
