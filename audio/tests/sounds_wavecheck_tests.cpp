// The WAV check on small made-up files: what it refuses and why, and that
// what it lets through Allegro's loader reads as the header says.
#include "audio/sounds_wavecheck.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "tests/support/cpp/test_wave.h"

namespace {

// The tag defaults to 1, plain PCM; only the floating-point case hands in another, 3.
TestWaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
  TestWaveFormat f;
  f.tag = tag;
  f.channels = channels;
  f.rate = rate;
  f.bits = bits;
  return f;
}

// One channel of 16 bits makes a frame two bytes: 20 frames are 40 bytes of data, and the three
// bytes of "abc" are a frame and a half.
const TestWaveFormat kMono16 = Format(1, 22050, 16);

// The whole chunk, its 8-byte header included, which is why Cases() takes the body from offset 8.
std::string Fmt(const TestWaveFormat& f) { return TestWaveFormatChunk(f); }
std::string Data(const TestWaveFormat& f, int frames) { return TestWaveDataChunk(f, frames); }

struct Case {
  const char* what;
  std::string bytes;
  const char* why;  // null: accepted
};

// The refusal texts are compared word for word, so rewording one in the check means changing it
// here too. The third argument of TestWaveChunk is the length its header claims, whatever bytes
// follow: junk after the data may claim 999999 with none there, while data claiming 1000 over 10
// bytes is refused. A length of 0x80000000 is negative as a signed 32-bit number, and the second
// data chunk behind it must still be found. Where both chunks come twice, the format is the one
// reported.
std::vector<Case> Cases() {
  // The damaged format chunks are cut from fmt: 14 bytes of body in one, and in the other the
  // first 20 bytes, which leave 12 after the header, both under the 16 needed.
  const std::string fmt = Fmt(kMono16), data = Data(kMono16, 20);
  return {
      {"16-bit mono", TestWave(kMono16, 20), nullptr},
      {"8-bit stereo", TestWave(Format(2, 44100, 8), 7), nullptr},
      {"the lowest rate", TestWave(Format(1, 1000, 16), 5), nullptr},
      {"the highest rate", TestWave(Format(2, 192000, 16), 5), nullptr},
      {"other chunks before, between and after",
       TestWaveFile({TestWaveChunk("LIST", "abcd"), fmt, TestWaveChunk("fact", "wxyz"), data,
                     TestWaveChunk("junk", "", 999999)}),
       nullptr},
      {"rate 0", TestWave(Format(1, 0, 16), 20),
       "its sample rate 0 Hz is outside 1000 to 192000 Hz"},
      {"rate 999", TestWave(Format(1, 999, 16), 20),
       "its sample rate 999 Hz is outside 1000 to 192000 Hz"},
      {"rate 192001", TestWave(Format(1, 192001, 16), 20),
       "its sample rate 192001 Hz is outside 1000 to 192000 Hz"},
      {"rate 4294967295", TestWave(Format(1, 0xffffffffu, 16), 20),
       "its sample rate 4294967295 Hz is outside 1000 to 192000 Hz"},
      {"no channels", TestWave(Format(0, 22050, 16), 20), "it has 0 channels, not 1 or 2"},
      {"three channels", TestWave(Format(3, 22050, 16), 20), "it has 3 channels, not 1 or 2"},
      {"24 bits", TestWave(Format(1, 22050, 24), 20), "it has 24 bits a sample, not 8 or 16"},
      {"12 bits", TestWave(Format(1, 22050, 12), 20), "it has 12 bits a sample, not 8 or 16"},
      {"floating point", TestWave(Format(1, 22050, 16, 3), 20), "its format 3 is not plain PCM"},
      {"data claiming more than the file holds",
       TestWaveFile({fmt, TestWaveChunk("data", std::string(10, 'x'), 1000)}),
       "its data claims 1000 bytes where the file holds 10"},
      {"data claiming 4 GB", TestWaveFile({fmt, TestWaveChunk("data", "", 0xffffffffu)}),
       "its data claims 4294967295 bytes where the file holds 0"},
      {"a second data chunk", TestWaveFile({fmt, data, data}), "it has a second data chunk"},
      {"a second data chunk behind a chunk of negative length",
       TestWaveFile({fmt, data, TestWaveChunk("junk", "", 0x80000000u), data}),
       "it has a second data chunk"},
      {"a second format chunk", TestWaveFile({fmt, Fmt(Format(2, 8000, 8)), data}),
       "it has a second format chunk"},
      {"two format and two data chunks", TestWaveFile({fmt, data, fmt, data}),
       "it has a second format chunk"},
      {"data before its format", TestWaveFile({data, fmt}),
       "its data comes before its format chunk"},
      {"no data", TestWaveFile({fmt}), "it has no data chunk"},
      {"no format", TestWaveFile({TestWaveChunk("LIST", "ab")}), "it has no format chunk"},
      {"empty data", TestWaveFile({fmt, TestWaveChunk("data", "")}), "its data holds no sound"},
      {"half a 16-bit sample", TestWaveFile({fmt, TestWaveChunk("data", "abc")}),
       "its data is not a whole number of samples"},
      {"half an 8-bit stereo frame",
       TestWaveFile({Fmt(Format(2, 22050, 8)), TestWaveChunk("data", "abcde")}),
       "its data is not a whole number of samples"},
      {"a short format chunk", TestWaveFile({TestWaveChunk("fmt ", fmt.substr(8, 14)), data}),
       "its format chunk is not 16 bytes or more within the file"},
      {"a format chunk cut off", TestWaveFile({fmt.substr(0, 20)}),
       "its format chunk is not 16 bytes or more within the file"},
      {"cut inside a data chunk's header", TestWaveFile({fmt, "data\x10"}),
       "it ends inside a chunk's header"},
      {"not RIFF", "RIFX" + TestWave(kMono16, 4).substr(4), "it is not a RIFF WAVE file"},
      {"another RIFF kind", TestWave(kMono16, 4).replace(8, 4, "AVI "),
       "it is not a RIFF WAVE file"},
      {"nothing", "", "it is not a RIFF WAVE file"},
  };
}

