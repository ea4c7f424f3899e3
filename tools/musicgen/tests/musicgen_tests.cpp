// The generated tunes load with DUMB's loader for the format they are
// written in, last as long as their order list says, and are not silent.
#include <dumb.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "musicgen_themes.h"

namespace {

const int kRate = 44100;

// Without MUB_GAME_DIR the path is relative to the current folder, so the test must then run from
// the game's folder.
std::string MusicFile(const char* name) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/base/music/" + name;
}

// A frame is one left and right pair, while rms and peak are taken over the single values of both
// sides.
struct Rendered {
  long frames = 0;
  double rms = 0;
  int peak = 0;
};

// Renders one pass (the DUH's length) and measures it.
Rendered RenderPass(DUH* duh) {
  Rendered r;
  // DUMB measures time in 65536ths of a second, so this turns the length into frames at kRate.
  long want = (long)((double)duh_get_length(duh) * kRate / 65536.0);
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 2, 0);
  if (!sr) return r;
  std::vector<short> buf(4096 * 2);
  double sum = 0;
  while (r.frames < want) {
    // The last block is cut to what is left, so a tune that loops isn't measured past its first
    // pass.
    long n = duh_render(sr, 16, 0, 1.0f, 65536.0f / kRate, std::min(4096L, want - r.frames), buf.data());
    // A renderer that stops early leaves frames short of want, which the length check in
    // ExpectPlayable then reports.
    if (n <= 0) break;
    for (long i = 0; i < n * 2; ++i) {
      sum += (double)buf[i] * buf[i];
      r.peak = std::max(r.peak, std::abs((int)buf[i]));
    }
    r.frames += n;
  }
  duh_end_sigrenderer(sr);
  r.rms = r.frames ? std::sqrt(sum / (r.frames * 2.0)) : 0;
  return r;
}

// Returns the path, or an empty string on failure. The caller removes the file.
std::string WriteTemp(const std::vector<uint8_t>& bytes, const char* suffix) {
  std::string path = std::string("/tmp/musicgen_test_XXXXXX") + suffix;
  std::vector<char> name(path.begin(), path.end());
  name.push_back(0);
  // mkstemps changes the X's in place, so it needs a writable, zero-ended copy and the length of
  // the suffix after them.
  int fd = mkstemps(name.data(), (int)strlen(suffix));
  if (fd < 0) return "";
  bool ok = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
  close(fd);
  return ok ? std::string(name.data()) : "";
}

struct Case {
  const char* what;
  std::function<Song()> song;
  std::function<std::vector<uint8_t>(const Song&)> write;
  DUH* (*load)(const char*);
  const char* suffix;
};

class MusicgenTest : public ::testing::Test {
 protected:
  // DUMB opens files by name through registered callbacks, so this must run before the first load.
  static void SetUpTestSuite() { dumb_register_stdfiles(); }
};

// Takes over the DUH and unloads it. A failed load returns from this function only, so the caller
// carries on with its next tune.
void ExpectPlayable(DUH* duh, double seconds, const std::string& what) {
  ASSERT_NE(duh, nullptr) << what;
  // Lengths agree to within one row of the slowest tune.
  EXPECT_NEAR(duh_get_length(duh) / 65536.0, seconds, 0.25) << what;
  Rendered r = RenderPass(duh);
  EXPECT_NEAR(r.frames, seconds * kRate, 0.25 * kRate) << what;
  EXPECT_GT(r.rms, 500.0) << what;      // clearly audible
  EXPECT_LT(r.peak, 32767) << what;     // and never clipped hard
  unload_duh(duh);
}

}  // namespace

TEST_F(MusicgenTest, SampleGameFilesLoadWithTheirFormatsLoader) {
  struct Shipped {
    const char* file;
    DUH* (*load)(const char*);
    Song (*song)();
  } shipped[] = {
      {"menu.xm", dumb_load_xm, MG_MenuTheme},
      {"level1.xm", dumb_load_xm, MG_LandingTheme},
      {"assault.s3m", dumb_load_s3m, MG_AssaultTheme},
      {"ramagard.s3m", dumb_load_s3m, MG_CreditsTheme},
  };
  // The file on disk is held against the length of the tune as built now, so a file left over from
  // a tune of another length fails.
  for (const Shipped& s : shipped) ExpectPlayable(s.load(MusicFile(s.file).c_str()), s.song().Seconds(), s.file);
}

TEST_F(MusicgenTest, EveryWriterIsReadByItsLoader) {
  auto xm = [](const Song& s) { return MG_WriteXm(s); };
  auto s3m = [](const Song& s) { return MG_WriteS3m(s); };
  auto mod = [](const Song& s) { return MG_WriteMod(s); };
  const Case cases[] = {
      {"menu as XM", MG_MenuTheme, xm, dumb_load_xm, ".xm"},
      {"menu as S3M", MG_MenuTheme, s3m, dumb_load_s3m, ".s3m"},
      {"river as XM", MG_RiverTheme, xm, dumb_load_xm, ".xm"},
      {"assault as XM", MG_AssaultTheme, xm, dumb_load_xm, ".xm"},
      {"four channels as MOD", MG_FourChannelTheme, mod, dumb_load_mod, ".mod"},
      {"four channels as S3M", MG_FourChannelTheme, s3m, dumb_load_s3m, ".s3m"},
  };
  for (const Case& c : cases) {
    Song song = c.song();
    std::string path = WriteTemp(c.write(song), c.suffix);
    ASSERT_FALSE(path.empty());
    ExpectPlayable(c.load(path.c_str()), song.Seconds(), c.what);
    // This is reached even when ExpectPlayable fails, so no temporary file is left behind.
    unlink(path.c_str());
  }
}

TEST_F(MusicgenTest, CreditsTuneRunsPastWhereTheCreditsStartIt) {
  // With 64-row patterns the 13 orders make 832 rows, and 832 * 6 * 2.5 / 90 is about 138.7
  // seconds, so shortening the order list can break this.
  EXPECT_GT(MG_CreditsTheme().Seconds(), 115.0 + 10.0);
}

TEST_F(MusicgenTest, NotesByName) {
  EXPECT_EQ(MG_Note("C4"), kMiddleC);
  EXPECT_EQ(MG_Note("A4"), kMiddleC + 9);
  EXPECT_EQ(MG_Note("C#4"), MG_Note("Db4"));
  EXPECT_EQ(MG_Note("Bb3"), kMiddleC - 2);
  EXPECT_EQ(MG_Note("H4"), 0);
  EXPECT_EQ(MG_Note("."), 0);
}
