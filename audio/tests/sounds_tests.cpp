// The sound table and the voices, without a sound card: the sample files are
// real WAV files in a scratch folder, and the voice calls go to a stand-in
// card that records what was asked of it.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "platform/plat_random.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_scratch.h"
#include "tests/support/cpp/test_screen.h"
#include "tests/support/cpp/test_wave.h"

namespace {

// The stand-in card: voices are handed out from a list, then the lowest free.
struct FakeCard {
  // Handed out as they stand, so a test can name a busy voice, one beyond the slot count, or -1
  // for a card with nothing free.
  std::vector<int> next;  // voice numbers allocate hands out first
  // Voices allocated and not yet given back; the search for the lowest free number skips these.
  std::set<int> busy;
  bool allFinished = false;  // every voice reports its end
  std::vector<int> allocated, deallocated;
  std::map<int, int> volume, pan, playmode, position, starts;
  std::vector<const SAMPLE*> samples;
};
// Global because the voice calls are plain function pointers and carry no object; SetUp replaces
// it, so no record passes from one test to the next.
FakeCard Card;

// A number from the list wins; with the list empty the lowest number not in busy is taken, so with
// 0 and 1 busy the answer is 2. A refusal, -1, leaves no record at all.
int Allocate(const SAMPLE* s) {
  int v;
  if (!Card.next.empty()) {
    v = Card.next.front();
    Card.next.erase(Card.next.begin());
  } else {
    v = 0;
    while (Card.busy.count(v)) ++v;
    // Numbers run from 0 to 63; with all of them busy the search stops at 64 and the card reports
    // that no voice is free.
    if (v >= 64) v = -1;
  }
  if (v >= 0) {
    Card.busy.insert(v);
    Card.allocated.push_back(v);
    Card.samples.push_back(s);
    // Position 0 counts as still playing. A voice number used again must lose the -1 of its last
    // sound, or the next poll would free it at once.
    Card.position[v] = 0;
  }
  return v;
}
void Deallocate(int v) {
  Card.deallocated.push_back(v);
  Card.busy.erase(v);
}
void Start(int v) { Card.starts[v]++; }
void SetVolume(int v, int x) { Card.volume[v] = x; }
void SetPan(int v, int x) { Card.pan[v] = x; }
void SetPlaymode(int v, int x) { Card.playmode[v] = x; }
// -1 means the voice has reached its end, which is what the poll looks for. The count check keeps
// a mere question from adding an entry to the map.
int GetPosition(int v) {
  if (Card.allFinished) return -1;
  return Card.position.count(v) ? Card.position[v] : -1;
}
int GetVolume(int v) { return Card.volume.count(v) ? Card.volume[v] : -1; }

const AUD_VoiceCalls kFakeCalls = {Allocate,  Deallocate,  Start,      SetVolume,
                                   SetPan,    SetPlaymode, GetPosition, GetVolume};

// The number every random draw returns; AUD_PlaySample takes it modulo the number of variants.
int RandValue = 0;
int SteeredRand() { return RandValue; }

// A short 16-bit mono WAV of n samples, every one of the given value.
void WriteWav(const TestScratchFolder& folder, const std::string& relative, int n, int16_t value) {
  std::string data;
  // Appends the low bytes of v, lowest first, as WAV wants them: 22050 is 0x5622 and goes out in
  // four bytes as 22 56 00 00.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) data += (char)((v >> (8 * i)) & 255);
  };
  data += "RIFF";
  // The RIFF size counts all that follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
  // header make 36, plus two per sample. For 64 samples that is 164.
  put(36 + 2 * (uint32_t)n, 4);
  data += "WAVEfmt ";
  put(16, 4);
  // Format 1 is plain PCM, and the second 1 is the channel count.
  put(1, 2);
  put(1, 2);
  put(22050, 4);
  // Bytes per second: 22050 samples of 2 bytes each. The next two fields, 2 bytes per frame and 16
  // bits per sample, have to agree with it.
  put(44100, 4);
  put(2, 2);
  put(16, 2);
  data += "data";
  put(2 * (uint32_t)n, 4);
  for (int i = 0; i < n; ++i) put((uint16_t)value, 2);
  // A failure here marks the test as failed but leaves only this helper; the calling test runs on.
  ASSERT_TRUE(folder.Write(relative, data));
}

