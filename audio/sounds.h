// Sound effects: the table of named sounds loaded from the sound folder,
// numbered files merged into random variants, and the interface sounds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SAMPLE;

struct SoundEntry {
  std::string name;               // "interface\MenuMove", or "shot" for shot1.wav, shot2.wav
  std::vector<SAMPLE*> variants;  // at least one, in load order
};

// Indexed by sound number; -1 means no sound.
extern std::vector<SoundEntry> SoundTable;

// Cleared for good when the sound driver cannot be installed.
extern bool AUD_SoundEnabled;
extern bool AUD_SamplesLoaded;

// The fixed interface sounds, bound by name after loading; -1 when missing.
enum {
  AUD_SOUND_MENU_MOVE = 0,
  AUD_SOUND_MENU_SELECT = 1,
  AUD_SOUND_MENU_CANCEL = 2,
  AUD_SOUND_VOLUME_TEST = 3,
  AUD_SOUND_MESSAGE = 4,
  AUD_SOUND_WEAPON_SELECT = 5,
  AUD_SOUND_NO_WEAPON = 6,
  AUD_SOUND_GOD_MODE_BLOCK = 7,
  AUD_INTERFACE_SOUNDS = 8,
};
extern int16_t InterfaceSounds[AUD_INTERFACE_SOUNDS];
extern const char* const AUD_InterfaceSoundNames[AUD_INTERFACE_SOUNDS];

// (Re)builds the table from the sound folders and binds the interface sounds.
void AUD_PreLoadSamples();
// Loads folder (ending in a separator) joined with relative into the table.
void AUD_PreLoadWav(const std::string& folder, const std::string& relative);
// Removes trailing digits, but never the first character of a longer text.
void AUD_StripTrailingDigits(char* text);
// The first entry of that name in any case; -1 (and a log line) when there
// is none, -1 without a line for "" and "blank".
int AUD_GetSoundNumberForName(const char* name);
void AUD_BindInterfaceSounds();
// Frees every voice and every sample and empties the table.
void AUD_UnloadSamples();

// Unpositioned at the effect volume.
void AUD_PlaySound(int sound);
void AUD_PlaySoundByName(const char* name);
// An interface sound by its slot (AUD_SOUND_...); nothing for a missing one.
void AUD_PlayInterfaceSound(int slot);
