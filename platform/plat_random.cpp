/*
 * Draws from rand() unless a source is installed; null brings rand() back.
 */
#include "platform/plat_random.h"

#include <cstdlib>

static PLAT_RandSource randSource = nullptr;

int PLAT_Rand() { return randSource ? randSource() : rand(); }

void PLAT_SetRandSource(PLAT_RandSource source) { randSource = source; }
