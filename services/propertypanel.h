// A generic editor of typed values: a titled list of rows bound to the
// caller's variables, grouped under collapsible section headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum {
  PropertySection = 0,
  PropertyAngle = 1,
  PropertyInt = 2,
  PropertyBool = 3,
  PropertyString = 4,
};

struct PropertyEntry {
  uint8_t type = PropertySection;
  std::string label;
  bool visible = false;        // worked out each frame
  uint8_t* angle = nullptr;    // PropertyAngle
  int* integer = nullptr;      // PropertyInt
  bool* flag = nullptr;        // PropertyBool
  int minimum = 0;             // PropertyInt
  int maximum = 0;             // PropertyInt; the length limit of a PropertyString
  std::string* text = nullptr; // PropertyString
};

class PropertyPanel {
 public:
  std::vector<PropertyEntry> rows;
  std::string title;
  int x = 0, y = 0, width = 0;
  bool collapsible = true;  // rows under a folded section are hidden
  int16_t expanded = -1;    // the one expanded section header, -1 none
  uint8_t alpha = 255;
  // Rows react to the mouse only below this screen y (a toolbar covers the
  // screen above it); -1 everywhere. RunModal sets it for its toolbar.
  int coveredTop = -1;

  void Init(const char* title);
  void SetPosition(int x, int y);
  void SetWidth(int width);
  void SetAlpha(uint8_t alpha);
  void AddSection(const char* label);
  void AddAngle(const char* label, uint8_t* angle);
  void AddInt(const char* label, int* value, int minimum, int maximum);
  void AddBool(const char* label, bool* flag);
  void AddString(const char* label, std::string* text, int maximumLength);
  void Clear();  // removes all rows
  // Draws the panel and handles the mouse, once per frame, inside 2D mode.
  void Update();
  // Runs the panel as a modal dialog until "Done".
  void RunModal();
  void EditStdStringValue(int row);

  // The screen y of each row this frame (-1 when hidden), and the y below the last.
  int LayoutRows(std::vector<int>* rowY);
};
