// Music: one MP3 or tracker module at a time, looping, chosen by the file
// name's extension; stop, pause, rewind, 5-second skips and the volumes.
#pragma once
#include <string>

#include <dumb.h>

struct AL_DUH_PLAYER;
struct MP3P_Player;

struct MusicState {
  bool mp3Playing = false;
  bool modPlaying = false;
  bool paused = false;
  unsigned char* mp3Bytes = nullptr;  // the whole file while an MP3 plays
  MP3P_Player* mp3 = nullptr;
  DUH* module = nullptr;
  AL_DUH_PLAYER* modPlayer = nullptr;
  std::string currentPath;    // empty while nothing plays
  std::string requestedName;  // the name that started it
  // A module waiting for the module checker's verdict; it starts at
  // pendingPosition when the verdict comes (AUD_MusicTakeVerdict).
  bool modPending = false;
  std::string pendingPath, pendingName, pendingType;
  long pendingPosition = 0;
};

extern MusicState Music;


void AUD_PlayMusic(const char* name);
// As AUD_PlayMusic, but a module not yet checked is waited for up to ms
// milliseconds, so that a sound tune starts with the screen that asked for
// it; one whose check takes longer starts (or is refused) when its verdict
// comes. A map start does not wait: it uses AUD_PlayMusic.
void AUD_PlayMusicWaiting(const char* name, int ms);
void AUD_StopMusic();
void AUD_TogglePauseMusic();
void AUD_MusicSeekToStart();
void AUD_MusicSkipBackward();
void AUD_MusicSkipForward();
// Allegro's digital volume from SoundVolume, the music's from MusicVolume.
void AUD_ApplyVolumes();
// Starts the module waiting for its check once the verdict is in, or says
// why it will not play. Called on the main thread every frame shown.
void AUD_MusicTakeVerdict();

bool AUD_Music_InternalMp3Start();
bool AUD_Music_InternalModStart(int position);
void AUD_Music_InternalModRestartAt(int position);
void AUD_Music_InternalModPoll();
