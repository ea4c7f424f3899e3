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
};

extern MusicState Music;


void AUD_PlayMusic(const char* name);
void AUD_StopMusic();
void AUD_TogglePauseMusic();
void AUD_MusicSeekToStart();
void AUD_MusicSkipBackward();
void AUD_MusicSkipForward();
// Allegro's digital volume from SoundVolume, the music's from MusicVolume.
void AUD_ApplyVolumes();

bool AUD_Music_InternalMp3Start();
bool AUD_Music_InternalModStart(int position);
void AUD_Music_InternalModRestartAt(int position);
void AUD_Music_InternalModPoll();
