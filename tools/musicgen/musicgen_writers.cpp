// XM, S3M and MOD writers over a Song, and a WAV writer.
#include <cmath>
#include <cstring>

#include "musicgen_song.h"

// The cells are laid out with the channel count of this moment, so changing channels afterwards
// would make At and the writers read the wrong cells.
SongPattern& Song::AddPattern(int rows) {
  patterns.emplace_back();
  patterns.back().rows = rows;
  patterns.back().cells.assign((size_t)rows * channels, SongCell());
  return patterns.back();
}

// Cells are stored row by row: with 7 channels, row 2 and channel 3 is cell 17. Nothing is range
// checked, so callers must pass valid indexes.
SongCell& Song::At(int pattern, int row, int channel) {
  return patterns[pattern].cells[(size_t)row * channels + channel];
}

double Song::Seconds() const {
  double rows = 0;
  for (int p : order) rows += patterns[p].rows;
  // A tick lasts 2.5 / tempo seconds and a row lasts speed ticks. At tempo 125 and speed 6 a row
  // takes 0.12 seconds. Patterns count once for each time the order list names them.
  return rows * speed * 2.5 / tempo;
}

namespace {

// A growing byte buffer, little-endian except for U16BE, which MOD needs. Put16 and Put32
// overwrite bytes already written, so a field is first filled with zeros and patched once its
// value is known.
struct Out {
  std::vector<uint8_t> b;
  void U8(int v) { b.push_back((uint8_t)v); }
  void U16(int v) { U8(v & 255); U8((v >> 8) & 255); }
  void U32(uint32_t v) { U16(v & 0xffff); U16(v >> 16); }
  void U16BE(int v) { U8((v >> 8) & 255); U8(v & 255); }
  void Text(const std::string& s, size_t n) {
    // Longer text is cut at n and shorter text is filled with zeros, so the field always takes n
    // bytes. Text that fills it has no terminator.
    for (size_t i = 0; i < n; ++i) U8(i < s.size() ? s[i] : 0);
  }
  void Pad(size_t align) { while (b.size() % align) U8(0); }
  void Put16(size_t at, int v) { b[at] = v & 255; b[at + 1] = (v >> 8) & 255; }
  void Put32(size_t at, uint32_t v) { Put16(at, v & 0xffff); Put16(at + 2, v >> 16); }
};

}  // namespace

