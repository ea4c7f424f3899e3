// A tracker song in memory, independent of the file format it is written in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Notes count semitones from C-0 = 1 (C-4, middle C, is 49); 97 releases
// the note (XM key off, S3M note cut).
const int kNoteOff = 97;
const int kMiddleC = 49;

struct SongSample {
  std::string name;
  std::vector<int16_t> pcm;  // mono
  int rate = 8363;           // the playing rate of C-4
  int loopStart = 0, loopLength = 0;  // in samples; no loop when the length is 0
  int volume = 64;           // 0..64
  // Attack and release for formats with volume envelopes, in ticks; 0 is none.
  int attackTicks = 0, fadeout = 0;
};

struct SongCell {
  uint8_t note = 0;        // 0 none
  uint8_t instrument = 0;  // 1-based, 0 none
  uint8_t volume = 255;    // 0..64, 255 none
  uint8_t effect = 0, param = 0;
};

struct SongPattern {
  int rows = 64;
  std::vector<SongCell> cells;  // rows × channels, row by row
};

struct Song {
  std::string title;
  int channels = 4;
  int speed = 6;    // ticks a row
  int tempo = 125;  // BPM: a tick lasts 2.5 / tempo seconds
  std::vector<SongSample> samples;
  std::vector<SongPattern> patterns;
  std::vector<int> order;

  SongPattern& AddPattern(int rows = 64);
  SongCell& At(int pattern, int row, int channel);
  // The seconds one pass through the order takes.
  double Seconds() const;
};

// The file images of each format.
std::vector<uint8_t> MG_WriteXm(const Song& song);
std::vector<uint8_t> MG_WriteS3m(const Song& song);
// Four channels, samples played at 8363 Hz for C-4, notes C-3 to B-5.
std::vector<uint8_t> MG_WriteMod(const Song& song);
// 16-bit stereo PCM as a WAV file.
std::vector<uint8_t> MG_WriteWav(const std::vector<int16_t>& interleaved, int rate);