// Each test starts with an empty card, 16 voices, a sound volume of 200, a travel distance of 2000
// and a listener at 1000, 1000. The volumes, pans and voice numbers expected below are worked out
// from these values.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestInstallAllegro());
    ASSERT_FALSE(folder.Path().empty());
    CloseMessageLog();
    // A temporary file disappears when closed, so Log reads back only what the current test wrote.
    MessageLogFile = tmpfile();
    Card = FakeCard();
    // Has to be in place before the first play or poll, which go through AUD_Voices.
    AUD_Voices = kFakeCalls;
    AUD_SoundEnabled = true;
    AUD_ResetVoiceSlots(16);
    TheSettings.SoundVolume = 200;
    TheSettings.SoundTravelDistance = 2000;
    TheSettings.ReverseStereo = false;
    TheSettings.ModActive = false;
    AUD_SetListener(true, 1000, 1000);
    RandValue = 0;
    PLAT_SetRandSource(&SteeredRand);
  }
  void TearDown() override {
    // Files loaded one by one leave the table filled but not marked loaded.
    if (!SoundTable.empty()) AUD_SamplesLoaded = true;
    AUD_UnloadSamples();
    AUD_ResetVoiceSlots(0);
    AUD_Voices = AUD_AllegroVoices;
    AUD_SoundEnabled = true;
    PLAT_SetRandSource(nullptr);
    CloseMessageLog();
  }
  std::vector<std::string> Log() { return TestLogLines(MessageLogFile); }
  // The named sounds as files of the sample folder, loaded.
  void Load(const std::vector<std::string>& files) {
    int value = 1000;
    // The sample values climb by 100 from file to file, 1100 for the first and 1200 for the
    // second, so no two files of a test are alike.
    for (const std::string& f : files) WriteWav(folder, "base/sound/" + f, 64, (int16_t)(value += 100));
    AUD_PreLoadSamples();
  }
  // Sorted, so a comparison does not hang on the order in which the files reached the table.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const SoundEntry& e : SoundTable) out.push_back(e.name);
    std::sort(out.begin(), out.end());
    return out;
  }
  TestScratchFolder folder{"audio"};
};