// GoogleTest builds a new fixture for each test, so each gets a scratch folder object of its own.
class WaveCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestInstallAllegro());
    ASSERT_FALSE(folder.Path().empty());
  }
  // Files are written through the folder but opened by bare name, so bare names must resolve
  // inside it.
  TestScratchFolder folder{"wavecheck"};
};

// Each case is checked twice, as bytes in memory and as a file; both must give the same verdict
// and, when refused, the same text.
TEST_F(WaveCheck, RefusesWhatAllegroWouldMisreadAndSaysWhy) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A marker: a refusal that left it in place would fail the comparison below.
    std::string why = "unchanged";
    const bool ok = AUD_CheckWaveBytes((const uint8_t*)c.bytes.data(), c.bytes.size(), &why);
    ASSERT_TRUE(folder.Write("case.wav", c.bytes));
    std::string fileWhy = "unchanged";
    EXPECT_EQ(AUD_CheckWaveFile("case.wav", &fileWhy), ok);
    if (!c.why) {
      EXPECT_TRUE(ok) << why;
      // Allegro reads it as its header says.
      SAMPLE* s = load_sample("case.wav");
      // A null ends the whole test here, since the next lines read through the pointer.
      ASSERT_NE(s, nullptr);
      EXPECT_GE(s->freq, (int)AUD_MinWaveRate);
      EXPECT_GT(s->len, 0ul);
      destroy_sample(s);
      // An accepted case must leave the round here: c.why is null, and comparing a std::string
      // with a null pointer is undefined.
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(fileWhy, c.why);
  }
}

TEST_F(WaveCheck, FilesAreCheckedByTheirWavExtensionInAnyCase) {
  // Rate 0 is refused wherever the contents are looked at, so a pass further down shows that the
  // name alone decided.
  const std::string bad = TestWave(Format(1, 0, 16), 20);
  const struct {
    const char* file;  // as written
    const char* path;  // as the game names it
  } wavs[] = {{"a.wav", "a.wav"}, {"b.WAV", "b.WAV"}, {"c.Wav", "c.Wav"},
              {"base/sound/d.wav", "base\\sound\\d.wav"}};
  for (const auto& w : wavs) {
    ASSERT_TRUE(folder.Write(w.file, bad));
    std::string why;
    EXPECT_FALSE(AUD_CheckWaveFile(w.path, &why)) << w.path;
    EXPECT_EQ(why, "its sample rate 0 Hz is outside 1000 to 192000 Hz") << w.path;
  }
  // Allegro reads no other kind as WAV: it refuses or reads them itself.
  for (const char* name : {"e.voc", "noext", "f.wav.txt"}) {
    ASSERT_TRUE(folder.Write(name, bad));
    EXPECT_TRUE(AUD_CheckWaveFile(name, nullptr)) << name;
  }
  std::string why = "unchanged";
  EXPECT_FALSE(AUD_CheckWaveFile("missing.wav", &why));
  // A missing file is refused with an empty text, so the marker must be cleared; the folder below
  // gets a reason of its own.
  EXPECT_EQ(why, "");
  folder.MakeFolder("folder.wav");
  EXPECT_FALSE(AUD_CheckWaveFile("folder.wav", &why));
  EXPECT_EQ(why, "it is not a file");
}

}  // namespace
