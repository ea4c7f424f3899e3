/*
 * Checks PYM_BinaryFile against real files: the exact bytes it writes, what it reads back, how it
 * fails, and how a replacing save treats its target. Each test works in a temporary folder of its
 * own, so counting the folder's entries shows whether a temporary file was left behind. Files are
 * prepared and inspected with the fixture's own stream helpers, which keeps a matching mistake in
 * the class's writer and reader from hiding itself. The later tests add links, a file-size limit
 * and forked processes to interrupt or overlap saves.
 */
#include "toolkit/pym_binaryfile.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/cpp/test_screen.h"

namespace {

typedef std::vector<unsigned char> Bytes;

class BinaryFileTest : public ::testing::Test {
 protected:
  // Allegro has to be installed before the tests create bitmaps or call makecol; once for the
  // whole suite is enough.
  static void SetUpTestSuite() {
    ASSERT_TRUE(TestInstallAllegro());
  }
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/binaryfile.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Path(const char* name) { return dir_ + "/" + name; }
  void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
  }
  Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Lists hidden names too (-A), so a temporary file starting with a dot is counted. Names keep
  // the newline fgets leaves on them; the tests use the number of entries alone.
  std::vector<std::string> FolderEntries(const std::string& sub = "") {
    std::vector<std::string> names;
    FILE* p = popen(("ls -A '" + dir_ + "/" + sub + "'").c_str(), "r");
    char line[512];
    while (fgets(line, sizeof line, p)) names.push_back(line);
    pclose(p);
    return names;
  }
  std::string dir_;
};

// The expected header: text padded with zeros to 32 bytes, then the version in four bytes, lowest
// first. Version -7 becomes F9 FF FF FF; the unsigned copy keeps the shifts free of sign trouble.
// Text longer than 32 characters would be cut here.
Bytes HeaderBytes(const std::string& text, int version) {
  Bytes b(text.begin(), text.end());
  b.resize(32, 0);
  uint32_t v = (uint32_t)version;
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
  return b;
}

