// The audio control panel: sound and music volumes, reversed stereo, the
// audio defaults and a small music player with a file selector.
#pragma once

#include "toolkit/pym_button.h"
#include "toolkit/pym_slider.h"
#include "toolkit/pym_toolbar.h"

struct AUD_Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where everything of the panel goes, worked out without a screen.
struct AUD_ControlPanelLayout {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the panel
  AUD_Rect done, revStereo, defaults;
  AUD_Rect soundSlider, musicSlider;
  int toolbarX = 0, toolbarY = 0;
  int revStereoTextY = 0;  // the "Rev Stereo: ..." line
  int playingTextY = 0;    // the "Playing: ..." line
};

enum { AUD_PANEL_WIDTH = 540, AUD_PANEL_HEIGHT = 350 };

// buttonWidth: the width of the text buttons; the toolbar's size is that of
// its laid-out buttons; fontHeight that of the standard font.
AUD_ControlPanelLayout AUD_ComputeControlPanelLayout(int screenW, int screenH, int fontHeight,
                                                     int buttonWidth, int toolbarW, int toolbarH);

class AudioControlPanel {
 public:
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PYM_Button Done;
  PYM_Button Defaults;
  PYM_Button RevStereo;
  PYM_Slider SoundVolume;
  PYM_Slider MusicVolume;
  PYM_Toolbar MusicControls;

  AudioControlPanel();
  ~AudioControlPanel();
};

extern AudioControlPanel TheAudioControlPanel;

// Once, after the screen is set up.
void AUD_InitControlPanel();
void AUD_LayoutControlPanel();
// One frame; true when the panel is to close.
bool AUD_ControlPanelFrame();
// The modal loop.
void AUD_ControlPanel();
void AUD_FreeControlPanel();
