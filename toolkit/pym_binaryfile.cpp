/*
 * Reads and writes typed fields through one stdio stream, putting integers together byte by byte
 * so that the host's byte order does not matter. The typed methods go through ReadBytes and
 * WriteBytes, which share the Failed flag: after the first failure, further reads give zeros and
 * further writes do nothing. A caller can therefore handle a run of fields and check once at the
 * end. A replacing write must finish with Commit, because Close discards it.
 */
#include "toolkit/pym_binaryfile.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/plat_path.h"
#include "platform/plat_replacefile.h"

// With the four version bytes this makes up the 36-byte header.
static const size_t kHeaderTextSize = 32;
// The length is stored as a signed 16-bit number, whose largest value is 32767.
static const size_t kMaxStringLength = 32767;

PYM_BinaryFile::~PYM_BinaryFile() { Close(); }

// Keeps the first message, since later failures usually follow from the first.
void PYM_BinaryFile::Fail(const std::string& text) {
  if (!Failed) LastError = text;
  Failed = true;
}

void PYM_BinaryFile::DiscardTemp() { PLAT_DiscardReplacing(&replacing_); }

// Closes whatever was open first, which also throws away a replacing write that was not committed.
bool PYM_BinaryFile::Open(const char* path) {
  Close();
  path_ = path;
  Failed = false;
  std::string native = PLAT_NativePath(path);
  FILE* f = fopen(native.c_str(), "rb");
  if (!f) {
    LastError = std::string("Unable to open ") + path;
    return false;
  }
  // On some systems fopen succeeds on a folder when reading, and only the later reads fail, so the
  // type is checked here.
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    fclose(f);
    LastError = std::string("Unable to open ") + path + " (a folder, not a file)";
    return false;
  }
  Stream = f;
  OpenForReading = true;
  return true;
}

bool PYM_BinaryFile::Create(const char* path) {
  Close();
  path_ = path;
  Failed = false;
  std::string native = PLAT_NativePath(path);
  FILE* f = fopen(native.c_str(), "wb");
  if (!f) {
    LastError = std::string("Unable to create ") + path;
    return false;
  }
  Stream = f;
  OpenForWriting = true;
  return true;
}

bool PYM_BinaryFile::CreateReplacing(const char* path) {
  Close();
  path_ = path;
  Failed = false;
  std::string why;
  if (!PLAT_OpenReplacing(PLAT_NativePath(path), &replacing_, &why)) {
    LastError = std::string("Unable to create ") + path + " (" + why + ")";
    return false;
  }
  // Until fdopen succeeds the descriptor still belongs to replacing_, so the failure path below
  // hands it back through PLAT_DiscardReplacing.
  FILE* f = fdopen(replacing_.fd, "wb");
  if (!f) {
    PLAT_DiscardReplacing(&replacing_);
    LastError = std::string("Unable to create ") + path;
    return false;
  }
  replacing_.fd = -1;  // the stream owns it now
  Stream = f;
  OpenForWriting = true;
  return true;
}

// The order matters: the data is flushed to the system, synced to disk and closed before the
// rename, so the target is not replaced by a file whose contents are still on their way.
bool PYM_BinaryFile::Commit() {
  // A plain Create leaves no temporary name, so Commit refuses it.
  if (!OpenForWriting || replacing_.temp.empty()) {
    Fail("Commit: No replacing write is open");
    return false;
  }
  // One failed field write earlier is enough to stop the replacement, even if the flush and the
  // close succeed.
  bool ok = !Failed;
  if (fflush(Stream) != 0) ok = false;
  if (ok && fsync(fileno(Stream)) != 0) ok = false;
  // Runs even after a failure, because the stream has to be released either way.
  if (fclose(Stream) != 0) ok = false;
  Stream = nullptr;
  OpenForReading = OpenForWriting = false;
  if (!ok) {
    Fail("Unable to write " + path_);
    DiscardTemp();
    return false;
  }
  std::string why;
  if (!PLAT_CommitReplacing(&replacing_, &why)) {
    Fail("Unable to replace " + path_ + " (" + why + ")");
    return false;
  }
  return true;
}

