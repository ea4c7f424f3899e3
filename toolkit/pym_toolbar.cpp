/*
 * Keeps a titled panel that moves, draws and polls its buttons in one Update call per frame. The
 * setup calls fill the fields; Layout then turns buttons, title and status into button positions
 * and a panel size. Centre and Update both run Layout before they use that size, so the width
 * AddButton adds up is provisional. Dragging changes x and y, and the next Layout carries the
 * buttons along.
 */
#include "toolkit/pym_toolbar.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

static int StandardFontHeight() { return PYM_FontHeight(PYM_FontStandard); }

// A status of several lines (split at its newlines) makes the window taller.
static std::vector<std::string> StatusLines(const std::string& status) {
  // An empty status gives one empty line, and "a\n" gives "a" and "". The list is never empty, so
  // the size - 1 terms in Layout and Update cannot go negative.
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = status.find('\n', start);
    lines.push_back(status.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

void PYM_Toolbar::Init(int x, int y, bool locked) {
  title = "Toolbar";
  this->x = x;
  this->y = y;
  this->locked = locked;
  status = "";
  statusShown = false;
  alpha = 255;
  width = 0;
  height = StandardFontHeight() + 48;
  dragging = false;
}

void PYM_Toolbar::SetTitle(const char* format, ...) {
  // Text past 511 characters is cut. Formatting into a local buffer first lets the old title be
  // one of the arguments.
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  title = text;
}

void PYM_Toolbar::SetStatus(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  status = text;
  statusShown = true;
}

void PYM_Toolbar::AddButton(const char* text, PYM_Texture icon, int hotkey, bool separator,
                            const char* tooltip) {
  PYM_Button b;
  // A refused separator (no icon) is kept as a separator, so it never presses.
  if (!b.PYM_CreateButtonEx(text, icon, 1, 1, hotkey, separator, tooltip) && separator) {
    b.type = PYM_ButtonSeparator;
    b.text = "";
    b.keyName = "";
  }
  buttons.push_back(b);
  width += separator ? 10 : 36;
  // The right edge is handled before the left, so a toolbar wider than the screen ends at x 0. The
  // same order holds for y.
  if (x + width >= SCREEN_W) x = SCREEN_W - width - 1;
  if (x < 0) x = 0;
  if (y + height >= SCREEN_H) y = SCREEN_H - height - 1;
  if (y < 0) y = 0;
}

void PYM_Toolbar::AddButtonByIcon(const char* text, const char* iconName, int hotkey) {
  std::string name = iconName ? iconName : "";
  PYM_Texture icon = name.empty() ? PYM_GetDefaultTexture() : PYM_GetTexture(name.c_str());
  AddButton(text, icon, hotkey, name == "seperator", nullptr);
}

void PYM_Toolbar::AddSeparator() { AddButton("", PYM_GetTexture("seperator"), -1, true, ""); }

void PYM_Toolbar::Clear() { buttons.clear(); }

void PYM_Toolbar::Layout() {
  int f = StandardFontHeight();
  int advance = 0;
  for (PYM_Button& b : buttons) {
    // A button, a separator and another button land at x + 2, x + 38 and x + 48.
    b.x = x + 2 + advance;
    b.y = y + f + 8;
    advance += b.type == PYM_ButtonSeparator ? 10 : 36;
  }
  int row = 4 + advance;
  height = f + 48;
  if (statusShown) {
    std::vector<std::string> lines = StatusLines(status);
    int widest = 0;
    for (const std::string& line : lines) {
      int w = PYM_TextWidth(PYM_FontStandard, line.c_str());
      if (w > widest) widest = w;
    }
    row += widest + 2;
    height += ((int)lines.size() - 1) * (f + 1);
  }
  int titleWidth = PYM_TextWidth(PYM_FontStandard, title.c_str()) + 6;
  width = titleWidth > row ? titleWidth : row;
}

void PYM_Toolbar::Centre() {
  Layout();
  x = (SCREEN_W - width) / 2;
  y = (SCREEN_H - height) / 2;
}

int PYM_Toolbar::Update() {
  int f = StandardFontHeight();
  int mx = PYM_MouseX(), my = PYM_MouseY();
  bool held = PYM_MouseButtons() != 0;
  bool left = (PYM_MouseButtons() & 1) != 0;

  // A toolbar partly off the screen creeps back while the mouse touches that edge.
  if (!held) {
    if (PYM_MouseInRect(0, y, 1, y + f + 48) && x < 0)
      x += 3;
    else if (PYM_MouseInRect(SCREEN_W - 2, y, SCREEN_W - 1, y + f + 48) && x + width > SCREEN_W)
      x -= 3;
    if (PYM_MouseInRect(0, 0, SCREEN_W - 1, 1) && y < 0)
      y += 3;
    else if (PYM_MouseInRect(0, SCREEN_H - 2, SCREEN_W - 1, SCREEN_H - 1) && y + height > SCREEN_H)
      y -= 3;
  }

  std::string hint;
  bool overTitle = PYM_MouseInRect(x + 1, y + 1, x + width - 1, y + f + 2) != 0;
  if (locked) {
    if (overTitle && left) hint = "This toolbar can not be dragged!";
  } else {
    if (!held) dragging = false;
    if (dragging) {
      x += mx - dragX;
      y += my - dragY;
      char text[64];
      snprintf(text, sizeof text, "%d, %d", x, y);
      hint = text;
    }
    // Tested again after the move: the bar has followed the mouse by the same distance, so a fast
    // drag keeps its grip.
    overTitle = PYM_MouseInRect(x + 1, y + 1, x + width - 1, y + f + 2) != 0;
    if (overTitle) {
      if (left) {
        dragging = true;
        // The next Update moves the toolbar by the mouse's distance from this point.
        dragX = mx;
        dragY = my;
      } else {
        hint = "Drag";
      }
    } else {
      dragging = false;
    }
  }

  Layout();
  PYM_DrawPanel(x, y, x + width - 1, y + height - 1, alpha, "%s", title.c_str());
  if (statusShown) {
    std::vector<std::string> lines = StatusLines(status);
    // With the height Layout has just set, this comes to y + 38 for any number of lines, so extra
    // lines grow downwards.
    int top = y + height - f - 10 - ((int)lines.size() - 1) * (f + 1);
    for (size_t i = 0; i < lines.size(); ++i)
      PYM_TextPrintf(x + 36 * (int)buttons.size() + 2, top + (int)i * (f + 1), PYM_ColourText, "%s",
                     lines[i].c_str());
  }
  for (int i = (int)buttons.size() - 1; i >= 0; --i) buttons[i].Update();

  // The buttons have all been run by now; the lowest pressed index wins, and a press returns
  // before any hint is added.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].pressed) return (int)i;
  if (!hint.empty()) PYM_AddHint(mx + 15, y + 15, "%s", hint.c_str());
  return -1;
}