// A lone digit goes entirely, yet a longer run of digits keeps its first: "5" becomes empty while
// "12" becomes "1" and "0000" becomes "0". A space before the number stays, as in "gun ".
TEST(StripTrailingDigits, RemovesDigitsButNeverTheFirstCharacterOfALongerText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"shot12", "shot"}, {"12", "1"},      {"5", ""},        {"shot", "shot"},
               {"", ""},           {"a1b2", "a1b"},  {"x9", "x"},      {"0000", "0"},
               {"gun 2", "gun "},  {"a\\b3", "a\\b"}};
  for (const auto& c : cases) {
    // The digits are cut off in place, so the text has to be a writable copy.
    char text[32];
    snprintf(text, sizeof text, "%s", c.in);
    AUD_StripTrailingDigits(text);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

TEST_F(Sounds, NumberedFilesInAnyCaseBecomeVariantsOfOneSound) {
  Load({"shot1.wav", "shot2.wav", "Shot3.wav", "interface/MenuMove.wav", "pickup.wav",
        "weapons/gun.wav"});
  // Six files make four sounds, since the three shot files share one entry.
  EXPECT_EQ(SoundTable.size(), 4u);
  for (const char* name : {"interface\\MenuMove", "pickup", "weapons\\gun"})
    EXPECT_GE(AUD_GetSoundNumberForName(name), 0) << name;
  int shot = AUD_GetSoundNumberForName("SHOT");
  ASSERT_GE(shot, 0);
  EXPECT_EQ(SoundTable[shot].variants.size(), 3u);
  // The entry keeps the case of whichever of its files came last.
  EXPECT_TRUE(SoundTable[shot].name == "shot" || SoundTable[shot].name == "Shot");
  EXPECT_TRUE(AUD_SamplesLoaded);
  // Each play picks the variant the random draw gives.
  std::vector<const SAMPLE*> picked;
  for (int r = 0; r < 3; ++r) {
    // Draws of 3 and up show that the number is reduced to the variant count; used as an index
    // directly it would run past the three variants.
    RandValue = r + 3;  // 3, 4, 5 modulo 3
    AUD_PlaySound(shot);
  }
  // Plays without a tag never share a voice, so the card has one sample per play, in order.
  ASSERT_EQ(Card.samples.size(), 3u);
  EXPECT_EQ(Card.samples[0], SoundTable[shot].variants[0]);
  EXPECT_EQ(Card.samples[1], SoundTable[shot].variants[1]);
  EXPECT_EQ(Card.samples[2], SoundTable[shot].variants[2]);
}

TEST_F(Sounds, NamesFromPathsUseBackslashesAndLoseTheirExtensionAndDot) {
  WriteWav(folder, "base/sound/interface/MenuMove.wav", 32, 500);
  WriteWav(folder, "base/sound/odd..wav", 32, 500);
  WriteWav(folder, "base/sound/noext", 32, 500);
  WriteWav(folder, "base/sound/deep/er/boom12.wav", 32, 500);
  // The folder in the game's own form, the path as a scan on Linux might give it.
  AUD_PreLoadWav("base\\sound\\", "interface/MenuMove.wav");
  AUD_PreLoadWav("base\\sound\\", "odd..wav");
  AUD_PreLoadWav("base\\sound\\", "noext");  // Allegro knows a sample by its extension
  AUD_PreLoadWav("base\\sound\\", "deep\\er\\boom12.wav");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"deep\\er\\boom", "interface\\MenuMove", "odd."}));
  // A new name is not a missing sound: only the unreadable file is logged.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "AUD_PreLoadWav: Error reading wave file: base\\sound\\noext"}));
  AUD_BindInterfaceSounds();
  EXPECT_EQ(InterfaceSounds[AUD_SOUND_MENU_MOVE], AUD_GetSoundNumberForName("interface\\menumove"));
  for (int slot = 1; slot < AUD_INTERFACE_SOUNDS; ++slot) EXPECT_EQ(InterfaceSounds[slot], -1);
}

TEST_F(Sounds, LoadingNamesNoMissingSoundAndALaterMissingNameStillDoes) {
  Load({"shot1.wav", "shot2.wav", "interface/MenuMove.wav", "pickup.wav"});
  ASSERT_EQ(SoundTable.size(), 3u);
  // Only the binding's look-ups of the interface sounds the folder lacks
  // find nothing; the files being loaded are not named.
  std::vector<std::string> missing;
  for (const std::string& line : Log())
    if (line.find("No such sound effect") != std::string::npos) missing.push_back(line);
  std::vector<std::string> expected;
  for (int slot = 1; slot < AUD_INTERFACE_SOUNDS; ++slot)
    expected.push_back(std::string("AUD_GetSoundNumberForName: No such sound effect ") +
                       AUD_InterfaceSoundNames[slot]);
  EXPECT_EQ(missing, expected);
  EXPECT_EQ(AUD_GetSoundNumberForName("weapons\\gun"), -1);
  EXPECT_EQ(Log().back(), "AUD_GetSoundNumberForName: No such sound effect weapons\\gun");
}

