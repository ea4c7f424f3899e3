// Bringing the sound card up and down.
#include <allegro.h>

#include <cstdlib>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/sounds.h"
#include "audio/sounds_pending.h"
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
  if (install_sound(DIGI_AUTODETECT, MIDI_NONE, "") != 0) {
    PYM_MessageBox("%s", "Error initialising sound card, sound is disabled!");
    AUD_SoundEnabled = false;
    return;
  }
  Pending_ApplyVolumes();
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
  if (!AUD_SoundEnabled) return;
  Pending_StopMusic();
  // The poll goes first, outside the slots' lock, which it takes itself.
  remove_int(PollVoicesTimer);
  AUD_FreeAllVoices();
  remove_sound();
  AUD_ResetVoiceSlots(0);
  AUD_UnloadSamples();
}