std::vector<uint8_t> MG_WriteXm(const Song& song) {
  Out o;
  o.Text("Extended Module: ", 17);
  o.Text(song.title, 20);
  o.U8(0x1a);
  o.Text("Mub3D musicgen", 20);
  o.U16(0x0104);
  // The header size counts from this field: 4 bytes, eight 16-bit values and the 256-byte order
  // table make 276.
  o.U32(276);
  o.U16((int)song.order.size());
  o.U16(0);  // restart
  o.U16(song.channels);
  o.U16((int)song.patterns.size());
  o.U16((int)song.samples.size());
  o.U16(1);  // linear frequencies
  o.U16(song.speed);
  o.U16(song.tempo);
  for (int i = 0; i < 256; ++i) o.U8(i < (int)song.order.size() ? song.order[i] : 0);

  for (const SongPattern& p : song.patterns) {
    o.U32(9);
    o.U8(0);
    o.U16(p.rows);
    size_t sizeAt = o.b.size();
    o.U16(0);
    size_t start = o.b.size();
    for (const SongCell& c : p.cells) {
      // Each cell starts with a byte saying which fields follow, and even an empty cell writes its
      // 0x80. Note, instrument and volume together give 0x87. Volume 0 is a real volume; only 255
      // means none.
      int mask = (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume != 255 ? 4 : 0) | (c.effect ? 8 : 0) |
                 (c.param ? 16 : 0);
      o.U8(0x80 | mask);
      if (c.note) o.U8(c.note);
      if (c.instrument) o.U8(c.instrument);
      // The volume column sets volumes 0 to 64 as 0x10 to 0x50, so 44 is written as 0x3C.
      if (c.volume != 255) o.U8(0x10 + (c.volume > 64 ? 64 : c.volume));
      if (c.effect) o.U8(c.effect);
      if (c.param) o.U8(c.param);
    }
    // The size covers the packed cells only, not the 9-byte pattern header.
    o.Put16(sizeAt, (int)(o.b.size() - start));
  }

  for (const SongSample& s : song.samples) {
    // The instrument header runs from this field through the second 22-byte text, 263 bytes in
    // all. Adding or dropping a byte in between shifts the sample header out of place.
    o.U32(263);
    o.Text(s.name, 22);
    o.U8(0);
    o.U16(1);
    o.U32(40);
    // All 96 notes use the instrument's only sample, number 0.
    for (int i = 0; i < 96; ++i) o.U8(0);
    // Volume envelope: rise over the attack, hold, fade after key off.
    int attack = s.attackTicks > 0 ? s.attackTicks : 1;
    int points[4] = {0, 0, attack, 64};
    // Without an attack both points are at 64, a flat envelope. The second point is still at tick
    // 1, so the points stay in rising order.
    if (s.attackTicks <= 0) points[1] = 64;
    for (int i = 0; i < 12; ++i) {
      o.U16(i < 2 ? points[i * 2] : 0);
      o.U16(i < 2 ? points[i * 2 + 1] : 0);
    }
    for (int i = 0; i < 24; ++i) o.U16(0);  // panning envelope
    // With the envelope off, a key off in XM silences the note at once, so only samples with a
    // fadeout switch it on. An attack on a sample without fadeout therefore has no effect.
    bool envelope = s.fadeout > 0;
    o.U8(envelope ? 2 : 0);
    o.U8(0);
    o.U8(1);  // sustain at the second point
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8(0);
    o.U8(envelope ? 3 : 0);  // on, with sustain
    o.U8(0);
    o.U8(0); o.U8(0); o.U8(0); o.U8(0);  // vibrato
    o.U16(s.fadeout);
    o.Text("", 22);
    // Sample header: C-4 plays at s.rate.
    double semis = 12.0 * std::log2((double)s.rate / 8363.0);
    // Rounding down leaves a fraction to be stored as 128ths of a semitone. 16744 Hz is about
    // 12.02 semitones above 8363 Hz, giving relative 12 and finetune 2.
    int relative = (int)std::floor(semis);
    int finetune = (int)std::lround((semis - relative) * 128.0);
    // A fraction that rounds up to 128 doesn't fit the signed byte, so it becomes the next
    // semitone with finetune 0.
    if (finetune > 127) { finetune -= 128; ++relative; }
    bool loop = s.loopLength > 0;
    // XM gives lengths and loops in bytes, hence twice the count of 16-bit values.
    o.U32((uint32_t)s.pcm.size() * 2);
    o.U32(loop ? (uint32_t)s.loopStart * 2 : 0);
    o.U32(loop ? (uint32_t)s.loopLength * 2 : 0);
    o.U8(s.volume);
    o.U8((uint8_t)(int8_t)finetune);
    o.U8((loop ? 1 : 0) | 16);
    o.U8(128);
    o.U8((uint8_t)(int8_t)relative);
    o.U8(0);
    o.Text(s.name, 22);
    int16_t previous = 0;
    for (int16_t v : s.pcm) {
      // XM stores differences, not levels: 100, 300, 250 is written as 100, 200, -50. The cast
      // lets big jumps wrap at 16 bits, and the reader's sum wraps back.
      o.U16((uint16_t)(v - previous));
      previous = v;
    }
  }
  return o.b;
}

