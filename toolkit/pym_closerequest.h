// The desktop asking the program to end: the window's close button, or
// SIGTERM (sent to every program at log-out). Both only set a flag; the
// screen loops read it and end the way their own exit does.
#pragma once

// Sets the close button callback and the SIGTERM handler. Call once the
// screen is up.
void PYM_InstallCloseRequest();
bool PYM_CloseRequested();
// What the close button and SIGTERM do; tests call it directly.
void PYM_RequestClose();
// Forgets the request: a screen that asked its own exit question was told No.
void PYM_ClearCloseRequest();
