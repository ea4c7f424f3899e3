// The toolkit's one-line text entry field.
#pragma once
#include <cstdint>
#include <string>

class PYM_EditBox {
 public:
  int caret = 0;
  int scroll = 0;
  std::string lastSeen;
  std::string text;
  uint16_t maxLength = 0;  // the text holds at most maxLength - 1 characters
  std::string label;
  int x = 0, y = 0;
  int w = 0;
  int h = 0;
  bool showCount = false;
  uint8_t focusId = 0;

  // w -1: the width of 32 letters "W". Takes a focus id.
  void Init(const char* text, const char* label, int x, int y, int w, uint16_t maxLength);
  void SetText(const char* text);
  const char* GetText() const;
  void ReleaseFocus();
  bool HasFocus() const;
  // Draws the box and handles the mouse and one key of the buffer.
  void Update();
  // One key as readkey gives it (scancode << 8 | character).
  void ProcessKey(int k);
};
