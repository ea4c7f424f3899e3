// The message log: a dated log file, the on-screen list of recent lines and
// the console echo; centred game messages; the one-line status screen.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct MessageLine {
  std::string text;
  int colour = 0;      // Allegro packed colour
  int age = 0;         // whole seconds shown so far
  int lastSecond = 0;  // wall-clock second (0..59) of the last ageing
};

// The recent lines, oldest first, at most MessageLinesKept.
extern std::vector<MessageLine> MessageLines;
const int MessageLinesKept = 9;
// The game message showing, and its countdown (-1: none showing).
extern std::string GameMessageText;
extern int GameMessageCountdown;
// The log file, null unless OpenMessageLog succeeded.
extern FILE* MessageLogFile;

// Opens "MessageLog YYYY-MM-DD.txt" (today, UTC) in the working folder for appending.
void OpenMessageLog();
void CloseMessageLog();

// Builds the message (at most 511 characters) and writes it to the log file,
// the on-screen list and the console. Nothing is read as a format twice.
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Caps the lines LogMessage writes while it lives (one script statement's):
// past the limit they are dropped, and counted. Quotas nest; the innermost
// one counts.
class MessageLogQuota {
 public:
  explicit MessageLogQuota(int limit);
  ~MessageLogQuota();
  MessageLogQuota(const MessageLogQuota&) = delete;
  MessageLogQuota& operator=(const MessageLogQuota&) = delete;
  int Dropped() const { return dropped; }
  // Counts one line: false when it is to be dropped.
  bool Take();

 private:
  int left;
  int dropped = 0;
  MessageLogQuota* outer;
};

// A centred message with a sound (-1: none) for 6 to 7 seconds; the same text
// again while it shows does nothing. At most 255 characters.
void GameMessage(int sound, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Plays a game message's sound; the sound effects hand theirs in at start-up.
extern void (*GameMessageSoundPlayer)(int sound);
// Once a frame inside 2D mode: the game message and the recent lines.
void DrawMessages();
// One centred line on an empty screen, shown at once. Nothing while the
// toolkit's screen is down.
void ShowStatusScreen(const char* format, ...) __attribute__((format(printf, 1, 2)));
