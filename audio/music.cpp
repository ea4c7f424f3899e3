/*
 * Plays a looping MP3 or tracker module, keeping its state in the global Music and reaching the
 * players and Allegro through the call table in layers. AUD_PlayMusic resolves the name, stops the
 * present tune, then starts an MP3 at once or asks the module checker. A pending verdict parks the
 * request in Music until AUD_MusicTakeVerdict picks it up from the frame hook. The playing flag
 * goes up before the stream starts, so that a failed start can be cleaned up by AUD_StopMusic. The
 * timer callback reads Music.modPlayer, so the timer is removed before that pointer changes.
 */
#include "audio/music.h"

#include <allegro.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "audio/music_duhplayer.h"
#include "audio/music_layers.h"
#include "audio/music_modcheck.h"
#include "audio/music_modload.h"
#include "audio/music_mp3player.h"
#include "platform/plat_path.h"
#include "services/datapaths.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "toolkit/pym_draw.h"

MusicState Music;

namespace {

const int kModChannels = 2;
// At 44100 Hz a buffer of 8192 samples lasts about 186 ms, so a poll every 70 ms comes round at
// least twice in that time.
const int kModBufferSamples = 8192;
const int kModFrequency = 44100;
const int kModPollMs = 70;
const int kMp3BufferBytes = 16384;
const int kMp3PollMs = 40;
const int kCentrePan = 127;
const int kNormalSpeed = 1000;

int InstallInt(void (*proc)(), long ms) { return install_int(proc, ms); }
void SetVolume(int digital, int midi) { set_volume(digital, midi); }

MusicLayers layers = AUD_RealMusicLayers();

// Scales the setting for the module player, where 1.0 is full: 255 gives 1.0 and 51 gives 0.2.
float ModVolume() { return (float)TheSettings.MusicVolume / 255.0f; }

bool MusicPlaying() { return Music.mp3Playing || Music.modPlaying; }

// Reads the whole file into a new block; null (after logging) when it cannot.
unsigned char* ReadWholeFile(const std::string& path, long size) {
  FILE* f = fopen(PLAT_NativePath(path).c_str(), "rb");
  if (!f) {
    LogMessage("AUD_PlayMusic: Unable to open %s", path.c_str());
    return nullptr;
  }
  unsigned char* bytes = (unsigned char*)malloc((size_t)size);
  bool whole = bytes && fread(bytes, 1, (size_t)size, f) == (size_t)size;
  fclose(f);
  if (!whole) {  // a folder, or a file that shrank
    LogMessage("AUD_PlayMusic: Unable to open %s", path.c_str());
    free(bytes);
    return nullptr;
  }
  return bytes;
}

bool StartMp3(const std::string& path) {
  struct stat st;
  long size = stat(PLAT_NativePath(path).c_str(), &st) == 0 ? (long)(st.st_size & 0xffffffffLL) : 0;
  if (size == 0) {
    LogMessage("AUD_PlayMusic: Filesize is zero");
    return false;
  }
  unsigned char* bytes = ReadWholeFile(path, size);
  if (!bytes) return false;
  MP3P_Player* player = layers.mp3Create(bytes, size);
  if (!player) {
    LogMessage("AUD_PlayMusic: Bad MP3 data");
    free(bytes);
    return false;
  }
  // Music owns the bytes and the player from here on. If the start below fails, AUD_StopMusic has
  // already freed both, so this function must not free them again.
  Music.mp3Bytes = bytes;
  Music.mp3 = player;
  Music.mp3Playing = true;
  if (!AUD_Music_InternalMp3Start()) return false;
  layers.mp3StartAutoPoll(player, kMp3PollMs);
  return true;
}

// Must accept the same types as the loader chain in StartCheckedModule; a type added here alone
// would be checked and then fail to load.
bool IsModuleType(const std::string& extension) {
  for (const char* type : {"it", "xm", "s3m", "mod"})
    if (strcasecmp(extension.c_str(), type) == 0) return true;
  return false;
}

void LogNotLoaded(const std::string& path) {
  LogMessage("AUD_PlayMusic: Did not load music from %s", path.c_str());
  LogMessage("AUD_PlayMusic: The file type is probably invalid");
}

// Loads and plays a module the checker has judged; false (after logging)
// when it does not play.
bool StartCheckedModule(const std::string& path, const std::string& extension, ModCheckVerdict verdict,
                        long position) {
  if (verdict != MODCHECK_SURVIVED) {
    LogNotLoaded(path);
    if (verdict != MODCHECK_REFUSED) LogMessage("AUD_PlayMusic: %s", AUD_ModCheckReason(verdict));
    return false;
  }
  const std::string native = PLAT_NativePath(path);
  DUH* duh = nullptr;
  const char* ext = extension.c_str();
  if (strcasecmp(ext, "it") == 0) duh = layers.loadIt(native.c_str());
  else if (strcasecmp(ext, "xm") == 0) duh = layers.loadXm(native.c_str());
  else if (strcasecmp(ext, "s3m") == 0) duh = layers.loadS3m(native.c_str());
  else if (strcasecmp(ext, "mod") == 0) duh = layers.loadMod(native.c_str());
  if (!duh) {
    LogNotLoaded(path);
    return false;
  }
  Music.module = duh;
  // Music.modPlaying is still false, so this sets Allegro's volume and leaves alone the player,
  // which does not exist yet; the module's own volume is passed in when it starts.
  AUD_ApplyVolumes();
  Music.modPlaying = true;
  // A skip made during the check can point past the end, as the length is known only after
  // loading. At 65536 units a second a 10-second tune is 655360 long, so a start at 15 seconds
  // (983040) becomes 0.
  if (position < 0 || position >= layers.duhGetLength(duh)) position = 0;
  return AUD_Music_InternalModStart((int)position);
}

void ClearPending() {
  Music.modPending = false;
  Music.pendingPath.clear();
  Music.pendingName.clear();
  Music.pendingType.clear();
  Music.pendingPosition = 0;
}

// Called only after a successful start; a failed one leaves both names empty, as AUD_StopMusic
// left them.
void Started(const std::string& path, const std::string& given) {
  Music.paused = false;
  Music.currentPath = path;
  Music.requestedName = given;
  LogMessage("Playing music from %s...", path.c_str());
}

// A paused module that is started again stays paused, so the flag and what
// is heard agree.
void KeepModulePause() {
  if (Music.paused && Music.modPlayer) layers.pauseDuh(Music.modPlayer);
}

}  // namespace

