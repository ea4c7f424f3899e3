// A song played through DUMB into 16-bit stereo PCM.
#pragma once
#include <cstdint>
#include <vector>

#include "musicgen_song.h"

// One pass through the song at rate Hz, interleaved left and right; empty
// when DUMB refuses the song.
std::vector<int16_t> MG_RenderXm(const Song& song, int rate);
