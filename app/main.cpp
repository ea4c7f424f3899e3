// The program's entry: start-up, loading, the main menu, shut-down.
#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "app/mainmenu.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "app/startup.h"
#include "gamedata/gamedata.h"

// The arguments are read before InitProgram, so the log is already open during start-up. Case is
// ignored, so "-logmessages" works too.
int main(int argc, char** argv) {
  TheSettings.ClearModState();
  srand((unsigned)time(nullptr));
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' && strcasecmp(argv[i], "-LogMessages") == 0) {
      LoggingEnabled = true;
      OpenMessageLog();
    }
  }

  if (!InitProgram()) {
    // This path returns without FinishProgram, which otherwise closes the log.
    if (LoggingEnabled) CloseMessageLog();
    return 1;
  }
  ShowStatusScreen("Loading...");
  TheGameData.LoadData();
  MM_MainMenu();
  TheGameData.UnloadData();
  ShutdownProgram();
  return FinishProgram(0);
}
// Allegro's macro, which has to follow main.
END_OF_MAIN()
