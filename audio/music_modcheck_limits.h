// What the module checker allows a module, shared by the checker program and
// the game that runs it.
#pragma once

const int kModCheckCpuSeconds = 2;                  // processor time
const long kModCheckMemoryBytes = 256L << 20;       // address space
const int kModCheckWallSeconds = 20;                // a checker that waits, not works
const int kModCheckRate = 4000;                     // Hz, mono: low, the song's logic is what counts
const long kModCheckSongSeconds = 600;              // once through, at most ten minutes
const long kModCheckSkipSeconds = 115;              // the credits' start
const long kModCheckSkipRenderSeconds = 5;
// Exit codes of the checker itself (any other code is the library's doing).
const int kModCheckExitUsage = 64;
const int kModCheckExitNoWord = 65;
