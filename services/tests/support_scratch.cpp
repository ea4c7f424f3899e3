/*
 * Brings Allegro up with no display driver, once per process; a failed install throws and leaves
 * the flag clear, so a later call retries.
 */
#include "services/tests/support_scratch.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

void InstallAllegroHeadless() {
  static bool installed = false;
  if (installed) return;
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) throw std::runtime_error("install_allegro failed");
  installed = true;
}
