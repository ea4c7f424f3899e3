/*
 * Keeps and edits one line of text with a caret, a horizontal scroll and a share in the toolkit's
 * keyboard focus. Each Update draws the current state first and then takes at most one key, so an
 * edit shows in the next frame. ProcessKey does the editing and passes on the keys meant for the
 * owner. Init takes a focus id, which ReleaseFocus gives back.
 */
#include "toolkit/pym_editbox.h"

#include <allegro.h>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_strings.h"

void PYM_EditBox::Init(const char* text, const char* label, int x, int y, int w, uint16_t maxLength) {
  this->text = text ? text : "";
  this->label = label ? label : "";
  this->x = x;
  this->y = y;
  if (w == -1) w = PYM_TextWidthOfWs(PYM_FontStandard, 32);
  if (x + w > SCREEN_W - 20) w = SCREEN_W - x - 20;
  this->w = w;
  this->maxLength = maxLength;
  h = PYM_FontHeight(PYM_FontStandard) + 2;
  focusId = (uint8_t)PYM_AllocFocus();  // 256 (all taken) shares id 0
  caret = (int)this->text.size();
  scroll = 0;
  lastSeen = "";
  showCount = false;
}

void PYM_EditBox::SetText(const char* text) {
  this->text = text ? text : "";
  caret = (int)this->text.size();
  scroll = 0;
}

const char* PYM_EditBox::GetText() const { return text.c_str(); }

void PYM_EditBox::ReleaseFocus() { PYM_FreeFocus(focusId); }

bool PYM_EditBox::HasFocus() const { return PYM_FocusedId == focusId; }

void PYM_EditBox::ProcessKey(int k) {
  int scancode = (k >> 8) & 0xff;
  int character = k & 0xff;
  if ((scancode >= KEY_F1 && scancode <= KEY_F12) || scancode == KEY_ESC || scancode == KEY_ENTER ||
      scancode == KEY_PGUP || scancode == KEY_PGDN || scancode == KEY_UP || scancode == KEY_DOWN) {
    PYM_SimulateKeypress(k);  // for the owner to read
    return;
  }
  // The fields are public, so the text may have become shorter since the caret was set; erase and
  // insert throw on a position beyond the end.
  if (caret > (int)text.size()) caret = (int)text.size();
  if (caret < 0) caret = 0;
  switch (scancode) {
    case KEY_BACKSPACE:
      if (caret > 0) {
        text.erase((size_t)caret - 1, 1);
        --caret;
      }
      return;
    case KEY_TAB:
      PYM_NextFocus();
      return;
    case KEY_LEFT:
      if (caret > 0) --caret;
      return;
    case KEY_RIGHT:
      if (caret < (int)text.size()) ++caret;
      return;
    default:
      break;
  }
  // Keys that give no character (Insert, Delete, Home, End, ...) add nothing.
  if (character == 0) return;
  // With maxLength 7 a sixth character still goes in (5 < 6) and a seventh is refused; with 0 the
  // limit is -1, so nothing fits.
  if ((int)text.size() < (int)maxLength - 1) {
    text.insert((size_t)caret, 1, (char)character);
    ++caret;
  }
}

void PYM_EditBox::Update() {
  int f = PYM_FontHeight(PYM_FontStandard);
  // Text changed by the owner since the last Update puts the caret at its end, which also keeps it
  // within a shorter text.
  if (text != lastSeen) caret = (int)text.size();
  PYM_DrawSunkenBox(x, y, w, h);
  if (!label.empty()) {
    PYM_DrawText(PYM_FontStandard, x, y - f - 2, PYM_ColourBlack, label.c_str());
    if (showCount)
      PYM_TextPrintf(x, y + f + 10, PYM_ColourBlack, "%d of %d character(s)", (int)text.size(),
                     (int)maxLength - 1);
  }

  // Scrolls one character per update towards the caret.
  int offset = 0;
  if (caret < scroll) {
    --scroll;
  } else {
    offset = PYM_TextWidth(PYM_FontStandard, text.substr((size_t)scroll, (size_t)(caret - scroll)).c_str());
    if (offset > w) ++scroll;
  }
  if (scroll <= (int)text.size())
    PYM_DrawText(PYM_FontStandard, x + 1, y + 1, PYM_ColourEditText, text.c_str() + scroll);

  if (!HasFocus() && (PYM_MouseButtons() & 1) && PYM_MouseInRect(x, y, x + w, y + h))
    PYM_FocusedId = focusId;

  if (HasFocus()) {
    PYM_DrawCaret(x + 1 + offset, y + 1, PYM_ColourEditText);
    if (PYM_KeyPressed()) ProcessKey(PYM_ReadKey());
  }
  // Stored after the key is handled, or the box's own edit would look like an outside change and
  // throw the caret to the end.
  lastSeen = text;
}
