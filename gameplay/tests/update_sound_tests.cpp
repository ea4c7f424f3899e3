// The loop sounds of the update and where positional sound is heard from:
// the voices go to a stand-in card that records what was asked of it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "services/settings.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "gameplay/tests/objects_test_support.h"

namespace {

// Records the calls: allocated and freed keep voice numbers in call order, while volume and mode
// keep the last value set for each voice.
struct Card {
  std::vector<int> allocated, freed;
  std::map<int, int> volume, mode;
};
Card TheCard;

int Allocate(const SAMPLE*) {
  // Numbers run 0, 1, 2 and are not reused after a free, so the size of allocated counts the
  // voices ever taken.
  int v = (int)TheCard.allocated.size();
  TheCard.allocated.push_back(v);
  return v;
}
void Deallocate(int v) { TheCard.freed.push_back(v); }
void Start(int) {}
void SetVolume(int v, int x) { TheCard.volume[v] = x; }
void SetPan(int, int) {}
void SetPlaymode(int v, int m) { TheCard.mode[v] = m; }
int GetPosition(int) { return 0; }
int GetVolume(int v) { return TheCard.volume[v]; }

class UpdateSound : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    TheCard = Card();
    // Filled by position, so the order must match the fields of AUD_Voices.
    AUD_Voices = {Allocate, Deallocate, Start, SetVolume, SetPan, SetPlaymode, GetPosition, GetVolume};
    AUD_ResetVoiceSlots(8);
    AUD_SoundEnabled = true;
    SoundEntry hum;
    hum.name = "hum";
    // The table holds a bare pointer, so TearDown has to destroy the sample before it clears the
    // table.
    hum.variants.push_back(create_sample(16, 0, 22050, 64));
    SoundTable = {hum};
    TheSettings.SoundVolume = 200;
    TheSettings.SoundTravelDistance = 1000;
    TheGameData.ObjectTypes[TYPE_TURRET].LoopSoundNumber = 0;
    // The base SetUp does not reset gameStarted, so its value is kept here and put back in
    // TearDown.
    savedStarted = TheGame.gameStarted;
  }
  void TearDown() override {
    TheGame.gameStarted = savedStarted;
    for (SoundEntry& e : SoundTable)
      for (SAMPLE* s : e.variants) destroy_sample(s);
    SoundTable.clear();
    AUD_ResetVoiceSlots(0);
    AUD_Voices = AUD_AllegroVoices;
    AUD_SetListener(false, 0, 0);
    ObjectsTest::TearDown();
  }
  int16_t savedStarted = 0;
};

TEST_F(UpdateSound, NothingIsHeardBeforeAGameRunsWithAPlayer) {
  int turret = Spawn(TYPE_TURRET, 300, 100);
  TheGame.gameStarted = 1;
  Tick();  // no player's object yet
  EXPECT_TRUE(TheCard.allocated.empty());
  SpawnPlayer(100, 100);
  TheGame.gameStarted = 0;
  Tick();
  EXPECT_TRUE(TheCard.allocated.empty());
  TheGame.gameStarted = 1;
  Tick();
  ASSERT_EQ(TheCard.allocated.size(), 1u);
  char tag[32];
  // The voice's tag is built from the object's ID, not its index.
  snprintf(tag, sizeof tag, "Object%d_Loop", (int)Obj(turret).id);
  EXPECT_EQ(AUD_FindVoiceByTag(tag), 0);
}

TEST_F(UpdateSound, TheListenerIsThePlayersCentreOrTheCameraWhileItIsHidden) {
  Spawn(TYPE_TURRET, 600, 100);
  int p = SpawnPlayer(100, 100);
  TheGame.gameStarted = 1;
  // The player's box is 16 wide, so the centre is at 108 and the turret 492 away. That leaves 100
  // - 49.2 = 50.8 per cent, doubled for the volume setting of 200 and cut to 101.
  const float centre = Obj(p).GetCentreX();
  Tick();
  ASSERT_EQ(TheCard.allocated.size(), 1u);
  // 600 - centre units away of 1000.
  EXPECT_EQ(TheCard.volume[0], (int)((100 - (600 - (int)centre) / 10.0f) * 2));
  TheGame.playerObject->hidden = true;
  TheGame.camera.position.x = 600;
  TheGame.camera.position.z = 100;
  Tick();
  EXPECT_EQ(TheCard.volume[0], 200);  // right at the camera
  // 1700 - 600 = 1100 is beyond the travel distance of 1000, so the voice keeps its last volume.
  TheGame.camera.position.x = 1700;   // out of hearing: no refresh
  Tick();
  EXPECT_EQ(TheCard.volume[0], 200);
}

TEST_F(UpdateSound, EachTickRefreshesOneLoopingVoiceThatDiesWhenTheObjectStopsThinking) {
  int turret = Spawn(TYPE_TURRET, 300, 100);
  SpawnPlayer(100, 100);
  TheGame.gameStarted = 1;
  // Each tick finds the voice already playing and refreshes it, so six ticks allocate only one.
  for (int i = 0; i < 6; ++i) {
    Tick();
    AUD_PollVoices();
  }
  EXPECT_EQ(TheCard.allocated.size(), 1u);
  EXPECT_EQ(TheCard.mode[0], PLAYMODE_LOOP);
  EXPECT_TRUE(TheCard.freed.empty());
  // The fourth poll since the last refresh frees it.
  Obj(turret).hidden = true;
  // The last poll of the loop above was the first since a refresh; these two are the second and
  // third.
  for (int i = 0; i < 2; ++i) {
    Tick();
    AUD_PollVoices();
  }
  EXPECT_TRUE(TheCard.freed.empty());
  Tick();
  AUD_PollVoices();
  EXPECT_EQ(TheCard.freed, std::vector<int>{0});
}

}  // namespace
