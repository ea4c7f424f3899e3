// The main menu: the program's main loop over the Main, Tools and Options
// menus, dispatching their choices.
#pragma once

class MenuScreen;
class PYM_Texture;

// The items of the three menus, by index.
enum { MAIN_NEW_GAME, MAIN_TOOLS, MAIN_OPTIONS, MAIN_HELP, MAIN_CREDITS, MAIN_EXIT_GAME };
enum { TOOLS_MAP_EDITOR, TOOLS_TILE_EDITOR, TOOLS_BACK };
enum { OPTIONS_OPTIONS, OPTIONS_VIDEO_OPTIONS, OPTIONS_AUDIO_CONTROL_PANEL, OPTIONS_BACK };

// What the choices run; tests put their own in.
struct MainMenuActions {
  void (*newGame)();
  void (*mapEditor)();
  void (*tileEditor)();
  void (*optionsDialog)();
  void (*audioControlPanel)();
  void (*credits)();
  void (*menuMusic)();
};

// The choices as the game runs them.
MainMenuActions MM_GameActions();
// Fills the three menus (modal, with the background, which stays the caller's).
void MM_BuildMenus(MenuScreen& mainMenu, MenuScreen& toolsMenu, MenuScreen& optionsMenu,
                   PYM_Texture* background);
// Runs the main menu and its choices until Exit Game or Esc; each sub-menu
// runs once and hands back to the main menu.
void MM_RunMenus(MenuScreen& mainMenu, MenuScreen& toolsMenu, MenuScreen& optionsMenu,
                 const MainMenuActions& actions);
// The program's main loop: loads the background, builds the menus, starts
// the menu music and runs them.
void MM_MainMenu();
void MM_MainMenu(const MainMenuActions& actions);
