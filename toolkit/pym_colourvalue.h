// One Allegro packed colour with its parts and a chooser dialog.
#pragma once

class PYM_ColourValue {
 public:
  int colour = 0;

  void Set(int c);
  int Get() const;
  int GetR() const;
  int GetG() const;
  int GetB() const;
  // Modal: Ok stores the chosen colour, Cancel leaves it.
  void SelectBox();
};
