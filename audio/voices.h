// Voices: the Allegro voices the sound effects play on, tagged so that a
// sound refreshed every tick keeps one voice, polled every 150 ms from
// Allegro's timer thread to free finished and forgotten ones; positional
// sound around the listener the game hands down.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SAMPLE;

struct VoiceSlot {
  std::string tag;  // empty when untagged
  bool active = false;
  int sound = -1;
  bool looping = false;
  uint16_t keepAlive = 0;  // polls since the last refresh of a looping voice
};

// The digital voices detected, at most 48.
extern int AUD_VoiceCount;
const int AUD_MaxVoices = 48;

// The Allegro voice calls, in one place so tests can stand in for the card.
struct AUD_VoiceCalls {
  int (*allocate)(const SAMPLE* sample);
  void (*deallocate)(int voice);
  void (*start)(int voice);
  void (*setVolume)(int voice, int volume);
  void (*setPan)(int voice, int pan);
  void (*setPlaymode)(int voice, int mode);
  int (*getPosition)(int voice);
  int (*getVolume)(int voice);
};
extern AUD_VoiceCalls AUD_Voices;
extern const AUD_VoiceCalls AUD_AllegroVoices;

// Start-up ends the program through this when the voice poll cannot be
// installed; the program hands its fatal-error routine down.
extern void (*AUD_FatalError)(const char* text);

void AUD_InitAudio();
void AUD_ShutdownAudio();
// voiceCount + 1 empty slots (start-up, and tests without a card).
void AUD_ResetVoiceSlots(int voiceCount);
// A copy of the slots, taken under the lock.
std::vector<VoiceSlot> AUD_GetVoiceSlots();

// volume 0..255; pan 0 left, 127 centre, 255 right; tag null or "" for none.
void AUD_PlaySample(int sound, int volume, int pan, const char* tag);
void AUD_PlayDirectionalSample(int sound, int x, int z, const char* tag);
void AUD_SetVoiceLooping(const char* tag, bool loop);
// The active voice with that tag in any case, -1 when none.
int AUD_FindVoiceByTag(const char* tag);
void AUD_PollVoices();
// Inside 2D mode: one line per voice.
void AUD_DrawVoiceDebug();
// The overlay's texts, one per voice.
std::vector<std::string> AUD_VoiceDebugLines();
// Frees every active voice (before its sample goes).
void AUD_FreeAllVoices();

// Where positional sounds are heard from: handed down by the game each
// frame. Nothing positional plays while no game runs.
void AUD_SetListener(bool gameRunning, float x, float z);
