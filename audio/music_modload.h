// Tracker modules loaded with DUMB, after a look at what DUMB trusts. Found
// by fuzzing: an initial tempo of 0 makes DUMB divide by zero, an XM speed of
// thousands of ticks a row makes its run through the song at load last for
// minutes, a sample
// whose playing rate is negative or absurd makes its resampler spin, and a
// sample said to be far longer than the file makes it allocate gigabytes;
// such a file is refused like any bad module.
#pragma once
#include <dumb.h>

// Null when the file is not a module of that type or cannot be played.
DUH* AUD_LoadIt(const char* path);
DUH* AUD_LoadXm(const char* path);
DUH* AUD_LoadS3m(const char* path);
DUH* AUD_LoadMod(const char* path);

// The sample rates a module may give its samples, in Hz.
const long kModuleMaxSampleRate = 1000000;
// False when the file image holds what DUMB cannot play (above); true
// otherwise, also for what is not a module of that format at all (DUMB's
// own loader refuses that).
bool AUD_ItPlayable(const unsigned char* data, long size);
bool AUD_XmPlayable(const unsigned char* data, long size);
bool AUD_S3mPlayable(const unsigned char* data, long size);
