// Small WAV files made up for tests: a RIFF WAVE header and the chunks given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TestWaveFormat {
  uint16_t tag = 1;  // PCM
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

// A chunk whose header claims length bytes (by default the body's size).
std::string TestWaveChunk(const char* id, const std::string& body, int64_t length = -1);
// A "fmt " chunk of 16 bytes for the format.
std::string TestWaveFormatChunk(const TestWaveFormat& format);
// A "data" chunk of frames sample frames of the format, a quiet ramp.
std::string TestWaveDataChunk(const TestWaveFormat& format, int frames);
// "RIFF", the size of what follows, "WAVE" and the chunks.
std::string TestWaveFile(const std::vector<std::string>& chunks);
// A plain file of the format with frames sample frames.
std::string TestWave(const TestWaveFormat& format, int frames);
