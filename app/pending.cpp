#include "app/pending.h"

void Pending_InitPerformancePanel() {}
void Pending_InitAudio() {}
void Pending_ShutdownAudio() {}
void Pending_ShutdownGame() {}