MusicLayers AUD_RealMusicLayers() {
  MusicLayers l;
  l.checkModule = AUD_ModCheckVerdict;
  l.loadIt = AUD_LoadIt;
  l.loadXm = AUD_LoadXm;
  l.loadS3m = AUD_LoadS3m;
  l.loadMod = AUD_LoadMod;
  l.unloadDuh = unload_duh;
  l.duhGetLength = duh_get_length;
  l.startDuh = al_start_duh;
  l.stopDuh = al_stop_duh;
  l.pauseDuh = al_pause_duh;
  l.resumeDuh = al_resume_duh;
  l.pollDuh = al_poll_duh;
  l.duhGetPosition = al_duh_get_position;
  l.duhSetVolume = al_duh_set_volume;
  l.mp3Create = MP3P_Create;
  l.mp3Destroy = MP3P_Destroy;
  l.mp3Play = MP3P_Play;
  l.mp3Stop = MP3P_Stop;
  l.mp3Rewind = MP3P_Rewind;
  l.mp3SeekRelSecs = MP3P_SeekRelSecs;
  l.mp3Adjust = MP3P_Adjust;
  l.mp3StartAutoPoll = MP3P_StartAutoPoll;
  l.mp3StopAutoPoll = MP3P_StopAutoPoll;
  l.installInt = InstallInt;
  l.removeInt = remove_int;
  l.setVolume = SetVolume;
  return l;
}

void AUD_SetMusicLayers(const MusicLayers& l) { layers = l; }

