// Without a sound card music fails with its log lines and nothing plays;
// Allegro's streams are never asked for (they crash without a card).
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "audio/music.h"
#include "services/messagelog.h"
#include "services/settings.h"
#include "tests/support/cpp/test_log.h"

namespace {

std::string GameFile(const char* relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

bool Logged(const std::string& text) {
  for (const std::string& l : TestLogLines(MessageLogFile))
    if (l == text) return true;
  return false;
}

}  // namespace

TEST(MusicWithoutSoundCard, NothingPlaysAndTheFailureIsLogged) {
  ASSERT_EQ(allegro_init(), 0);  // and no install_sound
  install_timer();
  CloseMessageLog();
  MessageLogFile = tmpfile();
  TheSettings.MusicVolume = 180;
  TheSettings.SoundVolume = 255;

  AUD_PlayMusic(GameFile("base/music/menu.xm").c_str());
  EXPECT_FALSE(Music.modPlaying);
  EXPECT_EQ(Music.module, nullptr);
  EXPECT_TRUE(Logged("AUD_Music_InternalModStart: Unable to start the module player"));

  AUD_PlayMusic(GameFile("base/music/level2.mp3").c_str());
  EXPECT_FALSE(Music.mp3Playing);
  EXPECT_EQ(Music.mp3Bytes, nullptr);
  EXPECT_TRUE(Logged("AUD_Music_InternalMp3Start: Can't play MP3, likely internal buffer is too small"));

  AUD_TogglePauseMusic();
  AUD_MusicSeekToStart();
  AUD_MusicSkipForward();
  EXPECT_TRUE(Music.currentPath.empty());
  CloseMessageLog();
}
