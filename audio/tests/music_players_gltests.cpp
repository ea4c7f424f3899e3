// The two players for real, on the test's sound card (ALSA's null device):
// positions move while music plays and stand while it is paused, skips and
// rewinds land where they should, a paused tune stays paused when sought.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/mix.h"
#include "audio/music.h"
#include "audio/music_modcheck.h"
#include "audio/music_duhplayer.h"
#include "audio/music_mp3player.h"
#include "audio/tests/support_mp3tones.h"

namespace {

std::string GameFile(const char* relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

// A module starts once the checker has survived it.
void Play(const std::string& path) {
  AUD_PlayMusic(path.c_str());
  AUD_ModCheckWaitAll();
  AUD_MusicTakeVerdict();
}

// Positions are in 65536ths of a second. Multiplying before dividing keeps the fraction: 98304
// gives 150, which is 1.5 seconds.
long ModuleSeconds100() { return al_duh_get_position(Music.modPlayer) * 100 / 65536; }
// Hundredths of a second again, from frames at 44100 Hz: 66150 gives 150.
long Mp3Seconds100() { return MP3P_GetPosFrames(Music.mp3) * 100 / 44100; }

class MusicPlayers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(allegro_init(), 0);
    install_timer();
    ASSERT_EQ(install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr), 0) << allegro_error;
    AUD_SetModCheckerPath(MUB_MODCHECK_PROGRAM);
    dumb_register_stdfiles();
  }
  void SetUp() override {
    CloseMessageLog();
    TheSettings.SoundVolume = 255;
    TheSettings.MusicVolume = 180;
  }
  void TearDown() override {
    if (Music.modPlaying || Music.mp3Playing) AUD_StopMusic();
    Music.paused = false;
  }
};

}  // namespace

TEST_F(MusicPlayers, ModulePlaysPausesSkipsAndRestartsPaused) {
  Play(GameFile("base/music/menu.xm"));
  ASSERT_TRUE(Music.modPlaying);
  ASSERT_NE(Music.modPlayer, nullptr);
  EXPECT_FLOAT_EQ(al_duh_get_volume(Music.modPlayer), 180.0f / 255.0f);
  rest(600);
  long a = ModuleSeconds100();
  EXPECT_GT(a, 10);  // the poll keeps the stream fed

  AUD_TogglePauseMusic();
  EXPECT_TRUE(al_duh_is_paused(Music.modPlayer));
  long held = ModuleSeconds100();
  rest(400);
  EXPECT_EQ(ModuleSeconds100(), held);
  AUD_TogglePauseMusic();
  rest(400);
  EXPECT_GT(ModuleSeconds100(), held);

  long before = ModuleSeconds100();
  AUD_MusicSkipForward();
  EXPECT_GE(ModuleSeconds100(), before + 500);
  AUD_MusicSkipBackward();
  EXPECT_LT(ModuleSeconds100(), before + 100);

  AUD_TogglePauseMusic();
  AUD_MusicSeekToStart();
  EXPECT_TRUE(Music.paused);
  EXPECT_TRUE(al_duh_is_paused(Music.modPlayer));
  rest(300);
  EXPECT_LT(ModuleSeconds100(), 50);
  AUD_TogglePauseMusic();
  EXPECT_FALSE(al_duh_is_paused(Music.modPlayer));

  TheSettings.MusicVolume = 51;
  AUD_ApplyVolumes();
  EXPECT_FLOAT_EQ(al_duh_get_volume(Music.modPlayer), 0.2f);
}

TEST_F(MusicPlayers, ModulePositionCountsWithinThePassAfterALoop) {
  DUH* duh = dumb_load_xm(GameFile("base/music/menu.xm").c_str());
  ASSERT_NE(duh, nullptr);
  long length = duh_get_length(duh);
  // Starts a quarter of a second (16384 units) before the end, so that the loop comes early in the
  // wait.
  AL_DUH_PLAYER* dp = al_start_duh(duh, 2, length - 65536 / 4, 0.5f, 8192, 44100);
  ASSERT_NE(dp, nullptr);
  // This player was started directly, without the music code's timer poll, so the test has to feed
  // it: 20 rounds of 50 ms, about a second.
  for (int i = 0; i < 20; ++i) {
    al_poll_duh(dp);
    rest(50);
  }
  long at = al_duh_get_position(dp);
  EXPECT_GE(at, 0);
  EXPECT_LT(at, 10 * 65536);  // early in the second pass, not past the length
  // The player goes first, since it renders from the DUH that is unloaded next.
  al_stop_duh(dp);
  unload_duh(duh);
}

