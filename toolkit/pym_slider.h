// A horizontal or vertical slider bound to an int.
#pragma once
#include <string>

struct PYM_Slider {
  std::string label;  // "" for none
  int x = 0, y = 0, w = 0, h = 0;  // the track
  int min = 0, max = 0;
  int* value = nullptr;  // the caller's
  bool vertical = false;
  int handleSize = -1;  // -1: from the page size
  int pageSize = -1;    // -1: none
};

void PYM_InitSlider(PYM_Slider* slider, const char* label, int x, int y, int w, int h, int min,
                    int max, bool vertical, int handleSize, int* value, int pageSize);
// Draws the slider; while mouse button 1 is held over the track, writes the value.
void PYM_UpdateSlider(PYM_Slider* slider);

// The parts of the update that need no screen.
int PYM_SliderTrackLength(const PYM_Slider* slider);
int PYM_SliderHandleLength(const PYM_Slider* slider);
// Where the handle starts along the track, from the track's start.
int PYM_SliderHandlePos(const PYM_Slider* slider);
// The value a click at this mouse position along the track (x when
// horizontal, y when vertical) gives; the value unchanged when the handle
// fills the whole track.
int PYM_SliderValueAt(const PYM_Slider* slider, int mousePos);
