#include "app/pending.h"

void Pending_LoadSettings() {}
void Pending_SaveSettings() {}
void Pending_ApplyShadeModel() {}
void Pending_ClearModState() {}
void Pending_OpenMessageLog() {}
void Pending_CloseMessageLog() {}
void Pending_ShowStatusScreen(const char*) {}
void Pending_InitConsole() {}
void Pending_ConsolePrint(const char*) {}
void Pending_InitPerformancePanel() {}
void Pending_InitAudio() {}
void Pending_ShutdownAudio() {}
void Pending_InitScripting() {}
void Pending_ShutdownScripting() {}
void Pending_LoadData() {}
void Pending_UnloadData() {}
void Pending_ShutdownGame() {}
