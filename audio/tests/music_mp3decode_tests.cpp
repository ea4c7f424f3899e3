// The MP3 layer's decoder over a block of memory, without a sound card: the
// sample game's MP3 against the WAV it was encoded from, seeking, looping,
// and blocks that hold no MP3 stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/music_mp3player.h"
#include "audio/tests/support_mp3tones.h"

namespace {

// A missing file gives an empty vector, not an error; the size checks in SetUp turn that into a
// failed test.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string GameFile(const char* relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

const int kFrame = 1152;  // samples in one MPEG audio frame

// Both from and count are in single samples, not stereo pairs, so one second of 44100 Hz stereo is
// 88200. The sum is divided by count even if pcm ends earlier, so missing sound lowers the result.
// count must not be 0.
double Rms(const std::vector<short>& pcm, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < pcm.size(); ++i) sum += (double)pcm[i] * pcm[i];
  return std::sqrt(sum / (double)count);
}

class Mp3Decode : public ::testing::Test {
 protected:
  void SetUp() override {
    mp3 = ReadFile(GameFile("base/music/level2.mp3"));
    wav = ReadFile(MUB_MUSIC_WAV);
    ASSERT_GT(mp3.size(), 10000u);
    ASSERT_GT(wav.size(), 44u);
    // A 44-byte header comes first, then 4 bytes a frame (two channels of 16 bits): a file of
    // 176444 bytes holds 44100 frames.
    wavFrames = (long)(wav.size() - 44) / 4;
  }
  std::vector<uint8_t> mp3, wav;
  long wavFrames = 0;
};

}  // namespace

TEST_F(Mp3Decode, SampleGameMp3DecodesToItsWavsLengthAndRate) {
  MP3P_Player* p = MP3P_Create(mp3.data(), (long)mp3.size());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MP3P_GetRate(p), 44100);
  // Room for 11520 frames more than the WAV has, so that a decoder running past the end shows up
  // in the count instead of being stopped by the buffer.
  std::vector<short> pcm((size_t)(wavFrames + 10 * kFrame) * 2);
  long frames = MP3P_Decode(p, pcm.data(), wavFrames + 10 * kFrame);  // not looping: stops at the end
  EXPECT_NEAR(frames, wavFrames, kFrame);
  EXPECT_NEAR(MP3P_GetLengthFrames(p), wavFrames, kFrame);
  // As loud as what was encoded, second by second.
  const short* w = (const short*)(wav.data() + 44);
  // Copied into a vector so that Rms can measure both sides with the same offsets.
  std::vector<short> original(w, w + wavFrames * 2);
  // Loudness is compared because MP3 coding does not give back the same sample values. Every
  // seventh second is taken, and the bound keeps it whole: a 30-second tune is checked at 1, 8, 15
  // and 22.
  for (long s = 1; s + 1 < wavFrames / 44100; s += 7)
    EXPECT_NEAR(Rms(pcm, s * 88200, 88200), Rms(original, s * 88200, 88200), 0.1 * Rms(original, s * 88200, 88200))
        << "second " << s;
  MP3P_Destroy(p);
}

TEST_F(Mp3Decode, SeeksStayWithinTheStream) {
  MP3P_Player* p = MP3P_Create(mp3.data(), (long)mp3.size());
  ASSERT_NE(p, nullptr);
  MP3P_SeekRelSecs(p, 5);
  EXPECT_NEAR(MP3P_GetPosFrames(p), 5 * 44100, kFrame);
  // From 5 seconds, 10 back would be -5; the position is held at exactly 0.
  MP3P_SeekRelSecs(p, -10);
  EXPECT_EQ(MP3P_GetPosFrames(p), 0);
  MP3P_SeekRelSecs(p, 10000);
  EXPECT_NEAR(MP3P_GetPosFrames(p), wavFrames, kFrame);
  std::vector<short> pcm(44100 * 2);
  EXPECT_LT(MP3P_Decode(p, pcm.data(), 44100), kFrame * 2);  // at the end, not looping
  MP3P_Rewind(p);
  EXPECT_EQ(MP3P_GetPosFrames(p), 0);
  EXPECT_EQ(MP3P_Decode(p, pcm.data(), 44100), 44100);
  MP3P_Destroy(p);
}

