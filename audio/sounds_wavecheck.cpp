#include "audio/sounds_wavecheck.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/plat_openfile.h"
#include "platform/plat_path.h"

// Allegro's WAV loader reads chunk after chunk to the end of the file, with
// no padding between them: each "fmt " chunk sets the format, each "data"
// chunk makes a new sample of the length it claims (dropping the one before
// it) and other chunks are skipped, by their length read as a signed number. It believes the rate, the length and the
// chunk sizes, so those are checked here first, along the same walk.

namespace {

// Reads n bytes at an offset; false when the file has fewer.
using ReadAt = std::function<bool(uint64_t at, uint8_t* out, size_t n)>;

uint32_t Le16(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The file changed under the check.
bool Unreadable(std::string* why) { return Refuse(why, "it cannot be read"); }

std::string Num(uint64_t v) { return std::to_string(v); }

bool CheckWave(const ReadAt& read, uint64_t size, std::string* why) {
  uint8_t head[16];
  if (!read(0, head, 12) || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
    return Refuse(why, "it is not a RIFF WAVE file");
  bool haveFormat = false, haveData = false;
  uint32_t frame = 0;  // bytes a sample frame
  uint64_t at = 12;
  while (size - at >= 4) {
    uint8_t id[4];
    if (!read(at, id, 4)) return Unreadable(why);
    at += 4;
    const bool format = memcmp(id, "fmt ", 4) == 0, data = memcmp(id, "data", 4) == 0;
    if (size - at < 4) {
      if (format || data) return Refuse(why, "it ends inside a chunk's header");
      break;
    }
    if (!read(at, head, 4)) return Unreadable(why);
    at += 4;
    const uint64_t length = Le32(head), left = size - at;
    if (format) {
      if (haveFormat) return Refuse(why, "it has a second format chunk");
      if (length < 16 || length > left)
        return Refuse(why, "its format chunk is not 16 bytes or more within the file");
      if (!read(at, head, 16)) return Unreadable(why);
      const uint32_t tag = Le16(head), channels = Le16(head + 2), rate = Le32(head + 4),
                     bits = Le16(head + 14);
      if (tag != 1) return Refuse(why, "its format " + Num(tag) + " is not plain PCM");
      if (channels != 1 && channels != 2)
        return Refuse(why, "it has " + Num(channels) + " channels, not 1 or 2");
      if (rate < AUD_MinWaveRate || rate > AUD_MaxWaveRate)
        return Refuse(why, "its sample rate " + Num(rate) + " Hz is outside " +
                               Num(AUD_MinWaveRate) + " to " + Num(AUD_MaxWaveRate) + " Hz");
      if (bits != 8 && bits != 16)
        return Refuse(why, "it has " + Num(bits) + " bits a sample, not 8 or 16");
      haveFormat = true;
      frame = channels * bits / 8;
    } else if (data) {
      if (haveData) return Refuse(why, "it has a second data chunk");
      if (!haveFormat) return Refuse(why, "its data comes before its format chunk");
      if (length > left)
        return Refuse(why, "its data claims " + Num(length) + " bytes where the file holds " +
                               Num(left));
      if (length == 0) return Refuse(why, "its data holds no sound");
      if (length % frame != 0) return Refuse(why, "its data is not a whole number of samples");
      haveData = true;
    } else if (length > 0x7fffffff) {
      continue;  // negative to Allegro: it skips nothing
    } else if (length > left) {
      break;  // Allegro skips to the end of the file
    }
    at += length;
  }
  if (!haveFormat) return Refuse(why, "it has no format chunk");
  if (!haveData) return Refuse(why, "it has no data chunk");
  return true;
}

}  // namespace

bool AUD_CheckWaveBytes(const uint8_t* data, size_t size, std::string* why) {
  ReadAt read = [&](uint64_t at, uint8_t* out, size_t n) {
    if (at > size || n > size - at) return false;
    memcpy(out, data + at, n);
    return true;
  };
  return CheckWave(read, size, why);
}

bool AUD_CheckWaveFile(const char* path, std::string* why) {
  std::string native = PLAT_NativePath(path ? path : "");
  if (strcasecmp(PLAT_GetExtension(native).c_str(), "wav") != 0) return true;
  uint64_t size = 0;
  std::string reason;
  FILE* f = PLAT_OpenRegularFile(native, &size, &reason);
  if (!f) return Refuse(why, reason);
  ReadAt read = [&](uint64_t at, uint8_t* out, size_t n) {
    return at + n <= size && fseeko(f, (off_t)at, SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
  };
  bool ok = CheckWave(read, size, why);
  std::fclose(f);
  return ok;
}
