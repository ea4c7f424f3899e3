// The tile editor's screen, mouse and frame loop.
#include "editors/tileeditor.h"

#include <allegro.h>

#include "services/messagelog.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"

namespace {

// Runs the tile editor as one loop: each frame draws the enlarged tile and the colour panel, lets
// the toolbar report a press, shows the frame, runs the command, then gives the mouse what
// remains. Drawing and hit tests work from the same numbers, the tile starting at x 1 and at the
// height given here, so a change to one must be made in the other. State lives in TE_State and
// TE_Tiles, and dialogs are reached through the TileEditorDialogs table.
int ViewTop(int fontHeight) { return fontHeight + 50; }

}  // namespace

bool TE_OverTileView(int zoom, int fontHeight, int mx, int my) {
  // Both edges count: at zoom 20 the view takes x from 1 to 641, one more than the 640 the 32
  // pixels cover.
  int top = ViewTop(fontHeight);
  return mx >= 1 && mx <= 1 + TILE_PIXELS * zoom && my >= top && my <= top + TILE_PIXELS * zoom;
}

bool TE_TilePixelAt(int zoom, int fontHeight, int mx, int my, int* px, int* py) {
  // A zoom below 1 is refused before the divisions by it.
  if (zoom < 1 || !TE_OverTileView(zoom, fontHeight, mx, my)) return false;
  // At zoom 20, mx 45 gives (45 - 1) / 20 = 2, the third column.
  int x = (mx - 1) / zoom, y = (my - ViewTop(fontHeight)) / zoom;
  // The view's last edge falls out here: mx 641 gives 640 / 20 = 32, one past the last column. px
  // and py are written only on success.
  if (x < 0 || y < 0 || x >= TILE_PIXELS || y >= TILE_PIXELS) return false;
  *px = x;
  *py = y;
  return true;
}

bool TE_OverColourPanel(int screenW, int screenH, int fontHeight, int mx, int my) {
  return mx >= screenW - 40 && mx <= screenW - 2 && my >= fontHeight + 49 && my <= screenH - 50;
}

void TE_HandleMouse(TileEditorState& s, Tileset& tiles, int mx, int my, int buttons, int screenW,
                    int screenH, int fontHeight, const TileEditorDialogs& ui) {
  BITMAP* image = tiles.Tiles[s.currentTile].Bitmap;
  bool overView = TE_OverTileView(s.zoom, fontHeight, mx, my);
  bool overPanel = TE_OverColourPanel(screenW, screenH, fontHeight, mx, my);
  int px = 0, py = 0;
  // Stays false for a tile without a bitmap, so painting and picking below need no null test of
  // their own.
  bool onPixel = image && TE_TilePixelAt(s.zoom, fontHeight, mx, my, &px, &py);
  if (buttons & 1) {
    // With both buttons held only the left one acts.
    if (overView) {
      if (onPixel) putpixel(image, px, py, s.drawingColour.Get());
    } else if (overPanel) {
      ui.selectColour(&s.drawingColour);
    }
    return;
  }
  if (buttons & 2) {
    if (overView) {
      if (!onPixel) return;
      s.drawingColour.Set(getpixel(image, px, py));
      LogMessage("Picked colour from tile");
      // Without this wait a held button would pick and log again on every frame.
      ui.waitMouseReleased();
    } else if (overPanel) {
      if (image && ui.yesNo("Fill tile with current colour?")) clear_to_color(image, s.drawingColour.Get());
    }
  }
}

void TE_DrawTile(const TileEditorState& s, const Tileset& tiles) {
  int th = PYM_FontHeight(PYM_FontStandard);
  int W = SCREEN_W, H = SCREEN_H;
  int z = s.zoom, top = ViewTop(th);
  BITMAP* image = tiles.Tiles[s.currentTile].Bitmap;
  if (image) {
    // Rows and columns starting beyond the screen are skipped: with top 60, zoom 20 and a height
    // of 600, only rows 0 to 26 are drawn.
    for (int y = 0; y < TILE_PIXELS && top + z * y < H; ++y)
      for (int x = 0; x < TILE_PIXELS && 1 + z * x < W; ++x)
        PYM_DrawRectWH(1 + z * x, top + z * y, z, z, getpixel(image, x, y), true, 255);
  }
  // The frame lies one pixel outside the image, hence the 2 added: 642 wide from x 0 at zoom 20.
  PYM_DrawRectWH(0, th + 49, TILE_PIXELS * z + 2, TILE_PIXELS * z + 2, PYM_ColourYellow, false, 255);

  int colour = s.drawingColour.Get();
  PYM_DrawRect(W - 40, th + 49, W - 2, H - 50, colour, true, 255);
  PYM_DrawBevelBox(W - 40, th + 49, W - 2, H - 50, PYM_ColourWhite, PYM_ColourDarkGrey, PYM_ColourMask,
                   255);
  PYM_TextPrintfEx(PYM_FontStandard, W - 120, H - th - 2, PYM_ColourLightGreen, "%d,%d,%d",
                   s.drawingColour.GetR(), s.drawingColour.GetG(), s.drawingColour.GetB());
  PYM_TextPrintfEx(PYM_FontStandard, 2, H - th - 55, PYM_ColourRed, "Scale %dx", z);
}

void TE_TileEditor(int startTile, const char* /*text*/) {
  TileEditorState& s = TE_State;
  Tileset& tiles = TE_Tiles;
  TileEditorDialogs ui = TE_ToolkitDialogs();
  // When opening fails the editor leaves at once, without TE_Close.
  if (!TE_Open(s, tiles, startTile, ui)) return;
  PYM_ClearKeyBuffer();
  // After a command's dialog a button still held (the second press of a
  // double click in the file selector) must not paint: the mouse acts
  // again once every button was up.
  bool waitForRelease = false;
  for (;;) {
    PYM_InputFrame();
    int th = PYM_FontHeight(PYM_FontStandard);
    PYM_ClearScreen(PYM_ColourLightBlue);
    PYM_Begin2D();
    TE_DrawTile(s, tiles);
    // The press is only noted here; its command runs after the flip, so a dialog opens once the
    // frame is finished.
    int pressed = s.toolbar.Update();
    PYM_DrawText(PYM_FontStandard, 2, SCREEN_H - th - 5, PYM_ColourWhite, TE_StatusLine(s, tiles).c_str());
    DrawMessages();
    PYM_End2D(1);
    PYM_Flip();

    int command = TE_CommandOfButton(pressed);
    if (TE_RunCommand(s, tiles, command, ui)) break;
    // The desktop asks the program to end: the editor's own question first.
    if (command == TE_CMD_NONE && PYM_CloseRequested() &&
        PYM_AskExitQuestion([&] { return TE_RunCommand(s, tiles, TE_CMD_EXIT, ui); }))
      break;
    if (command != TE_CMD_NONE) waitForRelease = true;

    // Read after the command, since a dialog may have run for a while since the frame began.
    int mx = PYM_MouseX(), my = PYM_MouseY();
    if (TE_OverColourPanel(SCREEN_W, SCREEN_H, th, mx, my))
      PYM_AddHint(SCREEN_W - 40, th + 49, "RGB: %d, %d, %d", s.drawingColour.GetR(),
                  s.drawingColour.GetG(), s.drawingColour.GetB());
    int buttons = PYM_MouseButtons();
    if (waitForRelease && buttons == 0) waitForRelease = false;
    if (!waitForRelease) TE_HandleMouse(s, tiles, mx, my, buttons, SCREEN_W, SCREEN_H, th, ui);
  }
  TE_Close(s);
  PYM_ClearKeyBuffer();
}
