// Tracker modules loaded with DUMB, after a look at what DUMB trusts: a
// sample whose playing rate is negative or absurd makes DUMB's resampler
// spin (found by fuzzing), so such a file is refused like any bad module.
#pragma once
#include <dumb.h>

// Null when the file is not a module of that type or cannot be played.
DUH* AUD_LoadIt(const char* path);
DUH* AUD_LoadXm(const char* path);
DUH* AUD_LoadS3m(const char* path);
DUH* AUD_LoadMod(const char* path);

// The sample rates a module may give its samples, in Hz.
const long kModuleMaxSampleRate = 1000000;
// False when the file image names a sample rate above the limit (or below
// zero); true otherwise, also for what is no S3M or IT at all.
bool AUD_S3mRatesPlayable(const unsigned char* data, long size);
bool AUD_ItRatesPlayable(const unsigned char* data, long size);