// May be called repeatedly. After Commit both open flags are clear, so it returns at once and the
// destructor does no further work.
bool PYM_BinaryFile::Close() {
  if (!OpenForReading && !OpenForWriting) return true;
  bool ok = true;
  // fclose writes out buffered data, so its failure can mean lost bytes. It counts only for a file
  // being written.
  if (Stream && fclose(Stream) != 0 && OpenForWriting) {
    Fail("Unable to write " + path_);
    ok = false;
  }
  if (OpenForWriting && Failed) ok = false;
  Stream = nullptr;
  OpenForReading = OpenForWriting = false;
  DiscardTemp();
  return ok;
}

// Fills the whole buffer with zeros on failure, even when part of the data arrived, so callers
// never see uninitialised or half-read values.
bool PYM_BinaryFile::ReadBytes(void* out, size_t count) {
  if (Failed && OpenForReading) {
    memset(out, 0, count);
    return false;
  }
  if (!Stream || fread(out, 1, count, Stream) != count) {
    memset(out, 0, count);
    Fail(path_ + " ends too early");
    return false;
  }
  return true;
}

bool PYM_BinaryFile::WriteBytes(const void* data, size_t count) {
  if (Failed) return false;
  if (!Stream || fwrite(data, 1, count, Stream) != count) {
    Fail("Unable to write " + path_);
    return false;
  }
  return true;
}

bool PYM_BinaryFile::WriteHeader(const char* text, int version) {
  size_t n = strlen(text);
  if (n >= kHeaderTextSize) {
    LastError = "WriteHeader: File header too long";
    return false;
  }
  // Zero filled, so a text of at most 31 characters is always followed by the NUL that ReadHeader
  // looks for.
  unsigned char header[kHeaderTextSize] = {};
  memcpy(header, text, n);
  if (!WriteBytes(header, sizeof header)) return false;
  return WriteInt32(version);
}

// Reports through its return code and LastError and leaves Failed alone. With currentVersion 5, a
// stored 5 gives 1, a stored 6 gives 4, and a stored 4 gives 3, or 1 when acceptOlder is set.
// Version changes only when the header is accepted.
int PYM_BinaryFile::ReadHeader(const char* expected, int currentVersion, const char* name,
                               bool acceptOlder) {
  std::string who = name;
  char stored[kHeaderTextSize];
  if (!Stream || fread(stored, 1, sizeof stored, Stream) != sizeof stored) {
    LastError = who + " is an invalid file";
    return 2;
  }
  // The stored text must end inside its 32 bytes.
  const void* nul = memchr(stored, 0, sizeof stored);
  if (!nul || strcmp(stored, expected) != 0) {
    LastError = who + " is an invalid file";
    return 2;
  }
  unsigned char b[4];
  if (fread(b, 1, 4, Stream) != 4) {
    LastError = who + " is an invalid file (it ends inside its header)";
    return 2;
  }
  int v = (int)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
                ((uint32_t)b[3] << 24));
  if (!acceptOlder && v < currentVersion) {
    LastError = who + " is an obselete file version";
    return 3;
  }
  if (v <= currentVersion) {
    Version = v;
    return 1;
  }
  LastError = who + " is an advanced file version";
  return 4;
}

// Stores a 16-bit length and then the bytes without a terminator: "ab" becomes 2, 0, 'a', 'b'.
bool PYM_BinaryFile::WriteString(const char* text) {
  size_t n = text ? strlen(text) : 0;
  if (n > kMaxStringLength) {
    Fail("WriteString: Text too long to store (more than 32767 bytes)");
    return false;
  }
  if (!WriteInt16((short)n)) return false;
  return n == 0 || WriteBytes(text, n);
}

// Lowest byte first: 0x01020304 goes out as 4, 3, 2, 1.
bool PYM_BinaryFile::WriteInt32(int value) {
  uint32_t u = (uint32_t)value;
  unsigned char b[4] = {(unsigned char)(u & 255), (unsigned char)((u >> 8) & 255),
                        (unsigned char)((u >> 16) & 255), (unsigned char)((u >> 24) & 255)};
  return WriteBytes(b, 4);
}

bool PYM_BinaryFile::WriteInt16(short value) {
  uint16_t u = (uint16_t)value;
  unsigned char b[2] = {(unsigned char)(u & 255), (unsigned char)((u >> 8) & 255)};
  return WriteBytes(b, 2);
}

bool PYM_BinaryFile::WriteInt8(char value) {
  unsigned char b = (unsigned char)value;
  return WriteBytes(&b, 1);
}

