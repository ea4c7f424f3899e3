/*
 * Gives the two audio steps empty bodies, so calling them changes nothing.
 */
#include "app/pending.h"

void Pending_InitAudio() {}
void Pending_ShutdownAudio() {}
