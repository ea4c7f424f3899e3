// Steps of start-up and shut-down whose modules are not built yet.
// Each is a function that does nothing yet; a module that lands removes its
// line here and start-up calls the real one.
#pragma once

void Pending_LoadSettings();          // settings file: not built yet
void Pending_SaveSettings();          // settings file: not built yet
void Pending_ApplyShadeModel();       // settings: not built yet
void Pending_ClearModState();         // settings: not built yet
void Pending_OpenMessageLog();        // message log: not built yet
void Pending_CloseMessageLog();       // message log: not built yet
void Pending_ShowStatusScreen(const char* text);  // status screen: not built yet
void Pending_InitConsole();           // console: not built yet
void Pending_ConsolePrint(const char* text);      // console: not built yet
void Pending_InitPerformancePanel();  // performance panel: not built yet
void Pending_InitAudio();             // audio: not built yet
void Pending_ShutdownAudio();         // audio: not built yet
void Pending_InitScripting();         // scripting: not built yet
void Pending_ShutdownScripting();     // scripting: not built yet
void Pending_LoadData();              // game definitions: not built yet
void Pending_UnloadData();            // game definitions: not built yet
void Pending_ShutdownGame();          // game state: not built yet
