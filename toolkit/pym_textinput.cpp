#include "toolkit/pym_textinput.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "toolkit/pym_draw.h"
#include "toolkit/pym_focus.h"
#include "toolkit/pym_init.h"

void PYM_TextInputDialog::Init(char* buffer, const char* prompt, int maxLength) {
  int f = PYM_FontHeight(PYM_FontStandard);
  this->buffer = buffer;
  x = y = 20;
  this->maxLength = maxLength;
  int boxLength = maxLength < 0 ? 0 : maxLength > 0xffff ? 0xffff : maxLength;
  editBox.Init(buffer, prompt, x + 20, y + 2 * f + 5, -1, (uint16_t)boxLength);
  int promptWidth = PYM_TextWidth(PYM_FontStandard, prompt ? prompt : "");
  w = editBox.w + 40;
  if (promptWidth + 20 > w) w = promptWidth + 20;
  if (450 > w) w = 450;

  int b = PYM_TextWidth(PYM_FontStandard, "000000") + 64;
  okButton.PYM_CreateButton("Ok", "yes", 0, 0, KEY_ENTER);
  cancelButton.PYM_CreateButton("Cancel", "cancel", 0, 0, KEY_ESC);
  okButton.MakeTextButton(b, -1);
  cancelButton.MakeTextButton(b, -1);
  PlaceButtons();
  PYM_FocusedId = editBox.focusId;
}

void PYM_TextInputDialog::ShowCount() {
  editBox.showCount = true;
  PlaceButtons();
}

// Ok and Cancel at the foot of a window 6 font heights high, Cancel under the
// box's right end. Where that covers the label, the box or the count, the
// window grows and the two stand in a row below them, at its right edge.
void PYM_TextInputDialog::PlaceButtons() {
  const int f = PYM_FontHeight(PYM_FontStandard);
  h = 6 * f;
  okButton.y = cancelButton.y = y + h - 42;
  cancelButton.x = editBox.x + editBox.w - cancelButton.w;
  okButton.x = cancelButton.x - 10 - okButton.w;

  // The box, with its label above and its count below (both drawn only
  // with a label).
  int left = editBox.x, right = editBox.x + editBox.w;
  int top = editBox.y, bottom = editBox.y + editBox.h;
  if (!editBox.label.empty()) {
    top = editBox.y - f - 2;
    right = std::max(right, editBox.x + PYM_TextWidth(PYM_FontStandard, editBox.label.c_str()));
    if (editBox.showCount) {
      char count[64];
      const int most = (int)editBox.maxLength - 1;
      snprintf(count, sizeof count, "%d of %d character(s)", most, most);
      right = std::max(right, editBox.x + PYM_TextWidth(PYM_FontStandard, count));
      bottom = editBox.y + f + 10 + f;
    }
  }
  auto covers = [&](const PYM_Button& b) {
    return b.x <= right && b.x + b.w >= left && b.y <= bottom && b.y + b.h >= top;
  };
  if (!covers(okButton) && !covers(cancelButton)) return;
  okButton.y = cancelButton.y = bottom + 10;
  h = std::max(h, okButton.y + okButton.h + 10 - y);
  cancelButton.x = x + w - 10 - cancelButton.w;
  okButton.x = cancelButton.x - 10 - okButton.w;
}

int PYM_TextInputDialog::Update() {
  PYM_DrawPanel(x, y, x + w, y + h, 255, "%s", "Edit Text String");
  editBox.Update();
  bool ok = okButton.Update();
  bool cancel = cancelButton.Update();
  if (ok) {
    // The buffer holds maxLength + 1 characters: never more is written.
    size_t n = strlen(editBox.GetText());
    size_t room = maxLength > 0 ? (size_t)maxLength : 0;
    if (n > room) n = room;
    memcpy(buffer, editBox.GetText(), n);
    buffer[n] = '\0';
    return 1;
  }
  if (cancel) return -1;
  return 0;
}

void PYM_TextInputDialog::Close() { editBox.ReleaseFocus(); }
