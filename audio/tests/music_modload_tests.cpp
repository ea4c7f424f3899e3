// Module files that DUMB cannot play (a tempo of 0, samples at rates it
// cannot resample) are refused before DUMB sees them; the sample game's
// modules load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/music_modload.h"

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string GameFile(const char* relative) {
  const char* dir = getenv("MUB_GAME_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

void Put32(std::vector<unsigned char>& d, size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) d[at + i] = (unsigned char)(v >> (8 * i));
}

// Where the S3M's instrument i keeps its rate.
size_t S3mRateAt(const std::vector<unsigned char>& d, int i) {
  size_t table = 0x60 + (d[0x20] | (d[0x21] << 8));
  return (size_t)(d[table + 2 * i] | (d[table + 2 * i + 1] << 8)) * 16 + 0x20;
}

// Where an XM's first sample header keeps the sample's length.
size_t XmFirstSampleLengthAt(const std::vector<unsigned char>& d) {
  auto u16 = [&](size_t at) { return (size_t)(d[at] | (d[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  size_t at = 60 + u32(0x3c);
  for (size_t p = 0; p < u16(0x46); ++p) at += u32(at) + u16(at + 7);
  return at + u32(at);  // past the first instrument's header
}

std::string WriteTemp(const std::vector<unsigned char>& bytes) {
  char name[] = "/tmp/modload_test_XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return "";
  bool ok = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
  close(fd);
  return ok ? name : "";
}

// The smallest IT image the check reads: a header, the offset table, one
// sample header.
std::vector<unsigned char> ItWithRate(unsigned long rate) {
  std::vector<unsigned char> d(0x200, 0);
  memcpy(d.data(), "IMPM", 4);
  d[0x32] = 6;    // speed
  d[0x33] = 125;  // tempo
  d[0x20] = 2;  // orders
  d[0x24] = 1;  // samples
  Put32(d, 0xc0 + 2, 0x100);
  memcpy(d.data() + 0x100, "IMPS", 4);
  Put32(d, 0x100 + 0x3c, rate);
  return d;
}

}  // namespace

TEST(MusicModLoad, WhatDumbCannotPlayIsRefused) {
  std::vector<unsigned char> s3m = ReadFile(GameFile("base/music/assault.s3m"));
  ASSERT_GT(s3m.size(), 1000u);
  EXPECT_TRUE(AUD_S3mPlayable(s3m.data(), (long)s3m.size()));
  struct {
    unsigned long rate;
    bool playable;
  } rates[] = {{0, true}, {8363, true}, {(unsigned long)kModuleMaxSampleRate, true},
               {(unsigned long)kModuleMaxSampleRate + 1, false}, {0xffffdf55ul, false}};
  for (const auto& r : rates) {
    std::vector<unsigned char> bad = s3m;
    Put32(bad, S3mRateAt(bad, 2), r.rate);
    EXPECT_EQ(AUD_S3mPlayable(bad.data(), (long)bad.size()), r.playable) << "S3M rate " << r.rate;
    std::vector<unsigned char> it = ItWithRate(r.rate);
    EXPECT_EQ(AUD_ItPlayable(it.data(), (long)it.size()), r.playable) << "IT rate " << r.rate;
  }
  // An initial tempo of 0 (DUMB keeps the low byte of an XM's).
  std::vector<unsigned char> xm = ReadFile(GameFile("base/music/menu.xm"));
  ASSERT_GT(xm.size(), 1000u);
  EXPECT_TRUE(AUD_XmPlayable(xm.data(), (long)xm.size()));
  for (unsigned tempo : {0u, 256u, 0x8000u}) {
    std::vector<unsigned char> bad = xm;
    bad[0x4e] = tempo & 255;
    bad[0x4f] = tempo >> 8;
    EXPECT_FALSE(AUD_XmPlayable(bad.data(), (long)bad.size())) << "XM tempo " << tempo;
  }
  std::vector<unsigned char> crawling = xm;
  crawling[0x4c] = 0x4d;  // speed 30029 ticks a row
  crawling[0x4d] = 0x75;
  EXPECT_FALSE(AUD_XmPlayable(crawling.data(), (long)crawling.size()));
  crawling[0x4d] = 0;  // 77 is slow but plays
  EXPECT_TRUE(AUD_XmPlayable(crawling.data(), (long)crawling.size()));

  std::vector<unsigned char> slow = s3m;
  slow[0x32] = 0;
  EXPECT_FALSE(AUD_S3mPlayable(slow.data(), (long)slow.size()));
  std::vector<unsigned char> it = ItWithRate(8363);
  it[0x33] = 0;
  EXPECT_FALSE(AUD_ItPlayable(it.data(), (long)it.size()));

  // Samples said to be longer than the file.
  for (int i = 0; i < 2; ++i) {
    std::vector<unsigned char> longer = i ? s3m : xm;
    size_t lengthAt = i ? S3mRateAt(longer, 1) - 0x10 : XmFirstSampleLengthAt(longer);
    Put32(longer, lengthAt, (unsigned long)longer.size() + 1);
    EXPECT_FALSE(i ? AUD_S3mPlayable(longer.data(), (long)longer.size())
                   : AUD_XmPlayable(longer.data(), (long)longer.size()))
        << (i ? "S3M" : "XM");
  }
  // An instrument said to hold more samples than an XM instrument can.
  std::vector<unsigned char> crowded = xm;
  size_t instrument = XmFirstSampleLengthAt(crowded) - 263;  // the writer's instrument header
  crowded[instrument + 27] = 17;
  EXPECT_FALSE(AUD_XmPlayable(crowded.data(), (long)crowded.size()));

  std::vector<unsigned char> longIt = ItWithRate(8363);
  Put32(longIt, 0x100 + 0x30, 0x80000000ul);
  EXPECT_FALSE(AUD_ItPlayable(longIt.data(), (long)longIt.size()));

  // What is no module of the format, or is cut short, is left to DUMB.
  EXPECT_TRUE(AUD_S3mPlayable(s3m.data(), 0x70));
  EXPECT_TRUE(AUD_ItPlayable(s3m.data(), (long)s3m.size()));
  EXPECT_TRUE(AUD_XmPlayable(s3m.data(), (long)s3m.size()));
}

TEST(MusicModLoad, LoadersRefuseTheFileAndLoadTheSampleGame) {
  std::vector<unsigned char> s3m = ReadFile(GameFile("base/music/assault.s3m"));
  ASSERT_GT(s3m.size(), 1000u);
  Put32(s3m, S3mRateAt(s3m, 0), 0xffffdf55ul);  // -8363 as DUMB reads it
  std::string bad = WriteTemp(s3m);
  ASSERT_FALSE(bad.empty());
  EXPECT_EQ(AUD_LoadS3m(bad.c_str()), nullptr);
  unlink(bad.c_str());
  for (const char* file : {"base/music/menu.xm", "base/music/assault.s3m"}) {
    const std::string path = GameFile(file);
    DUH* duh = path.substr(path.size() - 3) == ".xm" ? AUD_LoadXm(path.c_str()) : AUD_LoadS3m(path.c_str());
    EXPECT_NE(duh, nullptr) << file;
    if (duh) unload_duh(duh);
  }
  EXPECT_EQ(AUD_LoadIt(GameFile("base/music/menu.xm").c_str()), nullptr);
  EXPECT_EQ(AUD_LoadMod(GameFile("base/music/no such file.mod").c_str()), nullptr);
}
