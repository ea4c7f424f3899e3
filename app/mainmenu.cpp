/*
 * Builds the three menus, then loops on the main one and turns each chosen index into a call
 * through a table of function pointers. MM_MainMenu owns the background, the menus, the map editor
 * and the credits screen for the whole run. The table holds plain functions, which cannot carry an
 * object, so those for the editor and the credits reach theirs through file-level pointers that
 * are set only during that run.
 */
#include "app/mainmenu.h"

#include "app/credits.h"
#include "app/menuscreen.h"
#include "audio/controlpanel.h"
#include "audio/music.h"
#include "editors/mapeditor.h"
#include "editors/tileeditor.h"
#include "gamedata/gamedata.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "gameplay/gameclass.h"
#include "platform/plat_path.h"
#include "toolkit/pym_texture.h"

namespace {

void NewGame() {
  TheGame.NewGame();
  TheGame.Game_PlayGame();
}
// The one map editor of the menu's run.
MapEditor* menuMapEditor = nullptr;
// Does nothing outside MM_MainMenu's run, when the pointer is null.
void RunMapEditor() {
  if (menuMapEditor) menuMapEditor->Run();
}
void RunTileEditor() { TE_TileEditor(0, ""); }
// The one credits screen of the menu's run.
CreditsScreen* menuCredits = nullptr;
void RunCredits() {
  if (menuCredits) menuCredits->Run();
}
void PlayMenuMusic() { AUD_PlayMusic(TheGameData.MenuMusic.c_str()); }
void RunOptionsDialog() { TheSettings.OptionsDialog(); }

}  // namespace

MainMenuActions MM_GameActions() {
  // The struct has no default values and MM_RunMenus calls its pointers unchecked, so each member
  // must be set here.
  MainMenuActions a;
  a.newGame = &NewGame;
  a.mapEditor = &RunMapEditor;
  a.tileEditor = &RunTileEditor;
  a.optionsDialog = &RunOptionsDialog;
  a.audioControlPanel = &AUD_ControlPanel;
  a.credits = &RunCredits;
  a.menuMusic = &PlayMenuMusic;
  return a;
}

void MM_BuildMenus(MenuScreen& mainMenu, MenuScreen& toolsMenu, MenuScreen& optionsMenu,
                   PYM_Texture* background) {
  // Init empties the item list, so it comes before the AddItem calls.
  mainMenu.Init("Main", background);
  mainMenu.SetModal(true);
  // Run returns an item's index, so the order here must match the MAIN_ enum: Credits is added
  // fifth and comes back as 4, MAIN_CREDITS. The other two menus are tied to their enums in the
  // same way.
  mainMenu.AddItem("New Game", "ngame", "Start a new game");
  mainMenu.AddItem("Tools", "utils", "Editing tools");
  mainMenu.AddItem("Options", "options", "Set custom options");
  mainMenu.AddItem("Help", "question", "Pop to the hip hop, one stop, play till you drop, help shop");
  mainMenu.AddItem("Credits", "credits", "The force to be reckoned with");
  mainMenu.AddItem("Exit Game", "exit", "Exit to Windows");

  toolsMenu.Init("Tools", background);
  toolsMenu.SetModal(true);
  toolsMenu.AddItem("Map Editor", "maped", "Map Editor");
  toolsMenu.AddItem("Tile Editor", "tileed", "Tile Editor");
  toolsMenu.AddItem("Back", "back", "Back to main menu");

  optionsMenu.Init("Options", background);
  optionsMenu.SetModal(true);
  optionsMenu.AddItem("Options", "options", "Change game and video options");
  optionsMenu.AddItem("Video Options", "vset", "Change screen resolution");
  optionsMenu.AddItem("Audio Control Panel", "speaker", "Adjust volume levels or play a different tune");
  optionsMenu.AddItem("Back", "back", "Back to main menu");
}

void MM_RunMenus(MenuScreen& mainMenu, MenuScreen& toolsMenu, MenuScreen& optionsMenu,
                 const MainMenuActions& actions) {
  for (;;) {
    int choice = mainMenu.Run();
    if (choice == MENU_ESCAPED || choice == MAIN_EXIT_GAME) return;
    switch (choice) {
      case MAIN_NEW_GAME:
        actions.newGame();
        break;
      case MAIN_TOOLS: {
        // Back and Esc (MENU_ESCAPED, -2) match neither test, so they lead back to the main menu.
        int tool = toolsMenu.Run();
        if (tool == TOOLS_MAP_EDITOR) actions.mapEditor();
        else if (tool == TOOLS_TILE_EDITOR) actions.tileEditor();
        break;
      }
      case MAIN_OPTIONS: {
        int option = optionsMenu.Run();
        if (option == OPTIONS_OPTIONS) actions.optionsDialog();
        else if (option == OPTIONS_AUDIO_CONTROL_PANEL) actions.audioControlPanel();
        break;
      }
      case MAIN_CREDITS:
        actions.credits();
        break;
      default:  // Help
        break;
    }
  }
}

void MM_MainMenu() { MM_MainMenu(MM_GameActions()); }

void MM_MainMenu(const MainMenuActions& actions) {
  PYM_Texture background;
  // A missing background is only logged; the menus then get a null pointer in its place and still
  // run.
  if (!background.Load(PLAT_NativePath("base\\menuback.tga").c_str())) {
    LogMessage("%s", background.Error.c_str());
    LogMessage("MM_MainMenu: Unable to load menu background texture");
  }
  {
    // Declared outside the menu loop, so the same editor serves each visit in this run.
    MapEditor mapEditor;
    menuMapEditor = &mapEditor;
    CreditsScreen credits;
    menuCredits = &credits;
    MenuScreen mainMenu, toolsMenu, optionsMenu;
    MM_BuildMenus(mainMenu, toolsMenu, optionsMenu, background.Loaded ? &background : nullptr);
    actions.menuMusic();
    MM_RunMenus(mainMenu, toolsMenu, optionsMenu, actions);
    // Cleared before the block ends and destroys the objects, so neither pointer is left dangling.
    menuCredits = nullptr;
    menuMapEditor = nullptr;
  }
  // Released after the block, when the menus that point to it are gone.
  background.Release();
}
