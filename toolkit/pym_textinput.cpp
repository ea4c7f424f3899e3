#include "toolkit/pym_textinput.h"

#include <allegro.h>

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
  h = 6 * f;

  int b = PYM_TextWidth(PYM_FontStandard, "000000") + 64;
  okButton.PYM_CreateButton("Ok", "yes", 0, y + h - 42, KEY_ENTER);
  cancelButton.PYM_CreateButton("Cancel", "cancel", 0, y + h - 42, KEY_ESC);
  okButton.MakeTextButton(b, -1);
  cancelButton.MakeTextButton(b, -1);
  cancelButton.x = editBox.x + editBox.w - cancelButton.w;
  okButton.x = cancelButton.x - 10 - okButton.w;
  PYM_FocusedId = editBox.focusId;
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
