// Every random draw of the game goes through here, so tests can steer it.
#pragma once

// A number from 0 to RAND_MAX: the runtime's rand unless a test installed
// its own source.
int PLAT_Rand();
typedef int (*PLAT_RandSource)();
void PLAT_SetRandSource(PLAT_RandSource source);
