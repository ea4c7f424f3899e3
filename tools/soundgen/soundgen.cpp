// Synthesises the sample game's sound effects as 16-bit mono PCM WAV files:
//   soundgen <folder>   writes every sound below <folder> (base/sound).
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kRate = 22050;
const double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;  // -1..1

// A small fixed generator, so that every build makes the same files.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (double)(state >> 8) / (double)(1u << 23) - 1.0;
  }
};

Wave Make(double seconds, const std::function<double(double t, int i)>& f) {
  int n = (int)(seconds * kRate);
  Wave w((size_t)n);
  for (int i = 0; i < n; ++i) w[(size_t)i] = f((double)i / kRate, i);
  return w;
}

// Rises over attack seconds, then falls exponentially with the time constant.
double Envelope(double t, double attack, double decay) {
  double a = attack > 0 && t < attack ? t / attack : 1.0;
  return a * std::exp(-(t > attack ? t - attack : 0) / decay);
}

// A tone whose frequency glides from f0 to f1 over the length.
Wave Glide(double seconds, double f0, double f1, double attack, double decay, double level) {
  double phase = 0;
  return Make(seconds, [&](double t, int) {
    double f = f0 + (f1 - f0) * (t / seconds);
    phase += 2 * kPi * f / kRate;
    return level * Envelope(t, attack, decay) * std::sin(phase);
  });
}

// Notes one after another, each a soft square-ish tone.
Wave Notes(const std::vector<double>& freqs, double noteLength, double level) {
  Wave w;
  for (double f : freqs) {
    Wave n = Make(noteLength, [&](double t, int) {
      double s = std::sin(2 * kPi * f * t) + 0.3 * std::sin(6 * kPi * f * t) +
                 0.15 * std::sin(10 * kPi * f * t);
      // Each note fades out over its last 4 ms, so the next starts without a click.
      double tail = std::min(1.0, (noteLength - t) / 0.004);
      return level * Envelope(t, 0.005, noteLength / 2.5) * tail * s / 1.45;
    });
    w.insert(w.end(), n.begin(), n.end());
  }
  return w;
}

// Noise through a one-pole low-pass whose cut-off follows cutoff(t), shaped
// by an envelope.
Wave ShapedNoise(double seconds, uint32_t seed, const std::function<double(double)>& cutoff,
                 double attack, double decay, double level) {
  Noise noise(seed);
  double y = 0;
  return Make(seconds, [&](double t, int) {
    double a = 1 - std::exp(-2 * kPi * cutoff(t) / kRate);
    y += a * (noise.Next() - y);
    return level * Envelope(t, attack, decay) * y;
  });
}

Wave Mix(const Wave& a, const Wave& b, double gb) {
  Wave w = a.size() >= b.size() ? a : b;
  for (size_t i = 0; i < w.size(); ++i)
    w[i] = (i < a.size() ? a[i] : 0) + gb * (i < b.size() ? b[i] : 0);
  return w;
}

// Brings the loudest sample to peak, and ends every one-shot sound on a
// short fade so that it never stops with a click.
Wave Finish(Wave w, double peak, bool fadeOut) {
  double m = 0;
  for (double v : w) m = std::fmax(m, std::fabs(v));
  if (m > 0)
    for (double& v : w) v *= peak / m;
  if (fadeOut) {
    size_t fade = std::min<size_t>(w.size(), kRate / 200);
    for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= (double)i / fade;
  }
  return w;
}

// A hum of whole-period partials in exactly one second: it loops without a seam.
Wave Hum(const std::vector<std::pair<int, double>>& partials, int wobbleHz, double wobbleDepth) {
  return Make(1.0, [&](double t, int) {
    double s = 0;
    for (const auto& p : partials) s += p.second * std::sin(2 * kPi * p.first * t);
    return s * (1 - wobbleDepth + wobbleDepth * std::sin(2 * kPi * wobbleHz * t));
  });
}

void PutLE(FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) fputc((int)((v >> (8 * i)) & 255), f);
}

void MakeFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

bool WriteWav(const std::string& path, const Wave& w) {
  MakeFolders(path);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    perror(path.c_str());
    return false;
  }
  uint32_t data = (uint32_t)w.size() * 2;
  fwrite("RIFF", 1, 4, f);
  PutLE(f, 36 + data, 4);
  fwrite("WAVEfmt ", 1, 8, f);
  PutLE(f, 16, 4);
  PutLE(f, 1, 2);  // PCM
  PutLE(f, 1, 2);  // mono
  PutLE(f, kRate, 4);
  PutLE(f, kRate * 2, 4);
  PutLE(f, 2, 2);
  PutLE(f, 16, 2);
  fwrite("data", 1, 4, f);
  PutLE(f, data, 4);
  for (double v : w) {
    long s = std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32767);
    PutLE(f, (uint32_t)(int16_t)s & 0xffff, 2);
  }
  bool ok = fclose(f) == 0;
  if (!ok) perror(path.c_str());
  return ok;
}

