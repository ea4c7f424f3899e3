/*
 * Plays the credits as a loop that draws a frame, runs the frame-timer ticks that are due and then
 * looks at the keys. Run first loads the picture and model, measures the screen and fonts, and
 * only then builds the sections and selects the first, because the dark box is laid out from those
 * measures. Inside the loop only Tick moves the animation on; the drawing just reads the section,
 * line count, slide position and yaw that it leaves. When a section's hold runs out, Tick calls
 * SelectSection for the next.
 */
#include "app/credits.h"

#include <allegro.h>

#include "audio/music.h"
#include "gamedata/gamedata.h"
#include "gameplay/camera.h"
#include "model/model.h"
#include "platform/plat_path.h"
#include "services/datapaths.h"
#include "services/messagelog.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_texture.h"
#include "world/lights.h"

namespace {

const char* const kPicture = "credits.tga";
const char* const kPlayerModel = "models\\objects\\player.ms3d";
const char* const kTune = "ramagard.s3m";
const int kTuneSkips = 23;  // of 5 seconds each: 115 seconds in

}  // namespace

CreditsScreen::CreditsScreen() { PYM_ResetFrameTimer(&timer); }

CreditsScreen::~CreditsScreen() {
  sections.clear();
  scratch.lines.clear();
}

// push_back copies scratch, so the one buffer serves each call in turn.
void CreditsScreen::AddSection(const char* title, std::initializer_list<const char*> lines) {
  scratch.title = title;
  scratch.lines.assign(lines.begin(), lines.end());
  sections.push_back(scratch);
  scratch.lines.clear();
}

void CreditsScreen::BuildSections() {
  // Run builds the list on each visit; without this a second visit would hold each section twice.
  sections.clear();
  AddSection("Mub 3D", {"Marking 10 years of Mub (1998 to 2008)"});
  AddSection("Game Created by", {"- The Mub 3D team"});
  AddSection("Allegro Game Library", {"- The developers of the Allegro library"});
  AddSection("Music", {"- The Mub 3D team", "- Tunes written by the game's own music tools"});
  AddSection("Level Designers", {"- The Mub 3D team", "- The makers of the sample game's maps"});
  AddSection("Models", {"- The Mub 3D team", "- Models built by the game's own model tools"});
  AddSection("AllegroGL OpenGL Library", {"- The developers of the AllegroGL library"});
  AddSection("AngelCode Scripting Library", {"- The developers of the AngelScript library"});
  AddSection("DUMB Module Player Library",
             {"- The developers of the DUMB library", "- The authors of its module loaders",
              "- Its playback layer by the Mub 3D team"});
  AddSection("AllegroMP3 Library", {"- The developers of the MP3 decoding library"});
  AddSection("MS3D Model Loader", {"- The authors of the model loader"});
  AddSection("Pre-Release Relations", {"- The testers of the early versions"});
  AddSection("Thanks to", {"- Everyone who played Mub over the years"});
}

int CreditsScreen::LinesTop() const { return (int)(headingHeight + screenH * 0.5 + 20); }

void CreditsScreen::SelectSection(int index) {
  // Any index outside the list becomes 0: with 13 sections, 12 + 1 starts the cycle again.
  section = (int16_t)(index >= 0 && index < (int)sections.size() ? index : 0);
  linesShown = 0;
  hold = CREDITS_HOLD_TICKS;
  int lines = sections.empty() ? 0 : (int)sections[section].lines.size();
  x1 = 0;
  y1 = (int)(screenH * 0.5 - 5);
  x2 = screenW - 1;
  // Rows are two line heights apart. With screenH 480, headingHeight 12, lineHeight 16 and two
  // lines, LinesTop gives 272 and the box ends at 272 + 64 + 5 = 341.
  y2 = (int)(headingHeight + screenH * 0.5 + 20 + 2 * lineHeight * lines + 5);
}