TEST_F(Sounds, AFolderLinkThatLoopsLoadsEachFileOnce) {
  WriteWav(folder, "base/sound/weapons/gun1.wav", 32, 500);
  WriteWav(folder, "base/sound/pickup.wav", 32, 500);
  ASSERT_EQ(0, symlink(".", (folder.Path() + "/base/sound/weapons/again").c_str()));
  AUD_PreLoadSamples();
  EXPECT_EQ(Names(), (std::vector<std::string>{"pickup", "weapons\\gun"}));
  for (const SoundEntry& e : SoundTable) EXPECT_EQ(e.variants.size(), 1u) << e.name;
}

TEST_F(Sounds, UnreadableFilesAreLoggedWithTheirReasonAndSkipped) {
  ASSERT_TRUE(folder.Write("base/sound/broken.wav", "RIFF, but nothing more"));
  TestWaveFormat still;
  still.rate = 0;  // would hold its voice for good
  ASSERT_TRUE(folder.Write("base/sound/interface/MenuMove.wav", TestWave(still, 64)));
  ASSERT_TRUE(folder.Write("base/sound/noext", TestWave(TestWaveFormat(), 64)));
  WriteWav(folder, "base/sound/good.wav", 32, 500);
  AUD_PreLoadSamples();
  EXPECT_EQ(Names(), std::vector<std::string>{"good"});
  EXPECT_EQ(InterfaceSounds[AUD_SOUND_MENU_MOVE], -1);
  std::vector<std::string> log = Log();
  for (const char* line :
       {"AUD_PreLoadWav: Error reading wave file: base\\sound\\broken.wav (it is not a RIFF WAVE file)",
        "AUD_PreLoadWav: Error reading wave file: base\\sound\\interface\\MenuMove.wav (its sample "
        "rate 0 Hz is outside 1000 to 192000 Hz)",
        // Allegro reads no file without an extension, and gives no reason.
        "AUD_PreLoadWav: Error reading wave file: base\\sound\\noext"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

TEST_F(Sounds, EmptyAndBlankNamesAreNoSoundWithoutAMessage) {
  Load({"pickup.wav"});
  std::vector<std::string> before = Log();
  EXPECT_EQ(AUD_GetSoundNumberForName(""), -1);
  EXPECT_EQ(AUD_GetSoundNumberForName(nullptr), -1);
  EXPECT_EQ(AUD_GetSoundNumberForName("blank"), -1);
  EXPECT_EQ(AUD_GetSoundNumberForName("BLANK"), -1);
  // Empty, null and "blank" in either case are ways of asking for no sound, so the log must not
  // have grown.
  EXPECT_EQ(Log(), before);
  EXPECT_EQ(AUD_GetSoundNumberForName("Pickup"), 0);
  // A lookup takes the name as given: digits are stripped when files are loaded, not when a sound
  // is asked for, so pickup2 does not find pickup.
  EXPECT_EQ(AUD_GetSoundNumberForName("pickup2"), -1);
  std::vector<std::string> after = Log();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.back(), "AUD_GetSoundNumberForName: No such sound effect pickup2");
}

TEST_F(Sounds, AMissingInterfaceSoundPlaysNothing) {
  Load({"interface/MenuSelect.wav"});
  // A full load also fills InterfaceSounds, with -1 for the missing file; playing that number is
  // then the same as playing no sound.
  EXPECT_EQ(InterfaceSounds[AUD_SOUND_MENU_MOVE], -1);
  EXPECT_GE(InterfaceSounds[AUD_SOUND_MENU_SELECT], 0);
  AUD_PlayInterfaceSound(AUD_SOUND_MENU_MOVE);
  EXPECT_TRUE(Card.allocated.empty());
  AUD_PlayInterfaceSound(AUD_SOUND_MENU_SELECT);
  EXPECT_EQ(Card.allocated.size(), 1u);
  // Interface sounds play at the volume from the settings and in the centre.
  EXPECT_EQ(Card.volume[0], 200);
  EXPECT_EQ(Card.pan[0], 127);
}

TEST_F(Sounds, AnInvalidNumberIsLoggedWithTheValidRange) {
  std::vector<std::string> files;
  // The names are single letters, a to j, because names differing only in a number at the end
  // would become variants of one sound.
  for (int i = 0; i < 10; ++i) files.push_back(std::string(1, (char)('a' + i)) + ".wav");
  Load(files);
  ASSERT_EQ(SoundTable.size(), 10u);
  size_t before = Log().size();
  // With ten sounds 10 is the first number past the end. Of the numbers outside the table only -1
  // stays out of the log.
  AUD_PlaySound(10);
  AUD_PlaySound(-7);
  AUD_PlaySound(-1);  // no sound: no message either
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), before + 2);
  EXPECT_EQ(log[before], "AUD_PlaySample: Sound number 10 is invalid, valid range is 0 to 9");
  EXPECT_EQ(log[before + 1], "AUD_PlaySample: Sound number -7 is invalid, valid range is 0 to 9");
  EXPECT_TRUE(Card.allocated.empty());
}

