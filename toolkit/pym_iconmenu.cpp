/*
 * Runs a popup menu as a blocking loop: rows are added first, then Run places the menu, and each
 * pass reads input, updates selected and draws the rows until a choice or a cancel ends it. The
 * member selected is both the highlight and the result, with -1 for none. Placing, mouse tests and
 * drawing share one row height, so the row that is drawn is the row that is hit. Widths and
 * heights come from PYM_FontStandard, which PYM_LoadFonts must have set before.
 */
#include "toolkit/pym_iconmenu.h"

#include <allegro.h>

#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

void PYM_IconMenu::AddItem(const char* label, const char* iconName) {
  AddTextureItem(label, PYM_GetTexture(iconName ? iconName : ""));
}

void PYM_IconMenu::AddTextureItem(const char* label, PYM_Texture icon) {
  PYM_IconMenuItem item;
  item.icon = icon;
  item.label = label ? label : "";
  items.push_back(item);
  selected = 0;
}

void PYM_IconMenu::ResetSelection() { selected = -1; }

int PYM_IconMenu::GetWidestLabel() const {
  int widest = 0;
  for (const PYM_IconMenuItem& item : items) {
    int w = PYM_TextWidth(PYM_FontStandard, item.label.c_str());
    if (w > widest) widest = w;
  }
  return widest;
}

// The label starts 36 pixels in (2 of margin, 32 of icon, 2 of gap) and has 2 to its right: a
// widest label of 100 gives 138.
int PYM_IconMenu::GetWidth() const { return GetWidestLabel() + 38; }

bool PYM_IconMenu::IsMouseOverRow(int row, int width, int rowHeight) const {
  // The last line tested is one above the next row: with y 100 and height 36, row 0 ends at 135
  // and row 1 starts at 136.
  return PYM_MouseInRect(x, y + row * rowHeight, x + width, y + (row + 1) * rowHeight - 1) != 0;
}

int PYM_IconMenu::RowHeight() const {
  int f = PYM_FontHeight(PYM_FontStandard);
  return f + 4 > 36 ? f + 4 : 36;
}

void PYM_IconMenu::PlaceAt(int px, int py, int screenW, int screenH) {
  int w = GetWidth(), h = RowHeight() * (int)(items.empty() ? 1 : items.size());
  x = px;
  y = py;
  // Up far enough for the last row and the frame under it; a menu taller
  // than the screen starts at the top and scrolls.
  if (y + h > screenH - 1) y = screenH - h - 1;
  // Comes after the move up, so that the top wins when the menu does not fit.
  if (y < 0) y = 0;
  if (x + w > screenW - 1) x = screenW - w - 1;
  if (x < 0) x = 0;
}

void PYM_IconMenu::StepSelection(int step) {
  int n = (int)items.size();
  if (n == 0) return;
  selected += step;
  // Going up from row 0 gives -1 and lands on the last row; going down from no selection (-1)
  // gives row 0.
  if (selected < 0) selected = n - 1;
  if (selected >= n) selected = 0;
}

int PYM_IconMenu::Run(int px, int py) {
  int n = (int)items.size();
  if (n == 0) return -1;
  int w = GetWidth(), h = RowHeight();
  PlaceAt(px, py, SCREEN_W, SCREEN_H);
  // Where the mouse was on entry: a pointer merely resting on a row does not take the highlight
  // from the keys until it moves.
  int mouseX = PYM_MouseX(), mouseY = PYM_MouseY();
  if (selected == -1) selected = 0;
  if (selected >= n) selected = n - 1;
  bool pressed = false, ended = false;
  while (!ended) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    int my = PYM_MouseY();
    if (y + h * n >= SCREEN_H && my >= SCREEN_H - 2) y -= 2;
    if (y < 0 && my <= 1) y += 2;

    if (PYM_MouseButtons() & 1) {
      // The choice falls on release, not on press; a release outside the rows leaves -1 and
      // cancels.
      pressed = true;
    } else if (pressed) {
      selected = -1;
      for (int i = 0; i < n; ++i)
        if (IsMouseOverRow(i, w, h)) selected = i;
      ended = true;
    }
    if (!ended && PYM_CloseRequested()) {
      selected = -1;
      ended = true;
    }
    if (!ended && (PYM_KeyDown(KEY_ESC) || PYM_KeyDown(KEY_LEFT))) {
      PYM_WaitKeyReleased(KEY_ESC);
      PYM_WaitKeyReleased(KEY_LEFT);
      selected = -1;
      ended = true;
    }

    // A mouse that moves onto a row once the menu has ended does not undo Esc.
    bool moved = !ended && (PYM_MouseX() != mouseX || PYM_MouseY() != mouseY);
    for (int i = 0; i < n && moved; ++i) {
      if (IsMouseOverRow(i, w, h)) {
        selected = i;
        mouseX = PYM_MouseX();
        mouseY = PYM_MouseY();
        moved = false;
      }
    }
    if (!ended && selected >= 0) {
      if (PYM_KeyDown(KEY_ENTER) || PYM_KeyDown(KEY_RIGHT)) {
        PYM_WaitKeyReleased(KEY_ENTER);
        PYM_WaitKeyReleased(KEY_RIGHT);
        ended = true;
      } else if (PYM_KeyDown(KEY_UP)) {
        PYM_WaitKeyReleased(KEY_UP);
        StepSelection(-1);
      } else if (PYM_KeyDown(KEY_DOWN)) {
        PYM_WaitKeyReleased(KEY_DOWN);
        StepSelection(1);
      }
    }

    for (int i = 0; i < n; ++i) {
      bool isSelected = i == selected;
      PYM_DrawRect(x + 1, y + h * i, x + w - 1, y + h * (i + 1),
                   isSelected ? PYM_ColourMenuSelectedFill : PYM_ColourTrackEdge, true, 255);
      PYM_DrawTextureEx(items[(size_t)i].icon, x + 2, y + h * i + 2, 32, 32, 0, true, 255);
      PYM_DrawText(PYM_FontStandard, x + 36, y + h * i + 2,
                   isSelected ? PYM_ColourMenuSelectedText : PYM_ColourText,
                   items[(size_t)i].label.c_str());
    }
    // Drawn after the rows so that their fills do not cover the frame.
    PYM_DrawBevelBox(x, y, x + w, y + h * n, PYM_ColourTitleLight, PYM_ColourTitleShadow,
                     PYM_ColourMask, 255);
    PYM_End2DAndFlip();
  }
  return selected;
}
