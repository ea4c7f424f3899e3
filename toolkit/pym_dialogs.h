// Modal dialogs: each runs its own frame loop until answered.
#pragma once
#include <cstdint>

class PYM_Toolbar;

void PYM_MessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PYM_ErrorReadingBox(const char* name);
void PYM_ErrorWritingBox(const char* name);
// 1 for Yes, 0 for No; the flag is not used.
int PYM_YesNoBox(int flag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Edits the buffer, which holds maxLength + 1 characters; 1 when confirmed.
int PYM_TextInputBox(char* buffer, int maxLength, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// 1 and *value set when a number in [min, max] was entered.
int PYM_NumberInputBox(int* value, int min, int max, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The chosen byte angle, or the given one when cancelled.
uint8_t PYM_AngleSelectBox(uint8_t angle);

// Lays out the window of the message and yes/no boxes: the text wrapped so
// that the window, its buttons and the end of the text are on the screen.
void PYM_QuestionWindow(PYM_Toolbar* bar, const char* title, const char* text, bool twoButtons);

// The entry of the number box read as a whole number (atoi: no number reads
// as 0); true when it lies in [min, max].
bool PYM_ParseNumberInRange(const char* text, int min, int max, int* value);
// The angle dialog's steps on a working angle 0..255.
int PYM_AngleRotateLeft(int a);   // 45 degrees, wrapping
int PYM_AngleRotateRight(int a);
int PYM_AngleNudge(int a, int step);  // +1 or -1, held at 0 and 255
