// The calls music playback makes into its two players and Allegro's timer
// and volume, gathered so that tests can stand in for them.
#pragma once
#include <dumb.h>

#include <string>

#include "audio/music_modcheck.h"

struct AL_DUH_PLAYER;
struct MP3P_Player;

struct MusicLayers {
  // Tracker modules: the checker's verdict on a file (type it, xm, s3m or
  // mod), then DUMB.
  ModCheckVerdict (*checkModule)(const std::string& type, const std::string& path);
  DUH* (*loadIt)(const char* path);
  DUH* (*loadXm)(const char* path);
  DUH* (*loadS3m)(const char* path);
  DUH* (*loadMod)(const char* path);
  void (*unloadDuh)(DUH* duh);
  long (*duhGetLength)(DUH* duh);
  AL_DUH_PLAYER* (*startDuh)(DUH* duh, int channels, long pos, float volume, long bufsize, int freq);
  void (*stopDuh)(AL_DUH_PLAYER* dp);
  void (*pauseDuh)(AL_DUH_PLAYER* dp);
  void (*resumeDuh)(AL_DUH_PLAYER* dp);
  int (*pollDuh)(AL_DUH_PLAYER* dp);
  long (*duhGetPosition)(AL_DUH_PLAYER* dp);
  void (*duhSetVolume)(AL_DUH_PLAYER* dp, float volume);
  // MP3.
  MP3P_Player* (*mp3Create)(const void* data, long size);
  void (*mp3Destroy)(MP3P_Player* p);
  int (*mp3Play)(MP3P_Player* p, int bufferBytes, int volume, int pan, int speed, bool loop);
  void (*mp3Stop)(MP3P_Player* p);
  void (*mp3Rewind)(MP3P_Player* p);
  void (*mp3SeekRelSecs)(MP3P_Player* p, int seconds);
  void (*mp3Adjust)(MP3P_Player* p, int volume, int pan, int speed, bool loop);
  bool (*mp3StartAutoPoll)(MP3P_Player* p, int ms);
  void (*mp3StopAutoPoll)(MP3P_Player* p);
  // Allegro.
  int (*installInt)(void (*proc)(), long ms);
  void (*removeInt)(void (*proc)());
  void (*setVolume)(int digital, int midi);
};

// The real players and Allegro.
MusicLayers AUD_RealMusicLayers();
// Music plays through these from now on (tests hand in their own).
void AUD_SetMusicLayers(const MusicLayers& layers);