TEST_F(Sounds, ATaggedSoundPlayedEveryTickKeepsOneVoice) {
  Load({"engine.wav", "other.wav"});
  // Voice 0 is tried as well because it is a valid find: a test for a nonzero voice would miss it
  // and start the sound again on every tick.
  for (int firstVoice : {0, 3}) {
    SCOPED_TRACE(firstVoice);
    // Card and slots are cleared together. If the slots kept the tag of the first round, the
    // second would refresh that voice and never allocate.
    Card = FakeCard();
    Card.next = {firstVoice};
    AUD_ResetVoiceSlots(16);
    // Tick 0 allocates and starts the voice; ticks 1 to 4 only set volume and pan, ending at 100 +
    // 4 = 104 and 10 * 4 = 40.
    for (int tick = 0; tick < 5; ++tick) AUD_PlaySample(0, 100 + tick, 10 * tick, "Object7_Loop");
    ASSERT_EQ(Card.allocated, std::vector<int>{firstVoice});
    EXPECT_EQ(Card.starts[firstVoice], 1);
    EXPECT_EQ(Card.volume[firstVoice], 104);
    EXPECT_EQ(Card.pan[firstVoice], 40);
    EXPECT_EQ(AUD_FindVoiceByTag("object7_loop"), firstVoice);
    // The tag alone counts, whatever sound is asked for.
    AUD_PlaySample(1, 50, 60, "OBJECT7_LOOP");
    EXPECT_EQ(Card.allocated.size(), 1u);
    // Untagged sounds always take a voice of their own.
    AUD_PlaySample(0, 50, 60, nullptr);
    AUD_PlaySample(0, 50, 60, "");
    // One voice for the tag and one for each of the two plays without a tag, which take the lowest
    // free numbers now that the list is used up.
    EXPECT_EQ(Card.allocated.size(), 3u);
  }
}

TEST_F(Sounds, VoicesOutsideTheCountAreGivenBackAtOnce) {
  Load({"engine.wav"});
  AUD_ResetVoiceSlots(4);
  // With four voices the usable numbers are 0 to 3. Number 4 still has a slot, the spare one at
  // the end, but lies outside the count; -1 stands for a card with nothing free.
  Card.next = {4, -1};
  AUD_PlaySample(0, 100, 127, "a");
  EXPECT_EQ(Card.deallocated, std::vector<int>{4});
  EXPECT_EQ(AUD_FindVoiceByTag("a"), -1);
  AUD_PlaySample(0, 100, 127, "b");  // no voice free: dropped
  EXPECT_EQ(AUD_FindVoiceByTag("b"), -1);
  // The voice is given back before it is started, so nothing is heard of it.
  EXPECT_TRUE(Card.starts.empty());
}

