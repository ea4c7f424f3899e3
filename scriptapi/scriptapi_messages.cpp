// Messages, dialogs, sound and music, and the end of the level. Every text a
// script passes is shown as it stands, never read as a format.
#include <cstring>

#include "audio/music.h"
#include "services/messagelog.h"
#include "audio/sounds.h"
#include "audio/voices.h"
#include "scriptapi/scriptapi.h"
#include "script/scriptlimits.h"
#include "script/scriptqueue.h"
#include "script/scripttext.h"
#include "toolkit/pym_dialogs.h"

// The edit buffer of the string input box: 511 characters and the end.
static const int kInputBufferSize = 512;

// The interface sound "interface\message".
static int MessageSound() { return InterfaceSounds[AUD_SOUND_MESSAGE]; }

// The modal boxes wait for the player: that time is not the script's. A
// statement opens a limited number; past it, or when the program is closing,
// the box does not open and the statement is stopped.

void SC_MessageBox(const ScriptString& text) {
  ScriptModalBox box;
  if (box.MayOpen()) PYM_MessageBox("%s", SC_ScriptText(text).c_str());
}

void SC_GameMessage(const ScriptString& text) {
  GameMessage(MessageSound(), "%s", SC_ScriptText(text).c_str());
}

void SC_GameMessageSound(int soundNumber, const ScriptString& text) {
  GameMessage(soundNumber, "%s", SC_ScriptText(text).c_str());
}

void SC_ConsoleMessage(const ScriptString& text) {
  LogMessage("%s", SC_ScriptText(text).c_str());
}

int SC_ClampInputLength(int maxLen) {
  if (maxLen < 1) return 1;
  if (maxLen > kInputBufferSize - 1) return kInputBufferSize - 1;
  return maxLen;
}

int SC_StringInputBox(ScriptString& str, int maxLen, const ScriptString& caption) {
  std::string text = SC_ScriptText(str);
  char buffer[kInputBufferSize];
  size_t n = text.size() < sizeof buffer - 1 ? text.size() : sizeof buffer - 1;
  memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  std::string prompt = SC_ScriptText(caption);
  ScriptModalBox box;
  if (!box.MayOpen() || !PYM_TextInputBox(buffer, SC_ClampInputLength(maxLen), "%s", prompt.c_str()))
    return 0;  // cancelled: the script's text stays exactly as it was
  SC_SetScriptText(str, buffer);
  return 1;
}

int SC_ConfirmBox(const ScriptString& caption) {
  ScriptModalBox box;
  return box.MayOpen() ? PYM_YesNoBox(0, "%s", SC_ScriptText(caption).c_str()) : 0;
}

void SC_PlaySound(int soundNumber) { AUD_PlaySound(soundNumber); }

int SC_GetSoundNumber(const ScriptString& effectName) {
  return AUD_GetSoundNumberForName(SC_ScriptText(effectName).c_str());
}

// The script's y is the world's z.
void SC_PlayDirectionalSound(int soundNumber, int x, int y, const ScriptString& instanceId) {
  AUD_PlayDirectionalSample(soundNumber, x, y, SC_ScriptText(instanceId).c_str());
}

void SC_PlayMusic(const ScriptString& musicFileName) {
  AUD_PlayMusic(SC_ScriptText(musicFileName).c_str());
}
void SC_MusicSeekToStart() { AUD_MusicSeekToStart(); }
void SC_StopMusic() { AUD_StopMusic(); }
void SC_TogglePauseMusic() { AUD_TogglePauseMusic(); }

void SC_EndLevel() { SC_LevelComplete = true; }
