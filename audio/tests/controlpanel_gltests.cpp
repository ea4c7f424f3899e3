// The audio control panel's frame on a real toolkit screen, worked with
// scripted input: the sliders, the volume test sound's pace, Defaults with
// its question, Rev Stereo, and the keys that close the panel. The sound
// card is a stand-in that counts the voices started.
#include <gtest/gtest.h>

#include <allegro.h>

#include <functional>
#include <vector>

#include "audio/controlpanel.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "platform/plat_clock.h"
#include "services/settings.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_input.h"
#include "toolkit/pym_timer.h"

namespace {

int64_t clockNow = 0;
int64_t TestClock() { return clockNow; }

struct Card {
  int starts = 0;
  std::vector<int> volumes;
} card;

int Allocate(const SAMPLE*) { return 0; }
void Deallocate(int) {}
void Start(int) { ++card.starts; }
void SetVolume(int, int v) { card.volumes.push_back(v); }
void Ignore(int, int) {}
int Position(int) { return -1; }
int Volume(int) { return 0; }

// Each frame of a modal loop (and each rest of a wait) runs the step for
// that frame number; past the script every key and button is up.
struct Script {
  std::function<void(PYM_FakeInput&, int)> step;
  int frame = 0;
};
Script script;
void OnFrame(PYM_FakeInput* fake) {
  for (bool& k : fake->keys) k = false;
  fake->mouseButtons = 0;
  if (script.step) script.step(*fake, script.frame);
  ++script.frame;
}
void OnRest(PYM_FakeInput* fake) { fake->mouseButtons = 0; }

class ControlPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestOpenScreen(640, 480));
    AUD_LayoutControlPanel();
  }
  void SetUp() override {
    card = Card();
    AUD_Voices = {Allocate, Deallocate, Start, SetVolume, Ignore, Ignore, Position, Volume};
    AUD_SoundEnabled = true;
    AUD_ResetVoiceSlots(16);
    sample = create_sample(16, FALSE, 22050, 64);
    SoundTable.clear();
    SoundTable.push_back({"interface\\voltest", {sample}});
    InterfaceSounds[AUD_SOUND_VOLUME_TEST] = 0;
    TheSettings.SoundVolume = 100;
    TheSettings.MusicVolume = 100;
    TheSettings.ReverseStereo = false;
    script = Script();
    fake = PYM_FakeInput();
    fake.onFrame = &OnFrame;
    fake.onRest = &OnRest;
    PYM_SetFakeInput(&fake);
    PLAT_SetClockSource(&TestClock);
  }
  void TearDown() override {
    PYM_SetFakeInput(nullptr);
    PLAT_SetClockSource(nullptr);
    SoundTable.clear();
    InterfaceSounds[AUD_SOUND_VOLUME_TEST] = -1;
    destroy_sample(sample);
    AUD_ResetVoiceSlots(0);
    AUD_Voices = AUD_AllegroVoices;
  }
  // One frame as the modal loop runs it, without the flip.
  bool Frame() {
    PYM_InputFrame();
    PYM_ClearAndBegin2D();
    bool close = AUD_ControlPanelFrame();
    PYM_End2D(0);
    return close;
  }
  // Frames until the panel asks to close, at most n; the number run.
  int FramesUntilClose(int n) {
    for (int i = 1; i <= n; ++i)
      if (Frame()) return i;
    return -1;
  }
  // Key k held from frame `from` for three frames.
  static bool Held(int frame, int from) { return frame >= from && frame < from + 3; }

  SAMPLE* sample = nullptr;
  PYM_FakeInput fake;
  AudioControlPanel& panel = TheAudioControlPanel;
};

TEST_F(ControlPanel, SoundSliderPlaysTheTestSoundAtMostOncePerTick) {
  const PYM_Slider& s = panel.SoundVolume;
  struct {
    const char* name;
    int msPerFrame;
    int frames;
    int pixelsPerFrame;  // 0: held still
    int minPlays, maxPlays;
    int framesPerMove = 1;
  } cases[] = {
      // 200 frames a second for 1.5 s: 67.5 ticks, one play in each.
      {"fast frames", 5, 300, 6, 64, 68},
      // 20 frames a second: a tick or more in every frame, one play each.
      {"slow frames", 50, 30, 6, 30, 30},
      // The press moves the handle to the mouse: heard once, then nothing.
      {"held still", 5, 300, 0, 1, 1},
      // A move every 150 ms, each within one frame, mostly between ticks:
      // every one of the ten is heard at the next tick.
      {"moves between ticks", 5, 300, 6, 10, 10, 30},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    card = Card();
    TheSettings.SoundVolume = 100;
    script = Script();
    script.step = [&](PYM_FakeInput& f, int frame) {
      // Back and forth along the track, so the value changes every frame
      // (the slider's value moves in hundredths of its travel, 5 pixels).
      const int step = (frame + c.framesPerMove - 1) / c.framesPerMove;
      const int run = s.w - 24, p = step * c.pixelsPerFrame % (2 * run);
      f.mouseX = s.x + 12 + (p < run ? p : 2 * run - p);
      f.mouseY = s.y + s.h / 2;
      f.mouseButtons = 1;
    };
    clockNow = 0;
    Frame();  // the first frame takes the mouse's place
    card = Card();
    for (int i = 0; i < c.frames; ++i) {
      clockNow += c.msPerFrame;
      const int before = card.starts;
      Frame();
      EXPECT_LE(card.starts, before + 1);
      // The test sound plays at the volume just set.
      if (card.starts > before) {
        EXPECT_EQ(card.volumes.back(), TheSettings.SoundVolume);
      }
    }
    EXPECT_GE(card.starts, c.minPlays);
    EXPECT_LE(card.starts, c.maxPlays);
  }
}

