/*
 * Builds the sound table from the files in the sound folders and plays entries by number, name or
 * interface slot. Each file is checked, loaded and filed under a name cut from its path, so files
 * differing only in trailing digits or case share one entry. A sound number is an index into that
 * table, valid until the samples are unloaded; a reload may give the same sound another number.
 * Interface slots are therefore bound again after each load and cleared on unload.
 */
#include "audio/sounds.h"

#include <allegro.h>
#include <strings.h>

#include <cstring>

#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/sounds_wavecheck.h"
#include "audio/voices.h"
#include "platform/plat_path.h"
#include "toolkit/pym_dirscan.h"

std::vector<SoundEntry> SoundTable;
bool AUD_SoundEnabled = true;
bool AUD_SamplesLoaded = false;
// One -1 for each slot: a slot added without its own value here would start at 0, which is a real
// sound number.
int16_t InterfaceSounds[AUD_INTERFACE_SOUNDS] = {-1, -1, -1, -1, -1, -1, -1, -1};

// In the order of the AUD_SOUND_ slots, which index it. The names must look as SoundName makes
// them, with '\' and no trailing digit, or binding will not find them.
const char* const AUD_InterfaceSoundNames[AUD_INTERFACE_SOUNDS] = {
    "interface\\MenuMove", "interface\\MenuSelect", "interface\\MenuCancel",
    "interface\\voltest",  "interface\\message",    "interface\\weapsel",
    "interface\\noweapon", "contact\\GodModeBlock",
};

// Works in place. "shot12" becomes "shot" and "123" becomes "1", but a lone "7" becomes empty.
void AUD_StripTrailingDigits(char* text) {
  if (!text) return;
  const size_t length = strlen(text);
  size_t n = length;
  while (n > 0 && text[n - 1] >= '0' && text[n - 1] <= '9') {
    if (n == 1 && length > 1) break;
    text[--n] = '\0';
  }
}

// "" and "blank" name no sound.
static bool NoSoundName(const char* name) {
  return !name || !name[0] || strcasecmp(name, "blank") == 0;
}

// The entry of that name in any case, -1 when there is none; no message.
static int FindSound(const char* name) {
  if (NoSoundName(name)) return -1;
  for (size_t i = 0; i < SoundTable.size(); ++i)
    if (strcasecmp(SoundTable[i].name.c_str(), name) == 0) return (int)i;
  return -1;
}

int AUD_GetSoundNumberForName(const char* name) {
  if (NoSoundName(name)) return -1;
  int number = FindSound(name);
  if (number < 0) LogMessage("AUD_GetSoundNumberForName: No such sound effect %s", name);
  return number;
}

// The sound's name: the path below the sound folder, always with '\',
// without its extension, one trailing '.' and the trailing digits.
static std::string SoundName(const std::string& relative) {
  std::string name = relative;
  for (char& c : name)
    if (c == '/') c = '\\';
  size_t file = name.rfind('\\');
  file = file == std::string::npos ? 0 : file + 1;
  size_t dot = name.rfind('.');
  // A dot before the last '\' belongs to a folder, so "v1.2\shot" is not cut. For "guns/shot1.wav"
  // this leaves "guns\shot1.", and the steps below make it "guns\shot".
  if (dot != std::string::npos && dot >= file) name.resize(dot + 1);
  if (!name.empty() && name.back() == '.') name.pop_back();
  std::vector<char> text(name.begin(), name.end());
  text.push_back('\0');
  AUD_StripTrailingDigits(text.data());
  return text.data();
}

