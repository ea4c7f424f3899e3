/*
 * Feeds an in-memory MP3 through libmpg123 into an Allegro stream as 16-bit stereo. Create ties
 * the decoder to two callbacks that read and seek within the block, and Play opens the stream but
 * decodes nothing. Poll, called by hand or from the timer, then fills a buffer whenever the stream
 * has one free. Decode takes the same path without a stream, and both move the one decoder
 * position. That position outlives the stream, so stopping and playing again resumes, while the
 * ended flag holds decoding off until a rewind, a seek, a new stream or looping clears it.
 */
#include "audio/music_mp3player.h"

#include <allegro.h>
#include <mpg123.h>
#include <sys/types.h>

#include <cstring>
#include <mutex>

#include "audio/mix.h"

struct MP3P_Player {
  mpg123_handle* mh = nullptr;
  const unsigned char* data = nullptr;
  long size = 0;
  long readPos = 0;  // the reader's place in the block
  // The decoder's current rate, before speed is applied; it can change during decoding.
  long rate = 44100;
  AUDIOSTREAM* stream = nullptr;
  // The stream buffer's length in stereo frames; each poll must fill all of it.
  int streamFrames = 0;
  int volume = 255, pan = 127, speed = 1000;
  bool loop = false;
  // Set when decoding has nothing more to give; the stream itself stays open and is fed silence.
  bool ended = false;
  bool autoPoll = false;
};

namespace {

// Not recursive: a function holding it must not call a public MP3P_ function that locks, which is
// why decoding has a separate helper for callers already inside.
std::mutex mp3Lock;  // around every player's state

const int kMinStreamFrames = 1152;  // one MPEG audio frame

// A short count near the end is normal, and 0 tells libmpg123 that the input is over.
ssize_t ReadBlock(void* handle, void* out, size_t bytes) {
  MP3P_Player* p = (MP3P_Player*)handle;
  long left = p->size - p->readPos;
  if (left <= 0) return 0;
  size_t n = bytes < (size_t)left ? bytes : (size_t)left;
  memcpy(out, p->data + p->readPos, n);
  p->readPos += (long)n;
  return (ssize_t)n;
}

// Seeking exactly to the end is allowed, so the decoder can measure the block. With size 1000, an
// offset of -128 from SEEK_END gives 872; an unknown whence or a target outside 0..1000 returns -1
// and leaves the place unchanged.
off_t SeekBlock(void* handle, off_t offset, int whence) {
  MP3P_Player* p = (MP3P_Player*)handle;
  long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? p->readPos : whence == SEEK_END ? p->size : -1;
  if (base < 0) return -1;
  long to = base + (long)offset;
  if (to < 0 || to > p->size) return -1;
  p->readPos = to;
  return to;
}

// Speed is applied by playing the voice faster or slower, so pitch moves with it: 44100 Hz at
// speed 1500 gives 66150. The floor of 1 keeps a tiny speed from giving a frequency of 0.
int StreamFrequency(const MP3P_Player* p) {
  long f = p->rate * (long)p->speed / 1000;
  return f < 1 ? 1 : (int)f;
}

// A stream whose rate changes part way (files joined) plays on at the new
// rate: what follows in the buffer being filled already has it.
void FollowFormat(MP3P_Player* p) {
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(p->mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || rate == p->rate) return;
  p->rate = rate;
  if (p->stream) voice_set_frequency(p->stream->voice, StreamFrequency(p));
}

// Decodes with the lock held. A stream that ends at once is looped at most
// once per call, so a block with no playable audio cannot spin here.
long DecodeLocked(MP3P_Player* p, short* out, long frames) {
  long made = 0;
  bool rewoundWithoutData = false;
  int stalls = 0;
  while (made < frames && !p->ended) {
    size_t done = 0;
    // A frame is 4 bytes, two 16-bit samples, so out advances by two shorts for each frame made.
    // The call can deliver data together with an end or format result, so the data is counted
    // before the result is looked at.
    int r = mpg123_read(p->mh, (unsigned char*)(out + made * 2), (size_t)(frames - made) * 4, &done);
    long got = (long)(done / 4);
    made += got;
    if (got > 0) {
      rewoundWithoutData = false;
      stalls = 0;
    }
    if (r == MPG123_NEW_FORMAT) FollowFormat(p);
    if (r == MPG123_OK || r == MPG123_NEW_FORMAT) {
      // Successful reads without data are tolerated 16 times in a row; the 17th ends the stream so
      // the loop cannot hang with the lock held.
      if (got == 0 && ++stalls > 16) p->ended = true;
      continue;
    }
    // The end of the stream, or data that will not decode.
    if (p->loop && !rewoundWithoutData && mpg123_seek(p->mh, 0, SEEK_SET) >= 0) {
      rewoundWithoutData = true;
      continue;
    }
    p->ended = true;
  }
  return made;
}

void AutoPoll(void* param) { MP3P_Poll((MP3P_Player*)param); }

}  // namespace

