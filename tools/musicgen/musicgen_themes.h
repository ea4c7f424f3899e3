// The sample game's tunes.
#pragma once
#include "musicgen_song.h"

Song MG_MenuTheme();      // calm, for the main menu
Song MG_LandingTheme();   // the first map
Song MG_RiverTheme();     // the second map (rendered and encoded as MP3)
Song MG_AssaultTheme();   // the second map's fortress assault, played by its script
Song MG_CreditsTheme();   // long, for the credits screen
// A short four-channel tune for formats with four channels.
Song MG_FourChannelTheme();

// Note number of a name such as "C4", "F#5" or "Bb3"; 0 for anything else.
int MG_Note(const char* name);
