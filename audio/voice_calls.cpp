// The Allegro voice calls behind AUD_Voices.
#include <allegro.h>

#include "audio/mix.h"
#include "audio/voices.h"

static int Allocate(const SAMPLE* s) { return allocate_voice(s); }
static void Deallocate(int v) { deallocate_voice(v); }
static void Start(int v) { voice_start(v); }
// Effects take their share of the mix; the overlay shows the card's own volume.
static void SetVolume(int v, int volume) { voice_set_volume(v, AUD_ShareOfVolume(volume, AUD_EffectShare)); }
static void SetPan(int v, int pan) { voice_set_pan(v, pan); }
static void SetPlaymode(int v, int mode) { voice_set_playmode(v, mode); }
static int GetPosition(int v) { return voice_get_position(v); }
static int GetVolume(int v) { return voice_get_volume(v); }

// Filled by position, so the order must follow the struct; setVolume and setPan share a type, and
// the compiler would accept them swapped.
const AUD_VoiceCalls AUD_AllegroVoices = {Allocate, Deallocate, Start,       SetVolume,
                                          SetPan,   SetPlaymode, GetPosition, GetVolume};
// The copy that callers go through and tests overwrite.
AUD_VoiceCalls AUD_Voices = AUD_AllegroVoices;
