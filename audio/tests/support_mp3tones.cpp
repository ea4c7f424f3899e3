/*
 * Makes each part in three steps: samples are computed and written as a WAV, lame turns that into
 * an MP3, and its bytes are appended to the result. Both rounds use the same two file names, so a
 * part must be read in before the next round writes over it. A failing lame run drops what was
 * joined so far.
 */
#include "audio/tests/support_mp3tones.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/cpp/test_scratch.h"

// One second of a 440 Hz tone encoded at each of two rates and joined, as
// one file made of two would be.
std::vector<uint8_t> TestTwoRateMp3(const std::string& lame) {
  TestScratchFolder scratch("mubmp3rates");
  const std::string& folder = scratch.Path();
  std::vector<uint8_t> joined;
  for (int rate : {44100, 22050}) {
    const std::string wav = folder + "/tone.wav", mp3 = folder + "/tone.mp3";
    std::vector<int16_t> pcm((size_t)rate);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (int16_t)(12000 * sin(2 * M_PI * 440 * (double)i / rate));
    // A mono 16-bit WAV (little-endian, as this machine is).
    const uint32_t bytes = (uint32_t)pcm.size() * 2, riff = 36 + bytes, fmtSize = 16, byteRate = (uint32_t)rate * 2;
    // At 44,100 Hz the data is 88,200 bytes, the RIFF size 88,236 and the byte rate 88,200.
    const uint32_t rate32 = (uint32_t)rate;
    const uint16_t pcmFormat = 1, channels = 1, align = 2, bits = 16;
    std::ofstream f(wav, std::ios::binary);
    f.write("RIFF", 4).write((const char*)&riff, 4).write("WAVEfmt ", 8).write((const char*)&fmtSize, 4);
    f.write((const char*)&pcmFormat, 2).write((const char*)&channels, 2).write((const char*)&rate32, 4);
    f.write((const char*)&byteRate, 4).write((const char*)&align, 2).write((const char*)&bits, 2);
    f.write("data", 4).write((const char*)&bytes, 4).write((const char*)pcm.data(), bytes);
    // Closing flushes the buffered bytes; lame runs as a separate process and could otherwise find
    // the file cut short.
    f.close();
    const std::string command = lame + " --quiet -b 64 " + wav + " " + mp3;
    if (system(command.c_str()) != 0) return {};
    std::ifstream in(mp3, std::ios::binary);
    std::vector<uint8_t> part((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

