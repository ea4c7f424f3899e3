// Music playback's rules, through stand-ins for the two players and
// Allegro's timer: what is started, stopped, paused and sought, and the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "services/messagelog.h"
#include "services/settings.h"
#include "audio/music.h"
#include "audio/music_layers.h"
#include "audio/music_mp3player.h"
#include "tests/support/cpp/test_log.h"
#include "tests/support/cpp/test_scratch.h"

namespace {

// Both halves of the fake music layers: calls collects one text line for each recorded call, and
// the other fields are the answers the layers give back. A test sets the answers, runs the music
// code, then compares calls with the lines it expects. One global instance is shared by the
// layers, so it has to be reset between cases.
struct Fake {
  std::vector<std::string> calls;
  // In units of 65536 to the second. Skipping forward from 10 * 65536 is expected to restart at
  // 983040, which is 15 * 65536.
  long position = 0;
  // 60 seconds in the same units. A skip from second 57 would land on 62, past this end, and so
  // restarts at 0.
  long length = 60 * 65536;
  bool startFails = false;
  int mp3PlayResult = MP3P_OK;
  // The value installInt returns. 0 lets the module go on playing; the case that sets -1 expects
  // the start to be undone.
  int installResult = 0;
  ModCheckVerdict verdict = MODCHECK_SURVIVED;  // the module checker's
  int pendingChecks = 0;                        // asks answered PENDING before the verdict
} fake;

// Only the addresses of these matter: they serve as non-null handles, cast to the library types.
// The fake layers never read through them.
char duhObject, playerObject, mp3Object;

// Declared apart from its body because GCC takes no attribute after the parameter list of a
// definition. The attribute has the compiler check each format string against its arguments.
void Call(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Call(const char* format, ...) {
  // vsnprintf cuts a longer line to 255 characters and its terminator, so an expected line must
  // stay below that to match.
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  fake.calls.push_back(text);
}

// A module "loads" when its file exists and does not begin with "bad".
DUH* Load(const char* kind, const char* path) {
  // Recorded before the file is opened, so a load that fails still shows in the expected calls, as
  // with broken.it.
  Call("load %s %s", kind, path);
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  // Zeroed and one byte longer than the read, so head is a terminated string even when the file
  // holds fewer than 3 bytes.
  char head[4] = {0};
  size_t n = fread(head, 1, 3, f);
  fclose(f);
  return n == 3 && std::string(head) == "bad" ? nullptr : (DUH*)&duhObject;
}

// Builds the table of functions that the music code calls in place of the real players and timer.
// Most entries record their arguments through Call; the checker, length, position and module poll
// entries only answer, so a case's expected calls never mention them.
MusicLayers FakeLayers() {
  MusicLayers l;
  l.checkModule = [](const std::string&, const std::string&) {
    // The count drops with each ask, even below zero, where the verdict simply goes on being
    // given. With pendingChecks at 3, the first three asks get PENDING and the fourth gets the
    // verdict.
    return fake.pendingChecks-- > 0 ? MODCHECK_PENDING : fake.verdict;
  };
  l.loadIt = [](const char* p) { return Load("it", p); };
  l.loadXm = [](const char* p) { return Load("xm", p); };
  l.loadS3m = [](const char* p) { return Load("s3m", p); };
  l.loadMod = [](const char* p) { return Load("mod", p); };
  l.unloadDuh = [](DUH*) { Call("unload"); };
  l.duhGetLength = [](DUH*) { return fake.length; };
  l.startDuh = [](DUH*, int channels, long pos, float volume, long bufsize, int freq) {
    // Volume is rounded to three places to compare as text: a music volume of 180 out of 255 is
    // 0.70588 and appears as 0.706.
    Call("start %d ch at %ld, volume %.3f, %ld samples, %d Hz", channels, pos, volume, bufsize, freq);
    return fake.startFails ? nullptr : (AL_DUH_PLAYER*)&playerObject;
  };
  l.stopDuh = [](AL_DUH_PLAYER*) { Call("stop"); };
  l.pauseDuh = [](AL_DUH_PLAYER*) { Call("pause"); };
  l.resumeDuh = [](AL_DUH_PLAYER*) { Call("resume"); };
  l.pollDuh = [](AL_DUH_PLAYER*) { return 0; };
  l.duhGetPosition = [](AL_DUH_PLAYER*) { return fake.position; };
  l.duhSetVolume = [](AL_DUH_PLAYER*, float v) { Call("module volume %.3f", v); };
  l.mp3Create = [](const void* data, long size) {
    Call("mp3 create %ld", size);
    // Reads three bytes whatever size says, so the data must hold at least that many. The
    // empty.mp3 case expects no create call at all, as a zero size is refused earlier.
    return std::string((const char*)data, 3) == "bad" ? nullptr : (MP3P_Player*)&mp3Object;
  };
  l.mp3Destroy = [](MP3P_Player*) { Call("mp3 destroy"); };
  l.mp3Play = [](MP3P_Player*, int buffer, int volume, int pan, int speed, bool loop) {
    // The suffix appears only when loop is set, so a lost loop flag changes the text and fails the
    // comparison.
    Call("mp3 play %d bytes, volume %d, pan %d, speed %d%s", buffer, volume, pan, speed, loop ? ", looping" : "");
    return fake.mp3PlayResult;
  };
  l.mp3Stop = [](MP3P_Player*) { Call("mp3 stop"); };
  l.mp3Rewind = [](MP3P_Player*) { Call("mp3 rewind"); };
  // The plus flag prints the sign in both directions, so the two skips read as -5 and +5.
  l.mp3SeekRelSecs = [](MP3P_Player*, int s) { Call("mp3 seek %+d s", s); };
  l.mp3Adjust = [](MP3P_Player*, int volume, int pan, int speed, bool loop) {
    Call("mp3 adjust volume %d, pan %d, speed %d%s", volume, pan, speed, loop ? ", looping" : "");
  };
  l.mp3StartAutoPoll = [](MP3P_Player*, int ms) {
    Call("mp3 poll every %d ms", ms);
    return true;
  };
  l.mp3StopAutoPoll = [](MP3P_Player*) { Call("mp3 poll off"); };
  // Only records the request and never runs proc, so no poll fires during a test and the order of
  // calls stays fixed. The name is printed only for the expected poll function; another one would
  // show as "?".
  l.installInt = [](void (*proc)(), long ms) {
    Call("install %s every %ld ms", proc == AUD_Music_InternalModPoll ? "module poll" : "?", ms);
    return fake.installResult;
  };
  l.removeInt = [](void (*proc)()) { Call("remove %s", proc == AUD_Music_InternalModPoll ? "module poll" : "?"); };
  l.setVolume = [](int digital, int midi) { Call("digital volume %d, midi %d", digital, midi); };
  return l;
}

// What a case expects to be playing, checked against both flags in Music, so MODULE also demands
// that no MP3 plays. A tune still waiting for its check counts as NOTHING.
enum Playing { NOTHING, MODULE, MP3 };

// One row of the table in EdgeCases: a situation, the action under test and the whole state
// expected after it.
struct Case {
  const char* what;
  // Its calls are cleared and its log lines skipped before act runs, but what it does to Music,
  // TheSettings and fake stays and is the starting point for act.
  std::function<void()> before;  // not looked at
  std::function<void()> act;
  // Compared whole, so an empty list demands that act makes no recorded call.
  std::vector<std::string> calls;  // made by act, in order
  std::vector<std::string> log;    // written by act, in order
  Playing playing;
  // Independent of playing: toggling the pause with nothing playing is expected to leave this
  // true.
  bool paused;
  // Expected in the backslash form that the log also uses, while the loaders receive the same path
  // with forward slashes. Empty when nothing plays, which includes a module still being checked.
  std::string path;
};

// Matches the text built by startDuh, with the volume that follows from the MusicVolume of 180 set
// before each case.
const char* kStart0 = "start 2 ch at 0, volume 0.706, 8192 samples, 44100 Hz";
const char* kMp3Play = "mp3 play 16384 bytes, volume 180, pan 127, speed 1000, looping";

void Play(const char* name) { AUD_PlayMusic(name); }
auto PlayTune = [] { Play("tune.xm"); };
auto PlaySong = [] { Play("song.mp3"); };

// The order is part of the check: the poll comes off before the player it serves is stopped, and
// the module is unloaded last. The same three calls are expected after a failed start, even when
// no player was returned.
const std::vector<std::string> kStopModule = {"remove module poll", "stop", "unload"};
const std::vector<std::string> kStopMp3 = {"mp3 poll off", "mp3 stop", "mp3 destroy"};

// Takes the first list by value, so the shared stop lists can be extended without being changed.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives each test its own music files, an empty log, known volumes and the fake layers. Music,
// TheSettings and the layers are globals that outlive the fixture, so TearDown has to put back
// what could disturb a later test.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    scratch.Write("base/music/tune.xm", "module");
    scratch.Write("base/music/other.s3m", "module");
    // The contents decide the outcome, not the extension: a file that begins with "bad" is refused
    // by Load and by mp3Create.
    scratch.Write("base/music/broken.it", "bad module");
    scratch.Write("base/music/sound.wav", "RIFF");
    // The length matters too: these 13 bytes are the size in the expected "mp3 create 13", as the
    // 8 of garbage.mp3 are in "mp3 create 8".
    scratch.Write("base/music/song.mp3", "an mp3 stream");
    scratch.Write("base/music/garbage.mp3", "bad data");
    scratch.Write("base/music/empty.mp3", "");
    scratch.Write("here.xm", "module");
    CloseMessageLog();
    // An unnamed temporary file that the system removes once it is closed, so the log starts empty
    // for each test.
    MessageLogFile = tmpfile();
    TheSettings.SoundVolume = 255;
    TheSettings.MusicVolume = 180;
    AUD_SetMusicLayers(FakeLayers());
  }
  void TearDown() override {
    // Must come before the real layers return, or they would be handed the fake handles to stop
    // and unload.
    AUD_StopMusic();
    // Cleared by hand because the flag can be set while nothing is playing.
    Music.paused = false;
    CloseMessageLog();
    AUD_SetMusicLayers(AUD_RealMusicLayers());
  }
  TestScratchFolder scratch{"mubmusic"};
};

}  // namespace

