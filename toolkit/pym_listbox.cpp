/*
 * Keeps a list of text rows, draws the visible part and turns mouse, keys and wheel into a
 * selection. AddItem lays the list out again, which sizes the scroll bars and returns the view to
 * its start. The sliders work on top and horizontalOffset through pointers, the same fields that
 * drawing and key handling use. Update does one frame: it draws, takes a click, then a key and the
 * wheel if asked, and runs the sliders last. The owner learns of a double click from a field that
 * it resets itself.
 */
#include "toolkit/pym_listbox.h"

#include <allegro.h>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_math.h"

static int FontH() { return PYM_FontHeight(PYM_FontStandard); }

void PYM_ListBox::Init(int x, int y, int w, int rows) {
  this->x = x;
  this->y = y;
  this->w = w;
  this->rows = rows;
  selected = 0;
  horizontalOffset = 0;
  top = 0;
  horizontalBarShown = verticalBarShown = false;
  horizontalScrolling = true;
  selectionShown = true;
  keyboard = false;
  doubleClicked = -1;
  lastClicked = -1;
  // Starting from the present position keeps wheel turns made earlier from moving the new list.
  wheelPosition = PYM_MouseZ();
  Layout();
}

void PYM_ListBox::AddItem(const char* text, const char* /*iconName*/, const char* text2) {
  PYM_ListItem item;
  item.text = text ? text : "";
  if (!item.text.empty() && item.text.back() == '\n') item.text.pop_back();
  item.text2 = text2 ? text2 : "";
  items.push_back(item);
  Layout();
}

void PYM_ListBox::Clear() {
  items.clear();
  selected = 0;
  horizontalBarShown = verticalBarShown = false;
  horizontalOffset = 0;
  top = 0;
}

// Unlike Clear, this keeps the selection, the scroll position and the bars until the next Layout.
void PYM_ListBox::ClearItems() {
  items.clear();
  doubleClicked = -1;
  // The row clicked last is gone: a click on the new rows starts afresh.
  lastClicked = -1;
}

// With a font height of 10 and 5 rows: 11 * 5 + 1 = 56.
int PYM_ListBox::InnerHeight() const { return (FontH() + 1) * rows + 1; }

void PYM_ListBox::Layout() {
  int f = FontH();
  int n = (int)items.size();
  horizontalBarShown = verticalBarShown = false;
  horizontalOffset = 0;
  top = 0;
  if (n > rows) {
    // In floating point, so the handle is not cut to whole steps.
    int handle = (int)((float)f * (float)rows / 100.0f * PYM_GetPercent((float)rows, (float)n));
    // The range ends at n - rows, where the last row sits at the bottom. With f 10, 5 rows and 20
    // items, the handle is 10 * 5 / 100 * 25 = 12.5, cut to 12.
    PYM_InitSlider(&verticalBar, nullptr, x + w - f, y, f, (f + 1) * rows, 0, n - rows, true,
                   handle, &top, rows);
    verticalBarShown = true;
  }
  int widest = 0;
  for (const PYM_ListItem& item : items) {
    int tw = PYM_TextWidth(PYM_FontStandard, item.text.c_str());
    if (tw > widest) widest = tw;
  }
  // A widest text of 297 makes W 300; in a list 200 wide the handle is 200 * 200 / 300 = 133 and
  // the offset runs from 0 to 100.
  int W = widest + 3;
  if (horizontalScrolling && W > w && w > 0) {
    int handle = (int)((float)w * (float)w / (float)W);
    PYM_InitSlider(&horizontalBar, nullptr, x, y + (f + 1) * rows + 1, w, f, 0, W - w, false,
                   handle, &horizontalOffset, w);
    horizontalBarShown = true;
  }
}

void PYM_ListBox::MoveUp(int n) {
  selected -= n;
  if (selected < 0) selected = 0;
  if (selected < top) top = selected;
}

void PYM_ListBox::MoveDown(int n) {
  // A step that would pass the end is ignored, not shortened: from row 8 of 10, a move by 3 stays
  // at 8.
  if (selected + n >= (int)items.size()) return;
  selected += n;
  // The view moves only as far as needed: selecting row 7 with 5 rows shown puts top at 3.
  if (selected > top + rows - 1) top = selected - rows + 1;
}