// A null name counts as empty. A name without an extension returns before anything is stopped,
// while an unknown extension is turned down only after the present tune has been stopped.
void AUD_PlayMusic(const char* name) {
  const std::string given = name ? name : "";
  const std::string extension = PLAT_GetExtension(given);
  if (extension.empty()) {
    LogMessage("AUD_PlayMusic: Unable to determine file type for %s", given.c_str());
    return;
  }
  const std::string path =
      PLAT_FileExists(given) ? given : ResolveDataFile(JoinDataPath("music", given));
  // On a file system that minds case, the same name in other letters resolves
  // to another path: the name asked for counts too.
  if (MusicPlaying() && (strcasecmp(Music.currentPath.c_str(), path.c_str()) == 0 ||
                         strcasecmp(Music.requestedName.c_str(), given.c_str()) == 0))
    return;
  if (Music.modPending && (strcasecmp(Music.pendingPath.c_str(), path.c_str()) == 0 ||
                           strcasecmp(Music.pendingName.c_str(), given.c_str()) == 0))
    return;
  AUD_StopMusic();

  if (strcasecmp(extension.c_str(), "mp3") == 0) {
    if (StartMp3(path)) Started(path, given);
    return;
  }
  if (!IsModuleType(extension)) {
    LogNotLoaded(path);
    return;
  }
  // The module is handed to DUMB only once the checker has survived it; a
  // check still under way is waited for by the frames, not here.
  ModCheckVerdict verdict = layers.checkModule(extension, PLAT_NativePath(path));
  if (verdict == MODCHECK_PENDING) {
    Music.modPending = true;
    Music.pendingPath = path;
    Music.pendingName = given;
    Music.pendingType = extension;
    Music.pendingPosition = 0;
    PYM_FrameHook = AUD_MusicTakeVerdict;
    return;
  }
  if (StartCheckedModule(path, extension, verdict, 0)) Started(path, given);
}

// Asks for the verdict about every 2 ms. When the time runs out the request stays pending and the
// frame hook finishes it; with ms at 0 the checker is still asked once.
void AUD_PlayMusicWaiting(const char* name, int ms) {
  AUD_PlayMusic(name);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (Music.modPending && layers.checkModule(Music.pendingType, PLAT_NativePath(Music.pendingPath)) ==
                                 MODCHECK_PENDING) {
    if (std::chrono::steady_clock::now() >= until) return;
    usleep(2000);
  }
  AUD_MusicTakeVerdict();
}

void AUD_MusicTakeVerdict() {
  if (!Music.modPending) return;
  ModCheckVerdict verdict = layers.checkModule(Music.pendingType, PLAT_NativePath(Music.pendingPath));
  if (verdict == MODCHECK_PENDING) return;
  // Copied because ClearPending empties the originals. It has to run before the start, or the next
  // frame would start the same request again.
  const std::string path = Music.pendingPath, given = Music.pendingName, type = Music.pendingType;
  const long position = Music.pendingPosition;
  ClearPending();
  if (StartCheckedModule(path, type, verdict, position)) Started(path, given);
}

// Also resumes a paused MP3, since pausing one is done with mp3Stop. After false the tune has been
// freed, so callers must not use Music.mp3 again.
bool AUD_Music_InternalMp3Start() {
  if (layers.mp3Play(Music.mp3, kMp3BufferBytes, TheSettings.MusicVolume, kCentrePan, kNormalSpeed, true) !=
      MP3P_OK) {
    LogMessage("AUD_Music_InternalMp3Start: Can't play MP3, likely internal buffer is too small");
    AUD_StopMusic();
    return false;
  }
  return true;
}

// Needs Music.module loaded and Music.modPlaying set: both failure paths count on AUD_StopMusic to
// unload the module.
bool AUD_Music_InternalModStart(int position) {
  Music.modPlayer =
      layers.startDuh(Music.module, kModChannels, position, ModVolume(), kModBufferSamples, kModFrequency);
  if (!Music.modPlayer) {  // no stream to play into (no sound card)
    LogMessage("AUD_Music_InternalModStart: Unable to start the module player");
    AUD_StopMusic();
    return false;
  }
  // Installed last, so that the first poll already finds Music.modPlayer set.
  if (layers.installInt(AUD_Music_InternalModPoll, kModPollMs) != 0) {
    LogMessage("AUD_Music_InternalModStart: Unable to install polling interrupt");
    AUD_StopMusic();
    return false;
  }
  return true;
}

