// The frame loop of a started map: input and update, then the 3D world and
// the 2D overlay, every frame until the player quits, completes the level or
// asks for a replay after dying.
#include <allegro.h>
#include <alleggl.h>

#include <cmath>
#include <string>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/voices.h"
#include "gameplay/console_commands.h"
#include "gameplay/game_frameloop.h"
#include "gameplay/game_panel.h"
#include "gameplay/gameclass.h"
#include "platform/plat_path.h"
#include "script/scriptmodule.h"
#include "script/scripttoolbars.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_input.h"

namespace {

// Runs a started map frame by frame and draws each frame. PlayMap prepares the images and the
// mouse state, then alternates Game_ControlFrame and Game_DrawFrame until the state's quit flag is
// set, and cleans up before returning the result. A frame is drawn in two passes: the 3D world
// from the updated camera, then the 2D overlay on top of it, with the console last.
const float kSky[4] = {0.34f, 0.55f, 1.0f, 1.0f};
const int kNoCursor = 0;

// A whole number from a float for the debug lines; 0 for what is not one.
int Whole(float v) { return std::fabs(v) < 2.0e9f ? (int)v : 0; }

void DrawDebugLines(GameClass& game) {
  if (game.playerObject) {
    const GameObject& o = *game.playerObject;
    PYM_TextPrintf(2, 2, PYM_ColourWhite, "Player: %0.2f, %.02f, %.02f - %d, %d, %d",
                   o.position.x, o.position.y, o.position.z, Whole(o.orientation.x.angle),
                   Whole(o.orientation.y.angle), Whole(o.orientation.z.angle));
  }
  const Vector3& eye = game.cameraControl.positionPoint;
  const Vector3& target = game.cameraControl.targetPoint;
  PYM_TextPrintf(2, 20, PYM_ColourWhite, "Camera: %0.2f, %.02f, %.02f", eye.x, eye.y, eye.z);
  PYM_TextPrintf(2, 60, PYM_ColourWhite, "Target: %0.2f, %.02f, %.02f", target.x, target.y,
                 target.z);
  PYM_TextPrintf(2, 80, PYM_ColourWhite, "%d by %d = %ld tiles, %ld terrain polygons rendered",
                 (int)game.map.Width, (int)game.map.Height,
                 (long)game.map.Width * (long)game.map.Height, (long)game.map.PolygonCount);
}

void DrawImageWithShadow(const PYM_Texture& image, int x, int y) {
  PYM_DrawRectWH(x + 24, y + 24, image.Width, image.Height, PYM_ColourBlack, true, 128);
  PYM_DrawTexture(image, x, y, 0, false, 192);
}

// In first person the aimer stays at the screen centre, because the controls put the mouse back
// there each frame; with mouse look it is centred on the pointer.
void DrawPointer(GameClass& game, const GameLoopImages& images) {
  const PYM_Texture& aim = images.aimer.texture;
  if (TheSettings.FirstPerson)
    PYM_DrawTexture(aim, (SCREEN_W - aim.Width) / 2, (SCREEN_H - aim.Height) / 2, 0, true, 192);
  else if (game.player.mouseLook)
    PYM_DrawTexture(aim, PYM_MouseX() - aim.HalfWidth, PYM_MouseY() - aim.HalfHeight, 0, true,
                    192);
  else
    PYM_DrawArrow(PYM_MouseX(), PYM_MouseY(), PYM_ColourWhite, 255);
}

}  // namespace

