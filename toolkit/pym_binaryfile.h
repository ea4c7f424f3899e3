// Binary files of the game's own formats: a 36-byte header naming the kind
// of file and its version, then typed little-endian fields one after another.
#pragma once
#include <cstdio>
#include <string>

#include "platform/plat_replacefile.h"

struct BITMAP;

class PYM_BinaryFile {
 public:
  bool OpenForReading = false;
  bool OpenForWriting = false;
  std::string LastError;  // never cleared by a later success
  FILE* Stream = nullptr;
  int Version = -1;       // version of the last accepted header
  // Set when a field read ran past the end of the file or held a size that
  // cannot be right, or when a write did not go out; LastError says which.
  // Open and Create clear it.
  bool Failed = false;

  PYM_BinaryFile() = default;
  ~PYM_BinaryFile();
  PYM_BinaryFile(const PYM_BinaryFile&) = delete;
  PYM_BinaryFile& operator=(const PYM_BinaryFile&) = delete;

  // Paths are in the game's form; they are made native here.
  bool Open(const char* path);    // "rb"; a folder is refused
  bool Create(const char* path);  // "wb": an existing file is emptied
  // Like Create, but the fields go to a temporary file beside path (beside
  // the file a link names, so the link stays), and only Commit puts it in
  // that file's place. Until then path is left alone. A read-only target,
  // or one that is no regular file, is refused.
  bool CreateReplacing(const char* path);
  // Flushes, syncs and closes the temporary file and renames it over the
  // target. False (with LastError) when any write, the close or the rename
  // failed; the temporary file is then removed and the target untouched.
  bool Commit();
  // Closes the stream. A replacing write that was not committed is thrown
  // away. False when the close of a written file failed or a write had.
  bool Close();

  // False when the text is longer than 31 characters: nothing is written.
  bool WriteHeader(const char* text, int version);
  // 1 accepted, 2 invalid file, 3 obsolete version, 4 advanced version.
  int ReadHeader(const char* expected, int currentVersion, const char* name, bool acceptOlder);

  // The writes return false when the bytes did not go out (Failed is then set).
  bool WriteString(const char* text);  // null writes length 0; over 32767 bytes is refused
  bool WriteInt32(int value);
  bool WriteInt16(short value);
  bool WriteInt8(char value);
  bool WriteBool(bool value);
  bool WriteBitmap(BITMAP* bitmap);

  // Past the end of the file these give 0, false or "" and set Failed.
  std::string ReadStdString();
  int ReadInt32();
  short ReadInt16();
  char ReadInt8();
  bool ReadBool();  // true only for the byte 1
  // Reads a stored image into the target at the same x, y, dropping pixels
  // outside it; stops at the end of the file. False when the image was not
  // read whole.
  bool ReadBitmap(BITMAP* target);

 private:
  std::string path_;      // as given, for messages
  PLAT_ReplacingFile replacing_;  // a replacing write's temporary file and target

  bool ReadBytes(void* out, size_t count);
  bool WriteBytes(const void* data, size_t count);
  void Fail(const std::string& text);
  void DiscardTemp();
};
