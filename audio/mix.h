// The mix: how much of the sound card's range each kind of sound may take.
//
// Allegro adds its voices up and cuts the sum off at full scale. By default
// it halves every voice, so that one centred sample cannot clip: two loud
// ones still do, and a tune can never reach more than half the range, which
// made the module renderer run hot into its own 16-bit limit. The game
// instead has Allegro play each voice as it is (AUD_InitAudio) and gives
// each kind its share here: music at full volume peaks well below the top,
// and the many effects of a fight (blasts, shots and every engine in
// hearing) fit in what is left.
#pragma once

// The music at MusicVolume 255, as a part of full scale: the module renderer
// renders at this gain and its stream plays at full, an MP3's stream voice
// plays at this part of its volume.
const float AUD_MusicShare = 0.42f;
// An effect at volume 255, as a part of full scale.
const float AUD_EffectShare = 0.25f;

// The Allegro voice volume (0..255) that plays a share of volume (0..255).
inline int AUD_ShareOfVolume(int volume, float share) {
  if (volume <= 0) return 0;
  int v = (int)((float)(volume > 255 ? 255 : volume) * share + 0.5f);
  return v < 1 ? 1 : v;
}
