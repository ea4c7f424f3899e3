/*
 * Computes the instruments as mono 16-bit samples, without any recorded sound. Melodic ones are
 * built on a cycle of 64 samples and drums on time in seconds, from sine sums, filtered noise or
 * both. Sustained sounds are short loops that leave attack and release to the player's envelope,
 * while the others carry their decay in the sample. MG_AtModRate then converts a finished sample
 * for a format with a fixed C-4 rate.
 */
#include "musicgen_synth.h"

#include <cmath>
#include <cstdint>

namespace {

const double kPi = 3.14159265358979323846;
const int kCycle = 64;
const int kMelodicRate = 16744;  // C-4 (261.6 Hz) at 64 samples a cycle
const int kDrumRate = 22050;

// A small fixed noise source, so every build makes the same samples.
struct Noise {
  uint32_t state = 0x2545f491;
  double Next() {
    // A xorshift step. The state must not be zero, which would stay zero for good. Each instrument
    // starts its own Noise from the same seed, so the order in which they are made does not
    // matter.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the low 16 bits, 0..65535, to -1 up to just under 1.
    return (double)(state & 0xffff) / 32768.0 - 1.0;
  }
};

int16_t Clip(double v) {
  if (v > 1.0) v = 1.0;
  if (v < -1.0) v = -1.0;
  // Full scale is 32000, a little inside the 16-bit range.
  return (int16_t)std::lround(v * 32000.0);
}

SongSample Make(const char* name, int rate) {
  SongSample s;
  s.name = name;
  s.rate = rate;
  return s;
}

// Harmonic partials (amplitude, decay time in seconds; 0 never decays).
struct Partial {
  double harmonic, amplitude, decay;
};

// The phase runs on i / kCycle and not on the sample's rate, so the pitch is right only for
// samples made at kMelodicRate. A partial falls to about 37% of its amplitude after its decay
// time.
void Additive(SongSample& s, const Partial* partials, int count, double seconds, double attack) {
  int n = (int)(seconds * s.rate);
  s.pcm.resize(n);
  for (int i = 0; i < n; ++i) {
    double t = (double)i / s.rate;
    double v = 0;
    for (int k = 0; k < count; ++k) {
      double env = partials[k].decay > 0 ? std::exp(-t / partials[k].decay) : 1.0;
      v += partials[k].amplitude * env * std::sin(2 * kPi * partials[k].harmonic * i / kCycle);
    }
    // A straight rise from silence; 0.004 seconds at 16744 Hz is about 67 samples.
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    double tail = n - i < 256 ? (double)(n - i) / 256.0 : 1.0;  // no click at the end
    s.pcm[i] = Clip(v * a * tail);
  }
}

}  // namespace

SongSample MG_SoftPad() {
  SongSample s = Make("soft pad", kMelodicRate);
  const Partial p[] = {{1, 0.55, 0}, {2, 0.22, 0}, {3, 0.12, 0}, {4, 0.05, 0}, {5, 0.03, 0}};
  // Sixteen whole cycles, 1024 samples. Every harmonic is a whole number, so each sine ends where
  // it began and the loop has no seam. Additive would not do here, as its closing fade would be
  // heard on every pass. The amplitudes add up to 0.97, so Clip never cuts.
  s.pcm.resize(kCycle * 16);
  for (int i = 0; i < (int)s.pcm.size(); ++i) {
    double v = 0;
    for (const Partial& q : p) v += q.amplitude * std::sin(2 * kPi * q.harmonic * i / kCycle);
    s.pcm[i] = Clip(v);
  }
  s.loopStart = 0;
  s.loopLength = (int)s.pcm.size();
  s.volume = 40;
  s.attackTicks = 24;
  s.fadeout = 600;
  return s;
}

SongSample MG_Bell() {
  SongSample s = Make("bell", kMelodicRate);
  const Partial p[] = {{1, 0.6, 1.6}, {2, 0.25, 0.7}, {3, 0.12, 0.35}, {4, 0.08, 0.2}, {6, 0.04, 0.1}};
  Additive(s, p, 5, 2.2, 0.004);
  s.volume = 48;
  return s;
}

SongSample MG_Pluck() {
  // A string: a burst of soft noise circulating through a delay line of one
  // cycle, averaged a little each time round.
  SongSample s = Make("pluck", kMelodicRate);
  Noise noise;
  double line[kCycle];
  for (int i = 0; i < kCycle; ++i) line[i] = noise.Next() * 0.8;
  // Averaging neighbours dulls the highest frequencies of the noise before it is heard.
  for (int pass = 0; pass < 3; ++pass)  // a softer start
    for (int i = 0; i < kCycle; ++i) line[i] = 0.5 * (line[i] + line[(i + 1) % kCycle]);
  int n = (int)(1.6 * s.rate);
  s.pcm.resize(n);
  for (int i = 0; i < n; ++i) {
    int k = i % kCycle;
    double v = line[k];
    // The value is played before it is averaged with its neighbour, so the change is heard one
    // cycle later. High harmonics die fastest, and the factor 0.996 makes the whole string fade.
    line[k] = 0.996 * 0.5 * (line[k] + line[(k + 1) % kCycle]);
    double tail = n - i < 256 ? (double)(n - i) / 256.0 : 1.0;
    s.pcm[i] = Clip(v * 1.6 * tail);
  }
  s.volume = 52;
  return s;
}