TEST_F(MusicPlayers, Mp3PlaysPausesWhereItStandsAndSkips) {
  Play(GameFile("base/music/level2.mp3"));
  ASSERT_TRUE(Music.mp3Playing);
  EXPECT_TRUE(MP3P_IsPlaying(Music.mp3));
  rest(600);
  long a = Mp3Seconds100();
  EXPECT_GT(a, 10);

  AUD_TogglePauseMusic();
  EXPECT_FALSE(MP3P_IsPlaying(Music.mp3));
  long held = Mp3Seconds100();
  rest(400);
  EXPECT_EQ(Mp3Seconds100(), held);
  AUD_TogglePauseMusic();
  EXPECT_TRUE(MP3P_IsPlaying(Music.mp3));
  rest(400);
  EXPECT_GT(Mp3Seconds100(), held);

  long before = Mp3Seconds100();
  AUD_MusicSkipForward();
  EXPECT_GE(Mp3Seconds100(), before + 500);
  AUD_MusicSeekToStart();
  EXPECT_LT(Mp3Seconds100(), 50);

  TheSettings.MusicVolume = 90;
  AUD_ApplyVolumes();
  EXPECT_EQ(MP3P_GetVolume(Music.mp3), 90);
}

TEST_F(MusicPlayers, AnotherTuneReplacesTheOneHeard) {
  Play(GameFile("base/music/level2.mp3"));
  ASSERT_TRUE(Music.mp3Playing);
  Play(GameFile("base/music/ramagard.s3m"));
  EXPECT_FALSE(Music.mp3Playing);
  EXPECT_EQ(Music.mp3, nullptr);
  ASSERT_TRUE(Music.modPlaying);
  // The credits screen's start, 115 seconds in.
  for (int i = 0; i < 23; ++i) AUD_MusicSkipForward();
  EXPECT_GE(ModuleSeconds100(), 11500);
  AUD_StopMusic();
  EXPECT_FALSE(Music.modPlaying);
  EXPECT_EQ(Music.module, nullptr);
}

// The volume of each voice Allegro has allocated (the music's stream).
std::vector<int> VoiceVolumes() {
  std::vector<int> volumes;
  for (int v = 0; v < 256; ++v)
    if (voice_get_volume(v) >= 0) volumes.push_back(voice_get_volume(v));
  return volumes;
}

TEST_F(MusicPlayers, MusicComesBackWithTheSoundVolume) {
  struct Case {
    const char* tune;
    int startVolume;  // SoundVolume when the tune starts (0: as from the settings file)
    int heard;        // the stream voice's volume
  };
  // A module's stream plays at full (its renderer applies the music's share);
  // an MP3's stream voice plays the music's share of MusicVolume 180.
  const int mp3 = AUD_ShareOfVolume(180, AUD_MusicShare);
  const Case cases[] = {{"base/music/menu.xm", 255, 255}, {"base/music/menu.xm", 0, 255},
                        {"base/music/level2.mp3", 255, mp3}, {"base/music/level2.mp3", 0, mp3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tune) + " started at sound volume " + std::to_string(c.startVolume));
    TheSettings.SoundVolume = c.startVolume;
    AUD_ApplyVolumes();
    Play(GameFile(c.tune));
    ASSERT_TRUE(Music.modPlaying || Music.mp3Playing);
    for (int volume : {0, 255}) {
      TheSettings.SoundVolume = volume;
      AUD_ApplyVolumes();
    }
    EXPECT_EQ(VoiceVolumes(), std::vector<int>{c.heard});
    AUD_StopMusic();
  }
}

TEST_F(MusicPlayers, AnMp3StreamFollowsARateThatChangesPartWay) {
  std::vector<uint8_t> joined = TestTwoRateMp3(MUB_LAME_PROGRAM);
  ASSERT_GT(joined.size(), 5000u);
  MP3P_Player* p = MP3P_Create(joined.data(), (long)joined.size());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(MP3P_Play(p, 16384, 255, 127, 1000, false), MP3P_OK);
  std::vector<int> before;
  for (int v = 0; v < 256; ++v)
    if (voice_get_frequency(v) > 0) before.push_back(voice_get_frequency(v));
  EXPECT_EQ(before, std::vector<int>{44100});
  // Fed by hand until the stream ends (the null card takes sound quickly).
  for (int polls = 0; polls < 4000 && MP3P_Poll(p) == 0; ++polls) rest(2);
  std::vector<int> after;
  for (int v = 0; v < 256; ++v)
    if (voice_get_frequency(v) > 0) after.push_back(voice_get_frequency(v));
  EXPECT_EQ(after, std::vector<int>{22050});
  MP3P_Destroy(p);
}