TEST_F(Sounds, ALoopingVoiceLivesWhileRefreshedAndGoesOnTheFourthPollWithout) {
  Load({"engine.wav"});
  AUD_PlaySample(0, 100, 127, "Object1_Loop");
  // The voice is found by its tag, so the play has to come first; with no such voice the call does
  // nothing.
  AUD_SetVoiceLooping("Object1_Loop", true);
  EXPECT_EQ(Card.playmode[0], PLAYMODE_LOOP);
  // One start from the play and another from the switch to looping.
  EXPECT_EQ(Card.starts[0], 2);
  // Refreshed between polls: it plays on.
  for (int i = 0; i < 10; ++i) {
    // Each round the poll raises the count to 1 and the play sets it back to 0, so it never nears
    // the limit of 4.
    AUD_PollVoices();
    AUD_PlaySample(0, 100, 127, "Object1_Loop");
  }
  EXPECT_TRUE(Card.deallocated.empty());
  EXPECT_EQ(AUD_GetVoiceSlots()[0].keepAlive, 0);
  // Left alone: three polls keep it, the fourth frees it.
  for (int i = 1; i <= 3; ++i) {
    AUD_PollVoices();
    EXPECT_EQ(AUD_GetVoiceSlots()[0].keepAlive, i);
  }
  EXPECT_EQ(AUD_FindVoiceByTag("Object1_Loop"), 0);
  AUD_PollVoices();
  EXPECT_EQ(Card.deallocated, std::vector<int>{0});
  EXPECT_EQ(AUD_FindVoiceByTag("Object1_Loop"), -1);
  // The next play of the tag starts a new voice.
  AUD_PlaySample(0, 100, 127, "Object1_Loop");
  // Voice 0 was given back and its tag no longer counts, so the play allocates again instead of
  // refreshing.
  EXPECT_EQ(Card.allocated.size(), 2u);
}

TEST_F(Sounds, AFinishedVoiceIsFreedByThePollAndAPlayingOneIsNot) {
  Load({"pickup.wav"});
  // The two plays have no tag and take voices 0 and 1.
  AUD_PlaySound(0);
  AUD_PlaySound(0);
  AUD_PollVoices();
  EXPECT_TRUE(Card.deallocated.empty());
  Card.position[1] = -1;  // the second has reached its end
  AUD_PollVoices();
  EXPECT_EQ(Card.deallocated, std::vector<int>{1});
  std::vector<VoiceSlot> slots = AUD_GetVoiceSlots();
  EXPECT_TRUE(slots[0].active);
  EXPECT_FALSE(slots[1].active);
  // A voice switched back to playing once is freed at its end, not by age.
  AUD_PlaySample(0, 100, 127, "t");
  // Voice 1 was freed above, so it is the lowest free number and this sound gets it, with its
  // position back at 0.
  int v = AUD_FindVoiceByTag("t");
  AUD_SetVoiceLooping("t", true);
  AUD_SetVoiceLooping("t", false);
  EXPECT_EQ(Card.playmode[v], PLAYMODE_PLAY);
  // Six polls are more than the four that end a loop nobody refreshes. The position stays 0, so a
  // voice playing once has to survive them.
  for (int i = 0; i < 6; ++i) AUD_PollVoices();
  EXPECT_EQ(AUD_FindVoiceByTag("t"), v);
}