Wave Gunshot(uint32_t seed, double body) {
  Wave crack = ShapedNoise(0.08, seed, [](double) { return 5000.0; }, 0.001, 0.012, 1.0);
  Wave thump = Glide(0.08, body, body * 0.5, 0.001, 0.02, 0.9);
  return Finish(Mix(crack, thump, 1.0), 0.8, true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: soundgen <folder>\n");
    return 2;
  }
  std::string root = std::string(argv[1]) + "/";
  struct Sound {
    const char* path;
    Wave wave;
  };
  std::vector<Sound> sounds = {
      // The interface.
      {"interface/MenuMove.wav", Finish(Glide(0.07, 660, 990, 0.003, 0.03, 1), 0.5, true)},
      {"interface/MenuSelect.wav", Finish(Notes({784, 1175}, 0.09, 1), 0.55, true)},
      {"interface/MenuCancel.wav", Finish(Glide(0.14, 700, 350, 0.003, 0.06, 1), 0.5, true)},
      {"interface/voltest.wav", Finish(Glide(0.5, 440, 440, 0.01, 0.25, 1), 0.6, true)},
      {"interface/message.wav", Finish(Notes({1046, 1318, 1568}, 0.11, 1), 0.5, true)},
      {"interface/weapsel.wav",
       Finish(Mix(ShapedNoise(0.03, 7, [](double) { return 8000.0; }, 0.0005, 0.004, 1),
                  Glide(0.03, 2400, 2400, 0.0005, 0.006, 1), 0.6),
              0.6, true)},
      {"interface/noweapon.wav", Finish(Notes({110, 98}, 0.12, 1), 0.5, true)},
      {"contact/GodModeBlock.wav",
       Finish(Mix(Mix(Glide(0.6, 1230, 1230, 0.001, 0.15, 1), Glide(0.6, 1870, 1870, 0.001, 0.1, 1),
                      0.6),
                  Glide(0.6, 2710, 2710, 0.001, 0.06, 1), 0.4),
              0.6, true)},
      // Pick-ups and the vehicles' loops.
      {"pickup.wav", Finish(Notes({523, 659, 784, 1046}, 0.06, 1), 0.55, true)},
      {"engine.wav", Finish(Hum({{55, 1.0}, {110, 0.6}, {165, 0.35}, {220, 0.15}}, 6, 0.25), 0.45,
                            false)},
      {"hover.wav", Finish(Hum({{220, 1.0}, {330, 0.5}, {440, 0.3}, {660, 0.1}}, 9, 0.35), 0.35,
                           false)},
      // Weapons: three variants of the machine gun's shot.
      {"weapons/gun1.wav", Gunshot(11, 180)},
      {"weapons/gun2.wav", Gunshot(23, 150)},
      {"weapons/Gun3.wav", Gunshot(37, 210)},
      {"weapons/rocket.wav",
       Finish(ShapedNoise(0.5, 41, [](double t) { return 400 + 3000 * t; }, 0.05, 0.2, 1), 0.6, true)},
      {"weapons/laser.wav", Finish(Glide(0.25, 2200, 300, 0.002, 0.1, 1), 0.5, true)},
      {"weapons/blast.wav",
       Finish(Mix(ShapedNoise(1.2, 53, [](double t) { return 1800 * std::exp(-t * 3) + 80; }, 0.004,
                              0.35, 1),
                  Glide(1.2, 70, 35, 0.004, 0.3, 1), 0.8),
              0.85, true)},
      {"weapons/hit.wav",
       Finish(Mix(Glide(0.12, 160, 70, 0.001, 0.03, 1),
                  ShapedNoise(0.12, 67, [](double) { return 2500.0; }, 0.0005, 0.01, 1), 0.5),
              0.6, true)},
      // The end of a level.
      {"fanfare.wav", Finish(Notes({523, 659, 784, 1046, 784, 1046}, 0.18, 1), 0.6, true)},
  };
  for (const Sound& s : sounds)
    if (!WriteWav(root + s.path, s.wave)) return 1;
  return 0;
}
