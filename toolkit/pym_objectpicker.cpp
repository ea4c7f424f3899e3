/*
 * Collects images with captions, flows them into rows and pages, then runs a loop of its own that
 * draws one page a frame until the user picks an entry or cancels. Entries are added first; a
 * layout pass then gives each its position and records in pageStarts where the pages begin, so a
 * new layout has to follow the last addition. currentPage is shared: the layout clamps it, and the
 * slider, the toolbar and the mouse wheel change it. Textures made here from bitmaps are released
 * on Clear, those handed in are not.
 */
#include "toolkit/pym_objectpicker.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_iconmenu.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_toolbar.h"

// The layout turns the slider on for several pages but never off, so it is turned off here. Set
// the title before the layout: afterwards it would hide the slider again.
void PYM_ObjectPicker::SetTitle(const char* t) {
  title = t ? t : "";
  pageSliderShown = false;
}

void PYM_ObjectPicker::AddBitmap(BITMAP* bitmap, const char* format, ...) {
  char name[512];
  va_list args;
  va_start(args, format);
  // A caption longer than 511 characters is cut, not overrun.
  vsnprintf(name, sizeof name, format, args);
  va_end(args);
  PYM_PickerEntry e;
  // The fast path for square tiles: a picker of 1024 opens at once.
  e.texture.CreateMasked(bitmap);
  e.name = name;
  e.frameColour = PYM_ColourMask;
  e.owned = true;
  entries.push_back(e);
}

void PYM_ObjectPicker::AddTexture(PYM_Texture texture, const char* format, ...) {
  char name[512];
  va_list args;
  va_start(args, format);
  vsnprintf(name, sizeof name, format, args);
  va_end(args);
  PYM_PickerEntry e;
  e.texture = texture;
  e.name = name;
  e.frameColour = PYM_ColourMask;
  e.owned = false;
  entries.push_back(e);
}

void PYM_ObjectPicker::Clear() {
  // Ownership is recorded only in the entries, so the textures go before the list does.
  for (PYM_PickerEntry& e : entries)
    if (e.owned) e.texture.Release();
  entries.clear();
  pageStarts.clear();
}

void PYM_ObjectPicker::Layout() { LayoutFor(SCREEN_W, SCREEN_H, PYM_FontHeight(PYM_FontStandard)); }

void PYM_ObjectPicker::LayoutFor(int W, int H, int f) {
  pageStarts.assign(1, 0);
  int x = 0, y = 0, rowHeight = 0;
  // Run draws entries f + 58 pixels down, so this is the height left below: with H = 600 and f =
  // 12 it is 530.
  int areaHeight = H - f - 58;
  for (size_t i = 0; i < entries.size(); ++i) {
    PYM_PickerEntry& e = entries[i];
    int ew = e.texture.Width, eh = e.texture.Height;
    // The right-hand strip stays free for the slider. The first entry of a row never wraps,
    // however wide. With W = 640 the limit is 619, so tiles 64 wide, 65 apart, come nine to a row.
    if (rowHeight > 0 && x + ew > W - 21) {
      y += rowHeight + 1;
      x = 0;
      rowHeight = 0;
    }
    // An entry taller than the whole area starts no page of its own when it
    // is already the first of one: that would leave an empty page.
    if (y + eh > areaHeight && (int)i != pageStarts.back()) {
      // This is tested for each entry, so a tall one in mid-row starts the new page while its
      // shorter neighbours to the left stay on the old one.
      pageStarts.push_back((int)i);
      x = y = 0;
      rowHeight = 0;
    }
    e.x = x;
    e.y = y;
    if (eh > rowHeight) rowHeight = eh;
    x += ew + 1;
  }
  int pages = (int)pageStarts.size();
  // A new layout may have fewer pages than the last; there is always at least one.
  if (currentPage >= pages) currentPage = pages - 1;
  if (pages > 1) {
    PYM_InitSlider(&pageSlider, nullptr, W - 11, f + 58, 32, H - f - 58, 0, pages - 1, true, -1,
                   &currentPage, 1);
    pageSliderShown = true;
  }
}

// Takes the last page that starts at or before the index: with starts 0, 40 and 80, index 40 is on
// page 1. An index out of range gives page 0, so Run opens there when nothing is selected.
int PYM_ObjectPicker::GetPageOf(int index) const {
  if (index < 0 || index >= (int)entries.size()) return 0;
  int page = 0;
  for (size_t p = 0; p < pageStarts.size(); ++p)
    if (pageStarts[p] <= index) page = (int)p;
  return page;
}

// Wraps round at both ends: of three pages, -1 becomes 2 and 3 becomes 0.
void PYM_ObjectPicker::SetPage(int page) {
  int pages = PageCount();
  if (page < 0) page = pages - 1;
  if (page >= pages) page = 0;
  currentPage = page;
}

void PYM_ObjectPicker::PageRange(int page, int* first, int* end) const {
  *first = page >= 0 && page < (int)pageStarts.size() ? pageStarts[(size_t)page] : 0;
  *end = page + 1 < (int)pageStarts.size() ? pageStarts[(size_t)page + 1] : (int)entries.size();
  if (pageStarts.empty()) *first = 0;
}

