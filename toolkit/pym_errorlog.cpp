/*
 * Appends formatted messages with their time to a log file and raises a flag once one has been
 * written; if the file cannot be opened, the message is shown through Allegro instead.
 */
#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "toolkit/pym_init.h"

const char* const PYM_ErrorLogName = "PYM Error Log.txt";
bool PYM_ErrorsLogged = false;

void PYM_LogError(const char* format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);

  FILE* f = fopen(PYM_ErrorLogName, "a");
  if (!f) {
    char text[512];
    snprintf(text, sizeof text,
             "PYM_LogError: PYM was unable to write the following error to the log file "
             "(the log file could not be opened):\n%s",
             message);
    allegro_message("%s", text);
    return;
  }
  time_t now = time(nullptr);
  char when[64];
  ctime_r(&now, when);  // 24 characters and a newline
  // The newline that ctime_r leaves in the time puts ">" and the message on the next line.
  fprintf(f, "%s>%s\n\n", when, message);
  fclose(f);
  PYM_ErrorsLogged = true;
}