// Needs no lock, as no other thread can know the player yet. Its data and size must be set before
// the handle is opened, because the callbacks use them from then on.
MP3P_Player* MP3P_Create(const void* data, long size) {
  if (!data || size <= 0) return nullptr;
  static std::once_flag initOnce;
  std::call_once(initOnce, [] { mpg123_init(); });
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return nullptr;
  MP3P_Player* p = new MP3P_Player;
  p->mh = mh;
  p->data = (const unsigned char*)data;
  p->size = size;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0.0);
  // All output formats are cleared and only 16-bit stereo is allowed again, at each rate the
  // library knows. The 4-byte frame used throughout depends on this, with mono input turned into
  // stereo by the flag above.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long rate = 0;
  int channels = 0, encoding = 0;
  // Asking for the format makes the decoder find the first frame, so a block without MP3 audio
  // fails here and not at the first poll.
  if (mpg123_replace_reader_handle(mh, ReadBlock, SeekBlock, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh, p) != MPG123_OK ||
      mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
    mpg123_delete(mh);
    delete p;
    return nullptr;
  }
  p->rate = rate;
  return p;
}

void MP3P_Destroy(MP3P_Player* p) {
  if (!p) return;
  // The timer goes first, then the stream, then the decoder: a poll still running would use the
  // other two.
  MP3P_StopAutoPoll(p);
  MP3P_Stop(p);
  mpg123_delete(p->mh);
  delete p;
}

int MP3P_Play(MP3P_Player* p, int bufferBytes, int volume, int pan, int speed, bool loop) {
  if (!p) return MP3P_ERR_NO_STREAM;
  std::lock_guard<std::mutex> hold(mp3Lock);
  p->volume = volume;
  p->pan = pan;
  p->speed = speed > 0 ? speed : 1000;
  p->loop = loop;
  // With a stream already open, bufferBytes is ignored and the buffer keeps its size.
  if (p->stream) {
    voice_set_volume(p->stream->voice, AUD_ShareOfVolume(volume, AUD_MusicShare));
    voice_set_pan(p->stream->voice, pan);
    voice_set_frequency(p->stream->voice, StreamFrequency(p));
    return MP3P_OK;
  }
  // The smallest accepted buffer is 4608 bytes, 1152 frames; 4607 bytes round down to 1151 and are
  // refused.
  int frames = bufferBytes / 4;
  if (frames < kMinStreamFrames) return MP3P_ERR_BUFFER_TOO_SMALL;
  p->stream = play_audio_stream(frames, 16, 1, StreamFrequency(p), AUD_ShareOfVolume(volume, AUD_MusicShare), pan);
  if (!p->stream) return MP3P_ERR_NO_STREAM;
  p->streamFrames = frames;
  p->ended = false;
  return MP3P_OK;
}

void MP3P_Stop(MP3P_Player* p) {
  if (!p) return;
  std::lock_guard<std::mutex> hold(mp3Lock);
  if (p->stream) stop_audio_stream(p->stream);
  p->stream = nullptr;
}

void MP3P_Rewind(MP3P_Player* p) {
  if (!p) return;
  std::lock_guard<std::mutex> hold(mp3Lock);
  mpg123_seek(p->mh, 0, SEEK_SET);
  p->ended = false;
}

void MP3P_SeekRelSecs(MP3P_Player* p, int seconds) {
  if (!p) return;
  std::lock_guard<std::mutex> hold(mp3Lock);
  off_t at = mpg123_tell(p->mh);
  if (at < 0) at = 0;
  // The target is counted in frames. At 44100 Hz, going back 15 seconds from frame 441000 gives
  // -220500, which becomes 0. An unknown length leaves the upper end unchecked.
  off_t to = at + (off_t)seconds * p->rate;
  off_t length = mpg123_length(p->mh);
  if (length > 0 && to > length) to = length;
  if (to < 0) to = 0;
  mpg123_seek(p->mh, to, SEEK_SET);
  p->ended = false;
}

