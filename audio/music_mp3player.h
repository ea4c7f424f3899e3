// MP3 music over a block of memory: libmpg123 decodes the block into an
// Allegro audio stream. Every call takes the layer's lock, so the automatic
// poll on Allegro's timer thread never meets a stop, seek or volume change
// half done. The block stays the caller's and must outlive the player.
#pragma once

struct MP3P_Player;

enum { MP3P_OK = 0, MP3P_ERR_BUFFER_TOO_SMALL = -1, MP3P_ERR_NO_STREAM = -2 };

// A player over the block, positioned at its start; null when the block
// holds no MP3 stream.
MP3P_Player* MP3P_Create(const void* data, long size);
// Stops (the automatic poll too) and frees the player; null is allowed.
void MP3P_Destroy(MP3P_Player* p);
// Plays from where the player stands, with a stream buffer of bufferBytes,
// volume and pan 0..255, speed in thousandths of normal, looping or not.
// Already playing: only adjusts. MP3P_OK or an error above.
int MP3P_Play(MP3P_Player* p, int bufferBytes, int volume, int pan, int speed, bool loop);
// Stops the stream; the position is kept, so MP3P_Play goes on from there.
void MP3P_Stop(MP3P_Player* p);
void MP3P_Rewind(MP3P_Player* p);
// Moves by seconds from where the decoder stands, kept within the stream.
void MP3P_SeekRelSecs(MP3P_Player* p, int seconds);
void MP3P_Adjust(MP3P_Player* p, int volume, int pan, int speed, bool loop);
// Refills the stream when it wants data. Nonzero when nothing plays.
int MP3P_Poll(MP3P_Player* p);
// Polls the player every ms milliseconds on Allegro's timer thread. Both
// need Allegro's timer; never call them while holding a lock the poll takes.
bool MP3P_StartAutoPoll(MP3P_Player* p, int ms);
void MP3P_StopAutoPoll(MP3P_Player* p);

// Decodes up to frames stereo frames of signed 16-bit samples into out,
// looping when the player loops; the frames made (fewer only at the end of a
// stream that does not loop). No sound card needed.
long MP3P_Decode(MP3P_Player* p, short* out, long frames);
long MP3P_GetRate(MP3P_Player* p);
// The decoder's position and the stream's length in frames (-1: unknown).
long MP3P_GetPosFrames(MP3P_Player* p);
long MP3P_GetLengthFrames(MP3P_Player* p);
bool MP3P_IsPlaying(MP3P_Player* p);
int MP3P_GetVolume(MP3P_Player* p);
