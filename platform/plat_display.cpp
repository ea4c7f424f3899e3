#include "platform/plat_display.h"

#include <X11/Xlib.h>
#include <allegro.h>
#include <unistd.h>
#include <xalleg.h>

#include <atomic>

namespace {

Display* watcher = nullptr;
Window watched = 0;
std::atomic<bool> destroyed{false};

PLAT_DisplayLostHandler lostHandler = nullptr;
std::atomic<bool> lostSeen{false};

// Xlib ends the process itself should this return.
int OnIoError(Display*) {
  if (lostSeen.exchange(true)) {
    // Another thread is already ending the process.
    for (;;) pause();
  }
  if (lostHandler) lostHandler();
  _exit(2);
}

// Errors on the watching connection: the window may be gone before it is
// selected; that is seen as its destruction.
int (*libraryErrorHandler)(Display*, XErrorEvent*) = nullptr;
int OnError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (display == watcher) {
    if (gone && error->resourceid == watched) destroyed = true;
    return 0;
  }
  // Once the window is gone, the library's calls on it fail as they must.
  if (gone && (destroyed || error->resourceid == watched)) {
    destroyed = true;
    return 0;
  }
  return libraryErrorHandler ? libraryErrorHandler(display, error) : 0;
}

// Puts the handler back in front: the graphics library sets its own at times.
void InstallErrorHandler() {
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(OnError);
  if (previous != OnError) libraryErrorHandler = previous;
}

}  // namespace

bool PLAT_WatchWindow() {
  if (watcher) return true;
  if (!_xwin.display || !_xwin.window) return false;
  watcher = XOpenDisplay(DisplayString(_xwin.display));
  if (!watcher) return false;
  watched = _xwin.window;
  destroyed = false;
  InstallErrorHandler();
  XSelectInput(watcher, watched, StructureNotifyMask);
  XSync(watcher, False);
  return true;
}

bool PLAT_WindowDestroyed() {
  if (!watcher) return false;
  while (!destroyed && XPending(watcher) > 0) {
    XEvent event;
    XNextEvent(watcher, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == watched) destroyed = true;
  }
  // The library's teardown of the window fails on it: those errors are ours to drop.
  if (destroyed) InstallErrorHandler();
  return destroyed;
}

void PLAT_StopWatchingWindow() {
  if (!watcher) return;
  XSync(watcher, False);
  XCloseDisplay(watcher);
  watcher = nullptr;
  watched = 0;
}

void PLAT_SetDisplayLostHandler(PLAT_DisplayLostHandler handler) {
  lostHandler = handler;
  XSetIOErrorHandler(handler ? OnIoError : nullptr);
}
