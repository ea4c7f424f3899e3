// The X display the game's window is on. A second connection of our own
// watches the window, so that its destruction (a window manager's kill) is
// seen whatever the library's own event thread does with it; and a lost
// server runs the program's handler instead of the library's exit path,
// which would tear the library down from inside X's error handler.
#pragma once

// Opens the watching connection for the library's window. Call once the
// screen is up. False when there is no X window (nothing is watched then).
bool PLAT_WatchWindow();
// Whether the watched window has been destroyed. Cheap: reads only events
// already sent. False when nothing is watched.
bool PLAT_WindowDestroyed();
// Closes the watching connection.
void PLAT_StopWatchingWindow();

// What to do when the X server is gone. The handler runs on whichever thread
// saw the loss, once; it must end the process (_exit). Should it return, the
// process ends with code 2. Null restores Xlib's own handling.
typedef void (*PLAT_DisplayLostHandler)();
void PLAT_SetDisplayLostHandler(PLAT_DisplayLostHandler handler);
