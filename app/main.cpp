// The program's entry: start-up, loading, the main menu, shut-down.
#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "app/mainmenu.h"
#include "app/pending.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  Pending_ClearModState();
  srand((unsigned)time(nullptr));
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' && strcasecmp(argv[i], "-LogMessages") == 0) {
      LoggingEnabled = true;
      Pending_OpenMessageLog();
    }
  }

  if (!InitProgram()) {
    if (LoggingEnabled) Pending_CloseMessageLog();
    return 1;
  }
  Pending_ShowStatusScreen("Loading...");
  Pending_LoadData();
  MM_MainMenu();
  Pending_UnloadData();
  ShutdownProgram();
  if (LoggingEnabled) Pending_CloseMessageLog();
  return 0;
}
END_OF_MAIN()
