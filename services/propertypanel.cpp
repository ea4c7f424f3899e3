/*
 * Shows a list of labelled values and edits them through pointers to the caller's variables. Rows
 * appear in the order they were added, and a section header governs the rows after it up to the
 * next header. Each Update lays the rows out afresh, draws them, then acts on a click on the row
 * under the mouse, opening a dialog where a toggle is not enough. RunModal puts Update in a frame
 * loop of its own, under a toolbar. The variables are read every frame while their row shows, so
 * they must outlive the rows.
 */
#include "services/propertypanel.h"

#include "services/messagelog.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_toolbar.h"


// Needs the screen and the font ready, as the layout is measured from them: with a font height of
// 16 the panel starts at y 128, and on a screen 1024 wide it is 716 wide. It drops existing rows,
// so it comes before the Add calls. coveredTop is left as it was.
void PropertyPanel::Init(const char* title) {
  rows.clear();
  this->title = title ? title : "";
  x = 1;
  y = 2 * PYM_FontHeight(PYM_FontStandard) + 96;
  width = SCREEN_W * 70 / 100;
  collapsible = true;
  expanded = -1;
  alpha = 255;
}

void PropertyPanel::SetPosition(int x, int y) {
  this->x = x;
  this->y = y;
}

void PropertyPanel::SetWidth(int width) { this->width = width; }

void PropertyPanel::SetAlpha(uint8_t alpha) { this->alpha = alpha; }

static PropertyEntry MakeEntry(uint8_t type, const char* label) {
  PropertyEntry e;
  e.type = type;
  e.label = label ? label : "";
  return e;
}

void PropertyPanel::AddSection(const char* label) { rows.push_back(MakeEntry(PropertySection, label)); }

void PropertyPanel::AddAngle(const char* label, uint8_t* angle) {
  PropertyEntry e = MakeEntry(PropertyAngle, label);
  e.angle = angle;
  rows.push_back(e);
}

void PropertyPanel::AddInt(const char* label, int* value, int minimum, int maximum) {
  PropertyEntry e = MakeEntry(PropertyInt, label);
  e.integer = value;
  e.minimum = minimum;
  e.maximum = maximum;
  rows.push_back(e);
}

void PropertyPanel::AddBool(const char* label, bool* flag) {
  PropertyEntry e = MakeEntry(PropertyBool, label);
  e.flag = flag;
  rows.push_back(e);
}

void PropertyPanel::AddString(const char* label, std::string* text, int maximumLength) {
  PropertyEntry e = MakeEntry(PropertyString, label);
  e.text = text;
  e.maximum = maximumLength;
  rows.push_back(e);
}

void PropertyPanel::Clear() { rows.clear(); }

// With y at 128 and a font height of 16, the title takes 20 pixels, the first visible row lands at
// 148 and the next at 168. A hidden row takes no space.
int PropertyPanel::LayoutRows(std::vector<int>* rowY) {
  int h = PYM_FontHeight(PYM_FontStandard);
  int at = y + h + 4;
  int section = -1;
  rowY->assign(rows.size(), -1);
  for (size_t i = 0; i < rows.size(); ++i) {
    PropertyEntry& e = rows[i];
    if (e.type == PropertySection) {
      e.visible = true;
      section = (int)i;
    } else {
      // Rows before the first section header have no section to fold them and stay visible.
      // expanded holds the header's index in rows, not its number among the sections.
      e.visible = !(collapsible && section != -1 && section != expanded);
    }
    if (!e.visible) continue;
    (*rowY)[i] = at;
    at += h + 4;
  }
  return at;
}

// A null pointer shows as 0, False or empty text instead of being followed. Strings are returned
// directly, so the 512-character buffer does not cut them.
static std::string ValueText(const PropertyEntry& e) {
  char text[512] = "";
  switch (e.type) {
    case PropertyAngle:
      snprintf(text, sizeof text, "%d", e.angle ? (int)*e.angle : 0);
      break;
    case PropertyInt:
      snprintf(text, sizeof text, "%d", e.integer ? *e.integer : 0);
      break;
    case PropertyBool:
      snprintf(text, sizeof text, "%s", e.flag && *e.flag ? "True" : "False");
      break;
    case PropertyString:
      return e.text ? *e.text : std::string();
  }
  return text;
}