// Runs every row in one test and one log file. The checks are EXPECTs, so a failing row is
// reported by its title and the loop still reaches the clean-up that the next row depends on.
TEST_F(MusicTest, EdgeCases) {
  const Case cases[] = {
      {"a name under the data folder's music folder", [] {}, PlayTune,
       {"load xm base/music/tune.xm", "digital volume 255, midi 0", kStart0, "install module poll every 70 ms"},
       {"AUD_StopMusic: No music is currently playing", "Playing music from base\\music\\tune.xm..."},
       MODULE, false, "base\\music\\tune.xm"},
      {"a name in the working folder is taken as it is", [] {}, [] { Play("here.xm"); },
       {"load xm here.xm", "digital volume 255, midi 0", kStart0, "install module poll every 70 ms"},
       {"AUD_StopMusic: No music is currently playing", "Playing music from here.xm..."}, MODULE, false,
       "here.xm"},
      {"the tune playing, asked for again in other letters, plays on", PlayTune, [] { Play("TUNE.XM"); }, {}, {},
       MODULE, false, "base\\music\\tune.xm"},
      {"the same file by its path plays on", PlayTune, [] { Play("base\\music\\tune.xm"); }, {}, {}, MODULE,
       false, "base\\music\\tune.xm"},
      {"a name without an extension keeps the music playing", PlayTune, [] { Play("tune"); }, {},
       {"AUD_PlayMusic: Unable to determine file type for tune"}, MODULE, false, "base\\music\\tune.xm"},
      {"a wav name stops the music and is refused", PlayTune, [] { Play("sound.wav"); }, kStopModule,
       {"AUD_PlayMusic: Did not load music from base\\music\\sound.wav",
        "AUD_PlayMusic: The file type is probably invalid"},
       NOTHING, false, ""},
      {"a damaged module is refused", [] {}, [] { Play("broken.it"); }, {"load it base/music/broken.it"},
       {"AUD_StopMusic: No music is currently playing", "AUD_PlayMusic: Did not load music from base\\music\\broken.it",
        "AUD_PlayMusic: The file type is probably invalid"},
       NOTHING, false, ""},
      {"another tune replaces the one playing", PlayTune, [] { Play("OTHER.s3m"); },
       Join(kStopModule, {"load s3m music/OTHER.s3m"}),
       {"AUD_PlayMusic: Did not load music from music\\OTHER.s3m", "AUD_PlayMusic: The file type is probably invalid"},
       NOTHING, false, ""},
      {"pausing twice resumes", PlayTune, [] { AUD_TogglePauseMusic(); AUD_TogglePauseMusic(); },
       {"pause", "resume"}, {}, MODULE, false, "base\\music\\tune.xm"},
      {"pausing with nothing playing flips the flag", [] {}, [] { AUD_TogglePauseMusic(); }, {}, {}, NOTHING, true,
       ""},
      {"the next start clears a pause made with nothing playing", [] { AUD_TogglePauseMusic(); }, PlayTune,
       {"load xm base/music/tune.xm", "digital volume 255, midi 0", kStart0, "install module poll every 70 ms"},
       {"AUD_StopMusic: No music is currently playing", "Playing music from base\\music\\tune.xm..."}, MODULE,
       false, "base\\music\\tune.xm"},
      {"skipping forward moves 5 seconds on", [] { PlayTune(); fake.position = 10 * 65536; }, AUD_MusicSkipForward,
       {"remove module poll", "stop", "start 2 ch at 983040, volume 0.706, 8192 samples, 44100 Hz",
        "install module poll every 70 ms"},
       {}, MODULE, false, "base\\music\\tune.xm"},
      {"skipping forward past the end restarts at the beginning",
       [] { PlayTune(); fake.position = 57 * 65536; }, AUD_MusicSkipForward,
       {"remove module poll", "stop", kStart0, "install module poll every 70 ms"}, {}, MODULE, false,
       "base\\music\\tune.xm"},
      {"skipping backward in the first 5 seconds restarts at the beginning",
       [] { PlayTune(); fake.position = 3 * 65536; }, AUD_MusicSkipBackward,
       {"remove module poll", "stop", kStart0, "install module poll every 70 ms"}, {}, MODULE, false,
       "base\\music\\tune.xm"},
      {"a paused module sought to its start stays paused", [] { PlayTune(); AUD_TogglePauseMusic(); },
       AUD_MusicSeekToStart, {"remove module poll", "stop", kStart0, "install module poll every 70 ms", "pause"},
       {}, MODULE, true, "base\\music\\tune.xm"},
      {"a paused module skipped stays paused",
       [] { PlayTune(); AUD_TogglePauseMusic(); fake.position = 20 * 65536; }, AUD_MusicSkipBackward,
       {"remove module poll", "stop", "start 2 ch at 983040, volume 0.706, 8192 samples, 44100 Hz",
        "install module poll every 70 ms", "pause"},
       {}, MODULE, true, "base\\music\\tune.xm"},
      {"a module player that cannot start leaves nothing playing", [] { fake.startFails = true; }, PlayTune,
       Join({"load xm base/music/tune.xm", "digital volume 255, midi 0", kStart0}, kStopModule),
       {"AUD_StopMusic: No music is currently playing", "AUD_Music_InternalModStart: Unable to start the module player"},
       NOTHING, false, ""},
      {"a poll that cannot be installed leaves nothing playing", [] { fake.installResult = -1; }, PlayTune,
       Join({"load xm base/music/tune.xm", "digital volume 255, midi 0", kStart0, "install module poll every 70 ms"},
            kStopModule),
       {"AUD_StopMusic: No music is currently playing",
        "AUD_Music_InternalModStart: Unable to install polling interrupt"},
       NOTHING, false, ""},
      {"an MP3 plays from memory with its own poll", [] {}, PlaySong,
       {"mp3 create 13", kMp3Play, "mp3 poll every 40 ms"},
       {"AUD_StopMusic: No music is currently playing", "Playing music from base\\music\\song.mp3..."}, MP3, false,
       "base\\music\\song.mp3"},
      {"an empty MP3 file", [] {}, [] { Play("empty.mp3"); }, {},
       {"AUD_StopMusic: No music is currently playing", "AUD_PlayMusic: Filesize is zero"}, NOTHING, false, ""},
      {"a missing MP3 file", PlayTune, [] { Play("missing.mp3"); }, kStopModule, {"AUD_PlayMusic: Filesize is zero"},
       NOTHING, false, ""},
      {"an MP3 file with no MP3 stream", [] {}, [] { Play("garbage.mp3"); }, {"mp3 create 8"},
       {"AUD_StopMusic: No music is currently playing", "AUD_PlayMusic: Bad MP3 data"}, NOTHING, false, ""},
      {"an MP3 that cannot play", [] { fake.mp3PlayResult = MP3P_ERR_BUFFER_TOO_SMALL; }, PlaySong,
       Join({"mp3 create 13", kMp3Play}, kStopMp3),
       {"AUD_StopMusic: No music is currently playing",
        "AUD_Music_InternalMp3Start: Can't play MP3, likely internal buffer is too small"},
       NOTHING, false, ""},
      {"an MP3 paused and resumed plays on from where it stood", PlaySong,
       [] { AUD_TogglePauseMusic(); AUD_TogglePauseMusic(); }, {"mp3 stop", kMp3Play}, {}, MP3, false,
       "base\\music\\song.mp3"},
      {"an MP3 rewinds and skips by 5 seconds", PlaySong,
       [] { AUD_MusicSeekToStart(); AUD_MusicSkipBackward(); AUD_MusicSkipForward(); },
       {"mp3 rewind", "mp3 seek -5 s", "mp3 seek +5 s"}, {}, MP3, false, "base\\music\\song.mp3"},
      {"a paused MP3 sought stays paused", [] { PlaySong(); AUD_TogglePauseMusic(); }, AUD_MusicSeekToStart,
       {"mp3 rewind"}, {}, MP3, true, "base\\music\\song.mp3"},
      {"an MP3 replaces a module", PlayTune, PlaySong, Join(kStopModule, {"mp3 create 13", kMp3Play, "mp3 poll every 40 ms"}),
       {"Playing music from base\\music\\song.mp3..."}, MP3, false, "base\\music\\song.mp3"},
      {"stopping with nothing playing", [] {}, AUD_StopMusic, {}, {"AUD_StopMusic: No music is currently playing"},
       NOTHING, false, ""},
      {"seeking and skipping with nothing playing do nothing", [] {},
       [] { AUD_MusicSeekToStart(); AUD_MusicSkipForward(); AUD_MusicSkipBackward(); }, {}, {}, NOTHING, false, ""},
      {"volumes reach a module", [] { PlayTune(); TheSettings.MusicVolume = 255; TheSettings.SoundVolume = 100; },
       AUD_ApplyVolumes, {"digital volume 100, midi 0", "module volume 1.000"}, {}, MODULE, false,
       "base\\music\\tune.xm"},
      {"volumes reach an MP3", [] { PlaySong(); TheSettings.MusicVolume = 40; }, AUD_ApplyVolumes,
       {"digital volume 255, midi 0", "mp3 adjust volume 40, pan 127, speed 1000, looping"}, {}, MP3, false,
       "base\\music\\song.mp3"},
      {"a module the checker did not survive is never loaded", [] { fake.verdict = MODCHECK_CRASHED; }, PlayTune,
       {},
       {"AUD_StopMusic: No music is currently playing", "AUD_PlayMusic: Did not load music from base\\music\\tune.xm",
        "AUD_PlayMusic: The file type is probably invalid", "AUD_PlayMusic: The module crashed the module checker"},
       NOTHING, false, ""},
      {"a module waits for its check without loading", [] { fake.verdict = MODCHECK_PENDING; }, PlayTune, {},
       {"AUD_StopMusic: No music is currently playing"}, NOTHING, false, ""},
      {"a verdict that comes later starts the module where the skips took it",
       [] {
         // Set before the tune is asked for, since an answer of SURVIVED would load and start it
         // at once.
         fake.verdict = MODCHECK_PENDING;
         PlayTune();
         // Skips made while the check runs add up: three forward and one back give 15 - 5 = 10
         // seconds, hence the expected start at 10 * 65536 = 655360.
         for (int i = 0; i < 3; ++i) AUD_MusicSkipForward();
         AUD_MusicSkipBackward();
         AUD_MusicTakeVerdict();  // still under way
         // Changed last, so that the load and start come from the verdict taken in act and are not
         // cleared along with the calls of before.
         fake.verdict = MODCHECK_SURVIVED;
       },
       AUD_MusicTakeVerdict,
       {"load xm base/music/tune.xm", "digital volume 255, midi 0",
        "start 2 ch at 655360, volume 0.706, 8192 samples, 44100 Hz", "install module poll every 70 ms"},
       {"Playing music from base\\music\\tune.xm..."}, MODULE, false, "base\\music\\tune.xm"},
      {"asked for again while it is checked, the tune still waits",
       [] { fake.verdict = MODCHECK_PENDING; PlayTune(); }, [] { Play("TUNE.xm"); }, {}, {}, NOTHING, false, ""},
      {"a refusal that comes later is logged",
       [] { fake.verdict = MODCHECK_PENDING; PlayTune(); fake.verdict = MODCHECK_ENDED; }, AUD_MusicTakeVerdict, {},
       {"AUD_PlayMusic: Did not load music from base\\music\\tune.xm",
        "AUD_PlayMusic: The file type is probably invalid", "AUD_PlayMusic: The module ended the module checker"},
       NOTHING, false, ""},
      {"a tune stopped while it is checked never starts",
       [] { fake.verdict = MODCHECK_PENDING; PlayTune(); },
       [] { AUD_StopMusic(); fake.verdict = MODCHECK_SURVIVED; AUD_MusicTakeVerdict(); }, {}, {}, NOTHING, false, ""},
      {"a tune asked for with a wait starts once its quick check is in", [] { fake.pendingChecks = 3; },
       [] { AUD_PlayMusicWaiting("tune.xm", 60000); },
       {"load xm base/music/tune.xm", "digital volume 255, midi 0", kStart0, "install module poll every 70 ms"},
       {"AUD_StopMusic: No music is currently playing", "Playing music from base\\music\\tune.xm..."}, MODULE,
       false, "base\\music\\tune.xm"},
      {"a check that outlasts the wait leaves the tune waiting", [] { fake.verdict = MODCHECK_PENDING; },
       [] { AUD_PlayMusicWaiting("tune.xm", 20); }, {}, {"AUD_StopMusic: No music is currently playing"}, NOTHING,
       false, ""},
      {"another tune replaces the one waiting for its check",
       [] { fake.verdict = MODCHECK_PENDING; PlayTune(); fake.verdict = MODCHECK_SURVIVED; },
       [] { PlaySong(); AUD_MusicTakeVerdict(); }, {"mp3 create 13", kMp3Play, "mp3 poll every 40 ms"},
       {"Playing music from base\\music\\song.mp3..."}, MP3, false, "base\\music\\song.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake = Fake();
    // The volume cases change these, so they are put back for each row, and ahead of before, which
    // may set its own.
    TheSettings.SoundVolume = 255;
    TheSettings.MusicVolume = 180;
    c.before();
    fake.calls.clear();
    // The log only grows within a test, so the number of lines present now marks where the lines
    // written by act begin.
    size_t logged = TestLogLines(MessageLogFile).size();
    c.act();
    std::vector<std::string> lines = TestLogLines(MessageLogFile);
    lines.erase(lines.begin(), lines.begin() + (long)logged);
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_EQ(lines, c.log);
    EXPECT_EQ(Music.modPlaying, c.playing == MODULE);
    EXPECT_EQ(Music.mp3Playing, c.playing == MP3);
    EXPECT_EQ(Music.paused, c.paused);
    EXPECT_EQ(Music.currentPath, c.path);
    // SetUp does not reset fake, so this also leaves the default answers in place for whichever
    // test runs next.
    fake = Fake();
    // A module waiting for its check has to be stopped as well, or a later row could start it by
    // taking a verdict. With nothing to stop, the call would only add a line to the log.
    if (Music.modPlaying || Music.mp3Playing || Music.modPending) AUD_StopMusic();
    Music.paused = false;
  }
}

// Looks at the pointers in Music rather than at the recorded calls: after a stop, none may be left
// that refers to something already freed.
TEST_F(MusicTest, StoppingFreesWhatPlayed) {
  PlaySong();
  ASSERT_TRUE(Music.mp3Playing);
  // An MP3 is played from memory, so its bytes must stay held for as long as the player runs and
  // are given up only by the stop.
  EXPECT_NE(Music.mp3Bytes, nullptr);
  AUD_StopMusic();
  EXPECT_EQ(Music.mp3Bytes, nullptr);
  EXPECT_EQ(Music.mp3, nullptr);
  PlayTune();
  AUD_StopMusic();
  EXPECT_EQ(Music.module, nullptr);
  EXPECT_EQ(Music.modPlayer, nullptr);
}
