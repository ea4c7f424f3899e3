// Bringing the sound card up and down.
#include <allegro.h>

#include <cstdlib>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/mix.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "toolkit/pym_dialogs.h"

static void EndProgram(const char* text) {
  LogMessage("%s", text);
  exit(1);
}
void (*AUD_FatalError)(const char* text) = &EndProgram;

static void PollVoicesTimer() { AUD_PollVoices(); }

void AUD_InitAudio() {
  int count = detect_digi_driver(DIGI_AUTODETECT);
  if (count > AUD_MaxVoices) count = AUD_MaxVoices;
  if (count < 0) count = 0;
  reserve_voices(count, -1);
  // Every voice as it is: the game sets each one's share of the mix.
  set_volume_per_voice(0);
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, "") != 0) {
    PYM_MessageBox("%s", "Error initialising sound card, sound is disabled!");
    AUD_SoundEnabled = false;
    return;
  }
  AUD_ApplyVolumes();
  AUD_ResetVoiceSlots(count);
  if (install_int(PollVoicesTimer, 150) != 0) {
    AUD_FatalError("AUD_InitAudio: Unable to install voice polling interrupt");
    return;
  }
  LogMessage("AUD_InitAudio: Audio Initialised");
  LogMessage("%d voices", AUD_VoiceCount);
  LogMessage("Sound volume %d, music volume %d", TheSettings.SoundVolume, TheSettings.MusicVolume);
}

void AUD_ShutdownAudio() {
  // Music plays on Allegro's silent streams even without a sound card, so
  // it is stopped (and its file and players freed) either way.
  AUD_StopMusic();
  if (!AUD_SoundEnabled) return;
  // The poll goes first, outside the slots' lock, which it takes itself.
  remove_int(PollVoicesTimer);
  AUD_FreeAllVoices();
  remove_sound();
  AUD_ResetVoiceSlots(0);
  AUD_UnloadSamples();
}
