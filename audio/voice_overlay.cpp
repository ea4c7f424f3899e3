// The voice overlay: one line per voice, in two columns.
#include <allegro.h>

#include "audio/sounds.h"
#include "audio/voices.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"

void AUD_DrawVoiceDebug() {
  if (!AUD_SoundEnabled) return;
  std::vector<std::string> lines = AUD_VoiceDebugLines();
  const int step = PYM_FontHeight(PYM_FontStandard) + 1;
  int x = 5, y = 60;
  for (int i = 0; i < (int)lines.size(); ++i) {
    if (i == AUD_VoiceCount / 2) {
      x = SCREEN_W / 2;
      y = 5;
    }
    // Passed through %s because a tag may itself contain a percent sign.
    PYM_TextPrintf(x, y, PYM_ColourWhite, "%s", lines[(size_t)i].c_str());
    y += step;
  }
}