// Instruments, patterns and sample data are found through pointers in units of 16 bytes. The
// tables are written as zeros first, and each block is aligned with Pad(16) before its address is
// stored, since the shift by 4 would lose any remainder.
std::vector<uint8_t> MG_WriteS3m(const Song& song) {
  Out o;
  o.Text(song.title, 28);
  o.U8(0x1a);
  o.U8(16);
  o.U16(0);
  std::vector<int> order = song.order;
  // The order count must be even, so an odd list gets the end marker 255: 7 entries become 8.
  if (order.size() % 2) order.push_back(255);
  o.U16((int)order.size());
  o.U16((int)song.samples.size());
  o.U16((int)song.patterns.size());
  o.U16(0);
  o.U16(0x1320);
  o.U16(2);  // unsigned samples
  o.Text("SCRM", 4);
  o.U8(64);
  o.U8(song.speed);
  o.U8(song.tempo);
  o.U8(0x80 | 0x30);  // stereo
  o.U8(16);
  o.U8(0);
  o.Text("", 8);
  o.U16(0);
  // Even channels go to the left voices and odd ones to the right: channels 0, 1, 2, 3 get 0, 8,
  // 1, 9. 255 marks a channel as unused.
  for (int i = 0; i < 32; ++i) o.U8(i < song.channels ? (i % 2 ? 8 + i / 2 : i / 2) : 255);
  for (int v : order) o.U8(v);
  size_t instrumentPointers = o.b.size();
  for (size_t i = 0; i < song.samples.size(); ++i) o.U16(0);
  size_t patternPointers = o.b.size();
  for (size_t i = 0; i < song.patterns.size(); ++i) o.U16(0);

  std::vector<size_t> headerAt;
  for (size_t i = 0; i < song.samples.size(); ++i) {
    const SongSample& s = song.samples[i];
    o.Pad(16);
    headerAt.push_back(o.b.size());
    o.Put16(instrumentPointers + i * 2, (int)(o.b.size() >> 4));
    bool loop = s.loopLength > 0;
    o.U8(1);
    o.Text(s.name, 12);
    o.U8(0); o.U16(0);  // data pointer, below
    o.U32((uint32_t)s.pcm.size());
    o.U32(loop ? (uint32_t)s.loopStart : 0);
    // Here lengths count samples rather than bytes, and the loop is given by its end, not its
    // length as in XM.
    o.U32(loop ? (uint32_t)(s.loopStart + s.loopLength) : 0);
    o.U8(s.volume);
    o.U8(0);
    o.U8(0);
    o.U8(loop ? 1 : 0);
    o.U32((uint32_t)s.rate);
    o.Text("", 12);
    o.Text(s.name, 28);
    o.Text("SCRS", 4);
  }
  for (size_t i = 0; i < song.patterns.size(); ++i) {
    const SongPattern& p = song.patterns[i];
    o.Pad(16);
    o.Put16(patternPointers + i * 2, (int)(o.b.size() >> 4));
    size_t start = o.b.size();
    o.U16(0);
    // S3M patterns always have 64 rows. Shorter ones are filled with empty rows, each just a
    // closing 0, and rows past 64 are dropped.
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < song.channels && row < p.rows; ++ch) {
        const SongCell& c = p.cells[(size_t)row * song.channels + ch];
        int what = ch | (c.note || c.instrument ? 32 : 0) | (c.volume != 255 ? 64 : 0) | (c.effect ? 128 : 0);
        if (what == ch) continue;
        o.U8(what);
        if (what & 32) {
          int note = 255;
          if (c.note == kNoteOff) note = 254;
          else if (c.note) note = (((c.note - 1) / 12) << 4) | ((c.note - 1) % 12);
          o.U8(note);
          o.U8(c.instrument);
        }
        if (what & 64) o.U8(c.volume > 64 ? 64 : c.volume);
        if (what & 128) {
          o.U8(c.effect);
          o.U8(c.param);
        }
      }
      o.U8(0);
    }
    // Unlike in XM, this size includes its own two bytes.
    o.Put16(start, (int)(o.b.size() - start));
  }
  for (size_t i = 0; i < song.samples.size(); ++i) {
    o.Pad(16);
    size_t para = o.b.size() >> 4;
    // The data pointer sits after the type byte and the 12-byte name, with its top byte first and
    // the low 16 bits after it.
    o.b[headerAt[i] + 13] = (uint8_t)(para >> 16);
    o.Put16(headerAt[i] + 14, (int)(para & 0xffff));
    for (int16_t v : song.samples[i].pcm) o.U8(((v >> 8) + 128) & 255);
  }
  return o.b;
}

