// Fuzz entry for the MP3 layer's decoding: the input is an MP3 file held in
// memory. A block that holds a stream is decoded once through, then looped
// and sought; none may crash or spin.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/music_mp3player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> block(data, data + size);  // exactly the input's bytes
  MP3P_Player* p = MP3P_Create(block.data(), (long)block.size());
  if (!p) return 0;
  if (MP3P_GetRate(p) <= 0) abort();
  std::vector<short> pcm(2 * 4096);
  for (int i = 0; i < 64 && MP3P_Decode(p, pcm.data(), 4096) == 4096; ++i) {
  }
  MP3P_Adjust(p, 255, 127, 1000, true);
  if (MP3P_Decode(p, pcm.data(), 4096) > 4096) abort();
  MP3P_SeekRelSecs(p, -5);
  MP3P_SeekRelSecs(p, 5);
  MP3P_Decode(p, pcm.data(), 4096);
  MP3P_Rewind(p);
  MP3P_Decode(p, pcm.data(), 4096);
  MP3P_Destroy(p);
  return 0;
}
