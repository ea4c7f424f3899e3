// The window of the text input box: a prompt, an edit box, Ok and Cancel.
#pragma once

#include "toolkit/pym_button.h"
#include "toolkit/pym_editbox.h"

class PYM_TextInputDialog {
 public:
  char* buffer = nullptr;  // the caller's: maxLength + 1 characters
  int x = 20, y = 20;
  int w = 0, h = 0;
  int maxLength = 0;
  PYM_EditBox editBox;
  PYM_Button okButton;
  PYM_Button cancelButton;

  void Init(char* buffer, const char* prompt, int maxLength);
  // Shows the edit box's character count under it (the buttons make room).
  void ShowCount();
  // 1 Ok (the text is then in the buffer), -1 Cancel, else 0.
  int Update();
  void Close();

 private:
  void PlaceButtons();
};
