// The instruments: short synthesised samples, made the same way every build.
#pragma once
#include "musicgen_song.h"

// Melodic samples play C-4 at 64 samples a cycle (16744 Hz); drums play
// C-4 at 22050 Hz.
SongSample MG_SoftPad();     // looped, with a slow attack and release
SongSample MG_Bell();        // a soft electric piano tone that dies away
SongSample MG_Pluck();       // a plucked string
SongSample MG_Bass();        // a round bass that dies away slowly
SongSample MG_Lead();        // looped, a mellow reed
SongSample MG_Kick();
SongSample MG_Snare();
SongSample MG_Hat();
// The same instrument as 8363 Hz samples for formats that want them.
SongSample MG_AtModRate(const SongSample& s);
