// A full-screen modal chooser of images, laid out in rows and pages.
#pragma once
#include <string>
#include <vector>

#include "toolkit/pym_slider.h"
#include "toolkit/pym_texture.h"

struct BITMAP;

struct PYM_PickerEntry {
  PYM_Texture texture;
  std::string name;
  int x = 0, y = 0;  // relative to the picking area
  int frameColour = 0;  // PYM_ColourMask for no frame
  bool owned = false;   // the picker made the texture and releases it
};

class PYM_ObjectPicker {
 public:
  std::vector<PYM_PickerEntry> entries;
  std::vector<int> pageStarts;
  bool pageSliderShown = false;
  PYM_Slider pageSlider;
  int currentPage = 0;
  std::string title;

  void SetTitle(const char* title);
  // A masked texture with mipmaps made from the bitmap, which stays the
  // caller's.
  void AddBitmap(BITMAP* bitmap, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void AddTexture(PYM_Texture texture, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  void Clear();
  void Layout();
  int GetPageOf(int index) const;
  void SetPage(int page);
  // The index of the picked entry or -1. *edit non-zero on entry offers
  // Edit; on return 1 when Edit was chosen.
  int Run(int selected, int* edit);

  // The layout on a screen w by h with the font height f.
  void LayoutFor(int w, int h, int f);
  int PageCount() const { return pageStarts.empty() ? 1 : (int)pageStarts.size(); }
  // The entries of a page: [first, end).
  void PageRange(int page, int* first, int* end) const;
};