TEST_F(ControlPanel, SlidersSetTheValueUnderTheMouse) {
  struct {
    PYM_Slider* slider;
    int* value;
    bool testSound;
  } cases[] = {
      {&panel.SoundVolume, &TheSettings.SoundVolume, true},
      {&panel.MusicVolume, &TheSettings.MusicVolume, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.slider->label);
    card = Card();
    for (int end : {0, 1}) {
      const int x = end ? c.slider->x + c.slider->w - 1 : c.slider->x;
      script = Script();
      script.step = [&](PYM_FakeInput& f, int) {
        f.mouseX = x;
        f.mouseY = c.slider->y + c.slider->h / 2;
        f.mouseButtons = 1;
      };
      // Past the next tick, so a changed sound volume is heard.
      for (int i = 0; i < 4; ++i) {
        clockNow += 30;
        Frame();
      }
      EXPECT_EQ(*c.value, end ? 255 : 0);
    }
    if (c.testSound)
      EXPECT_GE(card.starts, 1);
    else
      EXPECT_EQ(card.starts, 0);
  }
}

TEST_F(ControlPanel, DefaultsAskFirst) {
  // D pressed and let go, then the question answered with Enter (Yes) or
  // Esc (No); Esc repeats should the question still be open.
  for (int yes : {1, 0}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    TheSettings.SoundVolume = 10;
    TheSettings.MusicVolume = 20;
    TheSettings.ReverseStereo = true;
    script = Script();
    script.step = [yes](PYM_FakeInput& f, int frame) {
      f.keys[KEY_D] = Held(frame, 3);
      f.keys[yes ? KEY_ENTER : KEY_ESC] = Held(frame, 9);
      if (frame > 40) f.keys[KEY_ESC] = frame % 6 < 3;
    };
    EXPECT_EQ(FramesUntilClose(30), -1);
    EXPECT_EQ(TheSettings.SoundVolume, yes ? 255 : 10);
    EXPECT_EQ(TheSettings.MusicVolume, yes ? 180 : 20);
    EXPECT_EQ(TheSettings.ReverseStereo, !yes);
  }
}

TEST_F(ControlPanel, RevStereoFlips) {
  script.step = [](PYM_FakeInput& f, int frame) { f.keys[KEY_R] = Held(frame, 3) || Held(frame, 12); };
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(TheSettings.ReverseStereo);
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FALSE(TheSettings.ReverseStereo);
}

TEST_F(ControlPanel, EscF5AndEnterClose) {
  struct {
    const char* name;
    int key;     // into the key buffer
    int hotkey;  // held down and let go
    bool closes;
  } cases[] = {
      {"Esc", KEY_ESC << 8 | 27, 0, true},
      {"F5", KEY_F5 << 8, 0, true},
      {"a", KEY_A << 8 | 'a', 0, false},
      {"Enter", 0, KEY_ENTER, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    script = Script();
    script.step = [&c](PYM_FakeInput& f, int frame) {
      if (frame == 3 && c.key) PYM_FakePushKey(&f, c.key);
      if (c.hotkey) f.keys[c.hotkey] = Held(frame, 3);
    };
    const int closedAt = FramesUntilClose(12);
    if (c.closes)
      EXPECT_GT(closedAt, 0);
    else
      EXPECT_EQ(closedAt, -1);
    EXPECT_FALSE(PYM_KeyPressed());
  }
}

TEST_F(ControlPanel, TheEnterThatOpenedItDoesNotCloseIt) {
  // Enter still held from the menu, let go, then nothing until Esc.
  script.step = [](PYM_FakeInput& f, int frame) {
    f.keys[KEY_ENTER] = frame < 3;
    if (frame == 20) PYM_FakePushKey(&f, KEY_ESC << 8 | 27);
  };
  AUD_ControlPanel();
  EXPECT_GE(script.frame, 21);
}

}  // namespace
