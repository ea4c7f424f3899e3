// The desktop asking the program to end: the window's close button, the
// window destroyed, SIGTERM (sent to every program at log-out), SIGHUP (the
// terminal or session closed) or SIGINT (Ctrl+C). Each only sets a flag;
// every screen loop, modal ones too, reads it and ends the way its own
// Cancel, Esc or Done does.
#pragma once
#include <functional>

// Sets the close button callback and the signal handlers and starts
// watching the window. Call once the screen is up.
void PYM_InstallCloseRequest();
bool PYM_CloseRequested();
// What the close button and SIGTERM do; tests call it directly.
void PYM_RequestClose();
// Forgets the request: a screen that asked its own exit question was told No.
void PYM_ClearCloseRequest();
// A screen's own exit question (ask, true for Yes), asked because of a close
// request: the request is set aside while it shows, so its box does not end at
// once. True when the program is to end: Yes, or a new request came while the
// question showed (its box then ended as No). The request is then set again,
// for the screens below; on No it stays forgotten.
bool PYM_AskExitQuestion(const std::function<bool()>& ask);
