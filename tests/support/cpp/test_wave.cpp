/*
 * Builds WAV files in memory from the inside out: bodies are wrapped as chunks, then joined behind
 * the RIFF header.
 */
#include "tests/support/cpp/test_wave.h"

// Lowest byte first, as RIFF wants: Le(300, 2) gives the bytes 44, 1.
static std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += (char)((v >> (8 * i)) & 255);
  return out;
}

// Only a negative length stands for the body's real size, so a header can also claim 0.
std::string TestWaveChunk(const char* id, const std::string& body, int64_t length) {
  return std::string(id, 4) + Le(length < 0 ? (uint32_t)body.size() : (uint32_t)length, 4) + body;
}

std::string TestWaveFormatChunk(const TestWaveFormat& f) {
  const uint32_t frame = (uint32_t)f.channels * f.bits / 8;
  return TestWaveChunk("fmt ", Le(f.tag, 2) + Le(f.channels, 2) + Le(f.rate, 4) +
                                   Le(f.rate * frame, 4) + Le(frame, 2) + Le(f.bits, 2));
}

std::string TestWaveDataChunk(const TestWaveFormat& f, int frames) {
  std::string body;
  // Counts samples, not frames, so stereo channels take alternate ramp steps; 8-bit samples are
  // unsigned and start at their midpoint, 128.
  for (int i = 0; i < frames * f.channels; ++i)
    body += f.bits == 8 ? Le((uint32_t)(128 + i % 32), 1) : Le((uint32_t)(i % 32) * 64, f.bits / 8);
  return TestWaveChunk("data", body);
}

std::string TestWaveFile(const std::vector<std::string>& chunks) {
  std::string body = "WAVE";
  for (const std::string& c : chunks) body += c;
  return "RIFF" + Le((uint32_t)body.size(), 4) + body;
}

std::string TestWave(const TestWaveFormat& format, int frames) {
  return TestWaveFile({TestWaveFormatChunk(format), TestWaveDataChunk(format, frames)});
}