// Every field as written, its exact bytes, and what reading them back gives.
TEST_F(BinaryFileTest, FieldsHaveTheirGoldenBytesAndReadBack) {
  // One row writes with one object, compares the raw file, then reads with a second object, so
  // nothing carries over in memory between the two halves.
  struct Case {
    const char* what;
    std::function<void(PYM_BinaryFile&)> write;
    Bytes bytes;
    std::function<void(PYM_BinaryFile&)> check;
  };
  // 31 characters is the longest header text that still leaves room for a NUL in the 32 bytes.
  const std::string longest(31, 'h');
  std::vector<Case> cases = {
      {"int32 -2", [](PYM_BinaryFile& f) { f.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadInt32(), -2); }},
      {"int32 order", [](PYM_BinaryFile& f) { f.WriteInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadInt32(), 0x12345678); }},
      {"int16 -300", [](PYM_BinaryFile& f) { f.WriteInt16(-300); }, {0xD4, 0xFE},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadInt16(), -300); }},
      {"int8 -128", [](PYM_BinaryFile& f) { f.WriteInt8((char)-128); }, {0x80},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadInt8(), (char)-128); }},
      {"bools", [](PYM_BinaryFile& f) { f.WriteBool(true); f.WriteBool(false); }, {1, 0},
       [](PYM_BinaryFile& f) { EXPECT_TRUE(f.ReadBool()); EXPECT_FALSE(f.ReadBool()); }},
      {"string", [](PYM_BinaryFile& f) { f.WriteString("a%sb"); }, {4, 0, 'a', '%', 's', 'b'},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadStdString(), "a%sb"); }},
      {"null and empty strings", [](PYM_BinaryFile& f) { f.WriteString(nullptr); f.WriteString(""); },
       {0, 0, 0, 0},
       [](PYM_BinaryFile& f) { EXPECT_EQ(f.ReadStdString(), ""); EXPECT_EQ(f.ReadStdString(), ""); }},
      {"header", [](PYM_BinaryFile& f) { EXPECT_TRUE(f.WriteHeader("Mub3D Map", 3)); },
       HeaderBytes("Mub3D Map", 3),
       [](PYM_BinaryFile& f) {
         EXPECT_EQ(f.ReadHeader("Mub3D Map", 3, "m", true), 1);
         EXPECT_EQ(f.Version, 3);
       }},
      {"header of 31 characters", [&](PYM_BinaryFile& f) { EXPECT_TRUE(f.WriteHeader(longest.c_str(), -7)); },
       HeaderBytes(longest, -7),
       [&](PYM_BinaryFile& f) {
         EXPECT_EQ(f.ReadHeader(longest.c_str(), 1, "m", true), 1);
         EXPECT_EQ(f.Version, -7);
       }},
      {"bitmap of width 0",
       [](PYM_BinaryFile& f) {
         // Width 0 stores the two sizes and no pixels, so reading it back succeeds even with a
         // null target.
         BITMAP* b = create_bitmap(0, 5);
         f.WriteBitmap(b);
         destroy_bitmap(b);
       },
       {0, 0, 0, 0, 5, 0, 0, 0}, [](PYM_BinaryFile& f) { EXPECT_TRUE(f.ReadBitmap(nullptr)); }},
      {"bitmap rows top down, rgb",
       [](PYM_BinaryFile& f) {
         // The four colours differ and are mostly uneven across the channels, so a swapped
         // channel, row or column changes the bytes.
         BITMAP* b = create_bitmap(2, 2);
         putpixel(b, 0, 0, makecol(1, 2, 3));
         putpixel(b, 1, 0, makecol(250, 0, 128));
         putpixel(b, 0, 1, makecol(0, 255, 0));
         putpixel(b, 1, 1, makecol(9, 8, 7));
         f.WriteBitmap(b);
         destroy_bitmap(b);
       },
       {2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 250, 0, 128, 0, 255, 0, 9, 8, 7},
       [](PYM_BinaryFile& f) {
         BITMAP* b = create_bitmap(2, 2);
         EXPECT_TRUE(f.ReadBitmap(b));
         // These two corners would trade places if rows and columns were mixed up.
         EXPECT_EQ(getpixel(b, 1, 0), makecol(250, 0, 128));
         EXPECT_EQ(getpixel(b, 0, 1), makecol(0, 255, 0));
         destroy_bitmap(b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Path("fields.bin");
    {
      PYM_BinaryFile f;
      ASSERT_TRUE(f.Create(path.c_str()));
      c.write(f);
      EXPECT_TRUE(f.Close());
    }
    EXPECT_EQ(ReadFile(path), c.bytes);
    PYM_BinaryFile f;
    ASSERT_TRUE(f.Open(path.c_str()));
    c.check(f);
    // Catches a check that read past the end and got a zero that happened to match.
    EXPECT_FALSE(f.Failed) << f.LastError;
  }
}

// Results are 1 for accepted, 2 for not this kind of file, 3 for too old and 4 for too new.
// Version stays -1 unless the header is accepted, so a refused file leaves no version behind.
TEST_F(BinaryFileTest, HeaderChecks) {
  struct Case {
    const char* what;
    Bytes bytes;
    int current;
    bool acceptOlder;
    int result;
    const char* error;  // after the name; "" when none
    int version;
  };
  // The stored text begins with the expected one and has one more letter, so a comparison of the
  // expected length alone would wrongly accept it.
  Bytes longer = HeaderBytes("Mub3D Maps", 3);
  Bytes noNul(32, 'M');
  // Version 0 would be accepted as an older one, so in this file the text is the one thing that
  // can cause the refusal.
  for (int i = 0; i < 4; ++i) noNul.push_back(0);
  Bytes noNulExpected(31, 'M');
  Bytes cutVersion = HeaderBytes("Mub3D Map", 3);
  // Leaves the 32 text bytes and two of the four version bytes: the text matches and the version
  // cannot be read.
  cutVersion.resize(34);
  std::vector<Case> cases = {
      {"current", HeaderBytes("Mub3D Map", 3), 3, true, 1, "", 3},
      {"advanced", HeaderBytes("Mub3D Map", 3), 2, true, 4, " is an advanced file version", -1},
      {"older accepted", HeaderBytes("Mub3D Map", 1), 3, true, 1, "", 1},
      {"older refused", HeaderBytes("Mub3D Map", 1), 3, false, 3, " is an obselete file version", -1},
      {"zero accepted", HeaderBytes("Mub3D Map", 0), 3, true, 1, "", 0},
      {"negative accepted", HeaderBytes("Mub3D Map", -5), 3, true, 1, "", -5},
      {"text goes on", longer, 3, true, 2, " is an invalid file", -1},
      {"other case", HeaderBytes("mub3d map", 3), 3, true, 2, " is an invalid file", -1},
      {"short file", Bytes{'M', 'u', 'b'}, 3, true, 2, " is an invalid file", -1},
      {"empty file", Bytes{}, 3, true, 2, " is an invalid file", -1},
      {"ends inside the version", cutVersion, 3, true, 2,
       " is an invalid file (it ends inside its header)", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Path("h.bin");
    WriteFile(path, c.bytes);
    PYM_BinaryFile f;
    ASSERT_TRUE(f.Open(path.c_str()));
    // The name passed here differs from the path opened. It serves the message, where it must
    // appear unchanged, backslash included.
    EXPECT_EQ(f.ReadHeader("Mub3D Map", c.current, "x\\h.map", c.acceptOlder), c.result);
    EXPECT_EQ(f.LastError, *c.error ? std::string("x\\h.map") + c.error : "");
    EXPECT_EQ(f.Version, c.version);
  }
  // 32 stored characters without a NUL never match, not even a text of 31
  // of the same characters followed by more.
  std::string path = Path("nonul.bin");
  WriteFile(path, noNul);
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  std::string expected(noNulExpected.begin(), noNulExpected.end());
  EXPECT_EQ(f.ReadHeader(expected.c_str(), 1, "n", true), 2);
}

TEST_F(BinaryFileTest, OverlongHeaderWritesNothing) {
  std::string path = Path("long.bin");
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Create(path.c_str()));
  // 32 characters would fill the field and leave no NUL. The refusal must come before the first
  // byte goes out, which the empty file confirms.
  EXPECT_FALSE(f.WriteHeader(std::string(32, 'x').c_str(), 1));
  EXPECT_EQ(f.LastError, "WriteHeader: File header too long");
  f.Close();
  EXPECT_TRUE(ReadFile(path).empty());
}

TEST_F(BinaryFileTest, OddStoredValues) {
  // byte 2 as a bool, a negative text length, then an int16 that follows it
  std::string path = Path("odd.bin");
  WriteFile(path, {2, 0xFF, 0xFF, 7, 0});
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  // A stored 2 reads as false without counting as a failure, while the length bytes FF FF are -1
  // and do set Failed.
  EXPECT_FALSE(f.ReadBool());
  EXPECT_FALSE(f.Failed);
  EXPECT_EQ(f.ReadStdString(), "");
  EXPECT_TRUE(f.Failed);
  EXPECT_EQ(f.LastError, path + " holds a text of negative length");
}

TEST_F(BinaryFileTest, BitmapIntoSmallerTargetConsumesAllPixels) {
  BITMAP* big = create_bitmap(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) putpixel(big, x, y, makecol(x * 8, y * 8, 77));
  std::string path = Path("bmp.bin");
  {
    // No Close call: leaving the block destroys the object, and the size check below relies on
    // that having written everything out.
    PYM_BinaryFile f;
    ASSERT_TRUE(f.Create(path.c_str()));
    f.WriteBitmap(big);
    // A marker right behind the pixels. If ReadBitmap left the pixels that do not fit unread,
    // ReadInt32 would return colour bytes in its place.
    f.WriteInt32(424242);
  }
  // Two sizes of 4 bytes, 32 * 32 pixels of 3 bytes, and the marker.
  EXPECT_EQ(ReadFile(path).size(), 8u + 3072u + 4u);
  BITMAP* small = create_bitmap(16, 16);
  clear_to_color(small, 0);
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  EXPECT_TRUE(f.ReadBitmap(small));
  EXPECT_EQ(f.ReadInt32(), 424242);
  // The target holds the top left quarter unscaled, so the pixel at 5, 3 has red 40 and green 24.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(getpixel(small, x, y), makecol(x * 8, y * 8, 77));
  destroy_bitmap(small);
  destroy_bitmap(big);
}

TEST_F(BinaryFileTest, ReadsPastTheEndGiveZeroAndSayTheFileEndsEarly) {
  std::string path = Path("short.bin");
  WriteFile(path, {1, 2});
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  // Two bytes are there and four are wanted: the result is 0, not the partial value 0x0201. The
  // reads after it must give zero, empty or false as well.
  EXPECT_EQ(f.ReadInt32(), 0);
  EXPECT_TRUE(f.Failed);
  EXPECT_EQ(f.LastError, path + " ends too early");
  EXPECT_EQ(f.ReadInt16(), 0);
  EXPECT_EQ(f.ReadStdString(), "");
  EXPECT_FALSE(f.ReadBool());
}

// Sizes come from the file, so the reader has to cope with any value. A width of -1 must count as
// a failure and not as a bitmap without pixels, and a missing size byte must not pass for a zero.
TEST_F(BinaryFileTest, ReadBitmapStopsAtTheEndOfTheFile) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      // claims 2^31-1 square pixels and holds two
      {"huge size", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6}},
      {"negative width", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 2, 3}},
      {"ends in the size", {4, 0, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Path("cut.bin");
    WriteFile(path, c.bytes);
    BITMAP* target = create_bitmap(32, 32);
    PYM_BinaryFile f;
    ASSERT_TRUE(f.Open(path.c_str()));
    EXPECT_FALSE(f.ReadBitmap(target));
    EXPECT_TRUE(f.Failed);
    destroy_bitmap(target);
  }
}