// A file that fails is logged and leaves the table untouched, so an entry never exists without a
// variant.
void AUD_PreLoadWav(const std::string& folder, const std::string& relative) {
  // Joined by hand: Allegro's own helpers drop a folder written with '\'.
  std::string path = PLAT_ReplaceFilename(folder, relative);
  if (path.size() > 767) path.resize(767);
  std::string name = SoundName(relative);
  std::string why;
  SAMPLE* sample = nullptr;
  // The check must come before load_sample, which trusts the file's header. When the check passes
  // but loading fails, the reason stays empty and the shorter message is logged.
  if (AUD_CheckWaveFile(path.c_str(), &why)) sample = load_sample(PLAT_NativePath(path).c_str());
  if (!sample) {
    if (why.empty())
      LogMessage("AUD_PreLoadWav: Error reading wave file: %s", path.c_str());
    else
      LogMessage("AUD_PreLoadWav: Error reading wave file: %s (%s)", path.c_str(), why.c_str());
    return;
  }
  // A name not yet in the table is the usual case here, not a missing sound.
  int number = FindSound(name.c_str());
  if (number < 0) {
    SoundTable.emplace_back();
    number = (int)SoundTable.size() - 1;
  }
  // Taken only after the table may have grown, since growing can move the entries and leave a
  // reference dangling.
  SoundEntry& entry = SoundTable[(size_t)number];
  // For an existing entry this takes the spelling of the latest file; lookups ignore case, so
  // nothing else changes.
  entry.name = name;
  entry.variants.push_back(sample);
}

void AUD_BindInterfaceSounds() {
  for (int i = 0; i < AUD_INTERFACE_SOUNDS; ++i)
    InterfaceSounds[i] = (int16_t)AUD_GetSoundNumberForName(AUD_InterfaceSoundNames[i]);
}

void AUD_PreLoadSamples() {
  if (!AUD_SoundEnabled) {
    LogMessage("AUD_PreLoadSamples: No samples are being loaded because sound is disabled");
    return;
  }
  // Without this a reload would add every file again as a further variant of its sound.
  if (AUD_SamplesLoaded) AUD_UnloadSamples();
  ShowStatusScreen("Loading sounds");
  const bool mod = TheSettings.ModActive;
  std::string modFolder;
  PYM_FileList list;
  // The mod's files go in first, so its variants stand before those the base folder adds to the
  // same entry.
  if (mod) {
    modFolder = GetDataFolderPath("sound\\", true);
    list.Scan(modFolder.c_str(), "*.*", PYM_SCAN_FILES, true);
    for (const PYM_FileEntry& e : list.entries) AUD_PreLoadWav(list.root, e.relativePath);
  }
  std::string baseFolder = GetDataFolderPath("sound\\", false);
  list.Scan(baseFolder.c_str(), "*.*", PYM_SCAN_FILES, true);
  for (const PYM_FileEntry& e : list.entries) {
    if (mod && PLAT_FileExists(JoinDataPath(modFolder, e.name))) {
      LogMessage("Not loading sample from %s, the mod already has a file with this name",
                 e.name.c_str());
      continue;
    }
    AUD_PreLoadWav(list.root, e.relativePath);
  }
  // Must follow both scans, as a slot takes whatever number its name has at this moment.
  AUD_BindInterfaceSounds();
  AUD_SamplesLoaded = true;
}

void AUD_UnloadSamples() {
  if (!AUD_SamplesLoaded) return;
  // No voice may go on playing a sample about to be destroyed.
  AUD_FreeAllVoices();
  for (SoundEntry& e : SoundTable)
    for (SAMPLE* s : e.variants) destroy_sample(s);
  SoundTable.clear();
  // The old numbers would point into an empty table.
  for (int16_t& s : InterfaceSounds) s = -1;
  AUD_SamplesLoaded = false;
}

void AUD_PlaySound(int sound) {
  if (!AUD_SoundEnabled) return;
  // The effect volume is read at each call, so a changed setting applies to the next sound; 127 is
  // the middle of the pan range.
  AUD_PlaySample(sound, TheSettings.SoundVolume, 127, nullptr);
}

void AUD_PlaySoundByName(const char* name) {
  // Tested before the lookup, so with sound disabled and nothing loaded, each call does not log a
  // missing sound.
  if (!AUD_SoundEnabled) return;
  int sound = AUD_GetSoundNumberForName(name);
  if (sound != -1) AUD_PlaySound(sound);
}

void AUD_PlayInterfaceSound(int slot) {
  if (slot < 0 || slot >= AUD_INTERFACE_SOUNDS) return;
  AUD_PlaySound(InterfaceSounds[slot]);
}
