#include "bad_modules.h"

#include <cmath>
#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& d, size_t at, unsigned v) {
  d[at] = (uint8_t)v;
  d[at + 1] = (uint8_t)(v >> 8);
}
void Put32(std::vector<uint8_t>& d, size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) d[at + i] = (uint8_t)(v >> (8 * i));
}

const size_t kItOrders = 2;  // pattern 0, then the end mark
const size_t kItSampleTable = 0xc0 + kItOrders;
const size_t kItPatternTable = kItSampleTable + 4;
const size_t kItSampleHeader = kItPatternTable + 4;
const size_t kItSampleLength = 2000;

}  // namespace

std::vector<uint8_t> BadModules_TinyIt() {
  std::vector<uint8_t> d(kItSampleHeader + 0x50, 0);
  memcpy(&d[0], "IMPM", 4);
  memcpy(&d[4], "tiny", 4);
  Put16(d, 0x20, kItOrders);
  Put16(d, 0x22, 0);  // no instruments: the samples play directly
  Put16(d, 0x24, 1);
  Put16(d, 0x26, 1);
  Put16(d, 0x28, 0x0214);
  Put16(d, 0x2a, 0x0200);
  Put16(d, 0x2c, 1);  // stereo
  d[0x30] = 128;      // global volume
  d[0x31] = 48;       // mixing volume
  d[0x32] = 6;        // speed
  d[0x33] = 125;      // tempo
  d[0x34] = 128;
  for (int c = 0; c < 64; ++c) {
    d[0x40 + c] = c < 4 ? 32 : 0xa0;  // four channels on, the rest off
    d[0x80 + c] = 64;
  }
  d[0xc0] = 0;
  d[0xc1] = 255;
  Put32(d, kItSampleTable, kItSampleHeader);
  // The sample: 8-bit signed, looping.
  const size_t s = kItSampleHeader;
  memcpy(&d[s], "IMPS", 4);
  d[s + 0x11] = 64;
  d[s + 0x12] = 1 | 16;  // present, looping
  d[s + 0x13] = 64;
  d[s + 0x2e] = 1;  // signed
  Put32(d, s + 0x30, kItSampleLength);
  Put32(d, s + 0x34, 0);
  Put32(d, s + 0x38, kItSampleLength);
  Put32(d, s + 0x3c, 8363);
  Put32(d, s + 0x48, d.size());
  for (size_t i = 0; i < kItSampleLength; ++i)
    d.push_back((uint8_t)(int8_t)(100 * sin(i * 2 * M_PI / 40)));
  // The pattern: a note on each of the four channels every eight rows.
  Put32(d, kItPatternTable, d.size());
  std::vector<uint8_t> rows;
  for (int r = 0; r < 64; ++r) {
    if (r % 8 == 0)
      for (int c = 0; c < 4; ++c) {
        rows.push_back((uint8_t)(0x80 | (c + 1)));
        rows.push_back(3);  // note and sample
        rows.push_back((uint8_t)(48 + 4 * c + r / 8));
        rows.push_back(1);
      }
    rows.push_back(0);
  }
  const size_t p = d.size();
  d.resize(p + 8, 0);
  Put16(d, p, rows.size());
  Put16(d, p + 2, 64);
  d.insert(d.end(), rows.begin(), rows.end());
  return d;
}

std::vector<BadModule> BadModules_Make(const std::vector<uint8_t>& fourMod, const std::vector<uint8_t>& assaultS3m) {
  std::vector<BadModule> bad;
  if (fourMod.size() > 1084) {
    // Eight channels said, four stored: the library corrupts its heap.
    BadModule m{"flt8.mod", fourMod};
    memcpy(&m.bytes[1080], "FLT8", 4);
    bad.push_back(m);
  }
  if (assaultS3m.size() > 0x3b2) {
    // A pattern entry whose command byte is then 32: a crash in the first
    // run through the song.
    BadModule m{"command32.s3m", assaultS3m};
    m.bytes[0x3b2] = 0x80;
    bad.push_back(m);
  }
  // A sample said to be compressed and stereo: the library ends the program.
  BadModule it{"sampleflags.it", BadModules_TinyIt()};
  it.bytes[kItSampleHeader + 0x12] = 1 | 4 | 8;
  bad.push_back(it);
  return bad;
}
