// The audio control panel's widgets, frame and modal loop.
#include "audio/controlpanel.h"

#include <allegro.h>

#include <string>

#include "audio/music.h"
#include "audio/sounds.h"
#include "platform/plat_path.h"
#include "services/settings.h"
#include "toolkit/pym_closerequest.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_dialogs.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_fileselector.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_timer.h"

// Builds the audio panel's widgets for the current screen size and runs them, one frame at a time,
// until the panel closes. AUD_LayoutControlPanel places everything in the shared panel object, so
// it must have run before the first frame. The modal loop then wraps AUD_ControlPanelFrame in
// input polling, clearing and flipping. The sliders work straight on TheSettings, and the frame
// passes those values on to the players after updating them.
AudioControlPanel TheAudioControlPanel;

namespace {

// Paces the volume test sound.
PYM_FrameTimer volumeTestTimer;
// The sound volume as it stood at the last tick of the volume test timer: a
// change made between two ticks is heard at the next one.
int soundVolumeTested = 0;

// Button numbers as the toolbar reports them, so they must follow the order in which
// AUD_LayoutControlPanel adds the buttons. The separator takes number 5, which makes Load 6.
enum {
  kButtonPlay = 0,
  kButtonSkipBackward,
  kButtonSkipForward,
  kButtonPause,
  kButtonStop,
  kButtonSeparator,
  kButtonLoad,
};

// A hotkey that chose the panel (Enter in a menu, F5) must be let go before
// it acts again.
void RearmHotkey(PYM_Button& b) {
  b.waitForFirstRelease = true;
  b.releasePending = true;
  b.downSeen = false;
  b.pressed = false;
}

// The music's name, cut with "..." where the line would leave the panel.
std::string FittedName(const std::string& prefix, std::string name, int room) {
  if (PYM_TextWidth(PYM_FontStandard, (prefix + name).c_str()) <= room) return name;
  // The dots count towards the width. In a room too narrow for any letter the loop stops at an
  // empty name and "..." alone comes back.
  while (!name.empty() && PYM_TextWidth(PYM_FontStandard, (prefix + name + "...").c_str()) > room)
    name.pop_back();
  return name + "...";
}

void LoadMusicFile() {
  std::string chosen;
  // Without a choice, both the current music and the remembered path stay as they are.
  if (!PYM_ChooseFile("Open Music File", TheSettings.MusicLoadPath, {"mp3", "mod", "xm", "s3m", "it"},
                      &chosen))
    return;
  AUD_PlayMusic(chosen.c_str());
  TheSettings.MusicLoadPath = chosen;
}

}  // namespace

AudioControlPanel::AudioControlPanel() = default;
AudioControlPanel::~AudioControlPanel() = default;

void AUD_InitControlPanel() { AUD_LayoutControlPanel(); }

void AUD_LayoutControlPanel() {
  AudioControlPanel& p = TheAudioControlPanel;
  PYM_Toolbar& bar = p.MusicControls;
  // Emptied first, so that a repeated layout does not append a second set of buttons.
  bar.Clear();
  bar.Init(0, 0, true);
  bar.SetTitle("Music Controls");
  bar.AddButtonByIcon("Play", "play", KEY_SPACE);
  bar.AddButtonByIcon("Skip Backward", "ptrack", KEY_LEFT);
  bar.AddButtonByIcon("Skip Forward", "ntrack", KEY_RIGHT);
  bar.AddButtonByIcon("Pause/Resume", "pause", KEY_P);
  bar.AddButtonByIcon("Stop", "stop", KEY_S);
  bar.AddSeparator();
  bar.AddButtonByIcon("Load MP3, MOD. S3M, IT or XM", "load", KEY_F3);
  // Laid out twice: this pass gives the width and height that the panel computation needs, the
  // later one moves the buttons to the position it worked out.
  bar.Layout();

  // Follows the font: if ten zeros measure 80 pixels, the buttons are 112 wide.
  const int buttonWidth = PYM_TextWidth(PYM_FontStandard, "0000000000") + 32;
  const AUD_ControlPanelLayout l =
      AUD_ComputeControlPanelLayout(SCREEN_W, SCREEN_H, PYM_FontHeight(PYM_FontStandard), buttonWidth,
                                    bar.width, bar.height);
  p.x1 = l.x1;
  p.y1 = l.y1;
  p.x2 = l.x2;
  p.y2 = l.y2;
  bar.x = l.toolbarX;
  bar.y = l.toolbarY;
  bar.Layout();

  struct {
    PYM_Button* button;
    const char* text;
    const char* icon;
    int key;
    AUD_Rect at;
  } buttons[] = {
      {&p.RevStereo, "Rev Stereo", "mirror", KEY_R, l.revStereo},
      {&p.Defaults, "Defaults", "reset", KEY_D, l.defaults},
      {&p.Done, "Done", "yes", KEY_ENTER, l.done},
  };
  for (auto& b : buttons) {
    b.button->PYM_CreateButton(b.text, b.icon, b.at.x, b.at.y, b.key);
    b.button->MakeTextButton(b.at.w, b.at.h);
  }

  PYM_InitSlider(&p.SoundVolume, "Sound Volume", l.soundSlider.x, l.soundSlider.y, l.soundSlider.w,
                 l.soundSlider.h, 0, 255, false, 0, &TheSettings.SoundVolume, -1);
  PYM_InitSlider(&p.MusicVolume, "Music Volume", l.musicSlider.x, l.musicSlider.y, l.musicSlider.w,
                 l.musicSlider.h, 0, 255, false, 0, &TheSettings.MusicVolume, -1);
}

