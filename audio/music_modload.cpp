#include "audio/music_modload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// DUMB's loaders read through its standard files; registering them twice is
// harmless, forgetting it is not.
void RegisterDumbFiles() {
  static std::once_flag once;
  std::call_once(once, [] {
    dumb_register_stdfiles();
    atexit(dumb_exit);
  });
}

unsigned U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long U32(const unsigned char* p) {
  return (unsigned long)p[0] | ((unsigned long)p[1] << 8) | ((unsigned long)p[2] << 16) | ((unsigned long)p[3] << 24);
}
bool RateOk(unsigned long rate) { return rate <= (unsigned long)kModuleMaxSampleRate; }

// The file's first bytes, at most limit of them.
std::vector<unsigned char> ReadHead(const char* path, long limit) {
  std::vector<unsigned char> bytes;
  FILE* f = fopen(path, "rb");
  if (!f) return bytes;
  unsigned char chunk[65536];
  size_t n;
  while ((long)bytes.size() < limit && (n = fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  fclose(f);
  return bytes;
}

const long kHeadLimit = 64L << 20;  // headers lie near the start of any real module

}  // namespace

bool AUD_S3mPlayable(const unsigned char* d, long size) {
  if (!d || size < 0x60 || memcmp(d + 0x2c, "SCRM", 4) != 0) return true;
  if (d[0x32] == 0) return false;  // initial tempo
  const long orders = U16(d + 0x20), instruments = U16(d + 0x22);
  const long table = 0x60 + orders;
  for (long i = 0; i < instruments; ++i) {
    if (table + 2 * i + 2 > size) break;
    const long at = (long)U16(d + table + 2 * i) * 16;
    if (at + 0x24 > size) continue;
    if (d[at] != 1) continue;
    if (!RateOk(U32(d + at + 0x20))) return false;
    // Samples are stored whole: one longer than the file is a lie that
    // DUMB would allocate for.
    const unsigned long bytes = U32(d + at + 0x10) * ((d[at + 0x1f] & 4) ? 2 : 1) * ((d[at + 0x1f] & 2) ? 2 : 1);
    if (bytes > (unsigned long)size) return false;
  }
  return true;
}

bool AUD_XmPlayable(const unsigned char* d, long size) {
  if (!d || size < 0x50 || memcmp(d, "Extended Module: ", 17) != 0) return true;
  if (d[0x4e] == 0) return false;  // DUMB keeps the low byte of the initial tempo
  // DUMB takes the whole 16-bit speed: tens of thousands of ticks a row make
  // its run through the song at load last for minutes.
  if (U16(d + 0x4c) > 255) return false;
  // Sample lengths: the samples are stored whole, so none is longer than the
  // file. Walk the patterns to the instruments; a walk that leaves the file
  // has nothing more to check.
  const unsigned long end = (unsigned long)size;
  unsigned long at = 60 + U32(d + 0x3c);
  const unsigned patterns = U16(d + 0x46), instruments = U16(d + 0x48);
  for (unsigned i = 0; i < patterns; ++i) {
    if (at > end || end - at < 9) return true;
    at += U32(d + at) + U16(d + at + 7);
  }
  for (unsigned i = 0; i < instruments; ++i) {
    if (at > end || end - at < 33) return true;
    const unsigned long header = U32(d + at);
    const unsigned samples = U16(d + at + 27);
    if (samples > 16) return false;  // more than an instrument can have
    const unsigned long sampleHeader = samples ? U32(d + at + 29) : 0;
    if (header > end - at) return true;
    at += header;
    unsigned long data = 0;
    for (unsigned k = 0; k < samples; ++k) {
      if (at > end || end - at < 4) return true;
      const unsigned long length = U32(d + at);
      if (length > end) return false;
      data += length;
      if (sampleHeader > end - at) return true;
      at += sampleHeader;
    }
    if (data > end - at) return true;
    at += data;
  }
  return true;
}

bool AUD_ItPlayable(const unsigned char* d, long size) {
  if (!d || size < 0xc0 || memcmp(d, "IMPM", 4) != 0) return true;
  if (d[0x33] == 0) return false;  // initial tempo
  const long orders = U16(d + 0x20), instruments = U16(d + 0x22), samples = U16(d + 0x24);
  const long table = 0xc0 + orders + 4 * instruments;
  for (long i = 0; i < samples; ++i) {
    if (table + 4 * i + 4 > size) break;
    const unsigned long at = U32(d + table + 4 * i);
    if (at + 0x40 > (unsigned long)size) continue;
    if (memcmp(d + at, "IMPS", 4) != 0) continue;
    if (!RateOk(U32(d + at + 0x3c))) return false;
    // Compressed samples take at least a bit a sample.
    const unsigned long bytes = U32(d + at + 0x30) * ((d[at + 0x12] & 2) ? 2 : 1);
    if (bytes / 16 > (unsigned long)size) return false;
  }
  return true;
}

DUH* AUD_LoadIt(const char* path) {
  RegisterDumbFiles();
  std::vector<unsigned char> head = ReadHead(path, kHeadLimit);
  if (!AUD_ItPlayable(head.data(), (long)head.size())) return nullptr;
  return dumb_load_it(path);
}

DUH* AUD_LoadXm(const char* path) {
  RegisterDumbFiles();
  std::vector<unsigned char> head = ReadHead(path, kHeadLimit);
  if (!AUD_XmPlayable(head.data(), (long)head.size())) return nullptr;
  return dumb_load_xm(path);
}

DUH* AUD_LoadS3m(const char* path) {
  RegisterDumbFiles();
  std::vector<unsigned char> head = ReadHead(path, kHeadLimit);
  if (!AUD_S3mPlayable(head.data(), (long)head.size())) return nullptr;
  return dumb_load_s3m(path);
}

DUH* AUD_LoadMod(const char* path) {
  RegisterDumbFiles();
  return dumb_load_mod(path);
}
