/*
 * Gathers the ways of asking the program to end into one flag, which stays set until it is
 * cleared.
 */
#include "toolkit/pym_closerequest.h"

#include <allegro.h>
#include <signal.h>

#include <cstring>

// A type that a signal handler may write safely.
static volatile sig_atomic_t closeRequested = 0;

static void OnCloseButton() { closeRequested = 1; }

static void OnTerminate(int) { closeRequested = 1; }

void PYM_InstallCloseRequest() {
  set_close_button_callback(OnCloseButton);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by the signal are restarted where possible instead of failing.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

bool PYM_CloseRequested() { return closeRequested != 0; }

void PYM_RequestClose() { closeRequested = 1; }

void PYM_ClearCloseRequest() { closeRequested = 0; }