void MP3P_Adjust(MP3P_Player* p, int volume, int pan, int speed, bool loop) {
  if (!p) return;
  std::lock_guard<std::mutex> hold(mp3Lock);
  p->volume = volume;
  p->pan = pan;
  p->speed = speed > 0 ? speed : 1000;
  p->loop = loop;
  // A finished track that is now to loop must decode again: the next poll meets the end once more
  // and rewinds.
  if (loop) p->ended = false;
  if (!p->stream) return;
  voice_set_volume(p->stream->voice, AUD_ShareOfVolume(volume, AUD_MusicShare));
  voice_set_pan(p->stream->voice, pan);
  voice_set_frequency(p->stream->voice, StreamFrequency(p));
}

int MP3P_Poll(MP3P_Player* p) {
  if (!p) return 1;
  std::lock_guard<std::mutex> hold(mp3Lock);
  if (!p->stream) return 1;
  unsigned short* buffer = (unsigned short*)get_audio_stream_buffer(p->stream);
  // Allegro has no buffer free yet, which is the usual result when polling often.
  if (!buffer) return 0;
  long made = DecodeLocked(p, (short*)buffer, p->streamFrames);
  const long total = (long)p->streamFrames * 2;
  // The stream takes unsigned samples: flip the sign bit; the rest is silence.
  for (long i = 0; i < made * 2; ++i) buffer[i] ^= 0x8000;
  // The buffer is filled to its end, or old samples would be heard again. With 1152 frames and
  // 1000 made, samples 0 to 1999 are music and 2000 to 2303 get 0x8000, the middle of the unsigned
  // range.
  for (long i = made * 2; i < total; ++i) buffer[i] = 0x8000;
  free_audio_stream_buffer(p->stream);
  return p->ended ? 1 : 0;
}

bool MP3P_StartAutoPoll(MP3P_Player* p, int ms) {
  if (!p) return false;
  {
    std::lock_guard<std::mutex> hold(mp3Lock);
    if (p->autoPoll) return true;
  }
  if (install_param_int(AutoPoll, p, ms) != 0) return false;
  std::lock_guard<std::mutex> hold(mp3Lock);
  p->autoPoll = true;
  return true;
}

void MP3P_StopAutoPoll(MP3P_Player* p) {
  if (!p) return;
  bool installed;
  {
    std::lock_guard<std::mutex> hold(mp3Lock);
    installed = p->autoPoll;
    p->autoPoll = false;
  }
  // Done after the lock is released, since the callback being removed takes that lock itself.
  if (installed) remove_param_int(AutoPoll, p);
}

long MP3P_Decode(MP3P_Player* p, short* out, long frames) {
  if (!p || !out || frames <= 0) return 0;
  std::lock_guard<std::mutex> hold(mp3Lock);
  return DecodeLocked(p, out, frames);
}

long MP3P_GetRate(MP3P_Player* p) {
  if (!p) return 0;
  std::lock_guard<std::mutex> hold(mp3Lock);
  return p->rate;
}

long MP3P_GetPosFrames(MP3P_Player* p) {
  if (!p) return -1;
  std::lock_guard<std::mutex> hold(mp3Lock);
  // Counts what has been decoded, which runs ahead of what is heard by the audio still buffered.
  return (long)mpg123_tell(p->mh);
}

long MP3P_GetLengthFrames(MP3P_Player* p) {
  if (!p) return -1;
  std::lock_guard<std::mutex> hold(mp3Lock);
  off_t n = mpg123_length(p->mh);
  return n < 0 ? -1 : (long)n;
}

bool MP3P_IsPlaying(MP3P_Player* p) {
  if (!p) return false;
  std::lock_guard<std::mutex> hold(mp3Lock);
  // Stays true after the track has ended, until MP3P_Stop closes the stream.
  return p->stream != nullptr;
}

int MP3P_GetVolume(MP3P_Player* p) {
  if (!p) return 0;
  std::lock_guard<std::mutex> hold(mp3Lock);
  // The volume as the caller gave it, before the music share is applied.
  return p->volume;
}