// Runs on Allegro's timer thread. The lock inside al_poll_duh guards the player's state but not
// its lifetime, so a player must not be freed while this is installed.
void AUD_Music_InternalModPoll() { layers.pollDuh(Music.modPlayer); }

// Moves a module by replacing its player, because the position is given when the player is
// created. The module stays loaded, and a place outside the tune becomes 0.
void AUD_Music_InternalModRestartAt(int position) {
  layers.removeInt(AUD_Music_InternalModPoll);
  layers.stopDuh(Music.modPlayer);
  Music.modPlayer = nullptr;
  if (position < 0 || position >= layers.duhGetLength(Music.module)) position = 0;
  if (AUD_Music_InternalModStart(position)) KeepModulePause();
}

void AUD_StopMusic() {
  if (Music.mp3Playing) {
    // Polling ends first, then the player goes, and the file's bytes go last because the player
    // was created over them.
    layers.mp3StopAutoPoll(Music.mp3);
    layers.mp3Stop(Music.mp3);
    layers.mp3Destroy(Music.mp3);
    Music.mp3 = nullptr;
    free(Music.mp3Bytes);
    Music.mp3Bytes = nullptr;
    Music.mp3Playing = false;
  } else if (Music.modPlaying) {
    layers.removeInt(AUD_Music_InternalModPoll);
    layers.stopDuh(Music.modPlayer);
    Music.modPlayer = nullptr;
    // The player's renderer works from this DUH, so it is unloaded only after stopDuh.
    layers.unloadDuh(Music.module);
    Music.module = nullptr;
    Music.modPlaying = false;
  } else if (Music.modPending) {
    ClearPending();
  } else {
    LogMessage("AUD_StopMusic: No music is currently playing");
  }
  Music.currentPath.clear();
  Music.requestedName.clear();
}

void AUD_TogglePauseMusic() {
  if (Music.mp3Playing) {
    if (!Music.paused) layers.mp3Stop(Music.mp3);
    else AUD_Music_InternalMp3Start();
  } else if (Music.modPlaying) {
    if (!Music.paused) layers.pauseDuh(Music.modPlayer);
    else layers.resumeDuh(Music.modPlayer);
  }
  Music.paused = !Music.paused;
}

void AUD_MusicSeekToStart() {
  if (Music.mp3Playing) {
    layers.mp3Rewind(Music.mp3);
  } else if (Music.modPlaying) {
    layers.removeInt(AUD_Music_InternalModPoll);
    layers.stopDuh(Music.modPlayer);
    Music.modPlayer = nullptr;
    if (AUD_Music_InternalModStart(0)) KeepModulePause();
  } else if (Music.modPending) {
    Music.pendingPosition = 0;
  }
}

// Five seconds are 327680 units. Going back from 3 seconds gives 196608 - 327680 = -131072, which
// is held to -1 for a playing module and then turned into 0 by the restart.
static void Skip(int seconds) {
  if (Music.mp3Playing) {
    layers.mp3SeekRelSecs(Music.mp3, seconds);
  } else if (Music.modPlaying) {
    long at = layers.duhGetPosition(Music.modPlayer) + seconds * 65536L;
    AUD_Music_InternalModRestartAt(at < -1 ? -1 : at > 0x7fffffffL ? 0x7fffffff : (int)at);
  } else if (Music.modPending) {
    // Kept for the start; a place outside the tune starts it from the top.
    long at = Music.pendingPosition + seconds * 65536L;
    Music.pendingPosition = at < 0 || at > 0x7fffffffL ? 0 : at;
  }
}

void AUD_MusicSkipBackward() { Skip(-5); }
void AUD_MusicSkipForward() { Skip(5); }

void AUD_ApplyVolumes() {
  // The order matters for a module: once the digital volume has been 0, its voice stays silent
  // until its own volume is set again, which duhSetVolume does below.
  layers.setVolume(TheSettings.SoundVolume, 0);
  if (Music.mp3Playing) layers.mp3Adjust(Music.mp3, TheSettings.MusicVolume, kCentrePan, kNormalSpeed, true);
  if (Music.modPlaying) layers.duhSetVolume(Music.modPlayer, ModVolume());
}