bool PYM_BinaryFile::WriteBool(bool value) { return WriteInt8(value ? 1 : 0); }

// Stores width and height, then rows from the top with three bytes (red, green, blue) per pixel
// and no padding. A 2 by 2 bitmap takes 8 + 12 = 20 bytes.
bool PYM_BinaryFile::WriteBitmap(BITMAP* bitmap) {
  if (!bitmap) {
    Fail("WriteBitmap: No bitmap to write");
    return false;
  }
  if (!WriteInt32(bitmap->w) || !WriteInt32(bitmap->h)) return false;
  // The bitmap's own depth is used to unpack its pixels, as it may differ from the screen's.
  int depth = bitmap_color_depth(bitmap);
  std::string row((size_t)bitmap->w * 3, '\0');
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      int c = getpixel(bitmap, x, y);
      row[(size_t)x * 3] = (char)getr_depth(depth, c);
      row[(size_t)x * 3 + 1] = (char)getg_depth(depth, c);
      row[(size_t)x * 3 + 2] = (char)getb_depth(depth, c);
    }
    if (!WriteBytes(row.data(), row.size())) return false;
  }
  return true;
}

std::string PYM_BinaryFile::ReadStdString() {
  short n = ReadInt16();
  // Also covers a length that could not be read, since ReadInt16 then gives 0.
  if (n == 0) return std::string();
  if (n < 0) {
    Fail(path_ + " holds a text of negative length");
    return std::string();
  }
  char* buffer = new (std::nothrow) char[(size_t)n + 1];
  if (!buffer) {
    LastError = "ReadStdString: Unable to allocate temp buffer";
    return std::string();
  }
  if (!ReadBytes(buffer, (size_t)n)) {
    delete[] buffer;
    return std::string();
  }
  buffer[n] = 0;
  // Built with an explicit length, so a NUL inside the stored text does not cut it short.
  std::string text(buffer, (size_t)n);
  delete[] buffer;
  return text;
}

// The result of ReadBytes can be ignored: on failure the bytes are zero and Failed is set.
int PYM_BinaryFile::ReadInt32() {
  unsigned char b[4];
  ReadBytes(b, 4);
  return (int)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
               ((uint32_t)b[3] << 24));
}

short PYM_BinaryFile::ReadInt16() {
  unsigned char b[2];
  ReadBytes(b, 2);
  return (short)(uint16_t)((uint16_t)b[0] | ((uint16_t)b[1] << 8));
}

char PYM_BinaryFile::ReadInt8() {
  unsigned char b;
  ReadBytes(&b, 1);
  return (char)b;
}

bool PYM_BinaryFile::ReadBool() {
  unsigned char b;
  ReadBytes(&b, 1);
  return b == 1;
}

// With a null target the pixels are still read and dropped, which moves the stream on to the next
// field.
bool PYM_BinaryFile::ReadBitmap(BITMAP* target) {
  int w = ReadInt32();
  int h = ReadInt32();
  // Must come before the test for zero width: a size that could not be read is also 0 and would
  // pass for an empty image.
  if (Failed) return false;
  if (w < 0 || h < 0) {
    Fail(path_ + " holds an image of negative size");
    return false;
  }
  if (w == 0) return true;  // no pixels, however many rows
  // Rows are read in pieces, so a stored size never decides an allocation.
  int depth = target ? bitmap_color_depth(target) : 0;
  const int kChunk = 1024;
  unsigned char chunk[kChunk * 3];
  for (int y = 0; y < h; ++y) {
    for (int x0 = 0; x0 < w; x0 += kChunk) {
      // A row 2500 pixels wide is read in pieces of 1024, 1024 and 452.
      int n = w - x0 < kChunk ? w - x0 : kChunk;
      if (!ReadBytes(chunk, (size_t)n * 3)) return false;
      // Skips only after reading, so the stream stays in step with the stored rows.
      if (!target || y >= target->h || x0 >= target->w) continue;
      // Cuts the piece at the target's right edge: with a target 1500 wide, the piece at 1024
      // keeps 476 columns.
      int cols = x0 + n <= target->w ? n : target->w - x0;
      for (int i = 0; i < cols; ++i) {
        const unsigned char* p = chunk + (size_t)i * 3;
        putpixel(target, x0 + i, y, makecol_depth(depth, p[0], p[1], p[2]));
      }
    }
  }
  return true;
}
