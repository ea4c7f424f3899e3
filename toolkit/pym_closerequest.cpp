/*
 * Gathers the close button, three signals and the loss of the window into one flag, which stays
 * set until PYM_ClearCloseRequest or PYM_AskExitQuestion resets it.
 */
#include "toolkit/pym_closerequest.h"

#include <allegro.h>
#include <signal.h>

#include <cstring>

#include "platform/plat_display.h"

// A signal can interrupt any statement, so the handler only stores to this type.
static volatile sig_atomic_t closeRequested = 0;

static void OnCloseButton() { closeRequested = 1; }

static void OnTerminate(int) { closeRequested = 1; }

void PYM_InstallCloseRequest() {
  set_close_button_callback(OnCloseButton);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  PLAT_WatchWindow();
}

bool PYM_CloseRequested() {
  if (!closeRequested && PLAT_WindowDestroyed()) closeRequested = 1;
  return closeRequested != 0;
}

void PYM_RequestClose() { closeRequested = 1; }

void PYM_ClearCloseRequest() { closeRequested = 0; }

bool PYM_AskExitQuestion(const std::function<bool()>& ask) {
  closeRequested = 0;
  const bool yes = ask();
  // Asks the function, not the flag, so a window destroyed during the question counts too.
  if (!yes && !PYM_CloseRequested()) return false;
  closeRequested = 1;
  return true;
}
