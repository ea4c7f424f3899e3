/* Sanitized builds only: shared libraries are never unloaded, so that leak
   reports from inside system libraries (the GL driver above all) keep their
   module names and the suppressions in lsan.supp can match them. */
#include <stddef.h>

int dlclose(void* handle) {
  (void)handle;
  return 0;
}