TEST_F(BinaryFileTest, OverlongStringIsRefused) {
  std::string path = Path("s.bin");
  PYM_BinaryFile f;
  ASSERT_TRUE(f.Create(path.c_str()));
  // The length is stored as an int16, so 32767 is the longest text that fits.
  EXPECT_TRUE(f.WriteString(std::string(32767, 'a').c_str()));
  EXPECT_FALSE(f.WriteString(std::string(32768, 'a').c_str()));
  EXPECT_TRUE(f.Failed);
  // The refused text keeps Close from reporting success, though the first text is whole on disk.
  // The size below shows that neither its length nor its characters were written.
  EXPECT_FALSE(f.Close());
  EXPECT_EQ(ReadFile(path).size(), 2u + 32767u);
}

TEST_F(BinaryFileTest, OpenAndCreateFailures) {
  PYM_BinaryFile f;
  // The folder "none" does not exist, so opening and creating both fail. The messages must give
  // the name as passed, with its backslash.
  std::string missing = Path("none\\x.map");
  EXPECT_FALSE(f.Open(missing.c_str()));
  EXPECT_EQ(f.LastError, "Unable to open " + missing);
  // On Linux fopen can succeed on a folder in read mode, so Open cannot rely on it to refuse one.
  // The comparison below checks just the start of the message, leaving room for a reason after it.
  EXPECT_FALSE(f.Open(dir_.c_str()));
  EXPECT_EQ(f.LastError.rfind("Unable to open " + dir_, 0), 0u);
  EXPECT_FALSE(f.Create(missing.c_str()));
  EXPECT_EQ(f.LastError, "Unable to create " + missing);
  EXPECT_FALSE(f.OpenForReading || f.OpenForWriting);
}