// A dialog runs its own frames: leave this frame's 2D mode for it and come back.
template <typename F>
static void RunDialog(F dialog) {
  bool was2D = PYM_In2D;
  if (was2D) PYM_End2D(0);
  dialog();
  if (was2D) PYM_Begin2D();
}

// Works in two passes over one layout: draw every row, then handle the mouse. Folding or scrolling
// therefore changes what is seen from the next frame on. Scrolling moves y itself, by 2 pixels a
// frame.
void PropertyPanel::Update() {
  int h = PYM_FontHeight(PYM_FontStandard);
  int mx = PYM_MouseX(), my = PYM_MouseY();

  PYM_DrawBevelBox(x, y, x + width, y + h + 4, makecol(115, 115, 255), makecol(3, 3, 203),
                   makecol(3, 3, 255), alpha);
  PYM_DrawText(PYM_FontStandard, x + 1, y + 1, PYM_ColourWhite, title.c_str());

  std::vector<int> rowY;
  int end = LayoutRows(&rowY);
  // The tested height stops at h + 3 because the next row begins at h + 4. Hidden rows, whose y is
  // -1, never match.
  auto under = [&](size_t i) {
    return rowY[i] >= 0 && my > coveredTop && PYM_MouseInRect(x, rowY[i], x + width, rowY[i] + h + 3);
  };

  bool seenSection = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const PropertyEntry& e = rows[i];
    if (e.type == PropertySection) seenSection = true;
    if (rowY[i] < 0) continue;
    int light, dark, fill, ink;
    std::string line;
    if (e.type == PropertySection) {
      line = e.label;
      light = PYM_ColourWindowLight;
      dark = PYM_ColourWindowShadow;
      fill = PYM_ColourWindowFill;
      ink = (int)i == expanded ? PYM_ColourYellow : PYM_ColourBlack;
    } else {
      // Rows that follow a header are indented by a space; those before the first header are not.
      line = (seenSection ? " " : "") + e.label + ": " + ValueText(e);
      if (under(i)) {
        light = makecol(227, 3, 3);
        dark = makecol(255, 123, 123);
        fill = makecol(255, 31, 31);
        ink = PYM_ColourYellow;
      } else {
        light = PYM_ColourWhite;
        dark = makecol(3, 3, 255);
        fill = makecol(231, 231, 231);
        ink = makecol(107, 107, 107);
      }
    }
    PYM_DrawBevelBox(x, rowY[i], x + width, rowY[i] + h + 4, light, dark, fill, alpha);
    PYM_DrawText(PYM_FontStandard, x + 2, rowY[i] + 1, ink, line.c_str());
  }

  for (size_t i = 0; i < rows.size(); ++i) {
    if (!under(i)) continue;
    PropertyEntry& e = rows[i];
    int top = rowY[i];
    if (PYM_MouseButtons() & 1) {
      // Waiting for the release turns one press into one action instead of one per frame. The
      // mouse must still be on the row afterwards, so dragging off it cancels the click.
      PYM_WaitMouseReleased();
      if (PYM_MouseInRect(x, top, x + width, top + h + 3)) {
        switch (e.type) {
          case PropertySection:
            // Only one index is kept, so opening a section folds the one that was open. Clicking
            // the open header sets -1 and folds them all.
            expanded = expanded == (int)i ? -1 : (int16_t)i;
            break;
          case PropertyAngle:
            if (e.angle) {
              // The dialog works from a copy, and the caller's angle is written once the dialog
              // has returned.
              uint8_t a = *e.angle;
              RunDialog([&] { a = PYM_AngleSelectBox(a); });
              *e.angle = a;
            }
            break;
          case PropertyInt:
            if (e.integer)
              RunDialog([&] { PYM_NumberInputBox(e.integer, e.minimum, e.maximum, "%s", ""); });
            break;
          case PropertyBool:
            if (e.flag) *e.flag = !*e.flag;
            break;
          case PropertyString:
            // The null check for the bound string is made inside EditStdStringValue.
            RunDialog([&] { EditStdStringValue((int)i); });
            break;
        }
      }
    }
    char help[128];
    switch (e.type) {
      case PropertyAngle:
        snprintf(help, sizeof help, "%s", "Allegro Angle (0-255 where 64 = 90 deg etc)");
        break;
      case PropertyInt:
        snprintf(help, sizeof help, "Integer Number, Min value %d, Max value %d", e.minimum, e.maximum);
        break;
      case PropertyBool:
        snprintf(help, sizeof help, "%s", "Boolean");
        break;
      case PropertyString:
        snprintf(help, sizeof help, "%s", "String");
        break;
      default:
        snprintf(help, sizeof help, "%s",
                 expanded == (int)i ? "Click to collapse section" : "Click to expand section");
        break;
    }
    PYM_AddHint(20, top + 35, "%s: \"%s\"", e.label.c_str(), help);
    break;  // rows do not overlap: at most one is under the mouse
  }

  // A long panel scrolls while the mouse rests on the bottom or top screen edge.
  if (end + h + 4 >= SCREEN_H - (2 * h + 4) && my >= SCREEN_H - 2 && my <= SCREEN_H - 1)
    y -= 2;
  else if (y < 0 && my >= 0 && my <= 1)
    y += 2;
  (void)mx;
}