bool AUD_ControlPanelFrame() {
  AudioControlPanel& p = TheAudioControlPanel;
  const int f = PYM_FontHeight(PYM_FontStandard);
  bool close = false;

  PYM_DrawPanel(p.x1, p.y1, p.x2, p.y2, 255, "Audio Control Panel");
  if (Music.mp3Playing || Music.modPlaying) {
    const char* state = Music.paused ? "Paused: " : "Playing: ";
    // The text starts 3 pixels inside the left edge and keeps 3 free on the right, so a panel 540
    // pixels across leaves 534 for state and name together.
    const std::string name = FittedName(state, PLAT_GetFilename(Music.currentPath), p.x2 - p.x1 - 6);
    PYM_TextPrintf(p.x1 + 3, p.y1 + f + 4, PYM_ColourBlack, "%s%s", state, name.c_str());
  }
  PYM_TextPrintf(p.x1 + 10, p.RevStereo.y - f - 5, PYM_ColourBlack, "Rev Stereo: %s",
                 TheSettings.ReverseStereo ? "Yes" : "No");

  // The presses are only noted here and acted on after the sliders have been updated, so no slider
  // update follows a reset within the same frame.
  const bool donePressed = p.Done.Update();
  const bool defaultsPressed = p.Defaults.Update();
  const bool revStereoPressed = p.RevStereo.Update();

  PYM_UpdateSlider(&p.SoundVolume);
  PYM_UpdateSlider(&p.MusicVolume);

  switch (p.MusicControls.Update()) {
    case kButtonPlay: AUD_MusicSeekToStart(); break;
    case kButtonSkipBackward: AUD_MusicSkipBackward(); break;
    case kButtonSkipForward: AUD_MusicSkipForward(); break;
    case kButtonPause: AUD_TogglePauseMusic(); break;
    case kButtonStop: AUD_StopMusic(); break;
    case kButtonLoad: LoadMusicFile(); break;
    default: break;
  }

  // Comes after the sliders and before the test sound, so that the sound is heard at the new
  // volume.
  AUD_ApplyVolumes();
  if (PYM_FrameTimerTick(&volumeTestTimer)) {
    // Dragging from 100 to 140 between two ticks gives one sound; if the slider still stands at
    // 140 on the next tick, there is none.
    if (TheSettings.SoundVolume != soundVolumeTested) AUD_PlayInterfaceSound(AUD_SOUND_VOLUME_TEST);
    soundVolumeTested = TheSettings.SoundVolume;
  }

  if (donePressed) close = true;
  if (defaultsPressed) {
    if (PYM_YesNoBox(0, "Reset sound defaults?")) {
      TheSettings.ResetAudioDefaults();
      AUD_ApplyVolumes();
      soundVolumeTested = TheSettings.SoundVolume;  // only the slider sounds the test
    }
    PYM_Begin2D();  // the question's own loop left 2D mode
  }
  if (revStereoPressed) TheSettings.ReverseStereo = !TheSettings.ReverseStereo;

  if (PYM_KeyPressed()) {
    // The scancode sits above the low eight bits. One buffered key is taken per frame, and those
    // other than F5 and Esc are dropped.
    const int scancode = PYM_ReadKey() >> 8;
    if (scancode == KEY_F5 || scancode == KEY_ESC) {
      PYM_WaitKeyReleased(scancode);  // so the key does not act again behind the panel
      close = true;
    }
  }
  return close;
}

void AUD_ControlPanel() {
  AudioControlPanel& p = TheAudioControlPanel;
  for (PYM_Button* b : {&p.Done, &p.Defaults, &p.RevStereo}) RearmHotkey(*b);
  for (PYM_Button& b : p.MusicControls.buttons) RearmHotkey(b);
  PYM_ClearKeyBuffer();
  PYM_ResetFrameTimer(&volumeTestTimer);
  // Starts level with the setting, so a volume changed since the panel was last open does not set
  // off the test sound.
  soundVolumeTested = TheSettings.SoundVolume;
  bool done = false;
  while (!done) {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    // The frame runs even when a close is requested, and the flip below follows on the last pass
    // too, so 2D mode begun here is also ended.
    done = AUD_ControlPanelFrame() || PYM_CloseRequested();
    PYM_End2DAndFlip();
  }
  PYM_ClearKeyBuffer();
}

// Empties just the toolbar; the layout has to run again before the panel can be shown with its
// music buttons.
void AUD_FreeControlPanel() { TheAudioControlPanel.MusicControls.Clear(); }