TEST_F(BinaryFileTest, GamePathsAreOpenedWithNativeSeparators) {
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  // Taken literally, the backslashes would be part of one long file name in /tmp, and the read
  // below would find nothing in sub.
  std::string gamePath = dir_ + "\\sub\\f.bin";
  {
    PYM_BinaryFile f;
    ASSERT_TRUE(f.Create(gamePath.c_str()));
    f.WriteInt8(5);
  }
  EXPECT_EQ(ReadFile(Path("sub/f.bin")), Bytes{5});
}

TEST_F(BinaryFileTest, WriteErrorIsReportedByClose) {
  PYM_BinaryFile f;
  // /dev/full opens normally and fails writes for lack of space. A few bytes can sit in the
  // stream's buffer until it is flushed, so Close has to report the error.
  ASSERT_TRUE(f.Create("/dev/full"));
  f.WriteInt32(1);
  EXPECT_FALSE(f.Close());
  EXPECT_EQ(f.LastError, "Unable to write /dev/full");
}

TEST_F(BinaryFileTest, ReplacingWriteTouchesTheTargetOnlyOnCommit) {
  std::string path = Path("t.bin");
  WriteFile(path, {9, 9, 9});
  {
    PYM_BinaryFile f;
    ASSERT_TRUE(f.CreateReplacing(path.c_str()));
    f.WriteInt16(1);
    EXPECT_EQ(ReadFile(path), (Bytes{9, 9, 9}));
    // closed without a commit: thrown away
  }
  EXPECT_EQ(ReadFile(path), (Bytes{9, 9, 9}));
  // One entry, the target: the abandoned temporary file is gone.
  EXPECT_EQ(FolderEntries().size(), 1u);

  PYM_BinaryFile f;
  ASSERT_TRUE(f.CreateReplacing(path.c_str()));
  f.WriteInt16(1);
  EXPECT_TRUE(f.Commit());
  EXPECT_EQ(ReadFile(path), (Bytes{1, 0}));
  EXPECT_EQ(FolderEntries().size(), 1u);
}

