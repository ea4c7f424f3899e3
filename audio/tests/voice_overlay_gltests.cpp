// The voice overlay on a real toolkit screen: one white line per voice, the
// first half down the left from y 60, the second half from the top middle.
#include <gtest/gtest.h>

#include <allegro.h>
#include <alleggl.h>

#include "audio/sounds.h"
#include "audio/voices.h"
#include "tests/support/cpp/test_screen.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

namespace {

int NoVoice(const SAMPLE*) { return -1; }
void Nothing(int) {}
void Nothing2(int, int) {}
int Zero(int) { return 0; }

class VoiceOverlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TestOpenScreen()); }
  void SetUp() override {
    AUD_Voices = {NoVoice, Nothing, Nothing, Nothing2, Nothing2, Nothing2, Zero, Zero};
    AUD_SoundEnabled = true;
    PYM_ClearScreen(PYM_ColourBlack);
    PYM_Begin2D();
  }
  void TearDown() override {
    PYM_End2D(0);
    PYM_Flip();
    AUD_ResetVoiceSlots(0);
    AUD_Voices = AUD_AllegroVoices;
    AUD_SoundEnabled = true;
  }
  // Light text pixels in a strip of one line's height.
  int Line(int x1, int y, int x2) {
    int n = 0;
    for (int yy = y; yy < y + step - 1; ++yy)
      for (int x = x1; x <= x2; ++x) n += TestReadPixel(x, yy).Sum() > 250;
    return n;
  }
  int step = PYM_FontHeight(PYM_FontStandard) + 1;
};

TEST_F(VoiceOverlay, TwoColumnsOfOneLinePerVoice) {
  AUD_ResetVoiceSlots(6);
  AUD_DrawVoiceDebug();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(Line(5, 60 + i * step, 200), 10) << "left line " << i;
    EXPECT_GT(Line(320, 5 + i * step, 520), 10) << "right line " << i;
  }
  EXPECT_EQ(Line(5, 60 + 3 * step, 200), 0);
  EXPECT_EQ(Line(320, 5 + 3 * step, 520), 0);
  EXPECT_EQ(Line(5, 5, 200), 0);
  EXPECT_EQ(Line(320, 60 + 3 * step, 520), 0);
}

TEST_F(VoiceOverlay, NothingWithoutSound) {
  AUD_ResetVoiceSlots(6);
  AUD_SoundEnabled = false;
  AUD_DrawVoiceDebug();
  EXPECT_EQ(Line(0, 0, 639) + Line(0, 60, 639), 0);
}

}  // namespace