// Shared way out of Run, so that the menu and the toolbar are cleared whichever exit is taken.
static int Finish(PYM_IconMenu* menu, PYM_Toolbar* bar, int result) {
  menu->Clear();
  bar->Clear();
  return result;
}

int PYM_ObjectPicker::Run(int selected, int* edit) {
  // The flag is both input and output: read the request before resetting it, or Edit would never
  // be offered.
  bool offerEdit = edit && *edit != 0;
  if (edit) *edit = 0;
  int f = PYM_FontHeight(PYM_FontStandard);
  if (pageStarts.empty()) pageStarts.assign(1, 0);

  PYM_Toolbar bar;
  bar.Init(0, 0, true);
  // The order matters: the loop tests for buttons 0, 2 and 3, which leaves 1 to the separator.
  bar.AddButtonByIcon("Cancel", "cancel", KEY_ESC);
  bar.AddSeparator();
  bar.AddButtonByIcon("Prev Page", "pageup", KEY_PGUP);
  bar.AddButtonByIcon("Next Page", "pagedown", KEY_PGDN);

  PYM_IconMenu menu;
  menu.ResetSelection();
  menu.AddItem("Select", "yes");
  if (offerEdit) menu.AddItem("Edit", "edit");
  menu.AddItem("Cancel", "cancel");
  menu.ResetSelection();

  int n = (int)entries.size();
  if (selected >= 0 && selected < n) entries[(size_t)selected].frameColour = PYM_ColourGreen;
  currentPage = GetPageOf(selected);
  // Taken as the starting point, so wheel turns made before the picker opened do not flip a page.
  int wheel = PYM_MouseZ();
  int result = -1;
  bool ended = false;

  while (!ended) {
    PYM_InputFrame();
    bar.SetTitle("%s (%d objects) - Page %d of %d", title.c_str(), n, currentPage + 1,
                 PageCount());
    PYM_ClearAndBegin2D();
    PYM_ClearScreen(PYM_ColourLightBlue);

    int first, end;
    PageRange(currentPage, &first, &end);
    int under = -1;
    for (int i = first; i < end; ++i) {
      const PYM_PickerEntry& e = entries[(size_t)i];
      int ex = e.x, ey = e.y + f + 58;
      PYM_DrawTexture(e.texture, ex + 1, ey, 0, true, 255);
      if (e.frameColour != PYM_ColourMask)
        PYM_DrawRect(ex, ey - 1, ex + 1 + e.texture.Width, ey + e.texture.Height, e.frameColour,
                     false, 255);
      if (PYM_MouseInRect(ex + 1, ey, ex + 1 + e.texture.Width, ey + e.texture.Height)) under = i;
    }
    // Drawn after all entries, because neighbouring frames share a pixel column and a later one
    // would paint over the highlight.
    if (under >= 0) {
      const PYM_PickerEntry& e = entries[(size_t)under];
      int ex = e.x, ey = e.y + f + 58;
      PYM_DrawRect(ex, ey - 1, ex + 1 + e.texture.Width, ey + e.texture.Height, PYM_ColourYellow,
                   false, 255);
      PYM_AddHint(ex + 21, ey + 20 + e.texture.Height, "%s (%d of %d)", e.name.c_str(), under + 1, n);
      if (PYM_MouseButtons() & 1) {
        PYM_WaitMouseReleased();
        result = under;
        ended = true;
      } else if (PYM_MouseButtons() & 2) {
        PYM_WaitMouseReleased();
        // The menu shows frames of its own: this frame is over.
        int choice = menu.Run(PYM_MouseX(), PYM_MouseY());
        if (choice == 0) return Finish(&menu, &bar, under);
        // Without the Edit item, choice 1 is Cancel, hence the test of offerEdit.
        if (offerEdit && choice == 1) {
          if (edit) *edit = 1;
          return Finish(&menu, &bar, under);
        }
        // Cancelling the menu returns to the picker, not to the caller.
        continue;
      }
    }
    if (pageSliderShown) {
      // Bound again each frame: in a copied picker the slider would still point at the original's
      // currentPage.
      pageSlider.value = &currentPage;
      PYM_UpdateSlider(&pageSlider);
    }
    int pressed = bar.Update();
    PYM_End2DAndFlip();
    // A pick still lets its frame finish, but leaves before the toolbar result is looked at, so
    // the pick wins.
    if (ended) break;
    if (pressed == 0 || PYM_CloseRequested()) {
      result = -1;
      break;
    }
    if (pressed == 2) SetPage(currentPage - 1);
    if (pressed == 3) SetPage(currentPage + 1);
    int z = PYM_MouseZ();
    if (z != wheel) {
      // One page a frame, however far the wheel turned; a rising value goes back.
      SetPage(z > wheel ? currentPage - 1 : currentPage + 1);
      wheel = z;
    }
  }
  return Finish(&menu, &bar, result);
}