TEST_F(BinaryFileTest, ReplacingWriteOntoAFullDeviceKeepsTheOldFile) {
  std::string path = Path("t.bin");
  Bytes old(100, 0x5A);
  WriteFile(path, old);
  // A file-size limit makes the device full for anything past 4 KiB.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit tiny = saved;
  // With SIGXFSZ ignored, a write past the limit fails instead of killing the process. Lowering
  // just the soft limit lets the old value be put back without privileges.
  tiny.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  PYM_BinaryFile f;
  // Results are kept in variables until the limit is restored, because a failed ASSERT returns at
  // once and would leave the limit on for later tests.
  bool created = f.CreateReplacing(path.c_str());
  // 40000 bytes, far past the limit of 4096.
  for (int i = 0; i < 10000; ++i) f.WriteInt32(i);
  bool committed = f.Commit();
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(created);
  EXPECT_FALSE(committed);
  EXPECT_EQ(f.LastError, "Unable to write " + path);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(FolderEntries().size(), 1u);
}

// A save through a symbolic link writes the file the link names, with the
// temporary file beside that file, and the link stays a link: also for a
// relative link, a chain of two, and a link whose file is not there yet.
TEST_F(BinaryFileTest, ReplacingWriteThroughLinksKeepsThem) {
  ASSERT_EQ(mkdir(Path("real").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(Path("links").c_str(), 0755), 0);
  WriteFile(Path("real/t.bin"), {9, 9});
  // A relative link is resolved from the folder holding the link, not from the working folder, so
  // this one leads from links up and into real.
  ASSERT_EQ(symlink("../real/t.bin", Path("links/one").c_str()), 0);
  ASSERT_EQ(symlink(Path("links/one").c_str(), Path("links/two").c_str()), 0);
  ASSERT_EQ(symlink("../real/new.bin", Path("links/dangling").c_str()), 0);
  struct { const char* link; const char* file; } cases[] = {
      {"links/one", "real/t.bin"}, {"links/two", "real/t.bin"}, {"links/dangling", "real/new.bin"}};
  // Goes up with each case, so a file still holding the previous case's byte cannot pass.
  char value = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    PYM_BinaryFile f;
    ASSERT_TRUE(f.CreateReplacing(Path(c.link).c_str())) << f.LastError;
    f.WriteInt8(value);
    // The temporary file lies beside the real one, not beside the link.
    EXPECT_EQ(FolderEntries("links").size(), 3u);
    EXPECT_TRUE(f.Commit()) << f.LastError;
    struct stat st;
    // lstat describes the link itself; stat would follow it and hide a link that had been replaced
    // by a file.
    ASSERT_EQ(lstat(Path(c.link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(Path(c.file)), Bytes{(unsigned char)value});
    ++value;
  }
  // The old file and the one made through the dangling link, with no temporary file beside them.
  EXPECT_EQ(FolderEntries("real").size(), 2u);
  EXPECT_EQ(FolderEntries("links").size(), 3u);
}

// What a plain overwrite could not write is refused, and the file stays.
TEST_F(BinaryFileTest, ReplacingWriteRefusesWhatCannotBeWritten) {
  WriteFile(Path("ro.bin"), {7});
  // A rename over a read-only file needs write permission on the folder alone, so the refusal has
  // to come from a check of the file.
  ASSERT_EQ(chmod(Path("ro.bin").c_str(), 0444), 0);
  ASSERT_EQ(symlink("/dev/full", Path("full").c_str()), 0);
  ASSERT_EQ(symlink("ro.bin", Path("to-ro").c_str()), 0);
  // A link to itself: following it has to stop somewhere.
  ASSERT_EQ(symlink("loop", Path("loop").c_str()), 0);
  struct { const char* name; const char* why; } cases[] = {
      {"ro.bin", "the file is read-only"},
      {"to-ro", "the file is read-only"},
      {"full", "it is not a regular file"},
      {"loop", "its links lead nowhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    PYM_BinaryFile f;
    EXPECT_FALSE(f.CreateReplacing(path.c_str()));
    EXPECT_EQ(f.LastError, "Unable to create " + path + " (" + c.why + ")");
    // Commit after a refused create must fail too, so a caller that checks only Commit still
    // learns of it.
    EXPECT_FALSE(f.Commit());
  }
  EXPECT_EQ(ReadFile(Path("ro.bin")), Bytes{7});
  // The file and the three links made above; a refused save leaves no temporary file.
  EXPECT_EQ(FolderEntries().size(), 4u);
}

// A target whose name takes the whole of the file system's limit still saves:
// the temporary name is short.
TEST_F(BinaryFileTest, ReplacingWriteOfALongName) {
  long most = pathconf(dir_.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 on failure or when there is no limit, which must not reach the cast to
  // size_t below.
  ASSERT_GT(most, 20);
  // With a usual limit of 255, a temporary name built by adding a suffix to this one would be too
  // long to create.
  std::string path = Path(std::string((size_t)most, 'n').c_str());
  WriteFile(path, {1});
  ASSERT_EQ(ReadFile(path), Bytes{1});
  PYM_BinaryFile f;
  ASSERT_TRUE(f.CreateReplacing(path.c_str())) << f.LastError;
  f.WriteInt8(2);
  EXPECT_TRUE(f.Commit()) << f.LastError;
  EXPECT_EQ(ReadFile(path), Bytes{2});
  EXPECT_EQ(FolderEntries().size(), 1u);
}

// A save killed half-way leaves its temporary file beside the target. The
// next save of the same file removes it, but not the file of a save of it
// still going on elsewhere, nor the leftover of another file.
TEST_F(BinaryFileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const std::string path = Path("mub3d.ini"), other = Path("other.map");
  WriteFile(path, {1});
  WriteFile(other, {1});

  // Another process is in the middle of saving the same file; it goes on
  // when told (or when this test ends and its pipe closes).
  int ready[2], finish[2];
  // The child reports on ready that its save has begun; the parent tells it on finish to go on.
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finish), 0);
  pid_t live = fork();
  if (live == 0) {
    close(ready[0]);
    // If the child kept its own copy of the write end, its read would never see the pipe close
    // when the parent goes away.
    close(finish[1]);
    PYM_BinaryFile f;
    bool ok = f.CreateReplacing(path.c_str());
    char c = ok ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1 || read(finish[0], &c, 1) != 1) _exit(2);
    if (ok) f.WriteInt8(5);
    // _exit leaves without running the parent's exit handlers and flushing its copied output a
    // second time.
    _exit(ok && f.Commit() ? 0 : 1);
  }
  ASSERT_GT(live, 0);
  // Without this, the read of ready below would wait forever if the child died before reporting.
  close(ready[1]);
  close(finish[0]);
  struct Reap {
    pid_t pid;
    int fd;
    // Lets the child go on and waits for it. Setting fd to -1 makes a second call do nothing, so
    // the destructor may follow an explicit call.
    int Finish() {
      int status = -1;
      if (fd >= 0 && write(fd, "x", 1) == 1) waitpid(pid, &status, 0);
      if (fd >= 0) close(fd);
      fd = -1;
      return status;
    }
    // A failed ASSERT still gets here, so the child is done before TearDown deletes the folder.
    ~Reap() { Finish(); }
  } reap{live, finish[1]};
  char c = 0;
  // Blocks until the child has its temporary file, so the saves below really overlap with it.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');

  auto killedSave = [](const std::string& target) {
    pid_t pid = fork();
    if (pid == 0) {
      PYM_BinaryFile f;
      if (f.CreateReplacing(target.c_str())) {
        f.WriteInt32(42);
        // Pushes the bytes out of the buffer, so the leftover has contents like those of a save
        // cut off half-way.
        fflush(f.Stream);
      }
      // SIGKILL cannot be caught, so no destructor gets to clean up. The lambda returns true only
      // when the child did die of a signal.
      raise(SIGKILL);
      _exit(1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFSIGNALED(status);
  };
  ASSERT_TRUE(killedSave(path));
  ASSERT_TRUE(killedSave(other));
  ASSERT_EQ(FolderEntries().size(), 5u) << "two targets, the live save's file, two leftovers";

  PYM_BinaryFile f;
  ASSERT_TRUE(f.CreateReplacing(path.c_str())) << f.LastError;
  f.WriteInt8(7);
  ASSERT_TRUE(f.Commit()) << f.LastError;
  EXPECT_EQ(ReadFile(path), Bytes{7});
  // Both targets, the live save's file and the leftover of the other target remain.
  EXPECT_EQ(FolderEntries().size(), 4u) << "the leftover of this file is gone";

  // The live save still ends well; a save of the other file clears its leftover.
  int status = reap.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The live save commits after the 7 was written, so its 5 replaces it: the last commit wins.
  EXPECT_EQ(ReadFile(path), Bytes{5});
  PYM_BinaryFile g;
  ASSERT_TRUE(g.CreateReplacing(other.c_str())) << g.LastError;
  // A save with nothing written also commits, and it clears the leftover just the same, so the two
  // targets alone remain.
  ASSERT_TRUE(g.Commit()) << g.LastError;
  EXPECT_EQ(FolderEntries().size(), 2u);
}

}  // namespace
