// Tracker modules played through an Allegro audio stream: a DUH rendered by
// DUMB into the stream's buffers each time the player is polled. Every call
// takes the layer's lock, so a poll on Allegro's timer thread never meets a
// pause, a volume change or a stop half done.
#pragma once
#include <dumb.h>

struct AL_DUH_PLAYER;

// Starts playing at pos (65536 units a second) with n_channels (1 or 2),
// volume (1.0 full), a stream of bufsize samples at freq Hz. Null when the
// stream or the renderer cannot be had.
AL_DUH_PLAYER* al_start_duh(DUH* duh, int n_channels, long pos, float volume, long bufsize, int freq);
// Stops the stream and frees the player (null is allowed).
void al_stop_duh(AL_DUH_PLAYER* dp);
void al_pause_duh(AL_DUH_PLAYER* dp);
void al_resume_duh(AL_DUH_PLAYER* dp);
// Refills the stream when it wants data; nonzero once the music has ended
// (or there is no player), zero while it plays or is paused.
int al_poll_duh(AL_DUH_PLAYER* dp);
// The position within the tune, 65536 units a second (a tune that has
// looped counts from its start again); -1 without a player.
long al_duh_get_position(AL_DUH_PLAYER* dp);
void al_duh_set_volume(AL_DUH_PLAYER* dp, float volume);
float al_duh_get_volume(AL_DUH_PLAYER* dp);
// True while the player is paused.
bool al_duh_is_paused(AL_DUH_PLAYER* dp);