TEST_F(Mp3Decode, LoopingPlayerGoesRoundWithoutEnd) {
  MP3P_Player* p = MP3P_Create(mp3.data(), (long)mp3.size());
  ASSERT_NE(p, nullptr);
  MP3P_Adjust(p, 255, 127, 1000, true);
  // Starting from the end, three seconds of sound can be had only by going round to the start.
  MP3P_SeekRelSecs(p, 10000);
  std::vector<short> pcm(3 * 44100 * 2);
  EXPECT_EQ(MP3P_Decode(p, pcm.data(), 3 * 44100), 3 * 44100);
  EXPECT_GT(Rms(pcm, 44100 * 2, 44100 * 2), 500.0);  // the start again, heard
  MP3P_Destroy(p);
}

TEST_F(Mp3Decode, BlocksWithoutAnMp3StreamAreRefused) {
  std::vector<uint8_t> zeros(8192, 0), noise(8192), text = {'h', 'e', 'l', 'l', 'o'};
  // A fixed seed gives the same noise on each run. The top byte is used because the low bits of
  // such a generator repeat after a short period.
  uint32_t x = 12345;
  for (uint8_t& b : noise) {
    x = x * 1103515245u + 12345u;
    b = (uint8_t)(x >> 24);
  }
  std::vector<uint8_t> wavHead(wav.begin(), wav.begin() + 4096);
  std::vector<uint8_t> head(mp3.begin(), mp3.begin() + 100);
  struct {
    const char* what;
    const std::vector<uint8_t>* bytes;
  } cases[] = {{"zeros", &zeros}, {"noise", &noise}, {"text", &text}, {"a WAV file", &wavHead},
               {"the first 100 bytes of an MP3", &head}};
  for (const auto& c : cases) EXPECT_EQ(MP3P_Create(c.bytes->data(), (long)c.bytes->size()), nullptr) << c.what;
  EXPECT_EQ(MP3P_Create(nullptr, 100), nullptr);
  EXPECT_EQ(MP3P_Create(mp3.data(), 0), nullptr);
}

TEST_F(Mp3Decode, CutShortStreamEndsEvenWhenLooping) {
  // The stream's first two seconds or so, then nothing; and the same block
  // with its tail overwritten by rubbish.
  std::vector<uint8_t> cut(mp3.begin(), mp3.begin() + 40000);
  std::vector<uint8_t> spoilt = mp3;
  for (size_t i = spoilt.size() / 2; i < spoilt.size(); ++i) spoilt[i] = (uint8_t)(i * 7);
  for (const std::vector<uint8_t>* block : {&cut, &spoilt}) {
    MP3P_Player* p = MP3P_Create(block->data(), (long)block->size());
    ASSERT_NE(p, nullptr);
    // Holds one second more than the whole tune, so in the first decode a count below the request
    // means that the stream ended by itself.
    std::vector<short> pcm((size_t)wavFrames * 2 + 2 * 44100);
    long once = MP3P_Decode(p, pcm.data(), wavFrames + 44100);
    EXPECT_GT(once, 44100);
    EXPECT_LT(once, wavFrames + 44100);
    MP3P_Adjust(p, 255, 127, 1000, true);
    // No rewind comes between the two decodes: with looping on, the player must leave the end it
    // has just reached and fill the whole request.
    EXPECT_EQ(MP3P_Decode(p, pcm.data(), wavFrames + 44100), wavFrames + 44100);  // round again
    MP3P_Destroy(p);
  }
}

TEST(Mp3Rates, ARateThatChangesPartWayIsFollowed) {
  std::vector<uint8_t> joined = TestTwoRateMp3(MUB_LAME_PROGRAM);
  ASSERT_GT(joined.size(), 5000u);
  MP3P_Player* p = MP3P_Create(joined.data(), (long)joined.size());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MP3P_GetRate(p), 44100);
  long framesAt[2] = {0, 0};  // decoded while the rate was 44,100 and 22,050 Hz
  std::vector<short> out(2 * kFrame);
  for (long got; (got = MP3P_Decode(p, out.data(), kFrame)) > 0;) {
    const long rate = MP3P_GetRate(p);
    ASSERT_TRUE(rate == 44100 || rate == 22050) << rate;
    framesAt[rate == 44100 ? 0 : 1] += got;
  }
  EXPECT_EQ(MP3P_GetRate(p), 22050);
  // Each part lasts its second, give or take the encoder's padding.
  EXPECT_NEAR(framesAt[0], 44100, 3 * kFrame);
  EXPECT_NEAR(framesAt[1], 22050, 3 * kFrame);
  MP3P_Destroy(p);
}