void PYM_ListBox::ClampSelection() {
  int n = (int)items.size();
  if (selected < 0) selected = 0;
  // With no items, 0 is already too large and becomes -1.
  if (selected >= n) selected = n - 1;
}

bool PYM_ListBox::HandleKey(int k) {
  int n = (int)items.size();
  // The scancode is in the bits above the low eight of a readkey value.
  switch (k >> 8) {
    case KEY_PGUP:
      selected -= rows;
      if (selected < 0) selected = 0;
      top -= rows;
      if (top < 0) top = 0;
      return true;
    case KEY_PGDN:
      selected += rows;
      if (selected > n - 1) selected = n - 1;
      top += rows;
      if (top + rows > n) top = n - rows;
      // A list shorter than the view makes n - rows negative, so top has to be brought back to 0.
      if (top < 0) top = 0;
      return true;
    case KEY_UP:
      MoveUp(1);
      return true;
    case KEY_DOWN:
      MoveDown(1);
      return true;
    default:
      return false;
  }
}

void PYM_ListBox::HandleWheel(int z) {
  // The difference is the number of rows to move: from 4 to 6 goes up two.
  if (z > wheelPosition) MoveUp(z - wheelPosition);
  else if (z < wheelPosition) MoveDown(wheelPosition - z);
  wheelPosition = z;
}

// The first click on a row notes the row and the time. A second one on the same row counts as
// double if the elapsed test still gives 0; a click on another row starts the pair again.
void PYM_ListBox::RegisterClick() {
  if (lastClicked == -1 || lastClicked != selected) {
    lastClicked = selected;
    PYM_GetTimeStamp(&lastClickTime);
    return;
  }
  if (PYM_TimeElapsed(&lastClickTime, 25) == 0) doubleClicked = selected;
}

void PYM_ListBox::Update() {
  int f = FontH();
  int n = (int)items.size();
  if (selectionShown) ClampSelection();

  int inner = InnerHeight();
  PYM_DrawBevelBox(x, y, x + w, y + inner, PYM_ColourListEdgeLight, PYM_ColourListEdgeDark,
                   PYM_ColourListFill, 255);
  PYM_SetClipRect(x, y, w, inner);
  bool overRow = false;
  // The vertical bar covers the last f pixels, so a press there must not select the row beneath
  // it.
  int right = verticalBarShown ? x + w - 1 - f : x + w - 1;
  for (int i = 0; i < rows && top + i < n; ++i) {
    int index = top + i;
    int r0 = y + (f + 1) * i, r1 = y + (f + 1) * (i + 1);
    bool under = PYM_MouseInRect(x + 1, r0, right, r1) != 0;
    if (under) overRow = true;
    int colour = PYM_ColourListText;
    if (selectionShown && index == selected) {
      PYM_DrawRect(x + 1, r0 + 1, x + w - 2, r1 - 1, PYM_ColourListSelectedFill, true, 255);
      colour = PYM_ColourListSelectedText;
    } else if (under && (PYM_MouseButtons() & 1)) {
      // The row's colour is already chosen, so the highlight appears in the next frame.
      selected = index;
    }
    PYM_DrawText(PYM_FontStandard, x - horizontalOffset + 1, r0, colour, items[(size_t)index].text.c_str());
  }
  PYM_ClearClipRect();

  // Waiting for the release makes one press one click; otherwise a held button would register
  // again in the next frame and pass for a double click.
  if (overRow && (PYM_MouseButtons() & 1)) {
    PYM_WaitMouseReleased();
    RegisterClick();
  }

  if (keyboard) {
    if (PYM_KeyPressed()) {
      int k = PYM_ReadKey();
      // Not the list's: back in front, so the keys behind it keep their order.
      if (!HandleKey(k)) PYM_UnreadKey(k);
    }
    HandleWheel(PYM_MouseZ());
  }

  verticalBar.value = &top;  // this list's own, even in a copy
  horizontalBar.value = &horizontalOffset;
  if (verticalBarShown) PYM_UpdateSlider(&verticalBar);
  if (horizontalBarShown) PYM_UpdateSlider(&horizontalBar);
}