TEST_F(Sounds, PositionalPanAndVolumeByDistance) {
  Load({"shot.wav"});
  // Volume falls in a straight line from 200 at the listener to 0 at the travel distance, with the
  // fraction cut off. At 101 of 2000 it is 94.95 percent of 200, or 189.9, and so 189.
  const struct {
    // Offsets from the listener, who stands at 1000, 1000.
    int dx, dz;
    int travel;
    bool reverse;
    int volume, pan;  // volume -1: nothing plays
  } cases[] = {
      {0, 0, 2000, false, 200, 127},       // at the listener
      {-100, 0, 2000, false, 190, 127},    // 100 left: still centred
      {100, 0, 2000, false, 190, 127},
      {-101, 0, 2000, false, 189, 32},     // 101 left: left
      {101, 0, 2000, false, 189, 191},
      {-101, 0, 2000, true, 189, 191},     // reversed stereo
      {101, 0, 2000, true, 189, 32},
      {0, 1000, 2000, false, 100, 127},    // half way, straight ahead
      {0, -2000, 2000, false, 0, 127},     // at the travel distance: volume 0
      {-2000, 0, 2000, false, 0, 32},
      {0, 2001, 2000, false, -1, 0},       // beyond: nothing
      {0, 0, 0, false, 200, 127},          // no travel: only right at the listener
      {1, 0, 0, false, -1, 0},
      {0, 0, -50, false, 200, 127},
      {0, 3, -50, false, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dz << " travel " << c.travel
                                      << (c.reverse ? " reversed" : ""));
    // Every case needs voice 0 free again, as the checks below read volume and pan of that voice.
    Card = FakeCard();
    AUD_ResetVoiceSlots(16);
    TheSettings.SoundTravelDistance = c.travel;
    TheSettings.ReverseStereo = c.reverse;
    AUD_PlayDirectionalSample(0, 1000 + c.dx, 1000 + c.dz, nullptr);
    if (c.volume < 0) {
      EXPECT_TRUE(Card.allocated.empty());
      continue;
    }
    ASSERT_EQ(Card.allocated.size(), 1u);
    EXPECT_EQ(Card.volume[0], c.volume);
    EXPECT_EQ(Card.pan[0], c.pan);
  }
}

TEST_F(Sounds, PositionalSoundIsSilentWithoutARunningGame) {
  Load({"shot.wav"});
  // The sound is right at the listener and would play at full volume, so only the missing game can
  // silence it.
  AUD_SetListener(false, 1000, 1000);
  AUD_PlayDirectionalSample(0, 1000, 1000, nullptr);
  EXPECT_TRUE(Card.allocated.empty());
  // The listener may stand anywhere, here at the camera far from the origin.
  AUD_SetListener(true, 5000.5f, -300.25f);
  AUD_PlayDirectionalSample(0, 5000, -330, nullptr);
  ASSERT_EQ(Card.allocated.size(), 1u);
  // 29 of 2000 takes off 1.45 percent; 98.55 percent of 200 is 197.1, cut to 197.
  EXPECT_EQ(Card.volume[0], 197);  // 29 whole units away of 2000
}

TEST_F(Sounds, WithSoundDisabledNothingPlaysOrPolls) {
  Load({"shot.wav", "interface/MenuMove.wav"});
  // Started while sound is still on, so that the poll below has an active voice it could free.
  AUD_PlaySample(0, 100, 127, "kept");
  AUD_SoundEnabled = false;
  AUD_PlaySound(0);
  AUD_PlaySoundByName("shot");
  AUD_PlayDirectionalSample(0, 1000, 1000, nullptr);
  AUD_PlayInterfaceSound(AUD_SOUND_MENU_MOVE);
  // An enabled poll would free this voice now that it is at its end.
  Card.position[0] = -1;
  AUD_PollVoices();
  EXPECT_EQ(Card.allocated.size(), 1u);
  EXPECT_TRUE(Card.deallocated.empty());
  size_t before = Log().size();
  AUD_PreLoadSamples();
  std::vector<std::string> log = Log();
  // The load stops with a single line in the log and does not go on to the files.
  ASSERT_EQ(log.size(), before + 1);
  EXPECT_EQ(log.back(),
            "AUD_PreLoadSamples: No samples are being loaded because sound is disabled");
}

