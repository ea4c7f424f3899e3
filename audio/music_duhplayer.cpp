#include "audio/music_duhplayer.h"

#include <allegro.h>

#include <mutex>

#include "audio/mix.h"

struct AL_DUH_PLAYER {
  bool playing = true;   // false while paused
  bool ended = false;    // the renderer gave nothing twice running
  int channels = 2;
  long bufsize = 0;
  int freq = 44100;
  float volume = 1.0f;
  // Counts empty renders in a row; a render that gives data sets it back to 0.
  int silentPolls = 0;
  long length = 0;  // of one pass through the tune
  AUDIOSTREAM* stream = nullptr;
  DUH_SIGRENDERER* sigrenderer = nullptr;
};

namespace {
std::mutex duhLock;  // around every player's state
}

AL_DUH_PLAYER* al_start_duh(DUH* duh, int n_channels, long pos, float volume, long bufsize, int freq) {
  if (!duh || n_channels < 1 || n_channels > 2 || bufsize < 1 || freq < 1) return nullptr;
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, n_channels, pos < 0 ? 0 : pos);
  if (!sr) return nullptr;
  AUDIOSTREAM* stream = play_audio_stream((int)bufsize, 16, n_channels == 2, freq, 255, 128);
  if (!stream) {
    duh_end_sigrenderer(sr);
    return nullptr;
  }
  AL_DUH_PLAYER* dp = new AL_DUH_PLAYER;
  dp->channels = n_channels;
  dp->bufsize = bufsize;
  dp->freq = freq;
  dp->volume = volume;
  dp->stream = stream;
  dp->sigrenderer = sr;
  dp->length = duh_get_length(duh);
  return dp;
}

void al_stop_duh(AL_DUH_PLAYER* dp) {
  if (!dp) return;
  {
    // Waits for a poll in progress to finish. The inner block releases the lock before the player
    // is deleted.
    std::lock_guard<std::mutex> hold(duhLock);
    if (dp->stream) stop_audio_stream(dp->stream);
    if (dp->sigrenderer) duh_end_sigrenderer(dp->sigrenderer);
    dp->stream = nullptr;
    dp->sigrenderer = nullptr;
  }
  delete dp;
}

void al_pause_duh(AL_DUH_PLAYER* dp) {
  if (!dp) return;
  std::lock_guard<std::mutex> hold(duhLock);
  if (!dp->playing || !dp->stream) return;
  dp->playing = false;
  // The voice keeps its place, so al_resume_duh carries on within the same buffer.
  voice_stop(dp->stream->voice);
}

void al_resume_duh(AL_DUH_PLAYER* dp) {
  if (!dp) return;
  std::lock_guard<std::mutex> hold(duhLock);
  if (dp->playing || !dp->stream) return;
  dp->playing = true;
  voice_start(dp->stream->voice);
}

int al_poll_duh(AL_DUH_PLAYER* dp) {
  if (!dp) return 1;
  std::lock_guard<std::mutex> hold(duhLock);
  if (!dp->sigrenderer || !dp->stream || dp->ended) return 1;
  if (!dp->playing) return 0;
  unsigned short* buffer = (unsigned short*)get_audio_stream_buffer(dp->stream);
  if (!buffer) return 0;
  const float gain = dp->volume * AUD_MusicShare;  // the stream plays at full
  long got = duh_render(dp->sigrenderer, 16, 1, gain, 65536.0f / (float)dp->freq, dp->bufsize, buffer);
  const long total = dp->bufsize * dp->channels;
  for (long i = got * dp->channels; i < total; ++i) buffer[i] = 0x8000;  // silence
  free_audio_stream_buffer(dp->stream);
  if (got == 0) {
    if (++dp->silentPolls >= 2) dp->ended = true;
  } else {
    dp->silentPolls = 0;
  }
  return dp->ended ? 1 : 0;
}

long al_duh_get_position(AL_DUH_PLAYER* dp) {
  if (!dp) return -1;
  std::lock_guard<std::mutex> hold(duhLock);
  if (!dp->sigrenderer) return -1;
  // The renderer counts on through every loop of the tune; report the place
  // within the pass being heard.
  long at = duh_sigrenderer_get_position(dp->sigrenderer);
  // With a length of 3932160, a count of 4128768 is reported as 196608, 3 seconds in. A length of
  // 0 or less skips the division.
  return dp->length > 0 ? at % dp->length : at;
}

void al_duh_set_volume(AL_DUH_PLAYER* dp, float volume) {
  if (!dp) return;
  std::lock_guard<std::mutex> hold(duhLock);
  dp->volume = volume;
  // The level is in the rendering; the stream's voice plays at full.
  // Allegro's digital volume scales each voice's own, and once it has been 0
  // every voice stays at 0 until its volume is set again.
  if (dp->stream) voice_set_volume(dp->stream->voice, 255);
}

float al_duh_get_volume(AL_DUH_PLAYER* dp) {
  if (!dp) return 0.0f;
  std::lock_guard<std::mutex> hold(duhLock);
  return dp->volume;
}

bool al_duh_is_paused(AL_DUH_PLAYER* dp) {
  if (!dp) return false;
  std::lock_guard<std::mutex> hold(duhLock);
  return !dp->playing;
}