void CreditsScreen::Tick() {
  yaw += CREDITS_YAW_STEP;
  // A full turn is 256 units, so 254 + 2 goes back to 0 and a turn takes 128 ticks.
  if (yaw >= 256.0f) yaw -= 256.0f;
  int lines = sections.empty() ? 0 : (int)sections[section].lines.size();
  // A section without lines goes straight to its hold.
  if (linesShown >= lines) {
    --hold;
    if (hold < 1) SelectSection(section + 1);
  } else {
    slideX -= CREDITS_SLIDE_STEP;
    // On a screen 640 wide, 19 steps leave the line at 32 and the 20th at 0, so it has arrived and
    // is drawn at x 10 from then on. slideX returns to the right edge for the next line, or for
    // the next section's first, as SelectSection does not set it.
    if (slideX <= CREDITS_ARRIVED_X) {
      ++linesShown;
      slideX = screenW;
    }
  }
}

bool CreditsScreen::EscapePressed() {
  bool escape = false;
  // Allegro keeps the scancode above the low byte. The loop goes on after an Esc, so the buffer is
  // left empty.
  while (PYM_KeyPressed())
    if ((PYM_ReadKey() >> 8) == KEY_ESC) escape = true;
  return escape;
}

void CreditsScreen::Run() {
  PYM_Texture picture;
  if (!picture.Load(PLAT_NativePath(ResolveDataFile(kPicture)).c_str())) {
    LogMessage("%s", picture.Error.c_str());
    PYM_MessageBox("%s", picture.Error.c_str());
    return;
  }
  Model model;
  if (!model.Load(ResolveDataFile(kPlayerModel).c_str())) {
    PYM_MessageBox("%s", model.ErrorText.c_str());
    model.Unload();
    picture.Release();
    return;
  }

  yaw = 0.0f;
  // Starts only once both files are loaded, so a failed visit leaves the music as it was.
  AUD_PlayMusic(kTune);
  // The tune may already be playing where a map left it.
  AUD_MusicSeekToStart();
  for (int i = 0; i < kTuneSkips; ++i) AUD_MusicSkipForward();

  screenW = SCREEN_W;
  screenH = SCREEN_H;
  headingHeight = PYM_FontHeight(PYM_FontTiny);
  lineHeight = PYM_FontHeight(PYM_FontSmall);
  BuildSections();
  PYM_ClearKeyBuffer();
  // The constructor ran once for the whole menu run, so each visit resets the timer itself.
  PYM_ResetFrameTimer(&timer);
  SelectSection(0);
  slideX = screenW;

  CameraClass camera;
  camera.SetPosition(0.0f, 20.0f, 120.0f);
  camera.SetTarget(0.0f, 0.0f, 0.0f);
  for (;;) {
    PYM_InputFrame();
    PYM_ClearScreen(PYM_ColourBlack);
    camera.Apply();
    Lights lights;
    lights.SetViewerLight();
    model.Animate();
    model.Draw(0.0f, -25.0f, 0.0f, 0.0f, yaw, 0.0f, -1);
    lights.Disable();

    PYM_Begin2D();
    PYM_DrawTextureEx(picture, 0, 0, screenW, screenH, 0, false, 128);
    PYM_DrawRect(x1, y1, x2, y2, PYM_ColourBlack, true, 192);
    // BuildSections has filled the list, so this index is valid; SelectSection keeps it in range.
    const CreditSection& shown = sections[section];
    PYM_DrawText(PYM_FontTiny, 10, (int)(screenH / 2), PYM_ColourWhite, shown.title.c_str());
    int base = LinesTop();
    for (int j = 0; j < linesShown && j < (int)shown.lines.size(); ++j)
      PYM_DrawText(PYM_FontSmall, 10, base + 2 * lineHeight * j, PYM_ColourWhite, shown.lines[j].c_str());
    if (linesShown < (int)shown.lines.size())
      PYM_DrawText(PYM_FontSmall, slideX, base + 2 * lineHeight * linesShown, PYM_ColourWhite,
                   shown.lines[linesShown].c_str());
    PYM_End2D(0);
    PYM_Flip();

    while (PYM_FrameTimerTick(&timer)) Tick();
    if (EscapePressed() || PYM_CloseRequested()) break;
  }

  // Esc held on would reach the menu as more Escs.
  PYM_WaitKeyReleased(KEY_ESC);
  // Cleared after the wait, since a held key can go on adding repeats until it is let go.
  PYM_ClearKeyBuffer();
  picture.Release();
  model.Unload();
  AUD_PlayMusic(TheGameData.MenuMusic.c_str());
  AUD_MusicSeekToStart();
}