TEST_F(Sounds, PlayByNameFindsTheSoundInAnyCase) {
  Load({"interface/MenuMove.wav"});
  AUD_PlaySoundByName("INTERFACE\\menumove");
  EXPECT_EQ(Card.allocated.size(), 1u);
  AUD_PlaySoundByName("nothing");
  // An unknown name gives -1, which plays nothing, so the count stays at one and the lookup leaves
  // the only message.
  EXPECT_EQ(Card.allocated.size(), 1u);
  EXPECT_EQ(Log().back(), "AUD_GetSoundNumberForName: No such sound effect nothing");
}

TEST_F(Sounds, TheOverlayListsEveryVoice) {
  Load({"engine.wav", "pickup.wav"});
  // There are five slots for four voices, and the spare one gets no line.
  AUD_ResetVoiceSlots(4);
  const int engine = AUD_GetSoundNumberForName("engine");
  AUD_PlaySample(engine, 120, 127, "Object5_Loop");
  AUD_SetVoiceLooping("Object5_Loop", true);
  // Raises the count of the looping voice to 1, shown as x1 in its line.
  AUD_PollVoices();
  // Jumping to voice 2 leaves voice 1 empty between two that play.
  Card.next = {2};
  // The table holds two sounds, so 1 - engine is the number of the other one, whichever was loaded
  // first.
  AUD_PlaySound(1 - engine);
  Card.position[2] = 77;
  EXPECT_EQ(AUD_VoiceDebugLines(),
            (std::vector<std::string>{"0: engine/v120/p0/x1/Object5_Loop (loop)", "1: (no voice)",
                                      "2: pickup/v200/p77/x0", "3: (no voice)"}));
}

TEST_F(Sounds, UnloadingFreesTheVoicesFirstAndEmptiesTheTable) {
  Load({"engine.wav", "interface/MenuMove.wav"});
  AUD_PlaySample(0, 100, 127, "Object1_Loop");
  AUD_PlaySound(1);
  AUD_UnloadSamples();
  // Sorted, because the test asks only that both voices are freed, not in which order.
  std::vector<int> freed = Card.deallocated;
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<int>{0, 1}));
  EXPECT_TRUE(SoundTable.empty());
  EXPECT_FALSE(AUD_SamplesLoaded);
  EXPECT_EQ(InterfaceSounds[AUD_SOUND_MENU_MOVE], -1);
  // Loading again builds the table afresh.
  AUD_PreLoadSamples();
  // The files are still in the scratch folder, so the second load has to give the same two names.
  EXPECT_EQ(Names(), (std::vector<std::string>{"engine", "interface\\MenuMove"}));
}

// The poll runs on another thread while the game plays and refreshes: run
// under ThreadSanitizer this shows any access outside the lock.
TEST_F(Sounds, PollingFromAnotherThreadWhilePlaying) {
  Load({"engine.wav", "pickup.wav"});
  // Every voice that plays once is freed at the next poll, so both threads keep freeing and
  // reusing the same slots. It is set before the thread starts, as the poll reads it from there.
  Card.allFinished = true;
  std::atomic<bool> stop{false};
  std::thread poller([&] {
    while (!stop) AUD_PollVoices();
  });
  for (int i = 0; i < 2000; ++i) {
    // Five tags in turn, so a play sometimes refreshes a live loop and sometimes finds it already
    // freed by the poll.
    char tag[32];
    snprintf(tag, sizeof tag, "Object%d_Loop", i % 5);
    AUD_PlaySample(0, 100, 127, tag);
    AUD_SetVoiceLooping(tag, true);
    // When the poll falls behind, the card hands out numbers from 16 up, and these are given back
    // at once.
    AUD_PlaySound(1);
    if (i % 100 == 0) AUD_VoiceDebugLines();
  }
  stop = true;
  // The thread must have ended before TearDown exchanges the voice calls it uses.
  poller.join();
  std::vector<VoiceSlot> slots = AUD_GetVoiceSlots();
  // 16 voices and the spare slot: playing and polling never change the number of slots.
  EXPECT_EQ(slots.size(), 17u);
}

}  // namespace
