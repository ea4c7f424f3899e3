/*
 * Encodes the song as XM in memory, has DUMB load it, and renders it in chunks of at most 4096
 * frames.
 */
#include "musicgen_render.h"

#include <dumb.h>

std::vector<int16_t> MG_RenderXm(const Song& song, int rate) {
  std::vector<uint8_t> xm = MG_WriteXm(song);
  DUMBFILE* f = dumbfile_open_memory((const char*)xm.data(), (long)xm.size());
  DUH* duh = f ? dumb_read_xm(f) : nullptr;
  if (f) dumbfile_close(f);
  std::vector<int16_t> pcm;
  if (!duh) return pcm;
  // DUMB counts time in 1/65536 second: 655360 units are 10 seconds, or 441000 frames at 44100 Hz.
  long frames = (long)((double)duh_get_length(duh) * rate / 65536.0);
  DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 2, 0);
  pcm.resize((size_t)frames * 2);
  long done = 0;
  while (sr && done < frames) {
    long n = duh_render(sr, 16, 0, 1.0f, 65536.0f / rate, frames - done > 4096 ? 4096 : frames - done,
                        pcm.data() + done * 2);
    if (n <= 0) break;
    done += n;
  }
  // Trims to what was rendered; without a renderer that is nothing.
  pcm.resize((size_t)done * 2);
  if (sr) duh_end_sigrenderer(sr);
  unload_duh(duh);
  return pcm;
}