// Edits go straight into the bound variables, so leaving the loop has nothing to apply and no way
// to undo them.
void PropertyPanel::RunModal() {
  int h = PYM_FontHeight(PYM_FontStandard);
  PYM_Toolbar bar;
  bar.Init(0, 0, true);
  bar.SetTitle("%s", title.c_str());
  // The first button added is number 0, the value the loop compares with pressed.
  bar.AddButtonByIcon("Done", "yes", KEY_ENTER);
  // Restored on leaving, so a panel later drawn without the toolbar reacts over its former area
  // again.
  int saved = coveredTop;
  coveredTop = h + 48;  // the toolbar's rows at the top of the screen
  for (;;) {
    PYM_InputFrame();
    PYM_ClearScreen(PYM_ColourLightBlue);
    PYM_Begin2D();
    Update();
    // Updated after the panel, so the toolbar is drawn over rows that have scrolled up beneath it.
    int pressed = bar.Update();
    DrawMessages();
    PYM_End2D(1);
    PYM_Flip();
    if (pressed == 0 || PYM_CloseRequested()) break;  // as Done
  }
  coveredTop = saved;
  bar.Clear();
}

void PropertyPanel::EditStdStringValue(int row) {
  if (row < 0 || row >= (int)rows.size()) return;
  PropertyEntry& e = rows[row];
  if (e.type != PropertyString || !e.text) return;
  // A negative limit counts as 0, which keeps the sizes below from wrapping when cast to size_t.
  int limit = e.maximum < 0 ? 0 : e.maximum;
  // For a limit of 10 this is 12 bytes: up to 11 characters of the present text and the closing
  // zero. Longer text is cut before it is offered for editing.
  char* buffer = (char*)malloc((size_t)limit + 2);
  if (!buffer) {
    LogMessage("%s", "EditStdStringValue: Unable to allocate string buffer");
    return;
  }
  size_t n = e.text->size() > (size_t)limit + 1 ? (size_t)limit + 1 : e.text->size();
  memcpy(buffer, e.text->data(), n);
  buffer[n] = '\0';
  // The string changes only when the box reports success. It is then replaced by the buffer up to
  // its first zero byte.
  if (PYM_TextInputBox(buffer, limit + 1, "%s", "Enter a new string value")) *e.text = buffer;
  free(buffer);
}
