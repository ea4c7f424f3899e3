/* Preloaded into the game by the end-to-end cases that must see a frame that
 * is on the screen for a moment only. While the file named by MUB_FRAME_STEP
 * does not exist, the process stops itself after every buffer swap, once the
 * X server holds the new frame; the case looks at the screen and sends SIGCONT
 * to go on to the next frame, or makes the file to let the game run free. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static void (*real)(Display*, GLXDrawable);
  if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
  if (real) real(display, drawable);
  const char* go = getenv("MUB_FRAME_STEP");
  if (!go) return;
  XSync(display, False);
  if (access(go, F_OK) != 0) raise(SIGSTOP);
}