SongSample MG_Bass() {
  SongSample s = Make("bass", kMelodicRate);
  const Partial p[] = {{1, 0.75, 2.5}, {2, 0.3, 0.9}, {3, 0.1, 0.4}};
  Additive(s, p, 3, 3.0, 0.006);
  s.volume = 56;
  return s;
}

SongSample MG_Lead() {
  SongSample s = Make("reed", kMelodicRate);
  s.pcm.resize(kCycle * 16);
  // Entry h is harmonic h + 1, so only 1, 3, 5 and 7 sound. They add up to 1.5, which the factor
  // 0.55 brings to at most 0.825.
  const double odd[] = {1.0, 0.0, 0.28, 0.0, 0.12, 0.0, 0.05};
  for (int i = 0; i < (int)s.pcm.size(); ++i) {
    double v = 0;
    for (int h = 0; h < 7; ++h) v += odd[h] * std::sin(2 * kPi * (h + 1) * i / kCycle);
    s.pcm[i] = Clip(v * 0.55);
  }
  s.loopStart = 0;
  s.loopLength = (int)s.pcm.size();
  s.volume = 34;
  s.attackTicks = 3;
  s.fadeout = 1800;
  return s;
}

SongSample MG_Kick() {
  SongSample s = Make("kick", kDrumRate);
  int n = (int)(0.35 * s.rate);
  s.pcm.resize(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = (double)i / s.rate;
    // The pitch drops from 155 Hz towards 45 Hz. The phase is summed step by step because the
    // frequency changes; sin(2 * kPi * f * t) would bend the pitch wrongly.
    double f = 45 + 110 * std::exp(-t / 0.03);
    phase += 2 * kPi * f / s.rate;
    s.pcm[i] = Clip(std::sin(phase) * std::exp(-t / 0.12) * 0.95);
  }
  s.volume = 60;
  return s;
}

SongSample MG_Snare() {
  SongSample s = Make("snare", kDrumRate);
  Noise noise;
  int n = (int)(0.22 * s.rate);
  s.pcm.resize(n);
  double low = 0;
  for (int i = 0; i < n; ++i) {
    double t = (double)i / s.rate;
    // A one-pole low-pass that takes the edge off the noise; the 185 Hz tone added to it dies away
    // sooner.
    low = 0.6 * low + 0.4 * noise.Next();
    double tone = std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.04);
    s.pcm[i] = Clip((low * 0.7 * std::exp(-t / 0.06) + tone * 0.5));
  }
  s.volume = 40;
  return s;
}

SongSample MG_Hat() {
  SongSample s = Make("hat", kDrumRate);
  Noise noise;
  int n = (int)(0.06 * s.rate);
  s.pcm.resize(n);
  double previous = 0;
  for (int i = 0; i < n; ++i) {
    double t = (double)i / s.rate;
    double v = noise.Next();
    // Slow changes nearly cancel between neighbouring samples, while fast ones remain.
    double high = v - previous;  // only the hiss
    previous = v;
    s.pcm[i] = Clip(high * 0.35 * std::exp(-t / 0.015));
  }
  s.volume = 30;
  return s;
}

SongSample MG_AtModRate(const SongSample& s) {
  SongSample out = s;
  // Source samples per output sample: 16744 / 8363 is about 2.002, so a loop of 1024 samples
  // becomes 511. The rate drops by the same ratio, which keeps the pitch.
  const double step = (double)s.rate / 8363.0;
  size_t n = (size_t)(s.pcm.size() / step);
  out.pcm.resize(n);
  for (size_t i = 0; i < n; ++i) {
    double at = i * step;
    size_t k = (size_t)at;
    double f = at - k;
    // n is rounded down, so k stays inside the source; beyond the last sample the blend goes
    // towards silence.
    double a = s.pcm[k], b = k + 1 < s.pcm.size() ? s.pcm[k + 1] : 0;
    out.pcm[i] = (int16_t)std::lround(a + (b - a) * f);
  }
  out.rate = 8363;
  // Both are rounded down, so the loop still ends within the new sample, and a length of 0 still
  // means no loop.
  out.loopStart = (int)(s.loopStart / step);
  out.loopLength = (int)(s.loopLength / step);
  return out;
}
