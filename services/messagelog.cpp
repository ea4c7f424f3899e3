/*
 * Formats each message once and sends the finished text to the log file, the list of recent lines
 * and the console. A game message is logged the same way and also kept on its own until its
 * countdown runs out. DrawMessages ages both by noticing that the wall-clock second has changed,
 * so they age only while it is being called. A MessageLogQuota caps LogMessage through a file-wide
 * pointer to the innermost one.
 */
#include "services/messagelog.h"

#include <allegro.h>

#include <cstdarg>

#include "services/console.h"
#include "toolkit/pym_colours.h"
#include "toolkit/pym_draw.h"
#include "toolkit/pym_init.h"
#include "toolkit/pym_timer.h"

std::vector<MessageLine> MessageLines;
std::string GameMessageText;
int GameMessageCountdown = -1;
FILE* MessageLogFile = nullptr;

// The wall-clock second at which GameMessageCountdown last moved.
static int gameMessageSecond = 0;
static const int kGameMessageSeconds = 6;
static const int kLineSeconds = 12;

void (*GameMessageSoundPlayer)(int sound) = nullptr;

void OpenMessageLog() {
  if (MessageLogFile) return;  // one handle for the run
  PYM_TimeStamp now;
  PYM_GetTimeStamp(&now);
  char name[64];
  snprintf(name, sizeof name, "MessageLog %04d-%02d-%02d.txt", now.year, now.month, now.day);
  // Append mode keeps the lines of earlier runs on the same day. On failure the handle stays null
  // and LogMessage skips the file.
  MessageLogFile = fopen(name, "a+");
}

void CloseMessageLog() {
  if (!MessageLogFile) return;
  fclose(MessageLogFile);
  MessageLogFile = nullptr;
}

static MessageLogQuota* activeQuota = nullptr;

// Each quota remembers the one it displaces and its destructor puts that one back, so quotas must
// end in the reverse order of their creation, as locals do.
MessageLogQuota::MessageLogQuota(int limit) : left(limit), outer(activeQuota) { activeQuota = this; }

MessageLogQuota::~MessageLogQuota() { activeQuota = outer; }

// With a limit of 2 the first two calls return true, and the third returns false and makes dropped
// 1. The outer quota is not charged.
bool MessageLogQuota::Take() {
  if (left <= 0) {
    ++dropped;
    return false;
  }
  --left;
  return true;
}

void LogMessage(const char* format, ...) {
  // Tested before any formatting, so a dropped line reaches none of the outputs.
  if (activeQuota && !activeQuota->Take()) return;
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);

  PYM_TimeStamp now;
  PYM_GetTimeStamp(&now);
  if (MessageLogFile) {
    fprintf(MessageLogFile, "%02d/%02d/%02d - %02d:%02d:%02d: %s\n", now.day, now.month, now.year,
            now.hour, now.minute, now.second, text);
    // Flushed line by line, so the last messages are not left in the stream's buffer if the
    // program dies.
    fflush(MessageLogFile);
  }

  // An empty format still gets its time stamp in the file, but takes up no line on the screen or
  // in the console.
  if (PYM_Initialised && format[0] != '\0') {
    MessageLine line;
    line.text = text;
    line.colour = PYM_ColourWhite;
    line.age = 0;
    line.lastSecond = now.second;
    MessageLines.push_back(line);
    if ((int)MessageLines.size() > MessageLinesKept)
      MessageLines.erase(MessageLines.begin(), MessageLines.end() - MessageLinesKept);
    Console_Printf("%s", text);
  }
}

void GameMessage(int sound, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);

  // Compared after the cut to 255 characters. A repeat neither plays the sound, nor logs, nor
  // restarts the countdown.
  if (GameMessageCountdown != -1 && GameMessageText == text) return;
  GameMessageText = text;
  if (sound != -1 && GameMessageSoundPlayer) GameMessageSoundPlayer(sound);
  LogMessage("%s", text);
  PYM_TimeStamp now;
  PYM_GetTimeStamp(&now);
  // Counting from 6 down to -1 takes seven changes of the second. The first may come at once,
  // which gives the 6 to 7 seconds.
  GameMessageCountdown = kGameMessageSeconds;
  gameMessageSecond = now.second;
}

void DrawMessages() {
  if (GameMessageCountdown >= 0) {
    PYM_TimeStamp now;
    PYM_GetTimeStamp(&now);
    if (now.second != gameMessageSecond) {
      --GameMessageCountdown;
      gameMessageSecond = now.second;
    }
    const char* text = GameMessageText.c_str();
    int x = (SCREEN_W - PYM_TextWidth(PYM_FontStandard, text)) / 2 - 2;
    PYM_AddHint(x, SCREEN_H / 4, "%s", text);
  }

  int h = PYM_FontHeight(PYM_FontStandard);
  int top = SCREEN_H - 10 * (h + 6);
  for (size_t i = 0; i < MessageLines.size();) {
    MessageLine& line = MessageLines[i];
    PYM_TimeStamp now;
    PYM_GetTimeStamp(&now);
    if (now.second != line.lastSecond) {
      ++line.age;
      line.lastSecond = now.second;
    }
    PYM_DrawText(PYM_FontStandard, 3, top + (int)i * h, line.colour, line.text.c_str());
    // A line goes when its age reaches 13, having been drawn a last time just above.
    if (line.age > kLineSeconds)
      MessageLines.erase(MessageLines.begin() + (long)i);  // the next line takes this index
    else
      ++i;
  }

  int n = (int)MessageLines.size();
  if (n > 0) {
    int bottom = top + n * h;
    PYM_DrawLine(1, top, 1, bottom, PYM_ColourGreen, 255);
    PYM_DrawLine(1, top, 3, top, PYM_ColourGreen, 255);
    PYM_DrawLine(1, bottom, 3, bottom, PYM_ColourGreen, 255);
  }
}

void ShowStatusScreen(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (!PYM_Initialised) return;  // no screen to show it on

  PYM_ClearScreen(PYM_ColourBlack);
  PYM_Begin2D();
  int x = (SCREEN_W - PYM_TextWidth(PYM_FontTiny, text)) / 2;
  PYM_DrawText(PYM_FontTiny, x, SCREEN_H / 2, PYM_ColourWhite, text);
  PYM_End2D(0);
  PYM_Flip();
}
