/*
 * Runs small modal windows, each in its own frame loop that reads input, clears, updates and flips
 * until there is an answer. Messages and yes/no questions share RunQuestion, which takes its
 * result from the toolbar; the number box is the text box followed by a range check. A close
 * request ends a loop as No, OK or Cancel would, and stays set for the caller's own loop to see.
 */
#include "toolkit/pym_dialogs.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_strings.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_textinput.h"
#include "toolkit/pym_toolbar.h"

void PYM_QuestionWindow(PYM_Toolbar* bar, const char* title, const char* text, bool twoButtons) {
  bar->Init(0, 0, false);
  bar->SetTitle("%s", title);
  if (twoButtons) {
    bar->AddButtonByIcon("Yes", "yes", KEY_ENTER);
    bar->AddButtonByIcon("No", "no", KEY_ESC);
  } else {
    bar->AddButtonByIcon("OK", "yes", KEY_ENTER);
  }
  // The text in lines that leave the buttons and a margin on the screen.
  int f = PYM_FontHeight(PYM_FontStandard);
  // The wrap width depends on how many buttons there are, so they are added first: two buttons on
  // a 640 pixel wide screen leave 640 - 20 - 78 = 542.
  int room = SCREEN_W - 20 - (4 + 36 * (int)bar->buttons.size() + 2);
  int maxLines = (SCREEN_H - 20 - (f + 48)) / (f + 1) + 1;
  std::string fitted;
  for (const std::string& line : PYM_WrapText(PYM_FontStandard, text, room, maxLines))
    fitted += (fitted.empty() ? "" : "\n") + line;
  bar->status = fitted;  // not through SetStatus: its buffer would cut the added newlines
  bar->statusShown = true;
  bar->Centre();
}

// A centred window with the text as status, run until one of its buttons is pressed.
static int RunQuestion(const char* title, const char* text, bool twoButtons) {
  PYM_Toolbar bar;
  PYM_QuestionWindow(&bar, title, text, twoButtons);
  int result = -1;
  while (result < 0) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    result = bar.Update();
    PYM_End2DAndFlip();
    if (result < 0 && PYM_CloseRequested()) result = twoButtons ? 1 : 0;  // as No, as OK
  }
  bar.Clear();
  return result;
}

void PYM_MessageBox(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  RunQuestion("! Message", text, false);
}

void PYM_ErrorReadingBox(const char* name) { PYM_MessageBox("Error reading %s", name); }

void PYM_ErrorWritingBox(const char* name) { PYM_MessageBox("Error writing %s", name); }

int PYM_YesNoBox(int /*flag*/, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return RunQuestion("Yes or No?", text, true) == 0 ? 1 : 0;
}

int PYM_TextInputBox(char* buffer, int maxLength, const char* format, ...) {
  if (!buffer || maxLength < 0) return 0;
  // Editing happens in a zeroed copy, one byte longer than maxLength to leave room for the
  // terminator; buffer needs the same maxLength + 1 bytes and changes only when the text is
  // accepted.
  char* work = (char*)calloc((size_t)maxLength + 1, 1);
  if (!work) return 0;
  memcpy(work, buffer, strnlen(buffer, (size_t)maxLength));

  char prompt[128];
  va_list args;
  va_start(args, format);
  vsnprintf(prompt, sizeof prompt, format, args);
  va_end(args);
  PYM_ClearKeyBuffer();

  PYM_TextInputDialog dialog;
  dialog.Init(work, prompt, maxLength);
  dialog.ShowCount();
  int result = 0;
  for (;;) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    int r = dialog.Update();
    PYM_End2DAndFlip();
    // A result of 1 passes this test even with a close request, so text accepted in that frame is
    // kept.
    if (r == -1 || (r == 0 && PYM_CloseRequested())) break;
    if (r == 1) {
      memcpy(buffer, work, strlen(work) + 1);  // at most maxLength + 1
      result = 1;
      break;
    }
  }
  free(work);
  dialog.Close();
  return result;
}

bool PYM_ParseNumberInRange(const char* text, int min, int max, int* value) {
  // atoi stops at the first character that is no digit and gives 0 without digits: "12abc" counts
  // as 12, and an empty entry is accepted as 0 where the range includes it.
  int n = atoi(text ? text : "");
  if (n < min || n > max) return false;
  *value = n;
  return true;
}

int PYM_NumberInputBox(int* value, int min, int max, const char* format, ...) {
  char prompt[128];
  va_list args;
  va_start(args, format);
  vsnprintf(prompt, sizeof prompt, format, args);
  va_end(args);
  if (prompt[0] == '\0') snprintf(prompt, sizeof prompt, "%s", "Enter a new number");

  char entry[7] = "";  // a box of 6 holds 6 characters and the terminator
  // Cancel and a number out of range both return 0 and leave value alone; only the latter shows a
  // message.
  if (!PYM_TextInputBox(entry, 6, "%s (%d to %d)", prompt, min, max)) return 0;
  if (PYM_ParseNumberInRange(entry, min, max, value)) return 1;
  PYM_MessageBox("Input out of range!");
  return 0;
}
