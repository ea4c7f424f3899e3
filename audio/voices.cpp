/*
 * Keeps one slot per Allegro voice, under the same number, so that a sound can be found again by
 * its tag. A play either refreshes the active voice with that tag or allocates a new one; the poll
 * later frees voices that have ended and loops nobody refreshes. Positional plays are first turned
 * into a volume and a pan and then go the same way. AUD_ResetVoiceSlots has to set a voice count
 * before anything can play. The lock is not recursive, so the helpers ending in Locked rely on the
 * caller holding it.
 */
#include "audio/voices.h"

#include <allegro.h>
#include <strings.h>

#include <atomic>
#include <mutex>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/sounds.h"
#include "platform/plat_random.h"
#include "toolkit/pym_math.h"

int AUD_VoiceCount = 0;

// The slots are shared with the poll on Allegro's timer thread: every read
// and write of them, and every voice call, happens under this lock.
static std::mutex VoiceLock;
static std::vector<VoiceSlot> VoiceSlots;
// Set while a poll runs; a second poll arriving meanwhile returns at once instead of queueing for
// the lock.
static std::atomic_flag PollGuard = ATOMIC_FLAG_INIT;

static struct {
  bool gameRunning = false;
  float x = 0, z = 0;
} Listener;

void AUD_ResetVoiceSlots(int voiceCount) {
  std::lock_guard<std::mutex> hold(VoiceLock);
  AUD_VoiceCount = voiceCount < 0 ? 0 : voiceCount > AUD_MaxVoices ? AUD_MaxVoices : voiceCount;
  // This forgets active voices without giving them back to the card, so they have to be freed
  // beforehand.
  VoiceSlots.assign((size_t)AUD_VoiceCount + 1, VoiceSlot());
}

std::vector<VoiceSlot> AUD_GetVoiceSlots() {
  std::lock_guard<std::mutex> hold(VoiceLock);
  return VoiceSlots;
}

// The lock is held by the caller.
static int FindVoiceLocked(const char* tag) {
  // An empty tag matches nothing, which is why each untagged play gets a voice of its own.
  if (!tag || !tag[0] || AUD_VoiceCount < 1) return -1;
  for (int i = 0; i < AUD_VoiceCount && i < (int)VoiceSlots.size(); ++i)
    if (VoiceSlots[i].active && strcasecmp(VoiceSlots[i].tag.c_str(), tag) == 0) return i;
  return -1;
}

// The tag stays in the slot, but the search looks only at active ones.
static void FreeVoiceLocked(int voice) {
  AUD_Voices.deallocate(voice);
  VoiceSlots[(size_t)voice].active = false;
}

int AUD_FindVoiceByTag(const char* tag) {
  std::lock_guard<std::mutex> hold(VoiceLock);
  return FindVoiceLocked(tag);
}

void AUD_PlaySample(int sound, int volume, int pan, const char* tag) {
  if (!AUD_SoundEnabled || sound == -1) return;
  {
    std::lock_guard<std::mutex> hold(VoiceLock);
    // The tag is looked up before the sound number is checked: a live tag is refreshed whatever
    // sound is asked for.
    int voice = FindVoiceLocked(tag);
    if (voice >= 0) {
      AUD_Voices.setVolume(voice, volume);
      AUD_Voices.setPan(voice, pan);
      // Only looping voices age in the poll, so only they need their count set back.
      if (VoiceSlots[(size_t)voice].looping) VoiceSlots[(size_t)voice].keepAlive = 0;
      return;
    }
  }
  const int size = (int)SoundTable.size();
  if (sound < 0 || sound >= size) {
    LogMessage("AUD_PlaySample: Sound number %d is invalid, valid range is 0 to %d", sound,
               size - 1);
    return;
  }
  const SoundEntry& entry = SoundTable[(size_t)sound];
  if (entry.variants.empty()) return;
  SAMPLE* sample = entry.variants[(size_t)PLAT_Rand() % entry.variants.size()];
  std::lock_guard<std::mutex> hold(VoiceLock);
  int voice = AUD_Voices.allocate(sample);
  if (voice < 0) return;
  // No slot within the count means the poll would never free this voice, so it goes back now. With
  // 16 voices, number 16 is the first refused.
  if (voice >= AUD_VoiceCount || voice >= (int)VoiceSlots.size()) {
    AUD_Voices.deallocate(voice);
    return;
  }
  VoiceSlot& slot = VoiceSlots[(size_t)voice];
  slot.tag = tag ? tag : "";
  slot.sound = sound;
  slot.looping = false;
  slot.keepAlive = 0;
  AUD_Voices.setVolume(voice, volume);
  AUD_Voices.setPan(voice, pan);
  AUD_Voices.start(voice);
  slot.active = true;
}

