// The audio control panel's layout maths.
#include "audio/controlpanel.h"

namespace {
const int kMargin = 5;
const int kButtonHeight = 42;
// The slider width is the panel's 540 less a margin of 5 on each side; change them together.
const int kSliderWidth = 530, kSliderHeight = 24;
const int kSoundSliderY = 80, kMusicSliderY = 140;
}  // namespace

// Centres the panel and places the rest from its edges. A 1024 by 768 screen gives x1 = 242, y1 =
// 209, x2 = 782 and y2 = 559.
AUD_ControlPanelLayout AUD_ComputeControlPanelLayout(int screenW, int screenH, int fontHeight,
                                                     int buttonWidth, int toolbarW, int toolbarH) {
  AUD_ControlPanelLayout l;
  l.x1 = (screenW - AUD_PANEL_WIDTH) / 2;
  l.y1 = (screenH - AUD_PANEL_HEIGHT) / 2;
  l.x2 = l.x1 + AUD_PANEL_WIDTH;
  l.y2 = l.y1 + AUD_PANEL_HEIGHT;

  l.toolbarX = l.x2 - toolbarW - kMargin;
  l.toolbarY = l.y2 - toolbarH - kMargin;

  // The buttons stack upwards from the bottom edge: with y2 = 559, Done is at 512 and Rev Stereo
  // at 465.
  l.done = {l.x1 + kMargin, l.y2 - kButtonHeight - kMargin, buttonWidth, kButtonHeight};
  l.revStereo = {l.x1 + kMargin, l.done.y - kButtonHeight - kMargin, buttonWidth, kButtonHeight};
  l.defaults = {l.x1 + kMargin + l.revStereo.w + kMargin, l.revStereo.y, buttonWidth, kButtonHeight};

  l.soundSlider = {l.x1 + kMargin, l.y1 + kSoundSliderY, kSliderWidth, kSliderHeight};
  l.musicSlider = {l.x1 + kMargin, l.y1 + kMusicSliderY, kSliderWidth, kSliderHeight};

  // AUD_ControlPanelFrame works out both text lines again with the same sums, so keep the two in
  // step.
  l.revStereoTextY = l.revStereo.y - fontHeight - kMargin;
  l.playingTextY = l.y1 + fontHeight + 4;
  return l;
}
