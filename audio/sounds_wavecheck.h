// A look at a WAV file's chunks before Allegro's loader trusts them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The sample rates a sound may have: below about 172 Hz Allegro's mixer never
// moves on through the sample, so its voice is held for good.
const uint32_t AUD_MinWaveRate = 1000;
const uint32_t AUD_MaxWaveRate = 192000;

// Whether the bytes of a WAV file are what Allegro's loader reads safely:
// false, with the reason in why, for a file that is not RIFF WAVE, a format
// that is not PCM of 1 or 2 channels and 8 or 16 bits at a rate within the
// limits, data that claims more than the file holds or no whole sample, and
// a second format or data chunk. Chunks are walked as Allegro walks them.
bool AUD_CheckWaveBytes(const uint8_t* data, size_t size, std::string* why);
// The same for a file whose extension is wav in any case (the files
// load_sample reads as WAV); other files pass, as Allegro refuses or reads
// them itself. A file that cannot be opened fails with an empty reason; a
// folder fails.
bool AUD_CheckWaveFile(const char* path, std::string* why);