void AUD_SetListener(bool gameRunning, float x, float z) {
  Listener.gameRunning = gameRunning;
  Listener.x = x;
  Listener.z = z;
}

void AUD_PlayDirectionalSample(int sound, int x, int z, const char* tag) {
  if (!AUD_SoundEnabled || sound == -1 || !Listener.gameRunning) return;
  const float lx = Listener.x, lz = Listener.z;
  const bool reverse = TheSettings.ReverseStereo;
  int pan = 127;
  if ((float)x < lx - 100)
    pan = reverse ? 191 : 32;
  else if ((float)x > lx + 100)
    pan = reverse ? 32 : 191;
  const float d = PYM_GetDistance((float)x, (float)z, lx, lz);
  const int full = TheSettings.SoundVolume;
  int volume;
  if (TheSettings.SoundTravelDistance <= 0) {
    // No travel at all: heard only right at the listener.
    if (d != 0) return;
    volume = full;
  } else {
    const float D = (float)TheSettings.SoundTravelDistance;
    // Written as a negation so that a distance that is not a number is dropped too.
    if (!(d <= D)) return;
    // At 500 of 2000 this gives 75, and with a full volume of 200 the result is 150.
    float v = 100 - (d / D) * 100;
    float scaled = v * (float)full / 100;
    // Also turns a value that is not a number into 0 before the cast to int.
    if (!(scaled >= 0)) scaled = 0;
    if (scaled > (float)full) scaled = (float)full;
    volume = (int)scaled;
  }
  AUD_PlaySample(sound, volume, pan, tag);
}

void AUD_SetVoiceLooping(const char* tag, bool loop) {
  if (!AUD_SoundEnabled) return;
  std::lock_guard<std::mutex> hold(VoiceLock);
  int voice = FindVoiceLocked(tag);
  if (voice < 0) return;
  AUD_Voices.setPlaymode(voice, loop ? PLAYMODE_LOOP : PLAYMODE_PLAY);
  VoiceSlots[(size_t)voice].looping = loop;
  AUD_Voices.start(voice);
}

void AUD_PollVoices() {
  if (!AUD_SoundEnabled) return;
  if (PollGuard.test_and_set()) return;
  {
    std::lock_guard<std::mutex> hold(VoiceLock);
    for (int i = 0; i < AUD_VoiceCount && i < (int)VoiceSlots.size(); ++i) {
      VoiceSlot& slot = VoiceSlots[(size_t)i];
      if (!slot.active) continue;
      // A loop never reaches an end, so it goes by age: the counts 1 to 3 keep it and the fourth
      // poll in a row without a refresh frees it. Other voices go when their position reads -1.
      if (slot.looping) {
        if (++slot.keepAlive >= 4) FreeVoiceLocked(i);
      } else if (AUD_Voices.getPosition(i) == -1) {
        FreeVoiceLocked(i);
      }
    }
  }
  PollGuard.clear();
}

void AUD_FreeAllVoices() {
  std::lock_guard<std::mutex> hold(VoiceLock);
  for (int i = 0; i < (int)VoiceSlots.size(); ++i)
    if (VoiceSlots[(size_t)i].active) FreeVoiceLocked(i);
}

// The overlay's lines, read under the lock.
std::vector<std::string> AUD_VoiceDebugLines() {
  std::vector<std::string> lines;
  std::lock_guard<std::mutex> hold(VoiceLock);
  for (int i = 0; i < AUD_VoiceCount && i < (int)VoiceSlots.size(); ++i) {
    const VoiceSlot& slot = VoiceSlots[(size_t)i];
    char line[512];
    int n = snprintf(line, sizeof line, "%d: ", i);
    if (!slot.active) {
      snprintf(line + n, sizeof line - (size_t)n, "(no voice)");
    } else {
      const char* name = slot.sound >= 0 && slot.sound < (int)SoundTable.size()
                             ? SoundTable[(size_t)slot.sound].name.c_str()
                             : "";
      // snprintf returns the length it wanted, which can exceed the buffer. The checks on n below
      // stop the remaining size from wrapping round to a huge value.
      n += snprintf(line + n, sizeof line - (size_t)n, "%s/v%d/p%d/x%d", name,
                    AUD_Voices.getVolume(i), AUD_Voices.getPosition(i), (int)slot.keepAlive);
      if (n < (int)sizeof line && !slot.tag.empty())
        n += snprintf(line + n, sizeof line - (size_t)n, "/%s", slot.tag.c_str());
      if (n < (int)sizeof line && slot.looping)
        snprintf(line + n, sizeof line - (size_t)n, " (loop)");
    }
    lines.push_back(line);
  }
  return lines;
}