void Game_DrawFrame(GameClass& game, GameFrameState& state, const GameLoopImages& images) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(kSky[0], kSky[1], kSky[2], kSky[3]);
  game.UpdateCamera();
  // Taken from the camera just updated, since DrawWorld tests objects, power-ups and sprites
  // against this frustum.
  game.camera.ExtractFrustum();
  if (TheSettings.EnableFog) {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, kSky);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    // Linear fog grows between these distances: at 3400 it is (4000 - 3400) / 1200, so half of the
    // colour is fog. Its colour is the sky's, so far terrain fades into the background.
    glFogf(GL_FOG_START, 2800.0f);
    glFogf(GL_FOG_END, 4000.0f);
    glEnable(GL_FOG);
  }
  game.DrawWorld();
  glDisable(GL_FOG);

  // Picking and projecting happen before PYM_Begin2D, while the 3D view is in force; the label
  // itself waits for the 2D pass. An index outside the list becomes -1, because it is used to
  // index objects below.
  int under = game.PickObjectUnderMouse();
  if (under < 0 || under >= (int)game.objects.size()) under = -1;
  game.player.objectUnderMouse = under;
  int bx = 0, by = 0, bw = 0, bh = 0;
  if (under != -1) game.objects[under].ProjectToScreen(&bx, &by, &bw, &bh);

  PYM_Begin2D();
  if (under != -1) game.objects[under].DrawLabel(bx, by, bw, bh);
  // ApplyDamageToArea sets this to 30 when damage of at least 1 reaches the player.
  if (game.damageFlash > 0)
    PYM_DrawRect(0, 0, SCREEN_W - 1, SCREEN_H - 1, PYM_ColourRed, true, 128);
  if (game.PerformanceSwitches[GAME_SWITCH_DRAW_HUD]) game.DrawHUD();
  if (game.minimapMode != 0) game.DrawMinimap();
  if (game.panelShown) Game_UpdatePerformancePanel(game);
  if (!state.consoleOpen) {
    if (game.playerObject) {
      if (PYM_KeyDown(KEY_M))
        game.ShowCellInfo(game.playerObject->position.x, game.playerObject->position.z);
      DrawPointer(game, images);
    }
    if (PYM_KeyDown(KEY_Q))
      AUD_DrawVoiceDebug();
    else if (PYM_KeyDown(KEY_I))
      DrawDebugLines(game);
  }
  if (state.paused) DrawImageWithShadow(images.paused.texture, images.pauseX, images.pauseY);
  if (game.player.playerDead)
    DrawImageWithShadow(images.wasted.texture, images.deathX, images.deathY);
  DrawMessages();
  // The console draws and takes its keys here, inside the 2D mode. Closing it lets the controls
  // run again from the next frame.
  if (state.consoleOpen && Console_Update() == 1) state.consoleOpen = false;
  PYM_End2D(kNoCursor);
  PYM_Flip();
}

void GameLoopImage::Load(const char* file) {
  std::string path = PLAT_NativePath(ResolveDataFile(file));
  if (texture.Load(path.c_str())) {
    owned = true;
    return;
  }
  LogMessage("%s", texture.Error.c_str());
  // The default texture belongs to the toolkit, so owned stays false and Release leaves it alone.
  texture = PYM_GetDefaultTexture();
  owned = false;
}

void GameLoopImage::Release() {
  if (owned) texture.Release();
  owned = false;
}

void GameLoopImages::Load() {
  aimer.Load("aimer.tga");
  paused.Load("paused.tga");
  wasted.Load("wasted.tga");
  const int w = SCREEN_W, h = SCREEN_H;
  // Needs the loaded sizes: an image 300 wide on a screen 800 wide starts at 250.
  pauseX = (w - paused.texture.Width) / 2;
  pauseY = (h - paused.texture.Height) / 2;
  deathX = (w - wasted.texture.Width) / 2;
  deathY = (h - wasted.texture.Height) / 2;
}

void GameLoopImages::Release() {
  aimer.Release();
  paused.Release();
  wasted.Release();
}

void Game_BeginMapPlay(GameClass& game, GameFrameState& state, GameLoopImages& images) {
  images.Load();
  game.damageFlash = 0;
  game.player.ResetItems(false);
  game.player.DropWeaponNotHeld();
  // Read after the images are loaded, so that mouse movement during the loading does not turn the
  // view.
  Game_RememberMouse(state);
  glEnable(GL_DEPTH_TEST);
}

// Undoes what StartMap built. It has to run after a replay or a completed level too, because the
// next StartMap compiles the scripts and builds the terrain again.
void Game_EndMapPlay(GameClass& game, GameLoopImages& images) {
  game.map.DeleteTerrainList();
  SC_UnloadGameScript();
  SC_UnloadMapScript();
  SC_DestroyToolbars();
  images.Release();
}

int GameClass::PlayMap() {
  GameLoopImages images;
  GameFrameState state;
  Game_BeginMapPlay(*this, state, images);
  while (!state.quit) {
    Game_ControlFrame(*this, state);
    // Tested after the controls, so a close request replaces a replay or a completed level from
    // the same frame. The frame is still drawn once before the loop ends.
    if (PYM_CloseRequested()) {  // the desktop ends the program: as Esc does
      state.result = GAME_QUIT;
      state.quit = true;
    }
    Game_DrawFrame(*this, state, images);
  }
  Game_EndMapPlay(*this, images);
  return state.result;
}