std::vector<uint8_t> MG_WriteMod(const Song& song) {
  Out o;
  o.Text(song.title, 20);
  for (int i = 0; i < 31; ++i) {
    if (i < (int)song.samples.size()) {
      const SongSample& s = song.samples[i];
      // MOD counts in words of two 8-bit samples, so an odd last sample is dropped. The data loop
      // at the end must use the same limit, or later samples would be read from the wrong place.
      size_t words = s.pcm.size() / 2;
      if (words > 65535) words = 65535;
      o.Text(s.name, 22);
      o.U16BE((int)words);
      o.U8(0);
      o.U8(s.volume);
      bool loop = s.loopLength > 1;
      o.U16BE(loop ? s.loopStart / 2 : 0);
      o.U16BE(loop ? s.loopLength / 2 : 1);
    } else {
      o.Text("", 22);
      o.U16BE(0); o.U8(0); o.U8(0); o.U16BE(0); o.U16BE(1);
    }
  }
  o.U8((int)song.order.size());
  o.U8(127);
  // MOD stores no pattern count; a reader takes it from the highest number in the order table.
  // Exactly that many patterns must follow.
  int patterns = 0;
  for (int i = 0; i < 128; ++i) {
    int p = i < (int)song.order.size() ? song.order[i] : 0;
    o.U8(p);
    if (p + 1 > patterns) patterns = p + 1;
  }
  o.Text("M.K.", 4);
  for (int p = 0; p < patterns; ++p) {
    for (int row = 0; row < 64; ++row) {
      for (int ch = 0; ch < 4; ++ch) {
        SongCell c;
        if (p < (int)song.patterns.size() && row < song.patterns[p].rows && ch < song.channels)
          c = song.patterns[p].cells[(size_t)row * song.channels + ch];
        int effect = c.effect, param = c.param;
        // A cell has one effect slot. The song's own effect comes first, then speed and tempo,
        // then volume; a key off overrides them all with volume 0. The order list must not be
        // empty.
        if (p == song.order[0] && row == 0 && ch < 2 && !effect) {  // the song's speed and tempo
          effect = 0xF;
          param = ch == 0 ? song.speed : song.tempo;
        }
        if (c.volume != 255 && !effect) {
          effect = 0xC;
          param = c.volume;
        }
        if (c.note == kNoteOff) {
          effect = 0xC;
          param = 0;
        }
        int period = 0;
        if (c.note && c.note != kNoteOff) {
          // Notes are held to C3 to B5, the classic MOD range with periods 856 to 113. Middle C is
          // 428.
          int n = c.note < 37 ? 37 : c.note > 72 ? 72 : c.note;
          period = (int)std::lround(428.0 * std::pow(2.0, -(n - kMiddleC) / 12.0));
        }
        // The instrument number is split over two bytes, around the 12-bit period. Instrument 4 on
        // C4 with a volume gives 0x01, 0xAC, 0x4C.
        o.U8((c.instrument & 0xF0) | ((period >> 8) & 0x0F));
        o.U8(period & 255);
        o.U8(((c.instrument & 0x0F) << 4) | (effect & 0x0F));
        o.U8(param);
      }
    }
  }
  for (int i = 0; i < (int)song.samples.size() && i < 31; ++i) {
    const SongSample& s = song.samples[i];
    size_t n = (s.pcm.size() / 2) * 2;
    if (n > 131070) n = 131070;
    for (size_t k = 0; k < n; ++k) o.U8((uint8_t)(int8_t)(s.pcm[k] >> 8));
  }
  return o.b;
}

// The header declares stereo, so pcm must hold left and right values in turn, 4 bytes a frame. The
// RIFF size leaves out its own first 8 bytes, hence 36 plus the data.
std::vector<uint8_t> MG_WriteWav(const std::vector<int16_t>& pcm, int rate) {
  Out o;
  uint32_t bytes = (uint32_t)pcm.size() * 2;
  o.Text("RIFF", 4);
  o.U32(36 + bytes);
  o.Text("WAVEfmt ", 8);
  o.U32(16);
  o.U16(1);
  o.U16(2);
  o.U32((uint32_t)rate);
  o.U32((uint32_t)rate * 4);
  o.U16(4);
  o.U16(16);
  o.Text("data", 4);
  o.U32(bytes);
  for (int16_t v : pcm) o.U16((uint16_t)v);
  return o.b;
}
