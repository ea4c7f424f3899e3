// The open console's frame and the commands typed into it: a line ending in
// ';' goes to the scripts as a statement, any other line is a command word.
#pragma once

// The most characters the input line takes.
static const int CONSOLE_INPUT_MAX = 256;

// What Console_RunCommand found.
enum {
  CONSOLE_EMPTY = 0,      // the line was empty
  CONSOLE_NO_COMMAND = 1, // no command matched
  CONSOLE_HANDLED = 2,
  CONSOLE_CLOSE = 3,      // handled, and the console closes
};

// One frame of the open console, inside the 2D mode: draws it and takes the
// keys typed since the last frame. 0 stays open, 1 closes.
int Console_Update();
// The key half of a frame: every key waiting in the buffer, in order, so that
// typing faster than the frame rate loses nothing; a key that closes the
// console ends it and the buffer is emptied. 0 stays open, 1 closes.
int Console_TakeKeys();
// One key in readkey form (scancode << 8 | character): 0 stays open, 1 closes.
int Console_HandleKey(int key);
// Runs a typed line: CONSOLE_EMPTY, CONSOLE_NO_COMMAND, CONSOLE_HANDLED or
// CONSOLE_CLOSE.
int Console_RunCommand(const char* line);

// The model viewer's orientation (byte-angle units) and switches.
struct ConsoleViewerState {
  float x = 0, y = 0, z = 0;
  bool autoRotate = false;
  bool done = false;  // Esc was pressed and released
};
// One frame's keys of the viewer: auto-rotation, the held keys, and the
// keys that act once released (1 to 8, A, Esc).
void Console_ViewerKeys(ConsoleViewerState& view);
// A modal viewer of a model file (found through the data folders) until Esc.
void Console_ModelTest(const char* file);
