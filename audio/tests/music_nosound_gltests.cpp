// Without a sound card (Allegro up, its sound not installed, as after a
// driver failure) music goes through its steps on Allegro's silent stand-in
// streams: nothing crashes, pausing and seeking work, stopping frees all.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "audio/music.h"
#include "audio/music_modcheck.h"
#include "services/messagelog.h"
#include "services/settings.h"

namespace {

std::string GameFile(const char* relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

}  // namespace

TEST(MusicWithoutSoundCard, PlaysSilentlyAndStopsCleanly) {
  ASSERT_EQ(allegro_init(), 0);  // and no install_sound
  install_timer();
  CloseMessageLog();
  TheSettings.MusicVolume = 180;
  TheSettings.SoundVolume = 255;
  AUD_SetModCheckerPath(MUB_MODCHECK_PROGRAM);
  for (const char* tune : {"base/music/menu.xm", "base/music/level2.mp3"}) {
    SCOPED_TRACE(tune);
    AUD_PlayMusic(GameFile(tune).c_str());
    AUD_ModCheckWaitAll();  // a module starts once the checker has survived it
    AUD_MusicTakeVerdict();
    EXPECT_TRUE(Music.modPlaying || Music.mp3Playing);
    rest(200);
    AUD_TogglePauseMusic();
    AUD_MusicSeekToStart();
    AUD_TogglePauseMusic();
    AUD_MusicSkipForward();
    AUD_ApplyVolumes();
    EXPECT_FALSE(Music.paused);
    AUD_StopMusic();
    EXPECT_FALSE(Music.modPlaying || Music.mp3Playing);
    EXPECT_EQ(Music.mp3Bytes, nullptr);
    EXPECT_EQ(Music.module, nullptr);
  }
}
